// Writing never destroys the old file and never claims success it did not
// have; reading never blocks on a pipe nor swallows a huge file.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/UnitIniFile.h"
#include "common/UnitOptions.h"
#include "common/UnitSafeFile.h"

namespace mlb {
namespace {

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

mode_t Mode(const QString& path) {
  struct stat st {};
  ::stat(QFile::encodeName(path).constData(), &st);
  return st.st_mode & 07777;
}

// A system write that fails with `err` once `budget` bytes went through.
struct FailingWrites {
  FailingWrites(long budget, int err) {
    SetWriteHookForTests([budget, err, used = 0L](int fd, const char* data,
                                                  std::size_t size) mutable -> long {
      if (used >= budget) {
        errno = err;
        return -1;
      }
      const std::size_t n = std::min<std::size_t>(size, static_cast<std::size_t>(budget - used));
      const long done = static_cast<long>(::write(fd, data, n));
      used += done;
      return done;
    });
  }
  ~FailingWrites() { SetWriteHookForTests({}); }
};

TIniFile BigProfile() {
  TIniFile ini;
  for (int i = 0; i < 2000; ++i)
    ini.WriteString(QStringLiteral("Data"), QStringLiteral("Key_%1").arg(i),
                    QStringLiteral("value %1").arg(i));
  return ini;
}

// Every writer of the program's INI files: a project, the settings file
// and a private copy. A failure at any byte leaves the old file as it was,
// no temporary file behind, and says why in Czech.
TEST(SafeFile, AFailedWriteLeavesTheOldFileWholeAndSaysWhy) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("hod.mlb"));
  const QByteArray old = "[Main]\nVersion=340000\n[Data]\nRequiredDuration=0,04\n";
  const TIniFile big = BigProfile();
  struct Case {
    const char* name;
    long budget;
    int err;
    QString reason;
  };
  const Case cases[] = {
      {"disk full at once", 0, ENOSPC, QStringLiteral("Na disku není dost místa.")},
      {"disk full at 4 KiB", 4096, ENOSPC, QStringLiteral("Na disku není dost místa.")},
      {"quota at the last byte", static_cast<long>(big.ToText().toUtf8().size()) - 1, EDQUOT,
       QStringLiteral("Na disku není dost místa.")},
      {"input/output error", 100, EIO, QString::fromLocal8Bit(std::strerror(EIO))},
  };
  for (const Case& c : cases) {
    Put(path, old);
    const QStringList before = Entries(dir.path());
    QString error;
    {
      FailingWrites fail(c.budget, c.err);
      EXPECT_FALSE(big.SaveToFile(path, &error)) << c.name;
    }
    EXPECT_EQ(Bytes(path), old) << c.name;
    EXPECT_EQ(Entries(dir.path()), before) << c.name;
    EXPECT_EQ(error, c.reason) << c.name;
    // The settings file through its one writer, and a private copy.
    error.clear();
    {
      FailingWrites fail(c.budget, c.err);
      EXPECT_FALSE(UpdateSettingsFile(
          path, [&](TIniFile& ini) { ini = big; }, &error))
          << c.name;
      EXPECT_FALSE(big.SaveToFile(path, nullptr, TFileAccess::Private)) << c.name;
    }
    EXPECT_EQ(Bytes(path), old) << c.name;
    EXPECT_EQ(Entries(dir.path()), before) << c.name;
    EXPECT_EQ(error, c.reason) << c.name;
  }
  // Without a failure the same write replaces the file.
  ASSERT_TRUE(big.SaveToFile(path));
  TIniFile back;
  ASSERT_TRUE(back.LoadFromFile(path));
  EXPECT_EQ(back.ToText(), big.ToText());
}

