#include "capture/UnitCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>

#include <cerrno>
#include <cmath>

#include <sys/stat.h>
#include <unistd.h>

#include "common/UnitLanguage.h"
#include "common/UnitPaths.h"
#include "common/UnitSafeFile.h"
#include "video/UnitCaptureDevice.h"

namespace mlb {

namespace {

const QString kTempBase = QStringLiteral("Záznam Motilab");

// Copies into a temporary file beside the target, then renames: the target
// never holds half a recording.
bool CopyWhole(const QString& from, const QString& to) {
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QTemporaryFile out(QFileInfo(to).absolutePath() + QStringLiteral("/.motilab-XXXXXX.avi"));
  if (!out.open()) return false;
  char buffer[1 << 16];
  for (;;) {
    const qint64 n = in.read(buffer, sizeof buffer);
    if (n < 0) return false;
    if (n == 0) break;
    if (out.write(buffer, n) != n) return false;
  }
  if (!out.flush()) return false;
  // The saved recording is an ordinary file: the usual mode, umask respected.
  ::fchmod(out.handle(), NewFileMode());
  if (QFileInfo::exists(to) || !out.rename(to)) return false;
  out.setAutoRemove(false);
  return true;
}

}  // namespace

TCapture::TCapture(TCaptureDevice& device, QString tempFolder)
    : device_(device),
      tempFolder_(std::move(tempFolder)),
      clock_(std::make_unique<QTimer>()),
      watch_(std::make_unique<QTimer>()),
      reconnect_(std::make_unique<QTimer>()) {
  clock_->setInterval(1000);
  clock_->setTimerType(Qt::PreciseTimer);
  QObject::connect(clock_.get(), &QTimer::timeout, [this] { Tick(); });
  watch_->setInterval(20);
  watch_->setTimerType(Qt::PreciseTimer);
  QObject::connect(watch_.get(), &QTimer::timeout, [this] { CheckDuration(); });
  reconnect_->setInterval(1000);
  QObject::connect(reconnect_.get(), &QTimer::timeout, [this] { CheckReconnect(); });
  CopyFile = &CopyWhole;
}

TCapture::~TCapture() {
  clock_->stop();
  watch_->stop();
  reconnect_->stop();
}

void TCapture::ApplyPendingSettings() {
  if (settingsRead_) return;
  settingsRead_ = true;
  const auto read = [this](const char* key) {
    return ReadSetting ? ReadSetting(QLatin1String(key)) : QString();
  };
  const QStringList devices = device_.Devices();
  const QString name = read("Device");
  int index = -1;
  for (int i = 0; i < devices.size(); ++i)
    if (devices[i].compare(name, Qt::CaseInsensitive) == 0) {
      index = i;
      break;
    }
  // A saved device that is gone leaves none chosen; so does a failure.
  if (index < 0 || !device_.SelectDevice(index)) {
    device_.SelectDevice(-1);
  } else {
    const QString format = read("Format");
    const QList<TCaptureFormat> formats = device_.Formats();
    for (int i = 0; i < formats.size(); ++i)
      if (formats[i].Text() == format) {
        device_.SelectFormat(i);
        break;
      }
  }
  const QString codec = read("Codec");
  device_.SelectCodec(codec.isEmpty() ? -1 : static_cast<int>(device_.Codecs().indexOf(codec)));
}

void TCapture::SaveSettings() {
  if (!settingsRead_ || !WriteSetting) return;
  const QStringList devices = device_.Devices();
  const QList<TCaptureFormat> formats = device_.Formats();
  WriteSetting(QStringLiteral("Framework"), QStringLiteral("1"));
  WriteSetting(QStringLiteral("Device"), devices.value(device_.Device()));
  WriteSetting(QStringLiteral("Format"), device_.Format() >= 0 && device_.Format() < formats.size()
                                             ? formats[device_.Format()].Text()
                                             : QString());
  WriteSetting(QStringLiteral("Codec"), device_.Codecs().value(device_.Codec()));
}

bool TCapture::HasDevice() const {
  return device_.Device() >= 0;
}

bool TCapture::StartPreview() {
  // The system is asked for its cameras (slow) only when none is chosen.
  if (!HasDevice()) {
    if (Message)
      Message(
          false,
          {device_.Devices().isEmpty() ? Tr("Žádné zařízení pro nahrávání videa nebylo detekováno.")
                                       : Tr("Není vybráno žádné zařízení pro nahrávání videa.")},
          {}, false);
    return false;
  }
  if (device_.StartPreview()) return true;
  if (Message)
    Message(false, {Tr("Vybrané zařízení pro nahrávání videa nepracuje."), device_.TakeError()}, {},
            false);
  return false;
}

bool TCapture::IsRecording() const {
  return device_.Recording();
}

bool TCapture::ClockRunning() const {
  return clock_->isActive();
}

QString TCapture::FreshTempName() const {
  // A fresh name: an existing file (an earlier recording) is never touched,
  // and the file is created here, exclusively and for its owner alone, so a
  // link planted under the name is never followed by the writer.
  for (int n = 0; n < 100000; ++n) {
    const QString name =
        QDir(tempFolder_).filePath(kTempBase + QString::number(n) + QStringLiteral(".avi"));
    const int fd = CreateExclusive(name, 0600);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) break;
  }
  return QString();
}

