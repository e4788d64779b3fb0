// Writing and reading whole files safely. A file is written to a new
// temporary file beside it, every write, the flush to the disk and the close
// are checked, and only then is it renamed over the old file: on any failure
// the temporary file is removed and the old file stays byte for byte. Files
// are read only when they are regular files no larger than a cap, so a
// device, a pipe or a huge file never freezes the program or fills memory.
#pragma once

#include <cstddef>
#include <functional>

#include <QByteArray>
#include <QString>

namespace mlb {

enum class TFileAccess {
  Shared,  // new files get the usual mode (0666 less the umask), replaced ones keep theirs
  Private  // the owner alone may read it (0600), from the moment it is created
};

// Writes `bytes` as the whole content of `path`. False with a reason for
// people in `error` (the old file untouched).
[[nodiscard]] bool WriteFileWhole(const QString& path, const QByteArray& bytes,
                                  QString* error = nullptr,
                                  TFileAccess access = TFileAccess::Shared);

// Reads a regular file of at most `cap` bytes. False with a reason for
// people when the file is missing, not a regular file, larger than the cap or
// unreadable.
[[nodiscard]] bool ReadFileWhole(const QString& path, qint64 cap, QByteArray& out,
                                 QString* error = nullptr);

// The largest project or settings file the program reads.
inline constexpr qint64 kMaxIniFileBytes = 64LL * 1024 * 1024;

// Creates a new file for writing, never one that exists and never through a
// link (a name another user may have planted): its descriptor, or -1 with
// errno set (EEXIST when the name is taken). The umask applies to `mode`.
int CreateExclusive(const QString& path, unsigned mode);

// The mode a new ordinary file gets: 0666 less the process's umask.
unsigned NewFileMode();

// A system error (errno) as a reason for people: a full disk, a missing or
// blocked folder and missing rights in the interface's language, anything else
// as the system says it.
QString SystemErrorReason(int error);

// Why a new file cannot be written in the folder of `path` (a file standing
// where a folder should be, a missing folder, missing rights); empty when
// nothing in the way is seen.
QString FolderProblem(const QString& path);

// Tests replace the system's write with a hook to fail at a chosen byte; an
// empty hook restores the system's call. The hook returns what write(2)
// returns and sets errno.
using TWriteHook = std::function<long(int fd, const char* data, std::size_t size)>;
void SetWriteHookForTests(TWriteHook hook);

}  // namespace mlb
