/*
 * Keeps the chosen language and the installed translator in file-level state. Tr looks texts up
 * through the application's installed translators under the "Motilab" context, so it shows
 * whatever InstallLanguage last installed. ChooseLanguage picks a language from the environment,
 * the setting and the locale, and LanguageSetting reads that setting from the settings file.
 */
#include "common/UnitLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "common/UnitIniFile.h"

namespace mlb {

namespace {

TLanguage current = lgCzech;
QTranslator* installed = nullptr;  // the language's translator, replaced by the next choice

}  // namespace

QString Tr(const char* czech) {
  return QCoreApplication::translate("Motilab", czech);
}

QString UndoText(const QString& what) {
  // With nothing to undo, the empty argument leaves a trailing space that trimmed removes, so the
  // caption is the word alone.
  return what.isEmpty() ? Tr("Zrušit %1").arg(QString()).trimmed() : Tr("Zrušit %1").arg(what);
}

TLanguage ChooseLanguage(const QString& environment, int setting, const QString& localeName) {
  const QString env = environment.trimmed().toLower();
  if (env.startsWith(QLatin1String("cs"))) return lgCzech;
  if (env.startsWith(QLatin1String("en"))) return lgEnglish;
  if (setting == 1) return lgCzech;
  if (setting == 2) return lgEnglish;
  const QString name = localeName.trimmed();
  if (name.isEmpty() || name == QLatin1String("C") || name.startsWith(QLatin1String("C.")) ||
      name == QLatin1String("POSIX") || name.startsWith(QLatin1String("cs")))
    return lgCzech;
  return lgEnglish;
}

bool InstallLanguage(TLanguage language) {
  // Recorded even when there is no application or loading fails.
  current = language;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  // Parented to the application, but deleted explicitly when replaced or when loading fails.
  auto* t = new QTranslator(app);
  const bool loaded = language == lgEnglish
                          ? t->load(QStringLiteral(":/i18n/motilab_en.qm"))
                          : t->load(QStringLiteral("qtbase_cs"),
                                    QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (!loaded || !QCoreApplication::installTranslator(t)) {
    delete t;
    return false;
  }
  installed = t;
  return true;
}

TLanguage CurrentLanguage() {
  return current;
}

int LanguageSetting(const QString& settingsFile) {
  if (settingsFile.isEmpty()) return 0;
  TIniFile ini;
  if (!ini.LoadFromFile(settingsFile)) return 0;
  const int v = ini.ReadInteger(QStringLiteral("Options"), QLatin1String(kLanguageKey), 0);
  // Values out of range count as automatic.
  return v >= 0 && v <= 2 ? v : 0;
}

}  // namespace mlb
