// Cameras through GStreamer: the devices of the device monitor (class
// "Video/Source": V4L2 webcams and whatever else the system offers) and,
// with MOTILAB_TEST_CAMERA=1, a generated test camera (a moving ball with a
// time stamp). One pipeline per state:
//   source ! caps [! jpegdec] ! videoconvert ! tee
//     tee ! queue(leaky) ! BGRx ! appsink           (live picture)
//     tee ! queue ! [encoder] ! avimux ! filesink   (while recording)
// A recording ends by an end of stream sent into its own branch, so the AVI
// is completed also after the camera failed or was unplugged.
#pragma once

#include <memory>

#include "video/UnitCaptureDevice.h"

namespace mlb {

class TDSCapture : public TCaptureDevice {
 public:
  TDSCapture();
  ~TDSCapture() override;

  static QString TestCameraName();

  QStringList Devices() override;
  bool SelectDevice(int index) override;
  int Device() const override;
  QList<TCaptureFormat> Formats() override;
  bool SelectFormat(int index) override;
  int Format() const override;
  QStringList Codecs() override;
  void SelectCodec(int index) override;
  int Codec() const override;

  bool StartPreview() override;
  bool Previewing() const override;
  void Release() override;
  bool StartRecording(const QString& file) override;
  bool StopRecording() override;
  bool Recording() const override;
  std::int64_t FramesWritten() const override;
  std::int64_t FramesDropped() const override;

  QImage LatestFrame(std::uint64_t* serial) const override;
  QString TakeError() override;
  QString LastError() const override;
  QList<TCaptureControl> Controls() override;
  bool SetControl(quint32 id, int value, QString* why) override;
  bool DevicePresent(const QString& name) override;
  QString DeviceName() const override;
  // The device node of a V4L2 camera ("" for others and the test camera).
  QString DevicePath() const;

  // Tests: an error as if the device had failed (unplugged).
  void SimulateDeviceError();

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace mlb
