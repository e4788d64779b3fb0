// mlbtool write-video: the edited video written as the editing mode's
// "Uložit" does: the kept frames of a project's video (or every frame of a
// video), optionally resized, with blank (silver) frames where frames are
// missing on the time line.
#include <QFileInfo>

#include "backends/UnitImagesVideo.h"
#include "backends/ffmpeg/UnitFFMpegPlay.h"
#include "backends/ffmpeg/UnitFFMpegRecord.h"
#include "backends/gstreamer/UnitDSPlay.h"
#include "backends/vfw/UnitVfwPlay.h"
#include "backends/vfw/UnitVfwRecord.h"
#include "cli/Commands.h"
#include "editing/UnitMontage.h"
#include "measurement/UnitMlb.h"
#include "measurement/UnitProject.h"

namespace mlb::cli {

int RunWriteVideo(const QStringList& args, QTextStream& out, QTextStream& err) {
  const char* usage =
      "usage: mlbtool write-video FILE.(mlb|avi|mp4...) OUT.avi [--framework vfw] "
      "[--codec mjpg|none] [--size WxH] [--blank-missing]\n";
  if (args.size() < 2) {
    err << usage;
    return 2;
  }
  QString framework = QStringLiteral("vfw"), codec = QStringLiteral("mjpg"), size;
  bool blanks = false;
  for (int i = 2; i < args.size(); ++i) {
    const QString next = i + 1 < args.size() ? args[i + 1] : QString();
    if (args[i] == QLatin1String("--blank-missing")) {
      blanks = true;
    } else if (args[i] == QLatin1String("--framework") && !next.isEmpty()) {
      framework = next, ++i;
    } else if (args[i] == QLatin1String("--codec") && !next.isEmpty()) {
      codec = next.toLower(), ++i;
    } else if (args[i] == QLatin1String("--size") && !next.isEmpty()) {
      size = next, ++i;
    } else {
      err << "mlbtool write-video: unexpected argument \"" << args[i] << "\"\n" << usage;
      return 2;
    }
  }
  if (framework != QLatin1String("vfw") && framework != QLatin1String("ffmpeg")) {
    err << "mlbtool write-video: --framework is vfw (the program's AVI writer) or ffmpeg "
           "(MPEG-4); the GStreamer writer does not exist yet\n";
    return 2;
  }
  if (codec != QLatin1String("mjpg") && codec != QLatin1String("none")) {
    err << "mlbtool write-video: --codec is mjpg or none\n";
    return 2;
  }
  // The video, and the project's edit when a project is given.
  QString video = args[0];
  TProjectData project;
  const bool isProject = args[0].endsWith(QLatin1String(".mlb"), Qt::CaseInsensitive);
  if (isProject) {
    TMlb mlb;
    QString why;
    if (!mlb.Open(args[0], &why) || !mlb.ConvertOldFormat(&why, false) ||
        !ReadProject(mlb.Ini(), project, &why)) {
      err << "mlbtool write-video: " << args[0] << ": " << why << "\n";
      return 1;
    }
    video = ProjectVideo(project.videoFileName, args[0]);
  }
  TFrameSources sources(std::make_unique<TVfwPlay>(), std::make_unique<TDSPlay>(),
                        std::make_unique<TFFMpegPlay>(),
                        [](const QString& file) { return TFFMpegPlay::GetComment(file); });
  TFrameSource& src = sources.Source(sources.Open(video, fwVfw));
  if (!src.Opened) {
    err << "mlbtool write-video: " << video << ": the video cannot be opened\n";
    return 1;
  }
  TMontage montage;
  montage.ResetMontage(src.FrameCount);
  if (isProject) montage.Load(project.visibleImages, project.timeShifts);

  if (framework == QLatin1String("ffmpeg")) {
    TFFMpegRecord w;
    w.Width = size.isEmpty() ? src.FrameWidth : size.section(QLatin1Char('x'), 0, 0).toInt();
    w.Height = size.isEmpty() ? src.FrameHeight : size.section(QLatin1Char('x'), 1, 1).toInt();
    w.Rate = src.FrameRate;
    w.OutputFile = args[1];
    w.BeginVideo();
    QImage blank(w.Width, w.Height, QImage::Format_RGB32);
    blank.fill(QColor(0xC0, 0xC0, 0xC0));
    int last = -1, blanksWritten = 0;
    for (int v = 0; v < montage.VisibleCount() && !w.Failed; ++v) {
      const int raw = montage.VisibleToRaw(v);
      const int place = raw + montage.TimeShift(raw);
      if (blanks)
        for (int p = last + 1; p < place && last >= 0; ++p, ++blanksWritten) w.AddFrame(blank);
      last = place;
      src.SetPosition(raw);
      const QImage frame = src.CurrentFrame();
      if (frame.isNull()) w.Abort();
      w.AddFrame(frame);
    }
    const int written = w.FramesWritten();
    if (!w.Failed && written == montage.VisibleCount() + blanksWritten)
      w.FinishVideo();
    else
      w.Abort();
    if (w.Failed) {
      err << "mlbtool write-video: " << args[1] << ": " << w.ErrorText() << "\n";
      return 1;
    }
    out << "frames\t" << written << "\nblank\t" << blanksWritten << "\n";
    return 0;
  }
  TVfwRecord writer;
  writer.SelectCodec(codec == QLatin1String("mjpg") ? 0 : -1);
  writer.Width = src.FrameWidth;
  writer.Height = src.FrameHeight;
  const QStringList wh = size.split(QLatin1Char('x'));
  if (!size.isEmpty()) {
    if (wh.size() != 2 || wh[0].toInt() < 16 || wh[1].toInt() < 16) {
      err << "mlbtool write-video: --size WIDTHxHEIGHT\n";
      return 2;
    }
    writer.Width = wh[0].toInt();
    writer.Height = wh[1].toInt();
  }
  writer.SetFramesPerSecond(src.FrameRate);
  writer.OutputFile = args[1];
  if (writer.BeginVideo() != 0) {
    err << "mlbtool write-video: " << args[1] << ": " << writer.ErrorText() << "\n";
    return 1;
  }
  QImage blank(writer.Width, writer.Height, QImage::Format_RGB32);
  blank.fill(QColor(0xC0, 0xC0, 0xC0));  // silver
  int last = -1, blanksWritten = 0;
  for (int v = 0; v < montage.VisibleCount(); ++v) {
    const int raw = montage.VisibleToRaw(v);
    const int place = raw + montage.TimeShift(raw);
    if (blanks)
      for (int p = last + 1; p < place && last >= 0; ++p, ++blanksWritten)
        if (writer.AddFrame(blank) != 0) break;
    last = place;
    src.SetPosition(raw);
    const QImage frame = src.CurrentFrame();
    if (frame.isNull() || writer.AddFrame(frame) != 0) {
      writer.Abort();
      err << "mlbtool write-video: frame " << raw << " cannot be "
          << (frame.isNull() ? "decoded" : "written") << "\n";
      return 1;
    }
  }
  // Every kept frame (and every blank) is in the file: checked by count.
  if (writer.FramesWritten() != montage.VisibleCount() + blanksWritten) {
    writer.Abort();
    err << "mlbtool write-video: not every frame was written\n";
    return 1;
  }
  if (writer.FinishVideo() != 0) {
    err << "mlbtool write-video: " << args[1] << ": " << writer.ErrorText() << "\n";
    return 1;
  }
  out << "frames\t" << writer.FramesWritten() << "\nblank\t" << blanksWritten << "\nrate\t"
      << writer.Rate << "/" << writer.Scale << "\nsize\t" << writer.Width << "x" << writer.Height
      << "\n";
  return 0;
}

}  // namespace mlb::cli

