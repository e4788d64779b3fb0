// The Czech texts of Qt's own dialogs (file, colour and print dialogs), so
// they speak the program's language.
#pragma once

namespace mlb {

// Loads Qt's Czech translations into the application; false when they are
// not installed (the dialogs then stay in English).
bool InstallQtTranslations();

}  // namespace mlb