void TCapture::ToggleRecording() {
  if (IsRecording() || pendingStart_) {
    StopRecording();
    return;
  }
  TempFile = FreshTempName();
  Elapsed = 0;
  // Waiting for the start: after the delay, or again after a failed start.
  pendingStart_ = true;
  if (!DelayOn) StartRecording();
  clock_->start();
}

bool TCapture::StartRecording() {
  if (IsRecording()) return true;
  if (!device_.StartRecording(TempFile)) return false;
  pendingStart_ = false;
  startedAt_ = Elapsed;
  const QList<TCaptureFormat> formats = device_.Formats();
  const int f = device_.Format();
  rate_ = f >= 0 && f < formats.size() ? formats[f].rate : 0;
  if (DurationOn) watch_->start();
  if (OnRecordingChange) OnRecordingChange();
  return true;
}

void TCapture::Tick() {
  ++Elapsed;
  if (OnTick) OnTick();
  Poll();
  if (!DelayOn && !DurationOn) return;
  if (DelayOn && Elapsed < StartDelay) return;
  if (!IsRecording()) {
    if (!pendingStart_) return;
    if (DelayOn && Beep) Beep();
    StartRecording();  // a failed start is tried again at the next tick
  } else {
    CheckDuration();
  }
}

bool TCapture::DurationReached() const {
  if (!(rate_ > 0)) return Elapsed >= startedAt_ + RecordDuration;
  const std::int64_t frames = device_.FramesWritten() + device_.FramesDropped();
  // A camera that stalls still ends: two seconds past the duration.
  return frames >= std::llround(RecordDuration * rate_) ||
         Elapsed >= startedAt_ + RecordDuration + 2;
}

void TCapture::CheckDuration() {
  if (DurationOn && IsRecording() && DurationReached()) StopRecording();
}

void TCapture::StopRecording() {
  clock_->stop();
  watch_->stop();
  pendingStart_ = false;
  const bool was = IsRecording();
  if (was) {
    device_.StopRecording();
    if (OnRecordingChange) OnRecordingChange();
  }
  if (TempFile.isEmpty()) return;
  const QString file = TempFile;
  TempFile.clear();
  if (!QFileInfo::exists(file) || QFileInfo(file).size() == 0) {
    OutputFile.clear();
    device_.SelectCodec(-1);
    QFile::remove(file);  // an empty file of this run only
    if (Message) Message(true, {Tr("Nahrávání selhalo. Soubor není nebyl uložen.")}, {}, false);
    return;
  }
  SaveRecording(file);
}

