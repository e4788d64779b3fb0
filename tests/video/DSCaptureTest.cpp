// The GStreamer camera with the generated test camera: live pictures, a
// 2-second recording at 25 frames/s read back with its count, size and rate,
// and a camera failing in the middle of a recording, whose file is still
// completed and readable.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <QTemporaryDir>

#include "backends/ffmpeg/UnitFFMpegPlay.h"
#include "backends/gstreamer/UnitDSCapture.h"
#include "backends/vfw/UnitVfwPlay.h"

namespace mlb {
namespace {

bool SelectTestCamera(TDSCapture& cam, QSize size, double rate) {
  qputenv("MOTILAB_TEST_CAMERA", "1");
  const int i = static_cast<int>(cam.Devices().indexOf(TDSCapture::TestCameraName()));
  if (i < 0 || !cam.SelectDevice(i)) return false;
  const QList<TCaptureFormat> f = cam.Formats();
  for (int k = 0; k < f.size(); ++k)
    if (f[k].width == size.width() && f[k].height == size.height() && f[k].rate == rate)
      return cam.SelectFormat(k);
  return false;
}

TEST(DSCapture, TestCameraPreviewsAndRecords) {
  TDSCapture cam;
  ASSERT_TRUE(SelectTestCamera(cam, QSize(320, 240), 25));
  ASSERT_TRUE(cam.StartPreview()) << cam.LastError().toStdString();
  std::uint64_t serial = 0;
  for (int i = 0; i < 300 && serial == 0; ++i) {
    cam.LatestFrame(&serial);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const QImage live = cam.LatestFrame(&serial);
  ASSERT_GT(serial, 0u);
  EXPECT_EQ(live.size(), QSize(320, 240));
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("rec.avi"));
  cam.SelectCodec(0);  // Motion JPEG
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_TRUE(cam.StartRecording(file));
  std::this_thread::sleep_for(std::chrono::milliseconds(2000));
  // A busy machine may sleep longer: the frames follow the time recorded.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  ASSERT_TRUE(cam.StopRecording());
  EXPECT_TRUE(cam.Previewing());  // the live picture goes on
  const double expected = seconds * 25;
  EXPECT_NEAR(static_cast<double>(cam.FramesWritten()), expected, 4);
  EXPECT_EQ(cam.FramesDropped(), 0);
  for (TFrameSource* src : std::initializer_list<TFrameSource*>{new TVfwPlay, new TFFMpegPlay}) {
    std::unique_ptr<TFrameSource> owned(src);
    src->SetFileName(file);
    ASSERT_TRUE(src->Opened);
    EXPECT_EQ(src->FrameCount, cam.FramesWritten());
    EXPECT_EQ(src->FrameWidth, 320);
    EXPECT_NEAR(src->FrameRate, 25, 1e-9);
  }
  cam.Release();
  EXPECT_FALSE(cam.Previewing());
}

TEST(DSCapture, AFailingCameraLeavesACompleteFile) {
  TDSCapture cam;
  ASSERT_TRUE(SelectTestCamera(cam, QSize(320, 240), 25));
  ASSERT_TRUE(cam.StartPreview());
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("cut.avi"));
  cam.SelectCodec(-1);
  ASSERT_TRUE(cam.StartRecording(file));
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  cam.SimulateDeviceError();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(cam.TakeError().isEmpty());
  EXPECT_TRUE(cam.StopRecording());
  TFFMpegPlay back;
  back.SetFileName(file);
  ASSERT_TRUE(back.Opened);
  EXPECT_GT(back.FrameCount, 5);
  cam.Release();
}

}  // namespace
}  // namespace mlb
