// mlbtool track: the tracking mode's run without a window. The contour (a
// circle or a polygon in frame pixels) is drawn on one frame, forbidden
// zones likewise; the run goes frame by frame with the same controller and
// tracker as the window, prints each position with its similarity to the
// model, and may write a project whose marks are the results.
#include <algorithm>

#include <QFileInfo>

#include "backends/ffmpeg/UnitFFMpegPlay.h"
#include "backends/gstreamer/UnitDSPlay.h"
#include "backends/vfw/UnitVfwPlay.h"
#include "cli/Commands.h"
#include "cli/ProjectLoad.h"
#include "cli/SourceHost.h"
#include "common/UnitNumberFormat.h"
#include "measurement/UnitData.h"
#include "measurement/UnitMlb.h"
#include "measurement/UnitStaticView.h"
#include "tracking/UnitTracking.h"
#include "video/UnitFrameSource.h"

namespace mlb::cli {

namespace {

// Splits comma-separated numbers into points, pairing each value with the next one. For example
// "10,20,30,40" gives (10,20) and (30,40). An odd count or any value that does not parse gives an
// empty vector, and callers reject that through their size checks. An empty string splits into one
// empty part, so it also gives an empty vector.
std::vector<QPointF> Numbers(const QString& text) {
  std::vector<QPointF> out;
  const QStringList parts = text.split(QLatin1Char(','));
  // An odd count of values would leave an x without its y, so the whole list is rejected rather
  // than cut short.
  if (parts.size() % 2 != 0) return {};
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    bool okx = false, oky = false;
    const double x = parts[i].trimmed().toDouble(&okx), y = parts[i + 1].trimmed().toDouble(&oky);
    // One bad number discards the points already read, so a half-parsed polygon never reaches the
    // tracker.
    if (!okx || !oky) return {};
    out.emplace_back(x, y);
  }
  return out;
}

// The project: the video and the tracked positions as the marks of point 1.
bool WriteTrackedProject(const QString& path, TFrameSource& src, const TSourceHost& host,
                         QString& why) {
  // The static view gives TData the frame count and size without a window, so the project can be
  // built headlessly.
  TStaticView view(src.FrameCount, src.FrameWidth, src.FrameHeight);
  TData data(&view);
  data.Reset();
  // The period is the source's own frame duration, with no timing correction, unlike the timing
  // command's project.
  data.SetRequiredDuration(src.FrameDuration);
  // This reads host.positions and host.frames. RunTrack calls tracking.OfferMarks right before
  // writing, so these hold the run's results by this point.
  data.ImportMarks(host.positions, host.frames);
  TProjectData project = CaptureProject(data);
  project.videoFileName = QFileInfo(src.FileName).absoluteFilePath();
  return WriteProjectFile(path, project, why);
}

}  // namespace

