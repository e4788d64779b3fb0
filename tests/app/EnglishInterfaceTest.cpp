// The English interface as a user meets it: the main window, its menus and
// tools, every results view and the program's other windows, opened on the
// English sample, show no Czech text (the user's own data aside). Czech is
// found by its letters with diacritics; the language's own name "Čeština"
// in the language choice is the one allowed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "app/UnitMainForm.h"
#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "results/UnitResForm.h"

namespace mlb {
namespace {

bool Czech(const QString& s) {
  static const QString letters = QString::fromUtf8("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");
  QString t = s;
  t.remove(QString::fromUtf8("Čeština"));
  for (const QChar c : t)
    if (letters.contains(c)) return true;
  return false;
}

// Every text a widget tree shows: captions, hints, menus, list items, tabs
// and table headings.
void Collect(QWidget* root, const QString& where, QStringList& found) {
  const auto take = [&](const QString& text, const QString& what) {
    if (Czech(text)) found << where + QStringLiteral(" › ") + what + QStringLiteral(": ") + text;
  };
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* w : widgets) {
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                   : w->objectName();
    take(w->toolTip(), name + QStringLiteral(" (hint)"));
    take(w->statusTip(), name + QStringLiteral(" (status)"));
    if (w->isWindow()) take(w->windowTitle(), name + QStringLiteral(" (title)"));
    if (auto* b = qobject_cast<QAbstractButton*>(w)) take(b->text(), name);
    if (auto* l = qobject_cast<QLabel*>(w)) take(l->text(), name);
    if (auto* g = qobject_cast<QGroupBox*>(w)) take(g->title(), name);
    if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) take(c->itemText(i), name);
    if (auto* t = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < t->count(); ++i) take(t->tabText(i), name);
    if (auto* t = qobject_cast<QTableWidget*>(w))
      for (int i = 0; i < t->columnCount(); ++i)
        if (t->horizontalHeaderItem(i)) take(t->horizontalHeaderItem(i)->text(), name);
    for (QAction* a : w->actions()) {
      take(a->text(), name + QStringLiteral(" › ") + a->objectName());
      take(a->toolTip(), name + QStringLiteral(" › ") + a->objectName() + QStringLiteral(" (hint)"));
      take(a->statusTip(), name + QStringLiteral(" › ") + a->objectName() + QStringLiteral(" (status)"));
    }
  }
}

class English : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(InstallLanguage(lgEnglish)); }
  static void TearDownTestSuite() { InstallLanguage(lgCzech); }
};

TEST_F(English, NoCzechInTheWindowsMenusAndResults) {
  const QString sample = QStringLiteral(MOTILAB_SAMPLE_DIR "/hod_en.mlb");
  if (!QFileInfo::exists(sample)) GTEST_SKIP() << "no sample (ffmpeg missing at build)";
  QTemporaryDir dir;
  TMainForm window(dir.filePath(QStringLiteral("Motilab.ini")));
  // After the window, which installs its own message boxes.
  TRecordingMessageBox box;
  TMessageBoxGuard guard(&box);
  window.resize(1000, 700);
  window.show();
  ASSERT_TRUE(window.LoadProjectFile(sample));
  QStringList found;
  // Menus refreshed as when they open.
  for (QMenu* m : window.findChildren<QMenu*>()) window.UpdateMenu(m);
  Collect(&window, QStringLiteral("main window"), found);
  const char* views[] = {"table", "time", "trajectory", "vectors", "formulas"};
  for (int v = 0; v < 5; ++v) {
    ASSERT_TRUE(window.ResultsCommand(v, false)) << views[v];
    QApplication::processEvents();
    Collect(&window.ResultsWindow(), QStringLiteral("results ") + QLatin1String(views[v]), found);
  }
  for (const QString& name : TMainForm::WindowNames()) {
    // The camera's windows need a device; the help pages are read from the
    // program's folder and checked by their own test.
    if (name == QLatin1String("capture") || name == QLatin1String("camera-settings") ||
        name == QLatin1String("help"))
      continue;
    QWidget* w = window.ShowWindow(name);
    if (!w) continue;
    QApplication::processEvents();
    Collect(w, name, found);
    if (w != &window) w->close();  // the modes are the main window itself
  }
  found.removeDuplicates();
  EXPECT_TRUE(found.isEmpty()) << found.size() << " Czech texts:\n"
                               << found.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(box.shown.empty());
}

}  // namespace
}  // namespace mlb
