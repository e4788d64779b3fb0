/*
 * Builds the four-page recording settings dialog and keeps it in step with TCapture and its
 * device. The constructor wires the camera, codec and format lists straight to the device, and the
 * timing widgets to the controller's DelayOn, DurationOn, StartDelay and RecordDuration fields, so
 * each change takes effect at once and OK only closes the window. Prepare must run before each
 * showing: it refills every list from the device with signals blocked, so the filling is not sent
 * back as a choice, and it opens the chosen page.
 */
#include "capture/widgets/UnitBoiteCapture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "capture/UnitCapture.h"
#include "common/UnitLanguage.h"
#include "common/widgets/UnitDialogParts.h"
#include "video/UnitCaptureDevice.h"

namespace mlb {

TBoiteCapture::TBoiteCapture(TCapture& capture, QWidget* parent)
    : QDialog(parent), capture_(capture) {
  setWindowTitle(Tr("Nastavení nahrávání videa"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  SetDialogFont(this);
  setFixedSize(442, 280);
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  layout->addWidget(tabs_);

  auto* device = new QWidget;
  auto* dl = new QVBoxLayout(device);
  dl->addWidget(new QLabel(Tr("Vybrat zařízení pro nahrávání videa:"), device));
  devices_ = new QComboBox(device);
  dl->addWidget(devices_);
  dl->addWidget(TextPanel({Tr("Pro ovládání nahrávacího zařízení můžete použít dva "
                              "pracovní standardy (VFW a DirectShow)."),
                           QString(), Tr("Kvalita zachyceného videa může záviset na této volbě.")},
                          device));
  tabs_->addTab(device, Tr("Pomůcky"));
  // Another camera has its own formats, so the format list is read again and the device is set to
  // its first format; with no formats no format is selected.
  connect(devices_, &QComboBox::activated, this, [this](int i) {
    capture_.Device().SelectDevice(i);
    FillFormats();
    if (formats_->count() > 0) capture_.Device().SelectFormat(0);
  });

  auto* codec = new QWidget;
  auto* cl = new QVBoxLayout(codec);
  cl->addWidget(new QLabel(Tr("Kodek komprese : "), codec));
  auto* row = new QHBoxLayout;
  codecs_ = new QComboBox(codec);
  auto* configure = new QPushButton(Tr("Konfigurovat"), codec);
  configure->setEnabled(false);  // no compressor here has a settings window
  row->addWidget(codecs_, 1);
  row->addWidget(configure);
  cl->addLayout(row);
  cl->addWidget(TextPanel(CodecAdvice(), codec));
  tabs_->addTab(codec, Tr("Komprese"));
  // Row 0 is "bez komprese", added in Prepare before the device's codecs, so the device's codec
  // index is the row minus one: row 0 gives -1 and row 2 gives codec 1.
  connect(codecs_, &QComboBox::activated, this,
          [this](int i) { capture_.Device().SelectCodec(i - 1); });

  auto* format = new QWidget;
  auto* fl = new QVBoxLayout(format);
  fl->addWidget(new QLabel(Tr("Formát nahrávání videa:"), format));
  formats_ = new QComboBox(format);
  fl->addWidget(formats_);
  fl->addWidget(TextPanel({Tr("Rozměry obrázků a jejich počet za sekundu jsou spojeny."),
                           Tr("Ovladač nahrávacího zařízení nabízí různé dvojice hodnot.")},
                          format));
  tabs_->addTab(format, Tr("Formát"));
  connect(formats_, &QComboBox::activated, this,
          [this](int i) { capture_.Device().SelectFormat(i); });

  auto* timing = new QWidget;
  auto* tl = new QGridLayout(timing);
  delayOn_ = new QCheckBox(Tr("Začátek nahrávání po"), timing);
  delay_ = new QSpinBox(timing);
  // The box cannot show 0, so Prepare raises a stored delay or duration of 0 to 1 with std::max.
  delay_->setRange(1, 120);
  beep_ = new QCheckBox(Tr("Zvukové znamení"), timing);
  beep_->setChecked(true);
  durationOn_ = new QCheckBox(Tr("Délka nahrávání"), timing);
  duration_ = new QSpinBox(timing);
  duration_->setRange(1, 600);
  // Beside each number its list of usual values; choosing one sets it.
  const auto presets = [timing](QSpinBox* box, const char* name,
                                std::initializer_list<int> values) {
    // The list starts with no current entry; choosing an entry copies its stored number into the
    // spin box, and any change of the spin box selects the matching entry, or none because
    // findData gives -1: typing 7 clears the selection, typing 10 selects "10".
    auto* list = new QComboBox(timing);
    list->setObjectName(QLatin1String(name));
    list->setToolTip(Tr("Obvyklé hodnoty"));
    for (int v : values) list->addItem(QString::number(v), v);
    list->setCurrentIndex(-1);
    QObject::connect(list, &QComboBox::activated, box,
                     [box, list](int i) { box->setValue(list->itemData(i).toInt()); });
    QObject::connect(box, &QSpinBox::valueChanged, list,
                     [list](int v) { list->setCurrentIndex(list->findData(v)); });
    return list;
  };
  delayList_ = presets(delay_, "ListDelay", {2, 5, 10, 15, 30, 45});
  durationList_ = presets(duration_, "ListDuration", {5, 10, 15, 20, 30, 45, 60});
  tl->addWidget(delayOn_, 0, 0);
  tl->addWidget(delay_, 0, 1);
  tl->addWidget(delayList_, 0, 2);
  tl->addWidget(new QLabel(Tr("sekund(y)"), timing), 0, 3);
  tl->addWidget(beep_, 1, 0, 1, 4);
  tl->addWidget(durationOn_, 2, 0);
  tl->addWidget(duration_, 2, 1);
  tl->addWidget(durationList_, 2, 2);
  tl->addWidget(new QLabel(Tr("sekund(y)"), timing), 2, 3);
  tl->setRowStretch(3, 1);
  tabs_->addTab(timing, Tr("Časování"));
  // Copies all four values into the controller on any change and greys out each number and its
  // preset list, and the beep box for the delay, while its check box is off.
  const auto sync = [this] {
    capture_.DelayOn = delayOn_->isChecked();
    capture_.DurationOn = durationOn_->isChecked();
    capture_.StartDelay = delay_->value();
    capture_.RecordDuration = duration_->value();
    delay_->setEnabled(capture_.DelayOn);
    delayList_->setEnabled(capture_.DelayOn);
    beep_->setEnabled(capture_.DelayOn);
    duration_->setEnabled(capture_.DurationOn);
    durationList_->setEnabled(capture_.DurationOn);
  };
  connect(delayOn_, &QCheckBox::toggled, this, sync);
  connect(durationOn_, &QCheckBox::toggled, this, sync);
  connect(delay_, &QSpinBox::valueChanged, this, sync);
  connect(duration_, &QSpinBox::valueChanged, this, sync);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

// The signal blocker keeps the clearing and refilling from sending index changes; the selected row
// is then the device's current format index.
void TBoiteCapture::FillFormats() {
  const QSignalBlocker block(formats_);
  formats_->clear();
  for (const TCaptureFormat& f : capture_.Device().Formats()) formats_->addItem(f.Text());
  formats_->setCurrentIndex(capture_.Device().Format());
}

bool TBoiteCapture::Prepare(TPage page) {
  TCaptureDevice& cam = capture_.Device();
  const QStringList devices = cam.Devices();
  // With no camera listed, or while a recording runs, nothing is filled and the caller does not
  // open the window.
  if (devices.isEmpty() || cam.Recording()) return false;
  {
    const QSignalBlocker a(devices_), b(codecs_);
    devices_->clear();
    devices_->addItems(devices);
    devices_->setCurrentIndex(cam.Device());
    codecs_->clear();
    codecs_->addItem(Tr("bez komprese"));
    codecs_->addItems(cam.Codecs());
    // The same shift by one as in the codec handler: a device codec of -1 shows "bez komprese".
    codecs_->setCurrentIndex(cam.Codec() + 1);
  }
  FillFormats();
  {
    // Blocked so that sync does not run while the widgets are only half set; otherwise checking
    // delayOn_ would copy the old delay_ value into StartDelay. The presets' own connections are
    // blocked too, so their lists are set by hand below.
    const QSignalBlocker a(delayOn_), b(durationOn_), c(delay_), d(duration_);
    delayOn_->setChecked(capture_.DelayOn);
    durationOn_->setChecked(capture_.DurationOn);
    delay_->setValue(std::max(1, capture_.StartDelay));
    duration_->setValue(std::max(1, capture_.RecordDuration));
    delayList_->setCurrentIndex(delayList_->findData(delay_->value()));
    durationList_->setCurrentIndex(durationList_->findData(duration_->value()));
  }
  // Repeats the enabling rule of sync, which did not run because its signals were blocked.
  delay_->setEnabled(capture_.DelayOn);
  delayList_->setEnabled(capture_.DelayOn);
  beep_->setEnabled(capture_.DelayOn);
  duration_->setEnabled(capture_.DurationOn);
  durationList_->setEnabled(capture_.DurationOn);
  // The TPage values match the order in which the tabs were added, 0 to 3.
  tabs_->setCurrentIndex(page);
  return true;
}

}  // namespace mlb
