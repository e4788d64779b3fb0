// On a computer shared by pupils, the program's own files are the user's
// alone: the settings folder, the temporary hand-over folder and what is
// created in it, and no planted link is followed.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "common/UnitPaths.h"
#include "common/UnitSafeFile.h"

namespace mlb {
namespace {

unsigned Mode(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0xFFFF;
  return st.st_mode & 07777;
}

// Sets an environment variable for one scope.
struct Env {
  Env(const char* name, const QString& value) : name_(name), old_(qgetenv(name)) {
    qputenv(name, QFile::encodeName(value));
  }
  ~Env() { qputenv(name_, old_); }
  const char* name_;
  QByteArray old_;
};

struct Umask {
  explicit Umask(mode_t m) : old(::umask(m)) {}
  ~Umask() { ::umask(old); }
  mode_t old;
};

TEST(PrivateFiles, SettingsFolderIsTheOwnersAlone) {
  Umask mask(022);
  QTemporaryDir home;
  Env xdg("XDG_CONFIG_HOME", home.path());
  const QString folder = SettingsFolder();
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_EQ(Mode(folder), 0700u);
  // A folder made open by an earlier version is closed.
  ::chmod(QFile::encodeName(folder).constData(), 0755);
  EXPECT_EQ(SettingsFolder(), folder);
  EXPECT_EQ(Mode(folder), 0700u);
}

TEST(PrivateFiles, TemporaryFolderAndFiles) {
  Umask mask(022);
  QTemporaryDir runtime;
  Env xdg("XDG_RUNTIME_DIR", runtime.path());
  const QString folder = PrivateTempFolder();
  EXPECT_EQ(folder, runtime.path() + QStringLiteral("/motilab/"));
  EXPECT_EQ(Mode(folder), 0700u);
  const QString a = CreatePrivateTempFile(QStringLiteral("Motilab"), QStringLiteral("xlsx"));
  const QString b = CreatePrivateTempFile(QStringLiteral("Motilab"), QStringLiteral("xlsx"));
  ASSERT_FALSE(a.isEmpty());
  EXPECT_NE(a, b);
  EXPECT_TRUE(a.startsWith(folder));
  EXPECT_EQ(Mode(a), 0600u);
  // Files of runs that ended go at the next start; this run's stay.
  const QString stale = folder + QStringLiteral("Motilab_4194305_abc.ods");
  QFile f(stale);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  RemoveStaleTempFiles();
  EXPECT_FALSE(QFileInfo::exists(stale));
  EXPECT_TRUE(QFileInfo::exists(a));

  // A link planted where the folder should be (another user's trap) is
  // not used: a folder of the program's own is made elsewhere.
  QTemporaryDir trap;
  QTemporaryDir runtime2;
  ASSERT_TRUE(QFile::link(trap.path(), runtime2.filePath(QStringLiteral("motilab"))));
  Env xdg2("XDG_RUNTIME_DIR", runtime2.path());
  const QString other = PrivateTempFolder();
  ASSERT_FALSE(other.isEmpty());
  EXPECT_FALSE(other.startsWith(runtime2.path()));
  EXPECT_EQ(Mode(other), 0700u);
  EXPECT_TRUE(QDir(trap.path()).isEmpty());
}

// Files the user asked for get the usual mode; the umask is respected.
TEST(PrivateFiles, NewFileModeFollowsTheUmask) {
  {
    Umask mask(022);
    EXPECT_EQ(NewFileMode(), 0644u);
  }
  {
    Umask mask(077);
    EXPECT_EQ(NewFileMode(), 0600u);
  }
}

}  // namespace
}  // namespace mlb
