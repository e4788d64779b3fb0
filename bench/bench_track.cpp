// Tracking one object with search radius 40 over 300 frames of a 1280 x 720
// H.264 video, decoding included: frames per second, and the time spent
// decoding and tracking. The video (a blue disc on a curved path over a
// textured wall) is written first by the GStreamer writer.
#include <chrono>
#include <cmath>
#include <cstdio>

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include "backends/ffmpeg/UnitFFMpegPlay.h"
#include "backends/gstreamer/UnitDSRecord.h"
#include "measurement/UnitFrameMap.h"
#include "cli/SourceHost.h"
#include "tracking/UnitTracking.h"

using namespace mlb;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFrames = 300, kW = 1280, kH = 720;

QPointF Path(int n) {
  return {200 + 2.6 * n, 500 - 3.0 * n + 0.01 * n * n};
}

QImage Frame(int n) {
  QImage img(kW, kH, QImage::Format_RGB32);
  img.fill(QColor(90, 110, 90));
  QPainter p(&img);
  for (int y = 0; y < kH; y += 16)
    for (int x = (y / 16) % 2 * 16; x < kW; x += 32) p.fillRect(x, y, 16, 16, QColor(70, 125, 80));
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 70, 220));
  p.drawEllipse(Path(n), 20, 20);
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

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir dir;
  const QString video = dir.filePath(QStringLiteral("track.avi"));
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
  const auto t0 = Clock::now();
  tracking.RunTracking();
  const double total = std::chrono::duration<double>(Clock::now() - t0).count();
  double worst = 0;
  int worstFrame = 0;
  for (int v = 0; v < kFrames; ++v) {
    const QPointF p = tracking.ResultPosition(0, v);
    const double e = std::hypot(p.x() * kW - Path(v).x(), p.y() * kH - Path(v).y());
    if (e > worst) worst = e, worstFrame = v;
    if (qEnvironmentVariableIsSet("TRACK_ERRORS") && v % 25 == 0)
      std::printf("  frame %d: (%.0f, %.0f) found (%.0f, %.0f)\n", v, Path(v).x(), Path(v).y(),
                  p.x() * kW, p.y() * kH);
  }
  std::printf("tracking %d frames of %dx%d H.264: %.1f frames/s (%.2f s)\n", kFrames, kW, kH,
              (kFrames - 1) / total, total);
  std::printf(
      "  decoding %.2f s (%.0f %%), tracking %.2f s (%.0f %%); worst error %.1f px (frame %d)\n",
      host.decoding, 100 * host.decoding / total, total - host.decoding,
      100 * (total - host.decoding) / total, worst, worstFrame);
  return 0;
}
