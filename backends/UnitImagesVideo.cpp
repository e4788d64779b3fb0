/*
 * Lists a picture with its numbered successors, and writes a video's kept frames as numbered BMP
 * pictures. VideoToImages sets the source to each frame in turn, crops and scales it, and saves it
 * whole. On any failure it removes what it wrote and returns the source to its starting position.
 */
#include "backends/UnitImagesVideo.h"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSaveFile>

#include "common/UnitLanguage.h"
#include "measurement/UnitFrameMap.h"
#include "video/UnitFrameSource.h"

namespace mlb {

QStringList NumberedSuccessors(const QString& file) {
  QStringList out{file};
  const QFileInfo fi(file);
  // The lazy first group leaves every trailing digit to the second. For example, "img_007" gives
  // the prefix "img_" and the digits "007".
  static const QRegularExpression trailing(QStringLiteral("^(.*?)(\\d+)$"));
  const QRegularExpressionMatch m = trailing.match(fi.completeBaseName());
  if (!m.hasMatch()) return out;
  const QString prefix = m.captured(1), digits = m.captured(2);
  const QString suffix = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
  // "007" becomes 7, and the next name is 8 padded to width 3, "008". The width is only a minimum,
  // so 999 is followed by "1000".
  qlonglong v = digits.toLongLong();
  for (;;) {
    ++v;
    const QString name = fi.dir().filePath(
        prefix +
        QStringLiteral("%1").arg(v, static_cast<int>(digits.size()), 10, QLatin1Char('0')) +
        suffix);
    // The first missing number ends the list, even if a later one exists.
    if (!QFileInfo::exists(name)) break;
    out << name;
  }
  return out;
}

bool VideoToImages(TFrameSource& src, const TFrameMap* map, const QString& chosen, QRect crop,
                   QSize size, QStringList& written, QString& why,
                   const std::function<void(int)>& progress) {
  written.clear();
  if (!src.Opened) {
    why = QStringLiteral("no video");
    return false;
  }
  const int count = map ? map->VisibleCount() : src.FrameCount;
  if (count <= 0) {
    why = QStringLiteral("no frame to write");
    return false;
  }
  // base: the chosen name without its extension (every occurrence).
  QString base = chosen;
  const QString ext = QFileInfo(chosen).suffix();
  if (!ext.isEmpty()) base.remove(QLatin1Char('.') + ext, Qt::CaseInsensitive);
  // The width fits the last index. For example, a count of 9 gives 1 digit, 10 gives 2 (names "00"
  // to "09") and 250 gives 3.
  const int digits = static_cast<int>(std::trunc(std::log10(count))) + 1;
  const int start = src.Position;
  // Removes every picture written so far and puts the source back where the caller had it.
  auto undo = [&] {
    for (const QString& f : written) QFile::remove(f);
    written.clear();
    src.SetPosition(start);
  };
  for (int v = 0; v < count; ++v) {
    const int raw = map ? map->VisibleToRaw(v) : v;
    src.SetPosition(raw);
    QImage frame = src.CurrentFrame();
    if (frame.isNull()) {
      why = QStringLiteral("frame %1 cannot be decoded").arg(raw);
      undo();
      return false;
    }
    if (!crop.isNull() && crop != frame.rect()) frame = frame.copy(crop);
    if (size.isValid() && !size.isEmpty() && size != frame.size())
      frame = frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString name = base + QStringLiteral("_%1.bmp").arg(v, digits, 10, QLatin1Char('0'));
    // Each picture written whole (a full disk or a missing folder fails here).
    QSaveFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !frame.save(&f, "BMP") ||
        !f.commit()) {
      why = Tr("Obrázek „%1“ nelze zapsat. Vyberte jinou složku nebo uvolněte místo na disku.")
                .arg(name);
      undo();
      return false;
    }
    written << name;
    // With 3 frames, progress goes 33, 67, 100.
    if (progress) progress(static_cast<int>(std::lround((v + 1) * 100.0 / count)));
  }
  src.SetPosition(start);
  // 101 is sent only after the source is back at its start.
  if (progress) progress(101);
  return true;
}

}  // namespace mlb
