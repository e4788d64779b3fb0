#include "app/UnitRecovery.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/UnitIniFile.h"

namespace mlb {

namespace {
const QString kSection = QStringLiteral("Recovery");
const QString kProject = QStringLiteral("Project");
}  // namespace

TRecovery::TRecovery(const QString& folder, TWriter write)
    : folder_(folder), write_(std::move(write)) {
  if (!folder_.isEmpty()) {
    const QDir dir(folder_);
    file_ = dir.filePath(QStringLiteral("Recovery.mlb"));
    for (int n = 1; QFileInfo::exists(file_); ++n)
      file_ = dir.filePath(QStringLiteral("Recovery_%1.mlb").arg(n));
  }
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (unsaved_ && !WriteNow() && OnFailure) OnFailure(lastError_);
  });
}

void TRecovery::Changed() {
  if (file_.isEmpty()) return;
  unsaved_ = true;
  // The copy is written from the event loop, once the change that is being
  // notified is complete.
  if (++changes_ % kChangesPerWrite == 0)
    timer_.start(0);
  else if (!timer_.isActive())
    timer_.start(kIntervalMs);
}

void TRecovery::SetProject(const QString& project) {
  project_ = project.isEmpty() ? QString() : QFileInfo(project).absoluteFilePath();
}

bool TRecovery::WriteNow() {
  if (file_.isEmpty() || !write_) return false;
  // The writer puts a complete new copy in place of the old one, or leaves
  // the old one whole.
  const QString project = project_;
  lastError_.clear();
  return write_(
      file_, [&project](TIniFile& ini) { ini.WriteString(kSection, kProject, project); },
      &lastError_);
}

void TRecovery::Saved() {
  timer_.stop();
  unsaved_ = false;
  changes_ = 0;
  if (!file_.isEmpty()) QFile::remove(file_);
}

QStringList TRecovery::PendingCopies() const {
  QStringList out;
  if (folder_.isEmpty()) return out;
  const QDir dir(folder_);
  for (const QString& name :
       dir.entryList({QStringLiteral("Recovery*.mlb")}, QDir::Files, QDir::Time)) {
    const QString path = dir.filePath(name);
    if (path != file_ && Pending(path)) out << path;
  }
  return out;
}

bool TRecovery::Pending(const QString& file, QString* project) {
  const QFileInfo copy(file);
  if (file.isEmpty() || !copy.isFile()) return false;
  TIniFile ini;
  if (!ini.LoadFromFile(file)) return false;
  const QString p = ini.ReadString(kSection, kProject, QString());
  if (project) *project = p;
  const QFileInfo saved(p);
  if (p.isEmpty() || !saved.exists()) return true;
  if (copy.lastModified() < saved.lastModified()) return false;
  // A copy written after the save but holding just what was saved (the
  // program stopped right after saving) offers nothing to recover.
  TIniFile savedIni;
  if (!savedIni.LoadFromFile(p)) return true;
  ini.EraseSection(kSection);
  return !SameContent(ini, savedIni);
}

}  // namespace mlb