// args[0] is the video and options start at index 1. Every option takes the following argument as
// its value. Exit codes: 2 for a wrong argument or usage, 1 when the video cannot be opened,
// tracking cannot start or the project cannot be written, 0 otherwise.
int RunTrack(const QStringList& args, QTextStream& out, QTextStream& err) {
  const char* usage =
      "mlbtool track VIDEO --frame F (--circle CX,CY,R | --polygon X1,Y1,X2,Y2,...) "
      "[--to LAST] [--step K] [--radius R] [--forbid X1,Y1,...]... [--fix FRAME:X,Y]... "
      "[--project OUT.mlb]\n";
  if (args.isEmpty()) {
    err << Usage(usage);
    return 2;
  }
  // A value of -1 means the option was not given. first is required, last then defaults to the
  // video's final frame, and radius leaves the tracker's own search radius in place.
  int first = -1, last = -1, step = 1, radius = -1;
  std::vector<QPointF> polygon;
  QPointF circleCentre;
  double circleRadius = 0;
  std::vector<std::vector<QPointF>> zones;
  QString project;
  // Places given by hand after the run, each run on from (as the window's
  // fix of a lost or wrong frame).
  std::vector<std::pair<int, QPointF>> fixes;
  // The loop starts after the video. ok starts as "a value follows", so an option at the very end
  // fails unless its branch sets ok itself; --project relies on this alone.
  for (int i = 1; i < args.size(); ++i) {
    const QString next = i + 1 < args.size() ? args[i + 1] : QString();
    bool ok = !next.isEmpty();
    if (args[i] == QLatin1String("--frame")) {
      first = next.toInt(&ok);
    } else if (args[i] == QLatin1String("--to")) {
      last = next.toInt(&ok);
    } else if (args[i] == QLatin1String("--step")) {
      step = next.toInt(&ok);
      // A step below 1 would never advance through the frames.
      ok = ok && step >= 1;
    } else if (args[i] == QLatin1String("--radius")) {
      radius = next.toInt(&ok);
    } else if (args[i] == QLatin1String("--circle")) {
      const QStringList c = next.split(QLatin1Char(','));
      // Exactly three values are required. A radius under 2 pixels is refused, so "100,80,1.5"
      // fails.
      ok = c.size() == 3;
      bool a = false, b = false, r = false;
      if (ok) {
        circleCentre = QPointF(c[0].toDouble(&a), c[1].toDouble(&b));
        circleRadius = c[2].toDouble(&r);
      }
      ok = ok && a && b && r && circleRadius >= 2;
    } else if (args[i] == QLatin1String("--polygon")) {
      polygon = Numbers(next);
      ok = polygon.size() >= 3;
    } else if (args[i] == QLatin1String("--forbid")) {
      // Each --forbid adds one zone, and every zone needs at least three corners.
      zones.push_back(Numbers(next));
      ok = zones.back().size() >= 3;
    } else if (args[i] == QLatin1String("--project")) {
      project = next;
    } else if (args[i] == QLatin1String("--fix")) {
      // The form is FRAME:X,Y. colon > 0 demands a frame number before the colon, so ":40,33"
      // fails. "12:40.5,33" gives frame 12 at (40.5,33).
      const int colon = static_cast<int>(next.indexOf(QLatin1Char(':')));
      const std::vector<QPointF> at =
          colon > 0 ? Numbers(next.mid(colon + 1)) : std::vector<QPointF>();
      bool frameOk = false;
      const int frame = colon > 0 ? next.left(colon).toInt(&frameOk) : -1;
      ok = frameOk && at.size() == 1;
      if (ok) fixes.emplace_back(frame, at.front());
    } else {
      // Any option not listed above is an error.
      ok = false;
    }
    if (!ok) {
      err << "mlbtool track: " << BadArgument(args[i]) << "\n" << Usage(usage);
      return 2;
    }
    // This skips the value the option just used.
    ++i;
  }
  // A start frame is required, plus exactly one contour: a circle or a polygon, never both or
  // neither.
  if (first < 0 || (polygon.empty() && circleRadius <= 0) ||
      (!polygon.empty() && circleRadius > 0)) {
    err << Usage(usage);
    return 2;
  }
  TFrameSources sources(std::make_unique<TVfwPlay>(), std::make_unique<TDSPlay>(),
                        std::make_unique<TFFMpegPlay>(kStreamingCache),
                        [](const QString& file) { return TFFMpegPlay::GetComment(file); });
  // Opening starts from the vfw framework; the source that opened the file is the one used.
  TFrameSource& src = sources.Source(sources.Open(args[0], fwVfw));
  if (!src.Opened) {
    err << "mlbtool track: " << args[0] << ": " << Tr("video nelze otevřít") << "\n";
    return 1;
  }
  // The start frame is checked only now, because the frame count is known only after opening.
  if (first >= src.FrameCount) {
    err << "mlbtool track: " << Tr("--frame musí být menší než %1").arg(src.FrameCount) << "\n";
    return 2;
  }
  TSourceHost host(src);
  host.step = step;
  TTracking tracking(host);
  // The tracker is reset before any setting or drawing, so the radius and the shapes apply to a
  // fresh state.
  tracking.ResetTracking();
  if (radius > 0) tracking.SetSearchRadius(radius);
  // The contour drawn as the window's tools draw it (view = frame pixels).
  src.SetPosition(first);
  if (circleRadius > 0) {
    tracking.SetShape(fcCercle);
    tracking.SetTrackingTool(trContour);
    // A circle is drawn as in the window: press at the centre, move to a point one radius to the
    // right, and press there to close it.
    tracking.MouseDown(0, circleCentre, false);
    tracking.MouseMove(circleCentre + QPointF(circleRadius, 0));
    tracking.MouseDown(0, circleCentre + QPointF(circleRadius, 0), false);
  } else {
    tracking.SetShape(fcPolygone);
    tracking.SetTrackingTool(trContour);
    // Each vertex is a press. The flag is true only on the last one, which closes the polygon.
    for (std::size_t i = 0; i < polygon.size(); ++i)
      tracking.MouseDown(0, polygon[i], i + 1 == polygon.size());
  }
  // Forbidden zones are drawn with the ban-zone tool, each closed on its last corner.
  tracking.SetTrackingTool(trBanZone);
  for (const auto& z : zones)
    for (std::size_t i = 0; i < z.size(); ++i) tracking.MouseDown(0, z[i], i + 1 == z.size());
  // Drawing is switched off before the run.
  tracking.SetTrackingTool(trAucun);
  tracking.SetLastFrame(last < 0 ? src.FrameCount - 1 : last);
  // When tracking cannot start, the reason is taken from host.message.
  if (!tracking.CanTrack()) {
    err << "mlbtool track: " << host.message << "\n";
    return 1;
  }
  tracking.RunTracking();
  // The fixes are sorted by frame, so each run-on starts from the earlier ones whatever their
  // order on the command line. std::sort is not stable, so two fixes for the same frame are
  // applied in an unspecified order.
  std::sort(fixes.begin(), fixes.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [frame, at] : fixes)
    if (!tracking.FixAndRunOn(frame, at)) {
      err << "mlbtool track: "
          << Tr("--fix %1: snímek musí ležet za prvním a nejvýše na posledním sledovaném snímku")
                 .arg(frame)
          << "\n";
      return 2;
    }
  // Frame pixels with a tenth, as the marks keep them; a frame without a
  // confident place shows "-" for both coordinates.
  const std::vector<int> lost = tracking.LostFrames();
  // The listing goes from the first tracked frame to the last one, and stays below the frame count
  // even if the last frame exceeds it.
  const int firstTracked = tracking.FirstFrame(0);
  for (int v = firstTracked; v <= tracking.LastFrame() && v < src.FrameCount; ++v) {
    const int raw = tracking.ResultFrame(0, v);
    const bool missing = std::find(lost.begin(), lost.end(), v) != lost.end();
    // Frames with no result are skipped unless the tracker lists them as lost; lost frames still
    // get a line.
    if (raw < 0 && !missing) continue;
    const QString similarity = QString::number(tracking.ResultSimilarity(0, v), 'f', 4);
    if (raw < 0) {
      out << v << "\t-\t-\t" << similarity << "\n";
      continue;
    }
    // The position is a fraction of the frame, scaled by the frame size. For example, x = 0.25 at
    // width 640 prints 160.0.
    const QPointF p = tracking.ResultPosition(0, v);
    out << raw << "\t" << QString::number(p.x() * src.FrameWidth, 'f', 1) << "\t"
        << QString::number(p.y() * src.FrameHeight, 'f', 1) << "\t" << similarity << "\n";
  }
  // The summary of lost frames goes to the error stream after the table, so stdout holds only the
  // rows.
  if (!lost.empty()) err << "mlbtool track: " << LostFramesText(lost, 0) << "\n";
  if (!project.isEmpty()) {
    // The marks are offered before writing, because WriteTrackedProject imports them from the
    // host.
    tracking.OfferMarks();
    QString why;
    if (!WriteTrackedProject(project, src, host, why)) {
      err << "mlbtool track: " << why << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace mlb::cli
