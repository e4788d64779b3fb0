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

namespace {

// A video, or a project's video with its edit (left-out frames, shifts).
struct TEditedVideo {
  std::unique_ptr<TFrameSources> sources;
  TFrameSource* src = nullptr;
  TMontage montage;
};

bool OpenEditedVideo(const QString& input, TEditedVideo& v, QString& why) {
  QString video = input;
  TProjectData project;
  const bool isProject = input.endsWith(QLatin1String(".mlb"), Qt::CaseInsensitive);
  if (isProject) {
    TMlb mlb;
    if (!mlb.Open(input, &why) || !mlb.ConvertOldFormat(&why, false) ||
        !ReadProject(mlb.Ini(), project, &why))
      return false;
    video = ProjectVideo(project.videoFileName, input);
  }
  v.sources = std::make_unique<TFrameSources>(
      std::make_unique<TVfwPlay>(), std::make_unique<TDSPlay>(), std::make_unique<TFFMpegPlay>(),
      [](const QString& file) { return TFFMpegPlay::GetComment(file); });
  v.src = &v.sources->Source(v.sources->Open(video, fwVfw));
  if (!v.src->Opened) {
    why = video + QStringLiteral(": the video cannot be opened");
    return false;
  }
  v.montage.ResetMontage(v.src->FrameCount);
  if (isProject) v.montage.Load(project.visibleImages, project.timeShifts);
  return true;
}

}  // namespace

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
  TEditedVideo edited;
  QString why;
  if (!OpenEditedVideo(args[0], edited, why)) {
    err << "mlbtool write-video: " << args[0] << ": " << why << "\n";
    return 1;
  }
  TFrameSource& src = *edited.src;
  const TMontage& montage = edited.montage;
  int width = src.FrameWidth, height = src.FrameHeight;
  if (!size.isEmpty()) {
    const QStringList wh = size.split(QLatin1Char('x'));
    if (wh.size() != 2 || wh[0].toInt() < 16 || wh[1].toInt() < 16) {
      err << "mlbtool write-video: --size WIDTHxHEIGHT\n";
      return 2;
    }
    width = wh[0].toInt();
    height = wh[1].toInt();
  }
  // One writer behind three steps: begin, add a frame, finish (or abort).
  TVfwRecord avi;
  TFFMpegRecord mp4;
  const bool ffmpeg = framework == QLatin1String("ffmpeg");
  std::function<bool(const QImage&)> add;
  std::function<bool()> finish;
  std::function<void()> abort;
  std::function<int()> count;
  bool started;
  if (ffmpeg) {
    mp4.Width = width, mp4.Height = height, mp4.Rate = src.FrameRate, mp4.OutputFile = args[1];
    mp4.BeginVideo();
    started = !mp4.Failed;
    add = [&mp4](const QImage& f) { return mp4.AddFrame(f), !mp4.Failed; };
    finish = [&mp4] { return mp4.FinishVideo(), !mp4.Failed; };
    abort = [&mp4] { mp4.Abort(); };
    count = [&mp4] { return mp4.FramesWritten(); };
    why = mp4.ErrorText();
  } else {
    avi.SelectCodec(codec == QLatin1String("mjpg") ? 0 : -1);
    avi.Width = width, avi.Height = height, avi.OutputFile = args[1];
    avi.SetFramesPerSecond(src.FrameRate);
    started = avi.BeginVideo() == 0;
    add = [&avi](const QImage& f) { return avi.AddFrame(f) == 0; };
    finish = [&avi] { return avi.FinishVideo() == 0; };
    abort = [&avi] { avi.Abort(); };
    count = [&avi] { return avi.FramesWritten(); };
    why = avi.ErrorText();
  }
  if (!started) {
    err << "mlbtool write-video: " << args[1] << ": " << why << "\n";
    return 1;
  }
  QImage blank(width, height, QImage::Format_RGB32);
  blank.fill(QColor(0xC0, 0xC0, 0xC0));  // silver
  int last = -1, blanksWritten = 0;
  for (int v = 0; v < montage.VisibleCount(); ++v) {
    const int raw = montage.VisibleToRaw(v);
    const int place = raw + montage.TimeShift(raw);
    if (blanks)
      for (int p = last + 1; p < place && last >= 0; ++p, ++blanksWritten)
        if (!add(blank)) break;
    last = place;
    src.SetPosition(raw);
    const QImage frame = src.CurrentFrame();
    if (frame.isNull() || !add(frame)) {
      abort();
      err << "mlbtool write-video: frame " << raw << " cannot be "
          << (frame.isNull() ? "decoded" : "written") << "\n";
      return 1;
    }
  }
  // Every kept frame (and every blank) is in the file: checked by count.
  const int written = count();
  if (written != montage.VisibleCount() + blanksWritten || !finish()) {
    abort();
    err << "mlbtool write-video: " << args[1] << ": not every frame could be written\n";
    return 1;
  }
  out << "frames\t" << written << "\nblank\t" << blanksWritten << "\n";
  if (!ffmpeg) out << "rate\t" << avi.Rate << "/" << avi.Scale << "\n";
  out << "size\t" << width << "x" << height << "\n";
  return 0;
}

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
  TEditedVideo edited;
  QString why;
  if (!OpenEditedVideo(args[0], edited, why)) {
    err << "mlbtool to-images: " << args[0] << ": " << why << "\n";
    return 1;
  }
  QStringList written;
  if (!VideoToImages(*edited.src, &edited.montage, args[1], size, written, why)) {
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
