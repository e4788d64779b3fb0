#include "backends/UnitImagesVideo.h"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSaveFile>

#include "backends/ffmpeg/UnitFFMpegRecord.h"
#include "backends/vfw/UnitVfwRecord.h"
#include "measurement/UnitFrameMap.h"
#include "video/UnitFrameSource.h"

namespace mlb {

QStringList NumberedSuccessors(const QString& file) {
  QStringList out{file};
  const QFileInfo fi(file);
  static const QRegularExpression trailing(QStringLiteral("^(.*?)(\\d+)$"));
  const QRegularExpressionMatch m = trailing.match(fi.completeBaseName());
  if (!m.hasMatch()) return out;
  const QString prefix = m.captured(1), digits = m.captured(2);
  const QString suffix = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
  qlonglong v = digits.toLongLong();
  for (;;) {
    ++v;
    const QString name = fi.dir().filePath(
        prefix +
        QStringLiteral("%1").arg(v, static_cast<int>(digits.size()), 10, QLatin1Char('0')) +
        suffix);
    if (!QFileInfo::exists(name)) break;
    out << name;
  }
  return out;
}

bool VideoToImages(TFrameSource& src, const TFrameMap* map, const QString& chosen, QSize size,
                   QStringList& written, QString& why, const std::function<void(int)>& progress) {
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
  const int digits = static_cast<int>(std::trunc(std::log10(count))) + 1;
  const int start = src.Position;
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
    if (size.isValid() && !size.isEmpty() && size != frame.size())
      frame = frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString name = base + QStringLiteral("_%1.bmp").arg(v, digits, 10, QLatin1Char('0'));
    // Each picture written whole (a full disk or a missing folder fails here).
    QSaveFile f(name);
    if (!f.open(QIODevice::WriteOnly) || !frame.save(&f, "BMP") || !f.commit()) {
      why = QStringLiteral("%1: the picture cannot be written").arg(name);
      undo();
      return false;
    }
    written << name;
    if (progress) progress(static_cast<int>(std::lround((v + 1) * 100.0 / count)));
  }
  src.SetPosition(start);
  if (progress) progress(101);
  return true;
}

bool ImagesToVideo(const QStringList& files, double rate, const QString& output,
                   const QString& framework, const QString& codec, QString& why,
                   const std::function<void(int)>& progress) {
  if (files.isEmpty() || !(rate > 0)) {
    why = QStringLiteral("no pictures or no rate");
    return false;
  }
  QImageReader first(files.front());
  const QSize size = first.size();
  if (!size.isValid()) {
    why = QStringLiteral("%1: not a picture").arg(files.front());
    return false;
  }
  const bool ffmpeg = framework == QLatin1String("ffmpeg");
  TVfwRecord avi;
  TFFMpegRecord mp4;
  if (ffmpeg) {
    mp4.Width = size.width();
    mp4.Height = size.height();
    mp4.Rate = rate;
    mp4.OutputFile = output;
    mp4.BeginVideo();
    if (mp4.Failed) return why = mp4.ErrorText(), false;
  } else {
    avi.SelectCodec(codec == QLatin1String("none") ? -1 : 0);
    avi.Width = size.width();
    avi.Height = size.height();
    avi.SetFramesPerSecond(rate);
    avi.OutputFile = output;
    if (avi.BeginVideo() != 0) return why = avi.ErrorText(), false;
  }
  for (int i = 0; i < files.size(); ++i) {
    // The user's file is only read.
    const QImage img(files[i]);
    if (img.isNull() || img.size() != size) {
      why = QStringLiteral("%1: %2").arg(files[i], img.isNull() ? QStringLiteral("not a picture")
                                                                : QStringLiteral("another size"));
      ffmpeg ? mp4.Abort() : avi.Abort();
      return false;
    }
    if (ffmpeg) {
      mp4.AddFrame(img);
      if (mp4.Failed) return why = mp4.ErrorText(), false;
    } else if (avi.AddFrame(img) != 0) {
      why = avi.ErrorText();
      return false;
    }
    if (progress) progress(static_cast<int>(std::lround((i + 1) * 100.0 / files.size())));
  }
  bool ok;
  if (ffmpeg) {
    mp4.FinishVideo();
    ok = !mp4.Failed;
    if (!ok) why = mp4.ErrorText();
  } else {
    ok = avi.FinishVideo() == 0;
    if (!ok) why = avi.ErrorText();
  }
  if (progress) progress(101);
  return ok;
}

}  // namespace mlb
