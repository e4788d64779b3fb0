/*
 * Reads and sets a camera's Video4Linux controls, opening its device node afresh for each call.
 * ReadV4l2Controls enumerates the driver's controls, keeps the writable integer, boolean and menu
 * ones and fills a TCaptureControl for each with range, step, default, current value and menu
 * texts. WriteV4l2Control sets one value. Failures come back as Czech reasons derived from errno,
 * and usual controls and menu choices get Czech names through V4l2ControlName and MenuItem.
 */
#include "backends/v4l2/UnitV4l2Controls.h"
#include "common/UnitLanguage.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QFile>

namespace mlb {

namespace {

// The device node, opened for the controls only (streaming goes on in the
// capture pipeline beside it).
class TNode {
 public:
  // Opened read-write, as setting controls needs; close-on-exec keeps the descriptor out of
  // started programs, and the destructor closes it.
  explicit TNode(const QString& path)
      : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC)) {}
  ~TNode() {
    if (fd_ >= 0) ::close(fd_);
  }
  TNode(const TNode&) = delete;
  TNode& operator=(const TNode&) = delete;
  bool Open() const { return fd_ >= 0; }
  // An ioctl interrupted by a signal (EINTR) is repeated; any other failure is returned with errno
  // left for Reason.
  int Ioctl(unsigned long request, void* arg) const {
    int r;
    do r = ::ioctl(fd_, request, arg);
    while (r < 0 && errno == EINTR);
    return r;
  }

 private:
  int fd_;
};

// Maps errno to a Czech message for a missing device, no permission, a busy device or a value out
// of range; any other code is shown with the system's strerror text.
QString Reason(int error) {
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return Tr("Zařízení není připojeno.");
    case EACCES:
    case EPERM:
      return Tr(
          "K zařízení nemáte přístup (zkontrolujte, zda jste ve skupině "
          "„video“).");
    case EBUSY:
      return Tr("Zařízení je právě zaneprázdněno; zkuste to znovu.");
    case ERANGE:
      return Tr("Hodnota je mimo rozsah, který zařízení přijímá.");
    default:
      break;
  }
  return Tr("Zařízení hodnotu odmítlo (%1).").arg(QString::fromLocal8Bit(std::strerror(error)));
}

// The usual choices in Czech; others keep the driver's text.
QString MenuItem(quint32 id, int value, const QString& driverText) {
  // value is the menu index; only exposure mode and power-line frequency choices are translated.
  if (id == V4L2_CID_EXPOSURE_AUTO) {
    switch (value) {
      case V4L2_EXPOSURE_AUTO:
        return Tr("automaticky");
      case V4L2_EXPOSURE_MANUAL:
        return Tr("ručně");
      case V4L2_EXPOSURE_SHUTTER_PRIORITY:
        return Tr("priorita závěrky");
      case V4L2_EXPOSURE_APERTURE_PRIORITY:
        return Tr("priorita clony");
      default:
        break;
    }
  }
  if (id == V4L2_CID_POWER_LINE_FREQUENCY) {
    switch (value) {
      case V4L2_CID_POWER_LINE_FREQUENCY_DISABLED:
        return Tr("vypnuto");
      case V4L2_CID_POWER_LINE_FREQUENCY_50HZ:
        return QStringLiteral("50 Hz");
      case V4L2_CID_POWER_LINE_FREQUENCY_60HZ:
        return QStringLiteral("60 Hz");
      case V4L2_CID_POWER_LINE_FREQUENCY_AUTO:
        return Tr("automaticky");
      default:
        break;
    }
  }
  return driverText;
}

}  // namespace

// Ids not listed keep the driver's name, which is why the caller passes it in.
QString V4l2ControlName(quint32 id, const QString& driverName) {
  switch (id) {
    case V4L2_CID_BRIGHTNESS:
      return Tr("Jas");
    case V4L2_CID_CONTRAST:
      return Tr("Kontrast");
    case V4L2_CID_SATURATION:
      return Tr("Sytost");
    case V4L2_CID_HUE:
      return Tr("Odstín");
    case V4L2_CID_AUTO_WHITE_BALANCE:
      return Tr("Automatické vyvážení bílé");
    case V4L2_CID_WHITE_BALANCE_TEMPERATURE:
      return Tr("Teplota bílé (K)");
    case V4L2_CID_GAMMA:
      return Tr("Gama");
    case V4L2_CID_EXPOSURE:
      return Tr("Expozice");
    case V4L2_CID_AUTOGAIN:
      return Tr("Automatické zesílení");
    case V4L2_CID_GAIN:
      return Tr("Zesílení");
    case V4L2_CID_HFLIP:
      return Tr("Zrcadlit vodorovně");
    case V4L2_CID_VFLIP:
      return Tr("Zrcadlit svisle");
    case V4L2_CID_POWER_LINE_FREQUENCY:
      return Tr("Frekvence osvětlení (síť)");
    case V4L2_CID_SHARPNESS:
      return Tr("Ostrost");
    case V4L2_CID_BACKLIGHT_COMPENSATION:
      return Tr("Kompenzace protisvětla");
    case V4L2_CID_EXPOSURE_AUTO:
      return Tr("Expozice");
    case V4L2_CID_EXPOSURE_ABSOLUTE:
      return Tr("Doba expozice (× 0,1 ms)");
    case V4L2_CID_EXPOSURE_AUTO_PRIORITY:
      return Tr("Snížit snímkovou frekvenci při slabém světle");
    case V4L2_CID_FOCUS_ABSOLUTE:
      return Tr("Zaostření");
    case V4L2_CID_FOCUS_AUTO:
      return Tr("Automatické zaostření");
    case V4L2_CID_ZOOM_ABSOLUTE:
      return Tr("Přiblížení");
    case V4L2_CID_PAN_ABSOLUTE:
      return Tr("Natočení vodorovně");
    case V4L2_CID_TILT_ABSOLUTE:
      return Tr("Natočení svisle");
    default:
      return driverName;
  }
}

