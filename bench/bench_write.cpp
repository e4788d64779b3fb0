// Writing 300 frames of 1280 x 720 with each writer: frames per second and
// file size.
#include <chrono>
#include <cstdio>

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include "backends/ffmpeg/UnitFFMpegRecord.h"
#include "backends/vfw/UnitVfwRecord.h"

using namespace mlb;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  constexpr int kFrames = 300;
  std::vector<QImage> frames;
  for (int i = 0; i < 8; ++i) {
    QImage img(1280, 720, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(img.rect(), QColor(30 * i % 255, 120, 200));
    for (int k = 0; k < 40; ++k)
      p.fillRect((k * 97 + i * 13) % 1200, (k * 53) % 680, 80, 40, QColor(k * 6, 255 - k * 6, 90));
    frames.push_back(img);
  }
  QTemporaryDir dir;
  for (int codec : {-1, 0}) {
    TVfwRecord r;
    r.SelectCodec(codec);
    r.Width = 1280;
    r.Height = 720;
    r.SetFramesPerSecond(30);
    r.OutputFile = dir.filePath(QStringLiteral("b%1.avi").arg(codec));
    const auto start = std::chrono::steady_clock::now();
    if (r.BeginVideo() != 0) return 1;
    for (int n = 0; n < kFrames; ++n)
      if (r.AddFrame(frames[static_cast<std::size_t>(n % 8)]) != 0) return 1;
    if (r.FinishVideo() != 0) return 1;
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-13s %6.1f frames/s  %7.1f MB\n", codec == 0 ? "AVI MJPEG" : "AVI raw",
                kFrames / s, QFileInfo(r.OutputFile).size() / 1e6);
  }
  TFFMpegRecord m;
  m.Width = 1280;
  m.Height = 720;
  m.Rate = 30;
  m.OutputFile = dir.filePath(QStringLiteral("m.avi"));
  const auto start = std::chrono::steady_clock::now();
  m.BeginVideo();
  for (int n = 0; n < kFrames && !m.Failed; ++n)
    m.AddFrame(frames[static_cast<std::size_t>(n % 8)]);
  m.FinishVideo();
  if (m.Failed) return 1;
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%-13s %6.1f frames/s  %7.1f MB\n", "AVI MPEG-4", kFrames / s,
              QFileInfo(m.OutputFile).size() / 1e6);
  return 0;
}
