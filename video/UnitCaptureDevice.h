// What a camera back end offers the capture mode: its devices, their
// formats (size, rate, raw or Motion JPEG), the compressors a recording may
// use, a live picture while previewing, and a recording into an AVI file
// with its counts of written and dropped frames. The back end's threads
// never call the program: the capture controller polls the latest picture
// and the errors on the interface thread.
#pragma once

#include <cstdint>

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/UnitLanguage.h"

namespace mlb {

struct TCaptureFormat {
  int width = 0, height = 0;
  double rate = 0;     // frames per second
  bool mjpeg = false;  // the device sends Motion JPEG
  // "640x480, 30 fps" (", MJPEG" for compressed formats).
  QString Text() const;
};

// One of the camera's own settings (exposure, gain, focus, white balance…)
// as the device offers it: a number in a range, a switch or a choice.
struct TCaptureControl {
  enum TKind { ckInteger, ckBoolean, ckMenu };
  quint32 id = 0;
  QString name;  // shown to the user
  TKind kind = ckInteger;
  int minimum = 0, maximum = 0, step = 1, defaultValue = 0, value = 0;
  // A choice: the item of each value from `minimum` ("" = not offered).
  QStringList items;
  // Another setting rules it for now (automatic exposure holds the exposure
  // time).
  bool inactive = false;
};

class TCaptureDevice {
 public:
  virtual ~TCaptureDevice() = default;
  // The devices' names, refreshed.
  virtual QStringList Devices() = 0;
  // -1 deselects; false when out of range.
  virtual bool SelectDevice(int index) = 0;
  virtual int Device() const = 0;
  virtual QList<TCaptureFormat> Formats() = 0;
  virtual bool SelectFormat(int index) = 0;
  virtual int Format() const = 0;
  // Compressors of a recording ("bez komprese" is shown before them).
  virtual QStringList Codecs() = 0;
  virtual void SelectCodec(int index) = 0;  // -1: none (raw)
  virtual int Codec() const = 0;

  virtual bool StartPreview() = 0;
  virtual bool Previewing() const = 0;
  // Stops everything and lets the device go.
  virtual void Release() = 0;
  // Records into `file` (an AVI) while the preview goes on.
  virtual bool StartRecording(const QString& file) = 0;
  // Ends the file cleanly; false when it could not be completed.
  virtual bool StopRecording() = 0;
  virtual bool Recording() const = 0;
  virtual std::int64_t FramesWritten() const = 0;
  virtual std::int64_t FramesDropped() const = 0;

  // The newest live picture and its serial number (0: none yet).
  virtual QImage LatestFrame(std::uint64_t* serial) const = 0;
  // An error the device reported since the last call (unplugged, stopped
  // streaming), empty when none.
  virtual QString TakeError() = 0;
  virtual QString LastError() const = 0;

  // The chosen device's own settings; none when it offers none.
  virtual QList<TCaptureControl> Controls() { return {}; }
  // Sets one of them; false with the reason (Czech) when the device refuses.
  virtual bool SetControl(quint32 id, int value, QString* why) {
    if (why) *why = Tr("Zařízení tuto vlastnost nenabízí.");
    (void)id, (void)value;
    return false;
  }
  // Whether the device of that name is plugged in again (after it was
  // lost); cheap enough to be asked every second.
  virtual bool DevicePresent(const QString& name) { return Devices().contains(name); }
  // The chosen device's name as last listed ("" when none or unknown).
  virtual QString DeviceName() const { return QString(); }
};

}  // namespace mlb