QList<TCaptureControl> ReadV4l2Controls(const QString& path, QString* why) {
  QList<TCaptureControl> out;
  TNode node(path);
  if (!node.Open()) {
    if (why) *why = Reason(errno);
    return out;
  }
  v4l2_queryctrl q{};
  // V4L2_CTRL_FLAG_NEXT_CTRL asks the driver for the first control whose id is above the given
  // one; starting from the bare flag gives the first control, and the loop ends when the driver
  // reports no more and the ioctl fails.
  q.id = V4L2_CTRL_FLAG_NEXT_CTRL;
  // A driver loops at most over its own list; the cap guards a faulty one.
  for (int guard = 0; guard < 1024 && node.Ioctl(VIDIOC_QUERYCTRL, &q) == 0; ++guard) {
    const quint32 id = q.id;
    // Only controls the user can both read and set, of integer, boolean or menu type, are listed;
    // disabled ones are skipped.
    const bool shown = !(q.flags & (V4L2_CTRL_FLAG_DISABLED | V4L2_CTRL_FLAG_READ_ONLY |
                                    V4L2_CTRL_FLAG_WRITE_ONLY)) &&
                       (q.type == V4L2_CTRL_TYPE_INTEGER || q.type == V4L2_CTRL_TYPE_BOOLEAN ||
                        q.type == V4L2_CTRL_TYPE_MENU);
    if (shown) {
      TCaptureControl c;
      c.id = id;
      // The driver's name is a fixed array that need not end in NUL, so strnlen bounds it by the
      // array size.
      c.name = V4l2ControlName(
          id, QString::fromUtf8(
                  reinterpret_cast<const char*>(q.name),
                  static_cast<int>(strnlen(reinterpret_cast<const char*>(q.name), sizeof q.name))));
      c.kind = q.type == V4L2_CTRL_TYPE_BOOLEAN ? TCaptureControl::ckBoolean
               : q.type == V4L2_CTRL_TYPE_MENU  ? TCaptureControl::ckMenu
                                                : TCaptureControl::ckInteger;
      c.minimum = q.minimum;
      c.maximum = q.maximum;
      // A step of 0 is turned into 1.
      c.step = q.step > 0 ? q.step : 1;
      c.defaultValue = q.default_value;
      // Inactive or grabbed controls are still listed, only marked.
      c.inactive = (q.flags & (V4L2_CTRL_FLAG_INACTIVE | V4L2_CTRL_FLAG_GRABBED)) != 0;
      v4l2_control value{};
      value.id = id;
      // When the current value cannot be read, the default is shown as the value.
      c.value = node.Ioctl(VIDIOC_G_CTRL, &value) == 0 ? value.value : c.defaultValue;
      if (c.kind == TCaptureControl::ckMenu) {
        // items[i] belongs to value minimum + i; indexes the driver does not describe get an empty
        // string so positions stay aligned, and at most 64 items are read. Example: minimum 0,
        // maximum 3 with index 2 refused gives four items, the third empty.
        for (int v = c.minimum; v <= c.maximum && v - c.minimum < 64; ++v) {
          v4l2_querymenu m{};
          m.id = id;
          m.index = static_cast<quint32>(v);
          const QString text =
              node.Ioctl(VIDIOC_QUERYMENU, &m) == 0
                  ? QString::fromUtf8(reinterpret_cast<const char*>(m.name),
                                      static_cast<int>(strnlen(
                                          reinterpret_cast<const char*>(m.name), sizeof m.name)))
                  : QString();
          c.items << (text.isEmpty() ? QString() : MenuItem(id, v, text));
        }
      }
      out << c;
    }
    // The query struct is cleared and the next search starts after this id, with the flag set
    // again.
    q = v4l2_queryctrl{};
    q.id = id | V4L2_CTRL_FLAG_NEXT_CTRL;
  }
  if (out.isEmpty() && why) *why = Tr("Zařízení nenabízí žádné vlastnosti.");
  return out;
}

bool WriteV4l2Control(const QString& path, quint32 id, int value, QString* why) {
  TNode node(path);
  if (!node.Open()) {
    if (why) *why = Reason(errno);
    return false;
  }
  // The driver's errno on refusal, such as ERANGE for a value outside its range, becomes the Czech
  // reason.
  v4l2_control c{};
  c.id = id;
  c.value = value;
  if (node.Ioctl(VIDIOC_S_CTRL, &c) == 0) return true;
  if (why) *why = Reason(errno);
  return false;
}

}  // namespace mlb
