// Tracking one object with search radius 40 over 300 frames of a 1280 x 720
// H.264 video, decoding included: frames per second, and the time spent
// decoding and tracking. The video (a blue disc on a curved path over a
// textured wall) is written first by the GStreamer writer. A second run has
// the disc hidden for the middle third of the clip: what a lost frame costs
// against a tracked one.
#include <chrono>
#include <cmath>
#include <cstdio>

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include "backends/ffmpeg/UnitFFMpegPlay.h"
#include "backends/gstreamer/UnitDSRecord.h"
#include "cli/SourceHost.h"
#include "measurement/UnitFrameMap.h"
#include "tracking/UnitTracking.h"

using namespace mlb;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFrames = 300, kW = 1280, kH = 720;

QPointF Path(int n) {
  return {200 + 2.6 * n, 500 - 3.0 * n + 0.01 * n * n};
}

bool g_hidden = false;  // the second run: frames 100..199 without the disc

QImage Frame(int n) {
  QImage img(kW, kH, QImage::Format_RGB32);
  img.fill(QColor(90, 110, 90));
  QPainter p(&img);
  for (int y = 0; y < kH; y += 16)
    for (int x = (y / 16) % 2 * 16; x < kW; x += 32) p.fillRect(x, y, 16, 16, QColor(70, 125, 80));
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 70, 220));
  if (!(g_hidden && n >= 100 && n < 200)) p.drawEllipse(Path(n), 20, 20);
  return img;
}

// The command line's host, timing the decoding.
class TSource : public TSourceHost {
 public:
  explicit TSource(TFrameSource& s) : TSourceHost(s) {}
  double decoding = 0;
  QImage GrabFrame() override {
    const auto t0 = Clock::now();
    QImage f = TSourceHost::GrabFrame();
    decoding += std::chrono::duration<double>(Clock::now() - t0).count();
    return f;
  }
};

struct TAll : TFrameMap {
  int VisibleCount() const override { return kFrames; }
  int VisibleToRaw(int v) const override { return v; }
  int RawToVisible(int r) const override { return r; }
  bool IsVisible(int) const override { return true; }
  int TimeShift(int) const override { return 0; }
};

// The drawn frames as a frame source, for the writer.
class TDrawn : public TFrameSource {
 public:
  TFramework Framework() const override { return fwDS; }

 protected:
  bool Open(const QString&) override {
    FrameCount = kFrames, FrameWidth = kW, FrameHeight = kH;
    SetRate(30);
    return true;
  }
  void Release() override {}
  QImage Decode() override { return Frame(Position); }
};

}  // namespace

namespace {

// Writes the clip, tracks it and prints what it cost.
int RunCase(const QString& folder) {
  const QString video =
      folder + (g_hidden ? QStringLiteral("/hidden.avi") : QStringLiteral("/track.avi"));
  {
    TDrawn drawn;
    drawn.SetFileName(QStringLiteral("drawn"));
    TDSRecord writer;
    if (!writer.SelectElement(QStringLiteral("x264enc"))) {
      std::printf("no H.264 encoder (x264enc) on this machine\n");
      return 1;
    }
    TAll all;
    if (!writer.WriteEdit(drawn, all, video, QRect(), QSize())) return 1;
  }
  TFFMpegPlay source;
  source.SetFileName(video);
  if (!source.Opened || source.FrameCount != kFrames) return 1;
  TSource host(source);
  TTracking tracking(host);
  tracking.SetSearchRadius(40);
  tracking.SetShape(fcCercle);
  tracking.SetTrackingTool(trContour);
  source.SetPosition(0);
  const QPointF c = Path(0);
  tracking.MouseDown(0, c, false);
  tracking.MouseMove(c + QPointF(24, 0));
  tracking.MouseDown(0, c + QPointF(24, 0), false);
  tracking.SetLastFrame(kFrames - 1);
  if (!tracking.CanTrack()) return 1;
  // Each frame's time (decoding included), by the progress reports.
  std::vector<double> took;
  auto last = Clock::now();
  tracking.OnProgress = [&](int, int, double) {
    const auto now = Clock::now();
    took.push_back(std::chrono::duration<double>(now - last).count());
    last = now;
  };
  const auto t0 = Clock::now();
  last = t0;
  tracking.RunTracking();
  const double total = std::chrono::duration<double>(Clock::now() - t0).count();
  double worst = 0;
  int worstFrame = 0;
  for (int v = 0; v < kFrames; ++v) {
    if (tracking.ResultFrame(0, v) < 0) continue;
    const QPointF p = tracking.ResultPosition(0, v);
    const double e = std::hypot(p.x() * kW - Path(v).x(), p.y() * kH - Path(v).y());
    if (e > worst) worst = e, worstFrame = v;
    if (qEnvironmentVariableIsSet("TRACK_ERRORS") && v % 25 == 0)
      std::printf("  frame %d: (%.0f, %.0f) found (%.0f, %.0f)\n", v, Path(v).x(), Path(v).y(),
                  p.x() * kW, p.y() * kH);
  }
  std::printf("%s: tracking %d frames of %dx%d H.264: %.1f frames/s (%.2f s)\n",
              g_hidden ? "hidden a third" : "clean", kFrames, kW, kH, (kFrames - 1) / total, total);
  std::printf(
      "  decoding %.2f s (%.0f %%), tracking %.2f s (%.0f %%); worst error %.1f px (frame %d)\n",
      host.decoding, 100 * host.decoding / total, total - host.decoding,
      100 * (total - host.decoding) / total, worst, worstFrame);
  // Frame v (1-based progress index k is visible frame k).
  double lostTime = 0, foundTime = 0;
  int lost = 0, found = 0;
  for (std::size_t k = 0; k < took.size(); ++k) {
    const int v = static_cast<int>(k) + 1;
    if (tracking.ResultFrame(0, v) < 0)
      lostTime += took[k], ++lost;
    else
      foundTime += took[k], ++found;
  }
  if (lost > 0 && found > 0)
    std::printf(
        "  %d frames lost, %.1f ms each; %d found, %.1f ms each: a lost frame costs %.1f "
        "tracked frames\n",
        lost, 1000 * lostTime / lost, found, 1000 * foundTime / found,
        (lostTime / lost) / (foundTime / found));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir dir;
  if (const int r = RunCase(dir.path())) return r;
  g_hidden = true;
  return RunCase(dir.path());
}
