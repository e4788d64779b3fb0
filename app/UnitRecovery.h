// A copy of the unsaved measurement kept in the settings folder, so that a
// crash or a power cut does not cost the lesson's work. While the measurement
// has unsaved changes the copy is written at most every 30 s and on every
// 20th change; saving, opening another file or quitting normally removes it.
// At the next start a copy newer than its project is offered back.
#pragma once

#include <functional>

#include <QString>
#include <QStringList>
#include <QTimer>

namespace mlb {

class TIniFile;

class TRecovery {
 public:
  // folder: where copies are kept (none when empty); write: writes the
  // measurement to a path, calling back to add the recovery keys (false on
  // failure, with the reason). A copy left by an earlier run is never
  // overwritten: this run then keeps its own under another name.
  using TWriter =
      std::function<bool(const QString&, const std::function<void(TIniFile&)>&, QString* error)>;
  TRecovery(const QString& folder, TWriter write);

  static constexpr int kChangesPerWrite = 20;
  static constexpr int kIntervalMs = 30000;

  const QString& File() const { return file_; }
  // The project the measurement belongs to (empty before its first save),
  // kept as an absolute path: the next start may run in another folder.
  void SetProject(const QString& project);
  // A change of the measurement.
  void Changed();
  // The work is safe (saved, discarded or replaced): this run's copy goes.
  void Saved();
  // Writes the copy now; false when it could not be written (the copy
  // written before stays whole, LastError says why).
  bool WriteNow();
  const QString& LastError() const { return lastError_; }
  // Told when a copy written in the background could not be written.
  std::function<void(const QString& reason)> OnFailure;
  bool Unsaved() const { return unsaved_; }

  // A copy left by a run that did not end cleanly, not older than its project;
  // `project` gets the project it belongs to (empty when never saved).
  static bool Pending(const QString& file, QString* project = nullptr);
  // The pending copies of the folder left by other runs, newest first.
  QStringList PendingCopies() const;

 private:
  QString folder_, file_, project_, lastError_;
  TWriter write_;
  QTimer timer_;
  int changes_ = 0;
  bool unsaved_ = false;
};

}  // namespace mlb
