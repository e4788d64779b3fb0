// The file search on a temporary tree: both filters (names compared without
// regard to case), a symbolic-link loop that must not be followed, nothing
// found, a walk stopped at once, and choosing with and without a selection.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "utility/UnitFileSearch.h"

namespace mlb {
namespace {

void Touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

void WaitFor(TFileSearch& s) {
  QElapsedTimer t;
  t.start();
  while ((s.Running()) && t.elapsed() < 10000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
}

QStringList Names(const TFileSearch& s) {
  QStringList out;
  for (int i = 0; i < s.List()->topLevelItemCount(); ++i) out << s.List()->topLevelItem(i)->text(0);
  out.sort();
  return out;
}

TEST(FileSearch, FiltersLoopsStopAndChoice) {
  QTemporaryDir dir;
  const QString root = dir.path();
  for (const char* f : {"a.avi", "b.MLB", "sub/c.mp4", "sub/d.AVI", "sub/deeper/e.mov", "x.txt"})
    Touch(QDir(root).filePath(QLatin1String(f)));
  // A link back to the top: followed, the walk would never end.
  ASSERT_TRUE(QFile::link(root, QDir(root).filePath(QStringLiteral("sub/loop"))));
  TFileSearch s;
  s.SetStartFolder(root);
  EXPECT_EQ(s.StatusText(), QStringLiteral("Prohledávat: ") + QDir::toNativeSeparators(root));
  EXPECT_FALSE(s.StopButton()->isEnabled());
  EXPECT_FALSE(s.OpenButton()->isEnabled());
  s.Search();
  EXPECT_FALSE(s.SearchButton()->isEnabled());
  WaitFor(s);
  EXPECT_EQ(Names(s), QStringList({QStringLiteral("a.avi"), QStringLiteral("d.AVI"),
                                   QStringLiteral("e.mov")}));
  EXPECT_EQ(s.StatusText(), QStringLiteral("Počet nalezených souborů: 3"));
  EXPECT_TRUE(s.OpenButton()->isEnabled());
  // The project filter.
  s.FilterBox()->setCurrentIndex(1);
  s.Search();
  WaitFor(s);
  EXPECT_EQ(Names(s), QStringList({QStringLiteral("b.MLB")}));
  // Choosing hands over folder and name.
  QString chosen;
  s.OnFileChosen = [&](const QString& f) { chosen = f; };
  s.show();
  s.Choose();
  EXPECT_FALSE(s.isVisible());
  EXPECT_EQ(QFileInfo(chosen).canonicalFilePath(),
            QFileInfo(QDir(root).filePath(QStringLiteral("b.MLB"))).canonicalFilePath());
  // Nothing found: "Otevřít" stays off; a double click without a selection
  // only hides the window.
  s.SetFilter(QStringLiteral("Regressi.exe|Regressi.exe"));
  s.Search();
  WaitFor(s);
  EXPECT_EQ(s.List()->topLevelItemCount(), 0);
  EXPECT_EQ(s.StatusText(), QStringLiteral("Počet nalezených souborů: 0"));
  EXPECT_FALSE(s.OpenButton()->isEnabled());
  chosen.clear();
  s.show();
  s.Choose();
  EXPECT_FALSE(s.isVisible());
  EXPECT_TRUE(chosen.isEmpty());
  // A walk stopped at its first match ends there.
  std::atomic<bool> stop{false};
  int matches = 0;
  WalkFolder(root, {QStringLiteral("*")}, stop, [&](const QString&, const QString&) {
    ++matches;
    stop = true;
  });
  EXPECT_EQ(matches, 1);
  // Stopping a running search: the window is usable again at once.
  s.SetFilter(QStringLiteral("Vše|*"));
  s.SetStartFolder(QDir::rootPath());
  s.Search();
  s.Stop();
  WaitFor(s);
  EXPECT_FALSE(s.Running());
  EXPECT_TRUE(s.SearchButton()->isEnabled());
}

}  // namespace
}  // namespace mlb
