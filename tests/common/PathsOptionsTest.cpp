/*
 * Checks the folder and file-name helpers, how the help page is chosen and opened, where the
 * settings folder lives, and the options store with its password lock. Failure messages go to a
 * recording message box that a guard installs for its scope, so the tests read the texts shown
 * instead of opening dialogs. The help test switches to English and back to Czech, and later
 * checks of Czech texts depend on that restore. Options are loaded from and saved to INI files in
 * temporary folders, and the settings checks set XDG_CONFIG_HOME and put back its old value.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/UnitIniFile.h"
#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "common/UnitOptions.h"
#include "common/UnitPaths.h"

namespace mlb {
namespace {

// Creates an empty file or empties an existing one. A failed ASSERT here only returns from this
// helper, and the calling test goes on.
void Touch(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(Paths, NormalizeFolder) {
  // Runs of slashes become one slash and a trailing slash is added. An empty path stays empty
  // rather than becoming "/".
  EXPECT_EQ(NormalizeFolder(QStringLiteral("/home//eva///videa")),
            QStringLiteral("/home/eva/videa/"));
  EXPECT_EQ(NormalizeFolder(QStringLiteral("/tmp/")), QStringLiteral("/tmp/"));
  EXPECT_EQ(NormalizeFolder(QString()), QString());
}

TEST(Paths, ProposeFileNameWithDatesAndNumbers) {
  QTemporaryDir dir;
  const QString folder = NormalizeFolder(dir.path());
  // With this date the stamp reads 09122026 (day, month, year). The number before it starts at 1
  // and rises past names that already exist.
  const QDate day(2026, 12, 9);
  EXPECT_EQ(ProposeFileName(folder, QStringLiteral("pokus.avi"), QStringLiteral("mlb"), true, day),
            folder + QStringLiteral("pokus_1_09122026.mlb"));
  Touch(folder + QStringLiteral("pokus_1_09122026.mlb"));
  // The extension is accepted with a leading dot and in capitals; ".MLB" still gives "mlb". Since
  // _1 now exists, the proposal moves to _2.
  EXPECT_EQ(ProposeFileName(folder, QStringLiteral("pokus.avi"), QStringLiteral(".MLB"), true, day),
            folder + QStringLiteral("pokus_2_09122026.mlb"));
  // A base that already carries today's date and "_" loses them first.
  EXPECT_EQ(ProposeFileName(folder, QStringLiteral("pokus_1_09122026.avi"), QStringLiteral("mlb"),
                            true, day),
            folder + QStringLiteral("pokus_1_1_09122026.mlb"));
  // The doubled slash after the folder is normalised away. Only the last extension is dropped, so
  // "a.b.avi" keeps "a.b". Without the date only "_1" is added.
  EXPECT_EQ(ProposeFileName(folder + QStringLiteral("/"), QStringLiteral("a.b.avi"),
                            QStringLiteral("txt"), false, day),
            folder + QStringLiteral("a.b_1.txt"));
  // Takes the folder and base name from the given file; _1 already exists from above, hence _2.
  EXPECT_EQ(
      ProposeFileNameBeside(folder + QStringLiteral("pokus.avi"), QStringLiteral("mlb"), true, day),
      folder + QStringLiteral("pokus_2_09122026.mlb"));
}

TEST(Paths, HelpPageChoiceAndFailureMessage) {
  QTemporaryDir dir;
  const QStringList folders{dir.path()};
  // No help page in any folder gives an empty string.
  EXPECT_EQ(ChooseHelpPage(folders), QString());
  Touch(dir.filePath(QStringLiteral("Help_en.html")));
  EXPECT_TRUE(ChooseHelpPage(folders).endsWith(QStringLiteral("Help_en.html")));
  Touch(dir.filePath(QStringLiteral("Help_cz.html")));
  // Once both pages exist, the Czech one wins under the Czech interface.
  EXPECT_TRUE(ChooseHelpPage(folders).endsWith(QStringLiteral("Help_cz.html")));
  // The English interface opens the English page.
  ASSERT_TRUE(InstallLanguage(lgEnglish));
  EXPECT_TRUE(ChooseHelpPage(folders).endsWith(QStringLiteral("Help_en.html")));
  // Restores Czech so the message texts checked below are the Czech ones.
  ASSERT_TRUE(InstallLanguage(lgCzech));

  TRecordingMessageBox box;
  TMessageBoxGuard guard(&box);
  QString opened;
  // The opener callback receives the chosen path; returning true counts as opened, and no message
  // is shown.
  EXPECT_TRUE(OpenHelp([&](const QString& p) { return opened = p, true; }, folders));
  EXPECT_TRUE(opened.endsWith(QStringLiteral("Help_cz.html")));
  // A page found that cannot be opened: the page is named.
  EXPECT_FALSE(OpenHelp([](const QString&) { return false; }, folders));
  // Only the failed open above produced a message, so exactly one was recorded.
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].Icon(), icWarning);
  EXPECT_TRUE(
      box.shown[0].Text().startsWith(QStringLiteral("Stránku nápovědy se nepodařilo otevřít:")));
  EXPECT_TRUE(box.shown[0].Text().endsWith(QStringLiteral("Help_cz.html")));
  // No page: the message names every folder searched.
  QTemporaryDir empty;
  const QStringList none{empty.path()};
  EXPECT_FALSE(OpenHelp([](const QString&) { return true; }, none));
  ASSERT_EQ(box.shown.size(), 2u);
  QString expected = QStringLiteral(
      "Není možné spustit nápovědu.\n\nStránky nápovědy nebyly nalezeny v těchto složkách:");
  // Each searched folder is listed on its own line in native separators.
  for (const QString& f : none) expected += QLatin1Char('\n') + QDir::toNativeSeparators(f);
  EXPECT_EQ(box.shown[1].Text(), expected);
}

TEST(Paths, SettingsFolderFollowsXdgConfigHome) {
  QTemporaryDir dir;
  // Saved so the real value can be put back at the end of the test.
  const QByteArray old = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
  EXPECT_EQ(SettingsFolder(), NormalizeFolder(dir.path()) + QStringLiteral("Motilab/"));
  // SettingsFolder creates the folder as well as naming it.
  EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("Motilab"))).exists());
  EXPECT_EQ(SettingsFile(), NormalizeFolder(dir.path()) + QStringLiteral("Motilab/Motilab.ini"));
  // A folder that cannot be made (a file is in the way).
  Touch(dir.filePath(QStringLiteral("blocked")));
  qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("blocked")).toUtf8());
  // A file where the folder should be makes the result empty.
  EXPECT_EQ(SettingsFolder(), QString());
  {
    TRecordingMessageBox box;
    TMessageBoxGuard guard(&box);
    // The startup variant also reports the failure through the message box.
    EXPECT_EQ(StartupSettingsFolder(), QString());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].Text(), QStringLiteral("Vytvoření souboru záchrany selhalo.\n\n"
                                                  "Některé funkce programu nebudou fungovat."));
  }
  qputenv("XDG_CONFIG_HOME", old);
  EXPECT_EQ(InitialOpenFolder(dir.path()), NormalizeFolder(dir.path()));
  // A missing folder still yields some non-empty starting folder.
  EXPECT_FALSE(InitialOpenFolder(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST(Options, DefaultsReadingAndWriting) {
  TOptions o;
  EXPECT_EQ(o.Int(QStringLiteral("EditMRU_Value")), 8);
  EXPECT_TRUE(o.Bool(QStringLiteral("CheckBox54SmoothSpeed_Checked")));
  EXPECT_FALSE(o.Bool(QStringLiteral("CheckBox41HorizAndVertScale_Checked")));
  EXPECT_FALSE(o.Bool(QStringLiteral("ToolButtonVecteurVideo_Down")));
  // The two model views also list the user-model button; the language choice.
  EXPECT_EQ(TOptions::Keys().size(), 59 + 16 + 12 + 15 + 2 + 1);
  // 0 leaves the language to the environment and the locale.
  EXPECT_EQ(o.Int(QLatin1String(kLanguageKey)), 0);

  TIniFile ini;
  ini.LoadFromText(
      QStringLiteral("[RecentFiles]\nFile0=/a.mlb\n[Options]\n"
                     "CheckBox36StartByZero_Checked=2\nCheckBox9Speed_Checked=yes\n"
                     "TrackingRadius_Value=55\nPassword=abc1\n"
                     "ToolButtonTempsModeleSinus_Down=1\n"));
  o.LoadFrom(ini);
  // Any non-zero number reads as true; text that is not a number falls back to the default.
  EXPECT_TRUE(o.Bool(QStringLiteral("CheckBox36StartByZero_Checked")));  // 2 reads true
  EXPECT_TRUE(o.Bool(QStringLiteral("CheckBox9Speed_Checked")));         // "yes": the default
  EXPECT_EQ(o.Int(QStringLiteral("TrackingRadius_Value")), 55);
  // A non-empty stored Password marks the lock as set.
  EXPECT_TRUE(o.PasswordSet);
  EXPECT_TRUE(o.Bool(QStringLiteral("ToolButtonTempsModeleSinus_Down")));

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Motilab.ini"));
  ASSERT_TRUE(ini.SaveToFile(file));
  // With Password cleared, the saved file gets an empty Password value, not the default "x".
  o.Password.clear();
  ASSERT_TRUE(o.SaveSettings(file));
  TIniFile saved;
  ASSERT_TRUE(saved.LoadFromFile(file));
  EXPECT_EQ(saved.ReadString(QStringLiteral("RecentFiles"), QStringLiteral("File0"), {}),
            QStringLiteral("/a.mlb"));  // other sections stay
  EXPECT_EQ(saved.ReadString(QStringLiteral("Options"),
                             QStringLiteral("CheckBox36StartByZero_Checked"), {}),
            QStringLiteral("1"));
  EXPECT_EQ(
      saved.ReadString(QStringLiteral("Options"), QStringLiteral("Password"), QStringLiteral("x")),
      QString());
  TOptions fresh;
  fresh.Load(file);
  EXPECT_FALSE(fresh.PasswordSet);
  EXPECT_EQ(fresh.Int(QStringLiteral("TrackingRadius_Value")), 55);
  // No file at all: the defaults.
  TOptions none;
  none.Load(dir.filePath(QStringLiteral("missing.ini")));
  EXPECT_EQ(none.Int(QStringLiteral("EditMRU_Value")), 8);
  EXPECT_FALSE(none.PasswordSet);
}

TEST(Options, PasswordLock) {
  TRecordingMessageBox box;
  TMessageBoxGuard guard(&box);
  TOptions o;
  auto answer = [](bool ok, QString text) { return [=](QString& t) { return t = text, ok; }; };
  // With no password set, access is granted without calling the callback.
  EXPECT_TRUE(o.CheckAccess(nullptr));  // no password: no question
  EXPECT_FALSE(o.AskNewPassword(answer(false, QStringLiteral("x"))));
  // Cancelling or entering an empty text both fail and leave the password unset.
  EXPECT_FALSE(o.AskNewPassword(answer(true, QString())));
  EXPECT_TRUE(o.Password.isEmpty());
  EXPECT_TRUE(o.AskNewPassword(answer(true, QStringLiteral("Tajne1"))));
  // The lock is switched on directly so CheckAccess starts asking.
  o.PasswordSet = true;
  // A cancelled question denies access silently; only a wrong password shows a message.
  EXPECT_FALSE(o.CheckAccess(answer(false, QString())));
  EXPECT_TRUE(box.shown.empty());
  EXPECT_FALSE(o.CheckAccess(answer(true, QStringLiteral("tajne1"))));  // case matters
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].Text(), QStringLiteral("Nesprávné heslo."));
  EXPECT_TRUE(o.CheckAccess(answer(true, QStringLiteral("Tajne1"))));
  EXPECT_TRUE(PasswordCharAccepted(QLatin1Char('a'), 0));
  // The second argument is a position: 20 is still accepted, 21 is not. Letters with diacritics
  // and spaces are refused.
  EXPECT_TRUE(PasswordCharAccepted(QLatin1Char('7'), 20));
  EXPECT_FALSE(PasswordCharAccepted(QLatin1Char('7'), 21));
  EXPECT_FALSE(PasswordCharAccepted(QChar(0x10D), 0));  // č
  EXPECT_FALSE(PasswordCharAccepted(QLatin1Char(' '), 0));
}

TEST(Options, DerivedHiddenButtons) {
  TOptions o;
  const QString t = QStringLiteral("Temps");
  for (const char* b : {"ModeleConstant", "ModeleAffine", "ModeleProportionnel", "ModeleParabole",
                        "ModeleSinus", "ModeleSinusAl", "ModeleExponentiel"})
    o.SetBool(QStringLiteral("ToolButtonTemps") + QLatin1String(b) + QStringLiteral("_Down"), true);
  // A group's fit-adjust button counts as hidden only when every model button is down,
  // ModeleSinusAe included. That one is set through SetSinusAeHidden, not SetBool.
  EXPECT_FALSE(o.FitAdjustHidden(t));  // ModeleSinusAe still shown
  o.SetSinusAeHidden(t, true);
  EXPECT_TRUE(o.FitAdjustHidden(t));
  EXPECT_FALSE(o.FitAdjustHidden(QStringLiteral("Formule")));
  // Formule has no model buttons, so its own flag decides.
  o.SetFitAdjustOwnHidden(QStringLiteral("Formule"), true);
  EXPECT_TRUE(o.FitAdjustHidden(QStringLiteral("Formule")));
  const QString r = QStringLiteral("Referentiel");
  EXPECT_FALSE(o.CurveArcHidden(r));
  for (const char* b : {"Arc", "Cercle", "Ellipse"})
    o.SetBool(QStringLiteral("ToolButtonReferentiel") + QLatin1String(b) + QStringLiteral("_Down"),
              true);
  // For Referentiel, the curve-arc button counts as hidden once Arc, Cercle and Ellipse are all
  // down.
  EXPECT_TRUE(o.CurveArcHidden(r));
  EXPECT_FALSE(o.CurveArcHidden(QStringLiteral("Vecteur")));
  // Vecteur instead reads its own stored key.
  o.SetBool(QStringLiteral("ToolButtonVecteurCurveArc_Down"), true);
  EXPECT_TRUE(o.CurveArcHidden(QStringLiteral("Vecteur")));
}

}  // namespace
}  // namespace mlb
