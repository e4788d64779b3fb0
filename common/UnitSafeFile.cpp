#include "common/UnitSafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "common/UnitLanguage.h"

namespace mlb {

namespace {

TWriteHook& WriteHook() {
  static TWriteHook hook;
  return hook;
}

long SystemWrite(int fd, const char* data, std::size_t size) {
  if (WriteHook()) return WriteHook()(fd, data, size);
  return static_cast<long>(::write(fd, data, size));
}

bool SetError(QString* error, int err) {
  if (error) *error = SystemErrorReason(err);
  return false;
}

// Every byte written, through interruptions and short writes.
bool WriteAll(int fd, const QByteArray& bytes, int& err) {
  const char* p = bytes.constData();
  std::size_t left = static_cast<std::size_t>(bytes.size());
  while (left > 0) {
    const long n = SystemWrite(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    if (n == 0) {
      err = ENOSPC;  // nothing taken and no reason: the device is full
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// The file a link points to (what is replaced is the file, not the link);
// the path itself otherwise.
QString TargetOf(const QString& path) {
  const QFileInfo info(path);
  if (info.isSymLink()) {
    const QString target = info.canonicalFilePath();
    if (!target.isEmpty()) return target;
  }
  return info.absoluteFilePath();
}

}  // namespace

int CreateExclusive(const QString& path, unsigned mode) {
  return ::open(QFile::encodeName(path).constData(),
                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
}

void SetWriteHookForTests(TWriteHook hook) {
  WriteHook() = std::move(hook);
}

unsigned NewFileMode() {
  // Read where the kernel shows it; changing the umask to learn it would
  // race with other threads creating files.
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly | QIODevice::Text))
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("Umask:")) {
        bool ok = false;
        const unsigned mask = line.mid(6).trimmed().toUInt(&ok, 8);
        if (ok) return 0666u & ~mask;
      }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666u & ~static_cast<unsigned>(mask);
}

QString SystemErrorReason(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return Tr("Na disku není dost místa.");
    case ENOTDIR:
      return Tr("V cestě k souboru stojí soubor tam, kde má být složka.");
    case ENOENT:
      return Tr("Složka neexistuje.");
    case EACCES:
    case EPERM:
      return Tr("Chybí oprávnění k zápisu.");
    case EROFS:
      return Tr("Disk je určen jen pro čtení.");
    case EISDIR:
      return Tr("Na místě souboru je složka.");
    case ENAMETOOLONG:
      return Tr("Název souboru je příliš dlouhý.");
    default:
      return QString::fromLocal8Bit(std::strerror(error));
  }
}

QString FolderProblem(const QString& path) {
  // The nearest part of the path that exists tells what stands in the way.
  QFileInfo folder(QFileInfo(path).absolutePath());
  QString p = folder.absoluteFilePath();
  while (!p.isEmpty()) {
    const QFileInfo info(p);
    if (info.exists()) {
      if (!info.isDir()) return SystemErrorReason(ENOTDIR);
      if (p != folder.absoluteFilePath()) return SystemErrorReason(ENOENT);
      if (::access(QFile::encodeName(p).constData(), W_OK | X_OK) != 0)
        return SystemErrorReason(errno);
      return QString();
    }
    const QString parent = QFileInfo(p).absolutePath();
    if (parent == p) break;
    p = parent;
  }
  return SystemErrorReason(ENOENT);
}

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error,
                    TFileAccess access) {
  const QString target = TargetOf(path);
  const QByteArray targetName = QFile::encodeName(target);
  const QFileInfo info(target);
  if (info.isDir()) return SetError(error, EISDIR);
  const QDir dir = info.absoluteDir();

  // A fresh name that nobody else can have planted: created exclusively,
  // never through a link.
  const mode_t mode = access == TFileAccess::Private ? 0600 : 0666;
  int fd = -1;
  QString temp;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = dir.filePath(
        QStringLiteral(".%1.%2.tmp")
            .arg(info.fileName().left(100))
            .arg(QRandomGenerator::system()->generate64() & 0xFFFFFFFFFFull, 10, 36, QChar('0')));
    fd = CreateExclusive(temp, mode);
    if (fd < 0 && errno != EEXIST) {
      const int err = errno;
      if (error) {
        const QString folderWhy = FolderProblem(target);
        *error = folderWhy.isEmpty() ? SystemErrorReason(err) : folderWhy;
      }
      return false;
    }
  }
  if (fd < 0) return SetError(error, EEXIST);
  const QByteArray tempName = QFile::encodeName(temp);

  // A file that is replaced keeps its permissions; a private one is the
  // owner's alone whatever they were.
  struct stat old {};
  if (access == TFileAccess::Shared && ::stat(targetName.constData(), &old) == 0 &&
      S_ISREG(old.st_mode))
    (void)::fchmod(fd, old.st_mode & 07777);
  else if (access == TFileAccess::Private)
    (void)::fchmod(fd, 0600);

  int err = 0;
  bool ok = WriteAll(fd, bytes, err);
  if (ok && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    err = errno;
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    err = errno;
    ok = false;
  }
  if (ok && ::rename(tempName.constData(), targetName.constData()) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(tempName.constData());
    return SetError(error, err);
  }
  // The new name made durable too (best effort: not every file system can).
  const int dfd =
      ::open(QFile::encodeName(dir.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    (void)::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool ReadFileWhole(const QString& path, qint64 cap, QByteArray& out, QString* error) {
  // Opened without waiting (a pipe with no writer would block forever), then
  // checked on the open file itself.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (error) *error = err == ENOENT ? Tr("Soubor neexistuje.") : SystemErrorReason(err);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (error) *error = Tr("Nejde o běžný soubor (je to složka, zařízení nebo roura).");
    return false;
  }
  if (st.st_size > cap) {
    ::close(fd);
    if (error)
      *error = Tr("Soubor je příliš velký (%1 MB); přečíst lze nejvýše %2 MB.")
                   .arg((st.st_size + 1024 * 1024 - 1) / (1024 * 1024))
                   .arg(cap / (1024 * 1024));
    return false;
  }
  QByteArray bytes;
  bytes.resize(static_cast<qsizetype>(st.st_size));
  qsizetype got = 0;
  // A file that grows while it is read is read up to the cap only.
  for (;;) {
    if (got == bytes.size()) {
      if (got >= cap) break;
      bytes.resize(std::min<qsizetype>(cap, got + 65536));
    }
    const ssize_t n = ::read(fd, bytes.data() + got, static_cast<std::size_t>(bytes.size() - got));
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      if (error) *error = SystemErrorReason(err);
      return false;
    }
    if (n == 0) break;
    got += n;
  }
  ::close(fd);
  bytes.resize(got);
  out = std::move(bytes);
  return true;
}

}  // namespace mlb
