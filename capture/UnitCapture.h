// The capture mode's controller: the chosen camera, format, compressor and
// timing (start delay with a beep, duration), recording into a temporary AVI
// in the settings folder while the live picture goes on, the status text
// every second, and afterwards the question where the recording goes. A
// recording that was not saved is never deleted: it stays in the settings
// folder, the user is told where, and it is offered again.
#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

class QTimer;

namespace mlb {

class TCaptureDevice;

class TCapture {
 public:
  TCapture(TCaptureDevice& device, QString tempFolder);
  ~TCapture();

  TCaptureDevice& Device() { return device_; }

  bool DelayOn = false, DurationOn = false;
  int StartDelay = 0;      // s
  int RecordDuration = 0;  // s
  int Elapsed = 0;         // s since the record button
  QString TempFile;        // the recording being made
  QString OutputFile;      // where the last recording was saved

  // The window's part.
  std::function<void()> OnRecordingChange, OnTick, OnSaved, OnNotSaved;
  // The lost device is back and its live picture runs again.
  std::function<void()> OnReconnected;
  // A message box ("Ok") with paragraphs; a path shown in blue, before the
  // paragraphs when `pathFirst`, else after them.
  std::function<void(bool warning, const QStringList& text, const QString& path, bool pathFirst)>
      Message;
  // The save dialog: a proposed full name; empty when cancelled.
  std::function<QString(const QString& proposed)> AskSaveName;
  // "Save the recording kept from before?"
  std::function<bool(const QString& file)> AskSaveKept;
  std::function<void()> Beep;
  // Settings of the section "Capture".
  std::function<QString(const QString& key)> ReadSetting;
  std::function<void(const QString& key, const QString& value)> WriteSetting;
  // The last used folder (read and set by the save dialog).
  QString* LastFolder = nullptr;
  // Copies a file (tests make it fail); the default writes a temporary file
  // beside the target and renames it.
  std::function<bool(const QString& from, const QString& to)> CopyFile;

  // Reads the settings the first time.
  void ApplyPendingSettings();
  // Writes them back when they were read.
  void SaveSettings();
  bool HasDevice() const;
  bool StartPreview();
  bool IsRecording() const;
  void ToggleRecording();
  // One second of the clock (the timer calls it; tests call it directly).
  void Tick();
  // Stops a recording and asks where it goes.
  void StopRecording();
  // Lets the device go; a pending delayed start is dropped.
  void Release();
  bool ClockRunning() const;
  QString StatusText() const;
  // Recordings kept in the temporary folder from earlier runs.
  QStringList KeptRecordings() const;
  // Offers each kept recording for saving.
  void OfferKept();
  // Looks at the device's errors (unplugged): a recording ends and is
  // offered for saving, and the device is watched for its return. Called by
  // the preview's refresh.
  void Poll();
  // The device lost by the last error, while it is waited for ("" none).
  QString LostDevice() const { return lostDevice_; }
  // Once a second while a device is lost: when it is plugged in again, the
  // message and the live picture again (the timer calls it; tests too).
  void CheckReconnect();

 private:
  bool StartRecording();
  // The timed recording holds its frames: the stream's own count reaches the
  // duration times the rate (or, without a known rate, the clock does).
  bool DurationReached() const;
  void CheckDuration();
  void SaveRecording(const QString& file);
  QString FreshTempName() const;

  TCaptureDevice& device_;
  QString tempFolder_;
  std::unique_ptr<QTimer> clock_;
  std::unique_ptr<QTimer> watch_;      // a timed recording, looked at every 20 ms
  std::unique_ptr<QTimer> reconnect_;  // a lost device, looked for every second
  QString lostDevice_;
  double rate_ = 0;    // frames per second of the recording
  int startedAt_ = 0;  // the clock's second the recording started
  bool settingsRead_ = false;
  bool pendingStart_ = false;  // waiting for the delay
};

}  // namespace mlb
