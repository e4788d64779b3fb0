// The interface language. Every text a user reads is written in Czech in
// the sources and goes through Tr(): in the Czech interface it comes back
// unchanged, in the English one from the program's English translation
// (translations/motilab_en.ts, built into the program).
#pragma once

#include <QString>

namespace mlb {

enum TLanguage { lgCzech = 0, lgEnglish = 1 };

// The text in the interface language; `czech` is UTF-8.
QString Tr(const char* czech);

// The caption of an undo command: "Zrušit" and what it undoes ("Zrušit
// Přesunout Značku"), one phrase in every language ("Undo Move Mark").
QString UndoText(const QString& what = QString());

// Which language to use: MOTILAB_LANG ("cs" or "en") first, then the
// settings' choice (0 automatic, 1 Czech, 2 English), then the system
// locale's name (Czech for "cs…" and for the C/POSIX locale, English for
// any other language).
TLanguage ChooseLanguage(const QString& environment, int setting, const QString& localeName);

// Loads the chosen language for the whole application: the program's own
// translation for English, Qt's Czech translation of its own dialogs for
// Czech. False when a translation could not be loaded (the texts then stay
// Czech, Qt's dialogs English).
bool InstallLanguage(TLanguage language);
TLanguage CurrentLanguage();

// The settings key of the choice and its value read from the settings file.
inline constexpr const char* kLanguageKey = "ComboBoxLanguage_ItemIndex";
int LanguageSetting(const QString& settingsFile);

}  // namespace mlb
