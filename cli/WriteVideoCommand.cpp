// mlbtool write-video, to-images and from-images: the editing mode's writing
// for scripts: the kept frames of a project's video (or every frame of a
// video), resized or cropped, with blank (silver) frames where frames are
// missing on the time line; pictures from a video and a video from pictures.
#include <QDir>
#include <QFileInfo>

#include "backends/UnitImagesVideo.h"
#include "backends/UnitRecordMontage.h"
#include "backends/ffmpeg/UnitFFMpegPlay.h"
#include "backends/ffmpeg/UnitFFMpegRecord.h"
#include "backends/gstreamer/UnitDSPlay.h"
#include "backends/vfw/UnitVfwPlay.h"
#include "backends/vfw/UnitVfwRecord.h"
#include "cli/Commands.h"
#include "cli/ProjectLoad.h"
#include "editing/UnitMontage.h"
#include "editing/UnitRecordOptions.h"
#include "measurement/UnitMlb.h"
#include "measurement/UnitProject.h"

namespace mlb::cli {

namespace {

// A video, or a project's video with its edit (left-out frames, shifts).
struct TEditedVideo {
  // This owns the sources. src points into them, and they are declared first, so src stays valid
  // while the struct lives.
  std::unique_ptr<TFrameSources> sources;
  TFrameSource* src = nullptr;
  // The montage holds which frames are kept and how each is shifted. For a plain video, every
  // frame is kept.
  TMontage montage;
};

// A ".mlb" suffix in any letter case is read as a project; anything else is opened as a video.
// ProjectVideo turns the stored video name and the project's path into the file to open.
bool OpenEditedVideo(const QString& input, TEditedVideo& v, QString& why) {
  QString video = input;
  TProjectData project;
  const bool isProject = input.endsWith(QLatin1String(".mlb"), Qt::CaseInsensitive);
  if (isProject) {
    TMlb mlb;
    if (!ReadProjectFile(input, mlb, project, why)) return false;
    video = ProjectVideo(project.videoFileName, input);
  }
  v.sources = std::make_unique<TFrameSources>(
      std::make_unique<TVfwPlay>(), std::make_unique<TDSPlay>(),
      std::make_unique<TFFMpegPlay>(kStreamingCache),
      [](const QString& file) { return TFFMpegPlay::GetComment(file); });
  v.src = &v.sources->Source(v.sources->Open(video, fwVfw));
  if (!v.src->Opened) {
    // A project's video is named; the input itself is named by the caller.
    why = (video == input ? QString() : video + QStringLiteral(": ")) + Tr("video nelze otevřít");
    return false;
  }
  // The montage is first sized to the frame count. A project's visible-frame list and shifts are
  // then loaded over it.
  v.montage.ResetMontage(v.src->FrameCount);
  if (isProject) v.montage.Load(project.visibleImages, project.timeShifts);
  return true;
}

}  // namespace

namespace {

// --framework and --codec onto the writers: vfw (mjpg | none), ds (a
// GStreamer encoder element, "jpegenc" at first, or none), ffmpeg (mpeg4 |
// none).
bool ChooseWriter(TRecordMontage& rec, const QString& framework, QString codec, QTextStream& err) {
  // The list's positions are cast to TFramework and later compared with fwVfw, fwDS and fwFFMpeg,
  // so its order must match those values.
  const QStringList frameworks{QStringLiteral("vfw"), QStringLiteral("ds"),
                               QStringLiteral("ffmpeg")};
  const int f = static_cast<int>(frameworks.indexOf(framework));
  if (f < 0) {
    err << Tr("--framework je vfw (vlastní zápis AVI programu), ds (GStreamer) nebo ffmpeg "
              "(MPEG-4)")
        << "\n";
    return false;
  }
  rec.Framework = static_cast<TFramework>(f);
  // With no --codec, each framework gets its default: mjpg, jpegenc or mpeg4.
  if (codec.isEmpty())
    codec = f == fwVfw  ? QStringLiteral("mjpg")
            : f == fwDS ? QStringLiteral("jpegenc")
                        : QStringLiteral("mpeg4");
  // "none" selects no codec (index -1), for every framework.
  if (codec == QLatin1String("none")) {
    rec.SelectCodec(-1);
    return true;
  }
  // For ds the codec is an encoder element's name. On failure, the names this machine offers are
  // listed.
  if (f == fwDS) {
    if (rec.DS().SelectElement(codec)) return true;
    err << Tr("--codec pro ds je none nebo kodér, který tento počítač má: %1")
               .arg(rec.DS().ElementNames().join(QLatin1Char(' ')))
        << "\n";
    return false;
  }
  // vfw and ffmpeg each accept one codec name, which maps to codec index 0.
  if ((f == fwVfw && codec == QLatin1String("mjpg")) ||
      (f == fwFFMpeg && codec == QLatin1String("mpeg4"))) {
    rec.SelectCodec(0);
    return true;
  }
  err << Tr("--codec pro %1 je %2 nebo none")
             .arg(framework, f == fwVfw ? QStringLiteral("mjpg") : QStringLiteral("mpeg4"))
      << "\n";
  return false;
}

// "640x480" gives 640 by 480. Only a lowercase x splits, and any other count of parts gives an
// invalid QSize. A non-numeric part becomes 0, which the caller's minimum check rejects.
QSize ParseSize(const QString& text) {
  const QStringList wh = text.split(QLatin1Char('x'));
  return wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
}

}  // namespace

int RunWriteVideo(const QStringList& args, QTextStream& out, QTextStream& err) {
  const char* usage =
      "mlbtool write-video FILE.(mlb|avi|mp4...) OUT.avi [--framework vfw|ds|ffmpeg] "
      "[--codec NAME|none] [--size WxH | --crop L,T,R,B] [--blank-missing]\n";
  // args[0] is the input and args[1] the output file; options start at 2.
  if (args.size() < 2) {
    err << Usage(usage);
    return 2;
  }
  QString framework = QStringLiteral("vfw"), codec, size, crop;
  bool blanks = false;
  // Each valued option must be followed by a non-empty argument, or it falls through to the error
  // below.
  for (int i = 2; i < args.size(); ++i) {
    const QString next = i + 1 < args.size() ? args[i + 1] : QString();
    if (args[i] == QLatin1String("--blank-missing")) {
      blanks = true;
    } else if (args[i] == QLatin1String("--framework") && !next.isEmpty()) {
      // The comma operator stores the value and skips it in one statement.
      framework = next, ++i;
    } else if (args[i] == QLatin1String("--codec") && !next.isEmpty()) {
      // The codec is lowercased here, so ChooseWriter compares lowercase names.
      codec = next.toLower(), ++i;
    } else if (args[i] == QLatin1String("--size") && !next.isEmpty()) {
      size = next, ++i;
    } else if (args[i] == QLatin1String("--crop") && !next.isEmpty()) {
      crop = next, ++i;
    } else {
      err << "mlbtool write-video: " << UnexpectedArgument(args[i]) << "\n" << Usage(usage);
      return 2;
    }
  }
  TRecordMontage rec;
  // The writer is checked before the video is opened, so bad options fail fast with code 2.
  if (!ChooseWriter(rec, framework, codec, err)) return 2;
  if (!size.isEmpty() && !crop.isEmpty()) {
    err << "mlbtool write-video: " << Tr("--size a --crop se navzájem vylučují") << "\n";
    return 2;
  }
  TEditedVideo edited;
  QString why;
  if (!OpenEditedVideo(args[0], edited, why)) {
    err << "mlbtool write-video: " << args[0] << ": " << why << "\n";
    return 1;
  }
  TFrameSource& src = *edited.src;
  // The same limits as the writing dialog's "Dimensions" page.
  TDimensions dims;
  // The source size gives dims its limits for the size and crop checks below.
  dims.SetSource(src.FrameWidth, src.FrameHeight);
  if (!size.isEmpty()) {
    const QSize wh = ParseSize(size);
    // This is ticked as on the dialog page, so the output size is taken from the values set here.
    dims.SetTicked(true);
    // The size is rejected when it does not parse or lies outside dims' minimum and maximum in
    // either dimension.
    if (!wh.isValid() || wh.width() < dims.MinWidth() || wh.width() > dims.MaxWidth() ||
        wh.height() < dims.MinHeight() || wh.height() > dims.MaxHeight()) {
      err << "mlbtool write-video: "
          << Tr("--size ŠÍŘKAxVÝŠKA v mezích %1x%2 .. %3x%4")
                 .arg(dims.MinWidth())
                 .arg(dims.MinHeight())
                 .arg(dims.MaxWidth())
                 .arg(dims.MaxHeight())
          << "\n";
      return 2;
    }
    dims.SetWidth(wh.width());
    dims.SetHeight(wh.height());
  } else if (!crop.isEmpty()) {
    const QStringList c = crop.split(QLatin1Char(','));
    dims.SetTicked(true);
    // Each Set returns false for a rejected side. The || chain stops at the first one, so later
    // sides are left unset.
    dims.SetCrop(true);
    if (c.size() != 4 || !dims.SetLeft(c[0].toInt()) || !dims.SetTop(c[1].toInt()) ||
        !dims.SetRight(c[2].toInt()) || !dims.SetBottom(c[3].toInt())) {
      err << "mlbtool write-video: "
          << Tr("--crop VLEVO,NAHOŘE,VPRAVO,DOLE (pixely odříznuté z každé strany; zůstat musí "
                "alespoň %1x%2)")
                 .arg(dims.MinW())
                 .arg(dims.MinH())
          << "\n";
      return 2;
    }
  }
  // With neither --size nor --crop, dims holds only the source size. The montage decides which
  // frames are written, and blanks fills missing time slots.
  if (!rec.WriteEdit(src, edited.montage, args[1], dims.SourceRect(), dims.Output(), blanks)) {
    err << "mlbtool write-video: " << args[1] << ": " << rec.ErrorText() << " (" << rec.Detail()
        << ")\n";
    return 1;
  }
  out << "frames\t" << rec.FramesWritten() << "\nblank\t" << rec.BlanksWritten() << "\n";
  // The vfw writer's rate is printed as the Rate/Scale fraction, which keeps non-integer rates
  // exact.
  if (rec.Framework == fwVfw) out << "rate\t" << rec.Vfw().Rate << "/" << rec.Vfw().Scale << "\n";
  out << "size\t" << dims.Output().width() << "x" << dims.Output().height() << "\n";
  return 0;
}

int RunToImages(const QStringList& args, QTextStream& out, QTextStream& err) {
  // Exactly two arguments, or two plus "--size WxH".
  if (args.size() < 2 || (args.size() != 2 && args.size() != 4)) {
    err << Usage("mlbtool to-images VIDEO|FILE.mlb OUT.bmp|FOLDER/ [--size WxH]\n");
    return 2;
  }
  QSize size;
  if (args.size() == 4) {
    const QStringList wh = args[3].split(QLatin1Char('x'));
    // Both sides must be at least 1 pixel. Any other third argument is a usage error.
    if (args[2] != QLatin1String("--size") || wh.size() != 2 || wh[0].toInt() < 1 ||
        wh[1].toInt() < 1) {
      err << Usage("mlbtool to-images VIDEO|FILE.mlb OUT.bmp|FOLDER/ [--size WxH]\n");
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
  // A folder (an existing one, or a path ending with "/", then made) takes
  // pictures named after the video; otherwise the path is the first picture.
  QString first = args[1];
  // The target is a folder if it exists as one or ends with "/". mkpath also succeeds when the
  // folder already exists.
  if (QFileInfo(first).isDir() || first.endsWith(QLatin1Char('/'))) {
    if (!QDir().mkpath(first)) {
      err << "mlbtool to-images: " << first << ": " << Tr("složku nelze vytvořit") << "\n";
      return 1;
    }
    // The first picture is named after the input, so "run.mlb" gives FOLDER/run.bmp.
    first = QDir(first).filePath(QFileInfo(args[0]).completeBaseName() + QStringLiteral(".bmp"));
  }
  QStringList written;
  // Passing the montage writes only the project's kept frames. The written list receives every
  // picture's path.
  if (!VideoToImages(*edited.src, &edited.montage, first, QRect(), size, written, why)) {
    err << "mlbtool to-images: " << why << "\n";
    return 1;
  }
  // value(0) prints an empty name if no picture was written.
  out << "pictures\t" << written.size() << "\nfirst\t" << written.value(0) << "\n";
  return 0;
}

int RunFromImages(const QStringList& args, QTextStream& out, QTextStream& err) {
  const char* usage =
      "mlbtool from-images FIRST_PICTURE|FOLDER OUT.avi --rate R [--framework vfw|ds|ffmpeg] "
      "[--codec NAME|none]\n";
  if (args.size() < 2) {
    err << Usage(usage);
    return 2;
  }
  double rate = 0;
  QString framework = QStringLiteral("vfw"), codec;
  // Options are read in pairs from index 2. A lone option at the end is ignored by the i + 1
  // bound, so a bare "--rate" leaves the rate at 0 and gets the usage message.
  for (int i = 2; i + 1 < args.size(); i += 2) {
    if (args[i] == QLatin1String("--rate"))
      rate = args[i + 1].toDouble();
    else if (args[i] == QLatin1String("--framework"))
      framework = args[i + 1];
    else if (args[i] == QLatin1String("--codec"))
      codec = args[i + 1].toLower();
    else {
      err << Usage(usage);
      return 2;
    }
  }
  TRecordMontage rec;
  // !(rate > 0) also rejects NaN. An unparsable rate reads as 0 and fails here.
  if (!(rate > 0)) {
    err << Usage(usage);
    return 2;
  }
  if (!ChooseWriter(rec, framework, codec, err)) return 2;
  // The first picture or folder must exist before any file is listed.
  if (!QFileInfo::exists(args[0])) {
    err << "mlbtool from-images: " << args[0] << ": " << Tr("takový obrázek není") << "\n";
    return 1;
  }
  // A folder: the pictures in it in name order; a picture: it and its
  // numbered successors.
  QStringList files;
  if (QFileInfo(args[0]).isDir()) {
    const QDir dir(args[0]);
    // Both letter cases are listed, so extensions in upper or lower case are found; the list comes
    // in name order.
    for (const QString& name :
         dir.entryList({QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                        QStringLiteral("*.png"), QStringLiteral("*.BMP"), QStringLiteral("*.JPG"),
                        QStringLiteral("*.JPEG"), QStringLiteral("*.PNG")},
                       QDir::Files, QDir::Name))
      files << dir.filePath(name);
    if (files.isEmpty()) {
      err << "mlbtool from-images: " << args[0] << ": " << Tr("ve složce nejsou žádné obrázky")
          << "\n";
      return 1;
    }
  } else {
    files = NumberedSuccessors(args[0]);
  }
  // Sorting is lexical, so without zero padding "img_10" comes before "img_9".
  files.sort();
  if (!rec.WriteImages(files, rate, args[1])) {
    err << "mlbtool from-images: " << rec.ErrorText() << " (" << rec.Detail() << ")\n";
    return 1;
  }
  // The count printed is the number of pictures passed to the writer.
  out << "frames\t" << files.size() << "\n";
  return 0;
}

}  // namespace mlb::cli
