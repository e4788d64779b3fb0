// A camera for the capture tests: two named devices with two formats each, a
// recording that writes a small file, errors and settings set by the test.
#pragma once

#include <functional>

#include <QFile>

#include "video/UnitCaptureDevice.h"

namespace mlb {

// Stands in for a TCaptureDevice whose state is all public, so a test steers it by setting
// `names`, `present`, `error`, `failStart`, `frames` or `controls` and checks the results in
// `device`, `format`, `codec`, `starts`, `previewing` and `file`.
class TFakeCamera : public TCaptureDevice {
 public:
  QStringList names{QStringLiteral("USB Camera"), QStringLiteral("Laptop Camera")};
  QList<TCaptureFormat> formats;
  // -1 means nothing is chosen. SelectDevice sets `format` to 0 for a device and to -1 when the
  // index is negative; `codec` changes only through SelectCodec.
  int device = -1, format = -1, codec = -1;
  bool previewing = false, recording = false, failStart = false;
  QString file;
  std::int64_t frames = 0;
  QString error;
  int starts = 0;

  // `b` starts as a copy of `a`, so both formats run at 30 frames/s: 640x480 first, then 1280x720
  // MJPEG.
  TFakeCamera() {
    TCaptureFormat a;
    a.width = 640, a.height = 480, a.rate = 30;
    TCaptureFormat b = a;
    b.width = 1280, b.height = 720, b.mjpeg = true;
    formats = {a, b};
  }
  QStringList Devices() override { return names; }
  // Only indices at or past the end of `names` are refused. A negative index is accepted and
  // clears the choice, and a new device always starts on the first format.
  bool SelectDevice(int i) override {
    if (i >= names.size()) return false;
    device = i;
    format = i < 0 ? -1 : 0;
    return true;
  }
  int Device() const override { return device; }
  QList<TCaptureFormat> Formats() override {
    return device < 0 ? QList<TCaptureFormat>() : formats;
  }
  bool SelectFormat(int i) override {
    if (i < 0 || i >= formats.size()) return false;
    format = i;
    return true;
  }
  int Format() const override { return format; }
  QStringList Codecs() override {
    return {QStringLiteral("Motion JPEG"), QStringLiteral("MPEG-4")};
  }
  void SelectCodec(int i) override { codec = i; }
  int Codec() const override { return codec; }
  // Preview succeeds only while a device is chosen, and the result is stored in `previewing` as
  // well as returned.
  bool StartPreview() override { return previewing = device >= 0; }
  bool Previewing() const override { return previewing; }
  void Release() override { previewing = false; }
  // `starts` counts every attempt, failed ones included, so a test can see a retry. The small file
  // is written at the caller's path, and any failure to open it is ignored.
  bool StartRecording(const QString& f) override {
    ++starts;
    if (failStart) return false;
    file = f;
    QFile out(f);
    out.open(QIODevice::WriteOnly);
    out.write("RIFF recording");
    recording = true;
    return true;
  }
  // The recorded file is left in place; only the flag changes.
  bool StopRecording() override {
    recording = false;
    return true;
  }
  bool Recording() const override { return recording; }
  std::int64_t FramesWritten() const override { return frames; }
  std::int64_t FramesDropped() const override { return 0; }
  QImage LatestFrame(std::uint64_t* s) const override {
    if (s) *s = 0;
    return {};
  }
  // An error is reported once and then cleared, while LastError reads it without clearing.
  QString TakeError() override {
    const QString e = error;
    error.clear();
    return e;
  }
  QString LastError() const override { return error; }

  // The device's own settings: an injected list; ids in `refuse` are
  // refused; `present` says whether the device is plugged in.
  QList<TCaptureControl> controls;
  QList<quint32> refuse;
  bool present = true;
  QList<TCaptureControl> Controls() override {
    return device < 0 ? QList<TCaptureControl>() : controls;
  }
  // A refused id or a value outside the minimum to maximum range keeps the old value and gives the
  // reason. On success the value is stored before OnSet runs, so OnSet sees it. Ids not in the
  // list go to the base class.
  bool SetControl(quint32 id, int value, QString* why) override {
    for (TCaptureControl& c : controls)
      if (c.id == id) {
        if (refuse.contains(id) || value < c.minimum || value > c.maximum) {
          if (why) *why = QStringLiteral("Hodnota je mimo rozsah, který zařízení přijímá.");
          return false;
        }
        c.value = value;
        OnSet(c);
        return true;
      }
    return TCaptureDevice::SetControl(id, value, why);
  }
  // A switch that rules another (automatic exposure) makes it inactive.
  std::function<void(const TCaptureControl&)> OnSet = [](const TCaptureControl&) {};
  // The device counts as present only when `present` is set and the name is listed, so clearing
  // `names` also makes every device absent.
  bool DevicePresent(const QString& name) override { return present && names.contains(name); }
  // QStringList::value yields an empty name for -1 or any index out of range.
  QString DeviceName() const override { return names.value(device); }
};

}  // namespace mlb
