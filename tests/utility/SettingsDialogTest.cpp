// The settings window: every key shown and taken back (a table over the key
// list), list indices limited to their items, the tool-button toggles with
// the derived states, the password box, invalidation only for the keys the
// calculations use, the file written for its owner only (or a failure said),
// and the association of ".mlb" files in a temporary configuration folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "common/UnitIniFile.h"
#include "common/UnitMessageBox.h"
#include "common/UnitOptions.h"
#include "utility/UnitBoiteOptions.h"

namespace mlb {
namespace {

class TQuietBox : public TMessageBox {
 public:
  QStringList shown;

 protected:
  int DoShow(TMessage& m) override {
    shown << m.Text();
    return 0;
  }
};

// Sets a control to the value opposite to (or other than) the default.
int Flip(QWidget* c) {
  if (auto* b = qobject_cast<QCheckBox*>(c)) {
    b->setChecked(!b->isChecked());
    return b->isChecked() ? 1 : 0;
  }
  if (auto* b = qobject_cast<QComboBox*>(c)) {
    b->setCurrentIndex((b->currentIndex() + 1) % b->count());
    return b->currentIndex();
  }
  auto* s = qobject_cast<QSpinBox*>(c);
  s->setValue(s->value() == s->maximum() ? s->minimum() : s->value() + 1);
  return s->value();
}

TEST(SettingsDialog, EveryKeyRoundTripsAndTheFileIsPrivate) {
  TQuietBox quiet;
  TMessageBoxGuard guard(&quiet);
  QTemporaryDir dir;
  qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
  TOptions options;
  TBoiteOptions box(options);
  box.SettingsFile = dir.filePath(QStringLiteral("Motilab.ini"));
  int invalidated = 0, notified = 0;
  box.OnInvalidate = [&] { ++invalidated; };
  options.OnChange = [&] { ++notified; };
  box.Prepare();
  // Every stored key but the tool buttons has its control; each is changed.
  std::map<QString, int> expected;
  for (const QString& key : TOptions::Keys()) {
    if (key.startsWith(QLatin1String("ToolButton"))) continue;
    QWidget* c = box.Control(key);
    ASSERT_NE(c, nullptr) << key.toStdString();
    expected[key] = Flip(c);
  }
  box.Close();
  EXPECT_EQ(invalidated, 1);
  EXPECT_EQ(notified, 1);
  for (const auto& [key, value] : expected) EXPECT_EQ(options.Int(key), value) << key.toStdString();
  // Written, for its owner only, and read back alike.
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(box.SettingsFile).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  TOptions reread;
  reread.Load(box.SettingsFile);
  for (const auto& [key, value] : expected) EXPECT_EQ(reread.Int(key), value) << key.toStdString();
  // A list index beyond its items shows the last item.
  options.SetInt(QStringLiteral("PenSize_Value"), 7);
  box.Prepare();
  EXPECT_EQ(static_cast<QComboBox*>(box.Control(QStringLiteral("PenSize_Value")))->currentIndex(),
            2);
  // Closing again without changes: nothing to invalidate.
  box.Close();
  EXPECT_EQ(invalidated, 1);
  // Only "freeze the recent list" changed: still nothing; "start by zero": yes.
  box.Prepare();
  Flip(box.Control(QStringLiteral("CheckBox6FreezeMRU_Checked")));
  box.Close();
  EXPECT_EQ(invalidated, 1);
  box.Prepare();
  Flip(box.Control(QStringLiteral("CheckBox36StartByZero_Checked")));
  box.Close();
  EXPECT_EQ(invalidated, 2);
  // A file that cannot be written (a folder stands there): said, values kept.
  box.SettingsFile = dir.filePath(QStringLiteral("folder"));
  QDir().mkdir(box.SettingsFile);
  quiet.shown.clear();
  box.Prepare();
  box.Close();
  ASSERT_FALSE(quiet.shown.isEmpty());
  EXPECT_TRUE(quiet.shown.back().contains(QStringLiteral("Nastavení nebylo možné uložit")));
}

TEST(SettingsDialog, ToolButtonsPasswordAndAssociation) {
  TQuietBox quiet;
  TMessageBoxGuard guard(&quiet);
  QTemporaryDir dir;
  qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
  TOptions options;
  TBoiteOptions box(options);
  // Every model of the time view hidden: its fit-adjust toggle shows pressed.
  for (const char* m : {"ModeleConstant", "ModeleAffine", "ModeleProportionnel", "ModeleParabole",
                        "ModeleSinus", "ModeleSinusAl", "ModeleExponentiel"})
    options.SetBool(QStringLiteral("ToolButtonTemps%1_Down").arg(QLatin1String(m)), true);
  options.SetSinusAeHidden(QStringLiteral("Temps"), true);
  options.SetBool(QStringLiteral("ToolButtonReferentielArc_Down"), true);
  options.SetBool(QStringLiteral("ToolButtonReferentielCercle_Down"), true);
  options.SetBool(QStringLiteral("ToolButtonReferentielEllipse_Down"), true);
  box.Prepare();
  EXPECT_TRUE(
      static_cast<QToolButton*>(box.Control(QStringLiteral("TempsModifierModele")))->isChecked());
  EXPECT_TRUE(
      static_cast<QToolButton*>(box.Control(QStringLiteral("ReferentielCurveArc")))->isChecked());
  // Two cycles without changes leave every tool-button key as it was.
  std::map<QString, int> before;
  for (const QString& key : TOptions::Keys())
    if (key.startsWith(QLatin1String("ToolButton"))) before[key] = options.Int(key);
  for (int cycle = 0; cycle < 2; ++cycle) {
    box.Prepare();
    box.Close();
  }
  for (const auto& [key, value] : before) EXPECT_EQ(options.Int(key), value) << key.toStdString();
  // The password box: a cancelled entry unticks it; an entry sets the lock.
  bool answer = false;
  QString typed;
  box.AskPassword = [&](QString& text) {
    text = typed;
    return answer;
  };
  box.Prepare();
  box.PasswordBox()->setChecked(true);
  EXPECT_FALSE(box.PasswordBox()->isChecked());
  answer = true;
  typed = QStringLiteral("Fyzika7");
  box.PasswordBox()->setChecked(true);
  EXPECT_TRUE(box.PasswordBox()->isChecked());
  box.Close();
  EXPECT_TRUE(options.PasswordSet);
  EXPECT_EQ(options.Password, QStringLiteral("Fyzika7"));
  // The lock: wrong, cancelled, right.
  EXPECT_FALSE(options.CheckAccess([](QString& t) { return t = QStringLiteral("fyzika7"), true; }));
  EXPECT_TRUE(quiet.shown.back().contains(QStringLiteral("Nesprávné heslo.")));
  EXPECT_FALSE(options.CheckAccess([](QString&) { return false; }));
  EXPECT_TRUE(options.CheckAccess([](QString& t) { return t = QStringLiteral("Fyzika7"), true; }));
  // Unticking removes it.
  box.Prepare();
  box.PasswordBox()->setChecked(false);
  box.Close();
  EXPECT_FALSE(options.PasswordSet);
  EXPECT_TRUE(options.Password.isEmpty());
  // The association: ticked writes the default application, unticked removes
  // only that line.
  const QString list = association::MimeAppsFile();
  QDir().mkpath(QFileInfo(list).absolutePath());
  {
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Default Applications]\ntext/plain=editor.desktop\n");
  }
  box.Prepare();
  EXPECT_FALSE(box.AssociationBox()->isChecked());
  box.AssociationBox()->setChecked(true);
  box.Close();
  EXPECT_TRUE(association::IsDefault());
  box.Prepare();
  EXPECT_TRUE(box.AssociationBox()->isChecked());
  box.AssociationBox()->setChecked(false);
  box.Close();
  EXPECT_FALSE(association::IsDefault());
  QFile f(list);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()),
            QStringLiteral("[Default Applications]\ntext/plain=editor.desktop\n"));
}

