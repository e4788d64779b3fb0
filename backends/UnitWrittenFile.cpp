/*
 * Gives the temporary file mode 0666 less the process umask, then renames it over the target.
 */
#include "backends/UnitWrittenFile.h"

#include <sys/stat.h>

#include <cstdio>

#include <QFile>

namespace mlb {

bool PublishWrittenFile(const QString& temp, const QString& target) {
  const QByteArray from = QFile::encodeName(temp), to = QFile::encodeName(target);
  // umask can only be read by setting it, so it is set to 0 and restored at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(from.constData(), 0666 & ~mask);
  // Only the rename's result decides success; a failed chmod leaves the temporary file's mode.
  return std::rename(from.constData(), to.constData()) == 0;
}

}  // namespace mlb