// The same on a real full file system, where the kernel itself refuses the
// bytes (a small tmpfs mounted for the test; needs root).
TEST(SafeFile, ARealFullDiskKeepsTheOldProject) {
  QTemporaryDir dir;
  const QString mount = dir.filePath(QStringLiteral("small"));
  ASSERT_TRUE(QDir().mkpath(mount));
  if (::mount("tmpfs", QFile::encodeName(mount).constData(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no small file system can be mounted here (needs root): "
                 << std::strerror(errno);
  struct Unmount {
    QString path;
    ~Unmount() { ::umount(QFile::encodeName(path).constData()); }
  } unmount{mount};
  const QString path = mount + QStringLiteral("/old.mlb");
  TIniFile small;
  for (int i = 0; i < 300; ++i)
    small.WriteString(QStringLiteral("Data"), QStringLiteral("K%1").arg(i), QStringLiteral("v"));
  ASSERT_TRUE(small.SaveToFile(path));
  const QByteArray old = Bytes(path);
  const QByteArray sum = QCryptographicHash::hash(old, QCryptographicHash::Sha256);
  // Fill the rest of the disk.
  {
    QFile filler(mount + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
  }
  QString error;
  EXPECT_FALSE(BigProfile().SaveToFile(path, &error));
  EXPECT_EQ(error, QStringLiteral("Na disku není dost místa."));
  EXPECT_EQ(QCryptographicHash::hash(Bytes(path), QCryptographicHash::Sha256), sum);
  EXPECT_EQ(Entries(mount), (QStringList{QStringLiteral("filler"), QStringLiteral("old.mlb")}));
  // A new file on the full disk is not left behind as an empty "saved" one.
  const QString fresh = mount + QStringLiteral("/new.mlb");
  EXPECT_FALSE(BigProfile().SaveToFile(fresh, &error));
  EXPECT_FALSE(QFileInfo::exists(fresh));
}

// What stands in the way of a new file is named.
TEST(SafeFile, FolderProblemsAreNamed) {
  QTemporaryDir dir;
  Put(dir.filePath(QStringLiteral("soubor")), "x");
  struct Case {
    QString path, reason;
  };
  const Case cases[] = {
      {dir.filePath(QStringLiteral("soubor/a.mlb")),
       QStringLiteral("V cestě k souboru stojí soubor tam, kde má být složka.")},
      {dir.filePath(QStringLiteral("soubor/x/y/a.mlb")),
       QStringLiteral("V cestě k souboru stojí soubor tam, kde má být složka.")},
      {dir.filePath(QStringLiteral("chybi/a.mlb")), QStringLiteral("Složka neexistuje.")},
      {dir.filePath(QStringLiteral("a.mlb")), QString()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderProblem(c.path), c.reason) << c.path.toStdString();
    QString error;
    if (!c.reason.isEmpty()) {
      EXPECT_FALSE(WriteFileWhole(c.path, "x", &error));
      EXPECT_EQ(error, c.reason);
    }
  }
  // A folder standing where the file should be.
  QDir().mkpath(dir.filePath(QStringLiteral("slozka.mlb")));
  QString error;
  EXPECT_FALSE(WriteFileWhole(dir.filePath(QStringLiteral("slozka.mlb")), "x", &error));
  EXPECT_EQ(error, QStringLiteral("Na místě souboru je složka."));
}

// New files get the umask's mode, replaced ones keep theirs, private ones
// are the owner's alone from the start; a link is written through.
TEST(SafeFile, ModesAndLinks) {
  QTemporaryDir dir;
  const mode_t saved = ::umask(022);
  const QString shared = dir.filePath(QStringLiteral("a.mlb"));
  ASSERT_TRUE(WriteFileWhole(shared, "1"));
  EXPECT_EQ(Mode(shared), 0644u);
  ::chmod(QFile::encodeName(shared).constData(), 0640);
  ASSERT_TRUE(WriteFileWhole(shared, "2"));
  EXPECT_EQ(Mode(shared), 0640u);
  const QString priv = dir.filePath(QStringLiteral("Motilab.ini"));
  ASSERT_TRUE(WriteFileWhole(priv, "p", nullptr, TFileAccess::Private));
  EXPECT_EQ(Mode(priv), 0600u);
  ::chmod(QFile::encodeName(priv).constData(), 0644);
  ASSERT_TRUE(WriteFileWhole(priv, "q", nullptr, TFileAccess::Private));
  EXPECT_EQ(Mode(priv), 0600u);
  ::umask(saved);
  const QString link = dir.filePath(QStringLiteral("odkaz.mlb"));
  ASSERT_TRUE(QFile::link(shared, link));
  ASSERT_TRUE(WriteFileWhole(link, "3"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(Bytes(shared), "3");
}

// Only regular files are read, up to the cap; a pipe does not block.
TEST(SafeFile, ReadingRefusesSpecialAndHugeFiles) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("roura.mlb"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString zero = dir.filePath(QStringLiteral("nuly.mlb"));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
  const QString huge = dir.filePath(QStringLiteral("velky.mlb"));
  {
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(300LL * 1024 * 1024));  // sparse: no disk used
  }
  const QString special =
      QStringLiteral("Nejde o běžný soubor (je to složka, zařízení nebo roura).");
  struct Case {
    QString path, reason;
  };
  const Case cases[] = {
      {fifo, special},
      {zero, special},
      {dir.path(), special},
      {huge, QStringLiteral("Soubor je příliš velký (300 MB); přečíst lze nejvýše 64 MB.")},
      {dir.filePath(QStringLiteral("neni.mlb")), QStringLiteral("Soubor neexistuje.")},
  };
  for (const Case& c : cases) {
    TIniFile ini;
    ini.WriteString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("kept"));
    QString error;
    EXPECT_FALSE(ini.LoadFromFile(c.path, &error)) << c.path.toStdString();
    EXPECT_EQ(error, c.reason) << c.path.toStdString();
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("b"), {}), QStringLiteral("kept"));
  }
}

// Values come back exactly as they were written, in a form a Windows-style
// profile reader reads the same way (one pair of surrounding quotes
// dropped).
TEST(SafeFile, ValuesReadBackExactly) {
  const QString values[] = {
      QStringLiteral(" leading"), QStringLiteral("trailing "),
      QStringLiteral("  both  "), QStringLiteral("\"quoted\""),
      QStringLiteral("'single'"), QStringLiteral("\""),
      QStringLiteral("a\"b"),     QStringLiteral("end quote\""),
      QStringLiteral("\t tab"),   QStringLiteral("plain"),
      QStringLiteral(""),         QStringLiteral("x = y ; z"),
  };
  TIniFile ini;
  for (int i = 0; i < static_cast<int>(std::size(values)); ++i)
    ini.WriteString(QStringLiteral("S"), QStringLiteral("K%1").arg(i), values[i]);
  TIniFile back;
  back.LoadFromText(ini.ToText());
  for (int i = 0; i < static_cast<int>(std::size(values)); ++i)
    EXPECT_EQ(
        back.ReadString(QStringLiteral("S"), QStringLiteral("K%1").arg(i), QStringLiteral("?")),
        values[i])
        << i;
  // A line break cannot end the line early: it reads back as a space.
  ini.WriteString(QStringLiteral("S"), QStringLiteral("Break"), QStringLiteral("one\ntwo\r\nx=1"));
  back.LoadFromText(ini.ToText());
  EXPECT_EQ(back.ReadString(QStringLiteral("S"), QStringLiteral("Break"), {}),
            QStringLiteral("one two  x=1"));
  EXPECT_FALSE(back.ValueExists(QStringLiteral("S"), QStringLiteral("x")));
}

// A settings file that exists but cannot be read is never written over.
TEST(SafeFile, SettingsAreNeverSavedAfterAFailedRead) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Motilab.ini"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Options]\nEditMRU_Value=7\n");
    ASSERT_TRUE(f.resize(kMaxIniFileBytes + 1));  // unreadable: larger than the cap
  }
  const QByteArray before = Bytes(path);
  QString error;
  EXPECT_FALSE(UpdateSettingsFile(
      path, [](TIniFile& ini) { ini.WriteInteger(QStringLiteral("A"), QStringLiteral("b"), 1); },
      &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(Bytes(path), before);
  TOptions options;
  options.Load(path);
  EXPECT_FALSE(options.SaveSettings(path));
  EXPECT_EQ(Bytes(path), before);
  // A missing file is started; it is private.
  const QString fresh = dir.filePath(QStringLiteral("nove/Motilab.ini"));
  QDir().mkpath(dir.filePath(QStringLiteral("nove")));
  ASSERT_TRUE(options.SaveSettings(fresh));
  EXPECT_EQ(Mode(fresh), 0600u);
}

}  // namespace
}  // namespace mlb
