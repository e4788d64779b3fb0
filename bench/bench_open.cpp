// Opening time of every video of a folder through the chain of frame sources
// as the main window opens a file (starting from the program's first source):
// which source claims it, its frame count, and the median of 3 openings.
// Usage: bench_open FOLDER
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <QDir>

#include "backends/ffmpeg/UnitFFMpegPlay.h"
#include "backends/gstreamer/UnitDSPlay.h"
#include "backends/vfw/UnitVfwPlay.h"
#include "video/UnitFrameSource.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_open FOLDER\n");
    return 2;
  }
  using namespace mlb;
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  const QStringList files =
      dir.entryList({"*.avi", "*.mp4", "*.mov", "*.mpg", "*.mpeg", "*.wmv", "*.mkv", "*.m4v"},
                    QDir::Files, QDir::Name);
  double worst = 0;
  for (const QString& name : files) {
    std::vector<double> ms;
    TFramework used = fwVfw;
    int frames = 0;
    for (int run = 0; run < 3; ++run) {
      TFrameSources sources(std::make_unique<TVfwPlay>(), std::make_unique<TDSPlay>(),
                            std::make_unique<TFFMpegPlay>(),
                            [](const QString& p) { return TFFMpegPlay::GetComment(p); });
      const auto t0 = std::chrono::steady_clock::now();
      used = sources.Open(dir.filePath(name), fwVfw);
      const auto t1 = std::chrono::steady_clock::now();
      ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      frames = sources.Source(used).Opened ? sources.Source(used).FrameCount : -1;
    }
    std::sort(ms.begin(), ms.end());
    worst = std::max(worst, ms[1]);
    std::printf("%-55s %-6s %6d frames %8.1f ms\n", qPrintable(name),
                qPrintable(FrameworkName(used)), frames, ms[1]);
  }
  std::printf("slowest opening: %.1f ms\n", worst);
  return 0;
}