namespace mlb::cli {

int RunToImages(const QStringList& args, QTextStream& out, QTextStream& err) {
  if (args.size() < 2 || (args.size() != 2 && args.size() != 4)) {
    err << "usage: mlbtool to-images VIDEO|FILE.mlb OUT.bmp [--size WxH]\n";
    return 2;
  }
  QSize size;
  if (args.size() == 4) {
    const QStringList wh = args[3].split(QLatin1Char('x'));
    if (args[2] != QLatin1String("--size") || wh.size() != 2 || wh[0].toInt() < 1 ||
        wh[1].toInt() < 1) {
      err << "usage: mlbtool to-images VIDEO|FILE.mlb OUT.bmp [--size WxH]\n";
      return 2;
    }
    size = QSize(wh[0].toInt(), wh[1].toInt());
  }
  QString video = args[0];
  TProjectData project;
  const bool isProject = args[0].endsWith(QLatin1String(".mlb"), Qt::CaseInsensitive);
  if (isProject) {
    TMlb mlb;
    QString why;
    if (!mlb.Open(args[0], &why) || !mlb.ConvertOldFormat(&why, false) ||
        !ReadProject(mlb.Ini(), project, &why)) {
      err << "mlbtool to-images: " << args[0] << ": " << why << "\n";
      return 1;
    }
    video = ProjectVideo(project.videoFileName, args[0]);
  }
  TFrameSources sources(std::make_unique<TVfwPlay>(), std::make_unique<TDSPlay>(),
                        std::make_unique<TFFMpegPlay>(),
                        [](const QString& file) { return TFFMpegPlay::GetComment(file); });
  TFrameSource& src = sources.Source(sources.Open(video, fwVfw));
  if (!src.Opened) {
    err << "mlbtool to-images: " << video << ": the video cannot be opened\n";
    return 1;
  }
  TMontage montage;
  montage.ResetMontage(src.FrameCount);
  if (isProject) montage.Load(project.visibleImages, project.timeShifts);
  QStringList written;
  QString why;
  if (!VideoToImages(src, &montage, args[1], size, written, why)) {
    err << "mlbtool to-images: " << why << "\n";
    return 1;
  }
  out << "pictures\t" << written.size() << "\nfirst\t" << written.value(0) << "\n";
  return 0;
}

int RunFromImages(const QStringList& args, QTextStream& out, QTextStream& err) {
  const char* usage =
      "usage: mlbtool from-images FIRST_PICTURE OUT.avi --rate R [--framework vfw|ffmpeg] "
      "[--codec mjpg|none]\n";
  if (args.size() < 2) {
    err << usage;
    return 2;
  }
  double rate = 0;
  QString framework = QStringLiteral("vfw"), codec = QStringLiteral("mjpg");
  for (int i = 2; i + 1 < args.size(); i += 2) {
    if (args[i] == QLatin1String("--rate"))
      rate = args[i + 1].toDouble();
    else if (args[i] == QLatin1String("--framework"))
      framework = args[i + 1];
    else if (args[i] == QLatin1String("--codec"))
      codec = args[i + 1].toLower();
    else {
      err << usage;
      return 2;
    }
  }
  if (!(rate > 0) || (framework != QLatin1String("vfw") && framework != QLatin1String("ffmpeg"))) {
    err << usage;
    return 2;
  }
  if (!QFileInfo::exists(args[0])) {
    err << "mlbtool from-images: " << args[0] << ": no such picture\n";
    return 1;
  }
  QStringList files = NumberedSuccessors(args[0]);
  files.sort();
  QString why;
  if (!ImagesToVideo(files, rate, args[1], framework, codec, why)) {
    err << "mlbtool from-images: " << why << "\n";
    return 1;
  }
  out << "frames\t" << files.size() << "\n";
  return 0;
}

}  // namespace mlb::cli