// The tool-bar toggles show each tool's own picture and hint, not a name
// from the source.
TEST(SettingsDialog, ToolTogglesShowTheToolsPictures) {
  TOptions options;
  TBoiteOptions box(options);
  box.Prepare();
  const std::pair<const char*, const char*> toggles[] = {
      {"TempsModeleParabole", "parabola"},
      {"TempsModeleSinusAe", "tlumené"},
      {"ReferentielDupliquer", "Klikněte na předmět"},
      {"VecteurVideo", "obrázek videosekvence"}};
  for (const auto& [name, hint] : toggles) {
    auto* b = qobject_cast<QToolButton*>(box.Control(QLatin1String(name)));
    ASSERT_NE(b, nullptr) << name;
    EXPECT_FALSE(b->icon().isNull()) << name;
    EXPECT_TRUE(b->text().isEmpty()) << name;
    EXPECT_TRUE(b->toolTip().contains(QString::fromUtf8(hint))) << name;
  }
}

// Esc on the dialog keeps it open with the changes; every tab is reachable
// with its whole caption.
TEST(SettingsDialog, EscKeepsTheChangesAndEveryTabIsReachable) {
  TQuietBox quiet;
  TMessageBoxGuard guard(&quiet);
  QTemporaryDir dir;
  qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
  TOptions options;
  TBoiteOptions box(options);
  box.SettingsFile = dir.filePath(QStringLiteral("Motilab.ini"));
  box.Prepare();
  box.show();
  box.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  QWidget* c = box.Control(QStringLiteral("CheckBox36StartByZero_Checked"));
  const int changed = Flip(c);
  c->setFocus();
  QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : c;
  QTest::keyClick(focus, Qt::Key_Escape);
  EXPECT_TRUE(box.isVisible());
  box.Close();
  EXPECT_EQ(options.Int(QStringLiteral("CheckBox36StartByZero_Checked")), changed);
  QTabBar* tabs = box.Pages()->tabBar();
  EXPECT_TRUE(box.Pages()->usesScrollButtons());
  EXPECT_EQ(box.Pages()->elideMode(), Qt::ElideNone);
  for (int i = 0; i < tabs->count(); ++i) {
    box.Pages()->setCurrentIndex(i);
    QApplication::processEvents();
    EXPECT_TRUE(tabs->tabRect(i).intersects(tabs->rect())) << i;
  }
}

TEST(PasswordWindow, KeyFilterAndOkButton) {
  TPasswordDlg d;
  EXPECT_FALSE(d.OkButton()->isEnabled());
  d.Field()->setFocus();
  QTest::keyClicks(d.Field(), QStringLiteral("ab-"));
  QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("é"));
  QApplication::sendEvent(d.Field(), &accented);
  QTest::keyClicks(d.Field(), QStringLiteral("1 C"));
  EXPECT_EQ(d.Field()->text(), QStringLiteral("ab1C"));
  EXPECT_TRUE(d.OkButton()->isEnabled());
  QTest::keyClicks(d.Field(), QStringLiteral("xxxxxxxxxxxxxxxxxxxxxxxxxxxx"));
  EXPECT_EQ(d.Field()->text().size(), 21);  // nothing after 21 characters
}

}  // namespace
}  // namespace mlb
