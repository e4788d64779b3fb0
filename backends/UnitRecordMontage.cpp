/*
 * Routes codec choice and writing to one of three writers by Framework. The Video for Windows and
 * FFmpeg writers take frames one by one through Begin, Add, Finish and Abort; the DirectShow
 * writer takes the whole edit or picture list in one call. Fail keeps the first detail of a run
 * and takes errorText_ from the active writer, falling back to that detail.
 */
#include "backends/UnitRecordMontage.h"

#include <cmath>

#include <QColor>
#include <QImage>
#include <QPainter>

#include "common/UnitLanguage.h"
#include "measurement/UnitFrameMap.h"
#include "video/UnitFrameSource.h"

namespace mlb {

QStringList TRecordMontage::FrameworkNames() {
  return {QStringLiteral("Video for Windows"), QStringLiteral("DirectShow"),
          QStringLiteral("FFMpeg")};
}

bool TRecordMontage::SelectFramework(const QString& name) {
  // The list position is cast straight to TFramework, so the name order and the enum's order must
  // agree.
  const int i = static_cast<int>(FrameworkNames().indexOf(name));
  if (i < 0) return false;
  Framework = static_cast<TFramework>(i);
  return true;
}

QStringList TRecordMontage::CodecNames() {
  switch (Framework) {
    case fwVfw:
      return TVfwRecord::CodecNames();
    case fwDS:
      return ds_.CodecNames();
    // Every framework other than these two goes to the FFmpeg writer.
    default:
      return TFFMpegRecord::CodecNames();
  }
}

void TRecordMontage::SelectCodec(int index) {
  switch (Framework) {
    case fwVfw:
      vfw_.SelectCodec(index);
      break;
    case fwDS:
      ds_.SelectCodec(index);
      break;
    default:
      ffmpeg_.SelectCodec(index);
      break;
  }
}

int TRecordMontage::CodecIndex() const {
  switch (Framework) {
    case fwVfw:
      return vfw_.CodecIndex();
    case fwDS:
      return ds_.CodecIndex();
    default:
      return ffmpeg_.CodecIndex();
  }
}

QString TRecordMontage::CodecName() {
  switch (Framework) {
    case fwVfw:
      return vfw_.CodecName();
    case fwDS:
      return ds_.CodecName();
    default:
      return ffmpeg_.CodecName();
  }
}

bool TRecordMontage::SelectCodecName(const QString& name) {
  // An empty or unknown name selects -1.
  const int i = name.isEmpty() ? -1 : static_cast<int>(CodecNames().indexOf(name));
  SelectCodec(i);
  return i >= 0;
}

namespace {

QString NotAPicture(const QString& file) {
  return Tr("Soubor „%1“ není obrázek. Vyberte obrázky BMP, JPEG nebo PNG.").arg(file);
}

}  // namespace

void TRecordMontage::Fail(const QString& detail) {
  // Only the first detail of a run is kept. A later Fail, such as from Abort's path after a failed
  // Add, keeps the earlier and more exact reason.
  if (detail_.isEmpty()) detail_ = detail;
  switch (Framework) {
    case fwVfw:
      errorText_ = vfw_.ErrorText();
      break;
    case fwDS:
      errorText_ = ds_.ErrorText();
      break;
    default:
      errorText_ = ffmpeg_.ErrorText();
      break;
  }
  // A reason the program knows is said as it is, never as an unknown error.
  // (A writer that was never started has no reason of its own.)
  const QString unknown = Tr("Neznámá chyba");
  if ((errorText_.isEmpty() || errorText_ == unknown) && !detail_.isEmpty()) errorText_ = detail_;
  if (errorText_.isEmpty()) errorText_ = unknown;
}

bool TRecordMontage::Begin(QSize size, double rate, const QString& output) {
  // The FFmpeg writer reports through its Failed flag; the other writer returns 0 on success.
  if (Framework == fwFFMpeg) {
    ffmpeg_.Width = size.width();
    ffmpeg_.Height = size.height();
    ffmpeg_.Rate = rate;
    ffmpeg_.OutputFile = output;
    ffmpeg_.BeginVideo();
    if (ffmpeg_.Failed)
      Fail(Tr("Videosoubor „%1“ nelze začít zapisovat. Vyberte jinou složku.").arg(output));
    return !ffmpeg_.Failed;
  }
  vfw_.Width = size.width();
  vfw_.Height = size.height();
  vfw_.SetFramesPerSecond(rate);
  vfw_.OutputFile = output;
  if (vfw_.BeginVideo() == 0) return true;
  Fail(output + QStringLiteral(": ") + vfw_.ErrorText());
  return false;
}

bool TRecordMontage::Add(const QImage& picture) {
  bool ok;
  if (Framework == fwFFMpeg) {
    ffmpeg_.AddFrame(picture);
    ok = !ffmpeg_.Failed;
  } else {
    ok = vfw_.AddFrame(picture) == 0;
  }
  if (ok)
    ++written_;
  else
    Fail(Tr("Snímek %1 nelze zapsat. Uvolněte místo na disku a zkuste to znovu.").arg(written_));
  return ok;
}

bool TRecordMontage::Finish() {
  bool ok;
  if (Framework == fwFFMpeg) {
    ffmpeg_.FinishVideo();
    ok = !ffmpeg_.Failed;
  } else {
    ok = vfw_.FinishVideo() == 0;
  }
  if (!ok) Fail(Tr("Videosoubor nelze dokončit. Uvolněte místo na disku a zkuste to znovu."));
  return ok;
}

void TRecordMontage::Abort() {
  if (Framework == fwFFMpeg)
    ffmpeg_.Abort();
  else
    vfw_.Abort();
}

bool TRecordMontage::WriteEdit(TFrameSource& source, const TFrameMap& map, const QString& output,
                               QRect crop, QSize size, bool blanks) {
  written_ = blanksWritten_ = 0;
  errorText_.clear();
  detail_.clear();
  const QRect full(0, 0, source.FrameWidth, source.FrameHeight);
  if (crop.isNull()) crop = full;
  // A crop reaching past the frame is cut to it; one wholly outside becomes empty and is refused
  // below.
  crop &= full;
  if (!size.isValid()) size = crop.size();
  // This check returns before busy_ is set or any progress is sent.
  if (!source.Opened || map.VisibleCount() <= 0 || crop.isEmpty() || size.isEmpty()) {
    Fail(Tr("Není žádný snímek k zápisu: střih skrývá všechny snímky."));
    return false;
  }
  busy_ = true;
  bool ok;
  if (Framework == fwDS) {
    ds_.OnProgress = [this](int p) { Progress(p); };
    ok = ds_.WriteEdit(source, map, output, crop, size);
    // The count comes from the DirectShow writer on failure too.
    written_ = ds_.FramesWritten();
    if (!ok) Fail(ds_.Detail());
  } else {
    // Blanks are added to the total so that progress and the final count check include them.
    const int total = map.VisibleCount() + (blanks ? MissingFrames(map) : 0);
    const int start = source.Position;
    ok = Begin(size, source.FrameRate, output);
    QImage blank(size, QImage::Format_RGB32);
    blank.fill(QColor(192, 192, 192));  // silver
    int last = -1;
    for (int v = 0; ok && v < map.VisibleCount(); ++v) {
      const int raw = map.VisibleToRaw(v);
      if (blanks) {
        // A frame's place on the time line is its raw number shifted by the map's time shift.
        const int place = raw + map.TimeShift(raw);
        // The blanks fill the slots between the last place and this one. For example, last 4 and
        // place 7 give 2 blanks. For the first frame last is -1, so place 3 gives 3 blanks for
        // slots 0 to 2.
        for (int b = place - 2 >= last ? place - last - 1 : 0; ok && b > 0; --b) {
          ok = Add(blank);
          if (ok) ++blanksWritten_;
          // written_ counts blanks too, so progress rises during a run of blanks.
          Progress(static_cast<int>(std::lround(written_ * 100.0 / total)));
        }
        last = place;
      }
      if (!ok) break;
      source.SetPosition(raw);
      QImage frame = source.CurrentFrame();
      if (frame.isNull()) {
        Fail(Tr("Snímek %1 zdrojového videa nelze přečíst.").arg(raw));
        ok = false;
        break;
      }
      if (crop != full) frame = frame.copy(crop);
      if (frame.size() != size)
        frame = frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      ok = Add(frame);
      Progress(static_cast<int>(std::lround(written_ * 100.0 / total)));
    }
    // Every kept frame (and every blank) is in the file: checked by count.
    if (ok && written_ != total) {
      Fail(Tr("Zapsáno jen %1 snímků z %2.").arg(written_).arg(total));
      ok = false;
    }
    // Finish runs only after every frame went in; otherwise the writer is aborted.
    ok = ok && Finish();
    if (!ok) Abort();
    source.SetPosition(start);
  }
  busy_ = false;
  Progress(101);
  return ok;
}

bool TRecordMontage::WriteImages(const QStringList& files, double rate, const QString& output) {
  written_ = blanksWritten_ = 0;
  errorText_.clear();
  detail_.clear();
  if (files.isEmpty() || !(rate > 0)) {
    Fail(Tr("Nejsou vybrány žádné obrázky nebo chybí snímková frekvence."));
    return false;
  }
  busy_ = true;
  bool ok;
  if (Framework == fwDS) {
    ds_.OnProgress = [this](int p) { Progress(p); };
    ok = ds_.WriteImages(files, output, rate);
    written_ = ds_.FramesWritten();
    if (!ok) Fail(ds_.Detail());
  } else {
    // The first picture fixes the video's size for all the others.
    const QImage first(files.front());
    ok = !first.isNull();
    if (!ok) Fail(NotAPicture(files.front()));
    ok = ok && Begin(first.size(), rate, output);
    for (int i = 0; ok && i < files.size(); ++i) {
      // The user's pictures are only read.
      const QImage img = i == 0 ? first : QImage(files[i]);
      if (img.isNull() || img.size() != first.size()) {
        Fail(img.isNull() ? NotAPicture(files[i])
                          : Tr("Obrázek „%1“ má jiný rozměr než první obrázek; "
                               "všechny obrázky musí mít stejný rozměr.")
                                .arg(files[i]));
        ok = false;
        break;
      }
      ok = Add(img);
      // Progress here counts pictures, not frames written.
      Progress(static_cast<int>(std::lround((i + 1) * 100.0 / files.size())));
    }
    ok = ok && Finish();
    if (!ok) Abort();
  }
  busy_ = false;
  Progress(101);
  return ok;
}

}  // namespace mlb
