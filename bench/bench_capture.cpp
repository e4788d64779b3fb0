// Recording 720p at 30 frames/s from the test camera for 10 s with Motion
// JPEG while the live picture is taken: frames written, frames dropped and
// the CPU time of the whole process.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <QTemporaryDir>

#include "backends/gstreamer/UnitDSCapture.h"

using namespace mlb;

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main() {
  qputenv("MOTILAB_TEST_CAMERA", "1");
  TDSCapture cam;
  if (!cam.SelectDevice(static_cast<int>(cam.Devices().indexOf(TDSCapture::TestCameraName()))))
    return 1;
  const QList<TCaptureFormat> formats = cam.Formats();
  int hd = -1;
  for (int i = 0; i < formats.size(); ++i)
    if (formats[i].width == 1280 && formats[i].height == 720 && formats[i].rate == 30) hd = i;
  if (hd < 0 || !cam.SelectFormat(hd)) return 1;
  cam.SelectCodec(static_cast<int>(cam.Codecs().indexOf(QStringLiteral("Motion JPEG"))));
  if (!cam.StartPreview()) return 1;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  QTemporaryDir dir;
  const double cpu0 = CpuSeconds();
  const auto t0 = std::chrono::steady_clock::now();
  if (!cam.StartRecording(dir.filePath(QStringLiteral("bench.avi")))) return 1;
  // The live picture is taken as the window does, 30 times a second.
  std::uint64_t serial = 0, shown = 0, last = 0;
  while (std::chrono::steady_clock::now() - t0 < std::chrono::seconds(10)) {
    cam.LatestFrame(&serial);
    if (serial != last) ++shown, last = serial;
    std::this_thread::sleep_for(std::chrono::milliseconds(33));
  }
  if (!cam.StopRecording()) return 1;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const double cpu = CpuSeconds() - cpu0;
  std::printf("720p30 MJPEG, 10 s: %lld frames written, %lld dropped, %llu live pictures shown\n",
              static_cast<long long>(cam.FramesWritten()),
              static_cast<long long>(cam.FramesDropped()), static_cast<unsigned long long>(shown));
  std::printf("  CPU %.2f s over %.2f s (%.0f %% of one core)\n", cpu, wall, 100 * cpu / wall);
  cam.Release();
  return 0;
}
