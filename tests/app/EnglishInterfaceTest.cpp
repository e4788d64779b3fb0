// The English interface as a user meets it: the main window, its menus and
// tools, every results view and the program's other windows, opened on the
// English sample, show no Czech text (the user's own data aside). Czech is
// found by its letters with diacritics and by the words of the program's
// Czech texts that English does not use; the language's own name "Čeština"
// and the bilingual "Jazyk / Language" are allowed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QXmlStreamReader>

#include "app/UnitMainForm.h"
#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "results/UnitResForm.h"

namespace mlb {
namespace {

// Words of three letters or more.
QStringList Words(const QString& s) {
  static const QRegularExpression word(QStringLiteral("(?<!\\w)[^\\W\\d_]{3,}(?!\\w)"));
  QStringList out;
  for (auto it = word.globalMatch(s); it.hasNext();) out << it.next().captured().toLower();
  return out;
}

// The Czech words written without diacritics ("Barva", "Vektor"): those of
// the program's Czech texts that no English translation uses.
const QSet<QString>& CzechWords() {
  static const QSet<QString> words = [] {
    QSet<QString> czech, english;
    QFile ts(QStringLiteral(MOTILAB_SOURCE_DIR "/translations/motilab_en.ts"));
    if (ts.open(QIODevice::ReadOnly)) {
      QXmlStreamReader xml(&ts);
      while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("source"))
          for (const QString& w : Words(xml.readElementText())) czech.insert(w);
        else if (xml.name() == QLatin1String("translation"))
          for (const QString& w : Words(xml.readElementText())) english.insert(w);
      }
    }
    // Names of programs and formats, and the sample video's file name (the
    // user's data, in the window title).
    for (const char* name : {"regressi", "windows", "hod"}) english.insert(QLatin1String(name));
    return czech - english;
  }();
  return words;
}

bool Czech(const QString& s) {
  static const QString letters = QString::fromUtf8("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");
  QString t = s;
  t.remove(QLatin1Char('&'));  // accelerator letters split no word
  t.remove(QString::fromUtf8("Čeština"));
  t.remove(QStringLiteral("Jazyk / Language"));
  for (const QChar c : t)
    if (letters.contains(c)) return true;
  for (const QString& w : Words(t))
    if (CzechWords().contains(w)) return true;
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
    const QString name = w->objectName().isEmpty()
                             ? QString::fromLatin1(w->metaObject()->className())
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
      take(a->toolTip(),
           name + QStringLiteral(" › ") + a->objectName() + QStringLiteral(" (hint)"));
      take(a->statusTip(),
           name + QStringLiteral(" › ") + a->objectName() + QStringLiteral(" (status)"));
    }
  }
}

class English : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(InstallLanguage(lgEnglish)); }
  static void TearDownTestSuite() { InstallLanguage(lgCzech); }
};

TEST_F(English, NoCzechInTheWindowsMenusAndResults) {
  ASSERT_GT(CzechWords().size(), 500) << "the Czech words of the translation file";
  EXPECT_TRUE(Czech(QStringLiteral("Barva")));  // written without diacritics
  EXPECT_FALSE(Czech(QStringLiteral("Brightness")));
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
