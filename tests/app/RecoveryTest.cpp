// Unsaved work survives a crash: the window keeps a copy in the settings
// folder while there are unsaved changes, and the next start offers it back.
#include <cerrno>
#include <csignal>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "app/UnitRecovery.h"
#include "common/UnitIniFile.h"
#include "common/UnitSafeFile.h"
#include "measurement/UnitData.h"
#include "tests/app/WindowFixture.h"

namespace mlb {
namespace {

// Run by the test below in a process of its own: measures 25 marks and is
// killed before saving. Skipped in the ordinary runs.
TEST(RecoveryChild, KilledWhileMeasuring) {
  const QString dir = qEnvironmentVariable("MOTILAB_RECOVERY_CHILD");
  if (dir.isEmpty()) GTEST_SKIP() << "run by Recovery.KilledProgramLosesAtMostTheLastChanges";
  TMainForm window(dir + QStringLiteral("/Motilab.ini"));
  TRecordingMessageBox box;
  TMessageBoxGuard guard(&box);
  window.resize(1000, 700);
  window.show();
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));
  for (int i = 0; i < 25; ++i) {
    QTest::mouseClick(&window.View(), Qt::LeftButton, Qt::NoModifier, QPoint(100 + i, 100));
    QCoreApplication::processEvents();
  }
  std::raise(SIGKILL);
}

TEST_F(Window, KilledProgramLosesAtMostTheLastChanges) {
  QTemporaryDir settings;
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("MOTILAB_RECOVERY_CHILD"), settings.path());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=RecoveryChild.KilledWhileMeasuring")});
  ASSERT_TRUE(child.waitForFinished(60000));
  ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();
  const QString copy = settings.filePath(QStringLiteral("Recovery.mlb"));
  ASSERT_TRUE(TRecovery::Pending(copy));

  // The next start offers it; "Obnovit" brings back the 20 marks written
  // with the 20th change.
  TMainForm next(settings.filePath(QStringLiteral("Motilab.ini")));
  TMessageBoxGuard answers(&box);  // instead of the window's dialog
  next.SetFileDialogs(&dialogs);
  next.resize(1000, 700);
  next.show();
  box.answers = {0};
  ASSERT_TRUE(next.OfferRecovery());
  EXPECT_TRUE(box.shown.back().Text().contains(QStringLiteral("nebyl řádně ukončen")));
  EXPECT_TRUE(next.View().Opened());
  EXPECT_EQ(next.Data().MarkCount(), 20);
  // Still unsaved: this run keeps the copy until the work is saved.
  EXPECT_TRUE(QFileInfo::exists(next.Recovery().File()));
  dialogs.answer = dir.filePath(QStringLiteral("saved.mlb"));
  ASSERT_TRUE(next.SaveProjectFile());
  EXPECT_FALSE(QFileInfo::exists(next.Recovery().File()));
  EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST_F(Window, RecoveryCopyFollowsTheWork) {
  const QString copy = window.Recovery().File();
  EXPECT_EQ(copy, dir.filePath(QStringLiteral("Recovery.mlb")));
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));
  for (int i = 0; i < TRecovery::kChangesPerWrite - 1; ++i) ClickView(100 + i, 100);
  QCoreApplication::processEvents();
  EXPECT_FALSE(QFileInfo::exists(copy));  // not yet: the clock or the 20th change
  ClickView(150, 100);
  QCoreApplication::processEvents();
  ASSERT_TRUE(QFileInfo::exists(copy));
  TIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(copy));
  EXPECT_EQ(
      ini.ReadInteger(QStringLiteral("Data"), QStringLiteral("MarksContainersNumber_Grid"), 0), 20);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Data"),
                            QStringLiteral("MarksContainerMarksNumber_Grid_19"), 0),
            1);
  // A saved project: the copy goes, and one written later names the project.
  dialogs.answer = dir.filePath(QStringLiteral("p.mlb"));
  ASSERT_TRUE(window.SaveProjectFile());
  EXPECT_FALSE(QFileInfo::exists(copy));
  ClickView(120, 120);
  ASSERT_TRUE(window.Recovery().WriteNow());
  QString project;
  EXPECT_TRUE(TRecovery::Pending(copy, &project));
  EXPECT_EQ(project, dialogs.answer);

  // Another run of the program (as after a crash of this one) keeps its own
  // copy beside the one it finds, and asks about that one.
  TMainForm other(dir.filePath(QStringLiteral("Motilab.ini")));
  TMessageBoxGuard answers(&box);  // instead of the window's dialog
  EXPECT_EQ(other.Recovery().File(), dir.filePath(QStringLiteral("Recovery_1.mlb")));
  // A copy older than its project is not offered.
  QFile f(copy);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                            QFileDevice::FileModificationTime));
  f.close();
  EXPECT_FALSE(TRecovery::Pending(copy));
  box.shown.clear();
  EXPECT_FALSE(other.OfferRecovery());
  EXPECT_TRUE(box.shown.empty());
  // "Později" keeps a pending copy, "Zahodit" removes it.
  ASSERT_TRUE(window.Recovery().WriteNow());
  box.answers = {2};
  EXPECT_FALSE(other.OfferRecovery());
  EXPECT_TRUE(QFileInfo::exists(copy));
  box.answers = {1};
  EXPECT_FALSE(other.OfferRecovery());
  EXPECT_FALSE(QFileInfo::exists(copy));
  // Closing the video (the user leaves the work) removes this run's copy.
  ASSERT_TRUE(window.Recovery().WriteNow());
  box.answers = {2};
  window.CloseVideoFile();
  EXPECT_FALSE(QFileInfo::exists(copy));
}