void TCapture::SaveRecording(const QString& file) {
  QString folder = LastFolder ? *LastFolder : QString();
  for (;;) {
    const QString proposed =
        ProposeFileName(folder, Tr("Záznam Motilab"), QStringLiteral("avi"), true);
    const QString chosen = AskSaveName ? AskSaveName(proposed) : QString();
    if (chosen.isEmpty()) break;
    OutputFile = chosen.endsWith(QLatin1String(".avi"), Qt::CaseInsensitive)
                     ? chosen
                     : chosen + QStringLiteral(".avi");
    folder = QFileInfo(OutputFile).absolutePath();
    if (QFileInfo::exists(OutputFile)) {
      if (Message)
        Message(true,
                {Tr("Ve vybrané složce již existuje soubor stejného názvu."),
                 Tr("Vyberte jiný název souboru nebo jinou složku.")},
                OutputFile, true);
      continue;
    }
    if (LastFolder) *LastFolder = folder;
    if (CopyFile && CopyFile(file, OutputFile)) {
      QFile::remove(file);
      if (OnSaved) OnSaved();
      return;
    }
    if (Message)
      Message(true, {Tr("Vytváření videosouboru ve vybrané složce selhalo."), QString()}, {},
              false);
    break;
  }
  // Not saved: the recording stays where it is, and the user is told.
  OutputFile.clear();
  if (Message)
    Message(true,
            {Tr("Nahrávka nebyla uložena. Zůstává ve složce nastavení programu a "
                "bude nabídnuta znovu při příštím nahrávání:")},
            file, false);
  if (OnNotSaved) OnNotSaved();
}

void TCapture::Release() {
  // A delayed start waiting for its time is dropped with the device.
  clock_->stop();
  reconnect_->stop();
  lostDevice_.clear();
  pendingStart_ = false;
  if (IsRecording()) StopRecording();
  device_.Release();
}

QString TCapture::StatusText() const {
  if (DelayOn && StartDelay >= Elapsed && !IsRecording() && ClockRunning())
    return Tr("nahrávání začne za %1 sekund(u)").arg(StartDelay - Elapsed);
  if (IsRecording())
    return Tr("Počet nahraných snímků: %1   Počet ztracených snímků: %2")
        .arg(device_.FramesWritten())
        .arg(device_.FramesDropped());
  return QString();
}

QStringList TCapture::KeptRecordings() const {
  QStringList out;
  const QDir dir(tempFolder_);
  for (const QString& f : dir.entryList({kTempBase + Tr("*.avi")}, QDir::Files, QDir::Name)) {
    const QString path = dir.filePath(f);
    if (path == TempFile) continue;
    // A name taken for a recording that never started holds nothing.
    if (QFileInfo(path).size() == 0) {
      QFile::remove(path);
      continue;
    }
    out << path;
  }
  return out;
}

void TCapture::OfferKept() {
  for (const QString& f : KeptRecordings())
    if (AskSaveKept && AskSaveKept(f)) SaveRecording(f);
}

void TCapture::Poll() {
  const QString error = device_.TakeError();
  if (error.isEmpty()) return;
  const bool was = IsRecording();
  const QString name = device_.DeviceName();
  // What was recorded is completed and offered; the device is let go.
  if (was) StopRecording();
  clock_->stop();
  watch_->stop();
  pendingStart_ = false;
  device_.Release();
  if (Message) Message(true, {Tr("Zařízení typu Plug and Play bylo odpojeno."), error}, {}, false);
  // Watched for until it is back or the capture mode is left.
  lostDevice_ = name;
  if (!lostDevice_.isEmpty()) reconnect_->start();
}

void TCapture::CheckReconnect() {
  if (lostDevice_.isEmpty() || !device_.DevicePresent(lostDevice_)) return;
  const QString name = lostDevice_;
  lostDevice_.clear();
  reconnect_->stop();
  const int index = static_cast<int>(device_.Devices().indexOf(name));
  if (index < 0 || !device_.SelectDevice(index)) return;
  if (Message) Message(true, {Tr("zařízení typu Plug and Play bylo znovu připojeno")}, {}, false);
  // The live picture again, without the messages of a first start.
  if (device_.StartPreview() && OnReconnected) OnReconnected();
}

}  // namespace mlb
