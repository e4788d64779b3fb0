// mlbtool timing: what the window finds when a video is opened (the rate of
// the frames' time grid, a slow-motion capture rate, missing and repeated
// frames), the frame times with every correction accepted, and a project of
// the video with the correction applied (edit records and period). Frames
// are numbered from 0, times in seconds.
#include <QFileInfo>

#include "backends/ffmpeg/UnitFFMpegPlay.h"
#include "backends/vfw/UnitVfwPlay.h"
#include "cli/Commands.h"
#include "cli/ProjectLoad.h"
#include "common/UnitNumberFormat.h"
#include "measurement/UnitData.h"
#include "measurement/UnitMlb.h"
#include "measurement/UnitStaticView.h"
#include "video/UnitFrameSource.h"
#include "video/UnitFrameTiming.h"

namespace mlb::cli {

namespace {

QString Number(double v) {
  return FormatGeneral(v, 10, 0).replace(QLatin1Char(','), QLatin1Char('.'));
}

// A project of the video: its frames kept and shifted as corrected, the
// period the one a physicist measures with.
bool WriteCorrectedProject(const QString& path, TFrameSource& src, const std::vector<bool>& visible,
                           const std::vector<int>& shift, double period, QString& why) {
  TStaticView view(src.FrameCount, src.FrameWidth, src.FrameHeight);
  TData data(&view);
  data.Reset();
  data.SetRequiredDuration(period);
  TProjectData project = CaptureProject(data);
  project.videoFileName = QFileInfo(src.FileName).absoluteFilePath();
  project.visibleImages = visible;
  project.timeShifts = shift;
  return WriteProjectFile(path, project, why);
}

}  // namespace

int RunTiming(const QStringList& args, QTextStream& out, QTextStream& err) {
  const char* usage = "mlbtool timing VIDEO [--times] [--project OUT.mlb]\n";
  QString video, project;
  bool times = false;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--times")) {
      times = true;
    } else if (args[i] == QLatin1String("--project") && i + 1 < args.size()) {
      project = args[++i];
    } else if (!args[i].startsWith(QLatin1String("--")) && video.isEmpty()) {
      video = args[i];
    } else {
      err << Usage(usage);
      return 2;
    }
  }
  if (video.isEmpty()) {
    err << Usage(usage);
    return 2;
  }
  TFrameSources sources(std::make_unique<TVfwPlay>(), nullptr,
                        std::make_unique<TFFMpegPlay>(kStreamingCache),
                        [](const QString& f) { return TFFMpegPlay::GetComment(f); });
  TFrameSource& src = sources.Source(sources.Open(video, fwVfw));
  if (!src.Opened) {
    err << "mlbtool timing: " << video << ": " << Tr("video nelze otevřít") << "\n";
    return 1;
  }
  const TTimingReport r = AnalyseTiming(src);
  out << "rate\t" << Number(r.playbackRate) << "\n";
  if (src.CaptureRate > 0) out << "capture rate\t" << Number(src.CaptureRate) << "\n";
  for (const auto& [after, count] : r.grid.missing)
    out << "missing\t" << count << "\tafter frame " << after << "\n";
  for (int k : r.repeated) out << "repeated\tframe " << k << "\n";
  std::vector<bool> visible;
  std::vector<int> shift;
  TimingCorrection(src.FrameCount, r.grid, r.repeated, visible, shift);
  // The period measured with: the capture rate's for slow motion.
  const double period = r.captureRate > 0    ? 1 / r.captureRate
                        : r.playbackRate > 0 ? 1 / r.playbackRate
                                             : src.FrameDuration;
  if (times)
    for (int k = 0; k < src.FrameCount; ++k)
      if (visible[static_cast<std::size_t>(k)])
        out << k << "\t" << Number((k + shift[static_cast<std::size_t>(k)]) * period) << "\n";
  if (!project.isEmpty()) {
    QString why;
    if (!WriteCorrectedProject(project, src, visible, shift, period, why)) {
      err << "mlbtool timing: " << why << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace mlb::cli