// A run that only converts a file (motilab --save-as) must not take away the
// copy of a crashed lesson.
TEST_F(Window, AnotherRunLeavesTheCopyItDidNotWrite) {
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));
  ClickView(100, 100);
  ASSERT_TRUE(window.Recovery().WriteNow());
  const QString copy = window.Recovery().File();
  {
    TMainForm other(dir.filePath(QStringLiteral("Motilab.ini")));
    TMessageBoxGuard answers(&box);
  }
  EXPECT_TRUE(QFileInfo::exists(copy));
}

// A copy that cannot be written (a full disk) leaves the one written before
// whole and says why; copies are the owner's alone, with absolute project
// paths.
TEST_F(Window, AFailedCopyKeepsTheLastOneAndCopiesArePrivate) {
  const mode_t savedMask = ::umask(022);
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));
  ClickView(100, 100);
  window.Recovery().SetProject(QStringLiteral("relativni/hod.mlb"));
  ASSERT_TRUE(window.Recovery().WriteNow());
  const QString copy = window.Recovery().File();
  QFile f(copy);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  f.close();
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  QString project;
  ASSERT_TRUE(TRecovery::Pending(copy, &project));
  EXPECT_EQ(project, QDir::current().absoluteFilePath(QStringLiteral("relativni/hod.mlb")));
  ClickView(140, 100);
  SetWriteHookForTests([](int, const char*, std::size_t) -> long {
    errno = ENOSPC;
    return -1;
  });
  EXPECT_FALSE(window.Recovery().WriteNow());
  SetWriteHookForTests({});
  EXPECT_EQ(window.Recovery().LastError(), QStringLiteral("Na disku není dost místa."));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
  ::umask(savedMask);
}

// A copy written right after a save, holding just what was saved (the
// program killed then), is not offered; one with a later change is.
TEST_F(Window, ACopyOfWhatWasSavedIsNotOffered) {
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));
  ClickView(100, 100);
  dialogs.answer = dir.filePath(QStringLiteral("ulozeno.mlb"));
  ASSERT_TRUE(window.SaveProjectFile());
  ASSERT_TRUE(window.Recovery().WriteNow());
  const QString copy = window.Recovery().File();
  EXPECT_FALSE(TRecovery::Pending(copy));
  ClickView(140, 100);
  ASSERT_TRUE(window.Recovery().WriteNow());
  EXPECT_TRUE(TRecovery::Pending(copy));
}

}  // namespace
}  // namespace mlb
