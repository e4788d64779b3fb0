// "Nastavení": every preference of section "Options" on its page (check
// boxes, lists and number fields built from one table of keys), the tool
// buttons each results view offers, the password lock and the association of
// ".mlb" files with the program. "Zadání hesla" is the password window.
#pragma once

#include <functional>
#include <map>

#include <QDialog>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace mlb {

class TOptions;

class TPasswordDlg : public QDialog {
 public:
  explicit TPasswordDlg(QWidget* parent = nullptr);
  QLineEdit* Field() const { return field_; }
  QPushButton* OkButton() const { return ok_; }
  // Shows the window; true with the typed text on "&Ok".
  static bool Ask(QWidget* parent, QString& text);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QLineEdit* field_;
  QPushButton* ok_;
};

// ".mlb" opened by this program: the user's default application for the
// project type in "mimeapps.list" of the configuration folder.
namespace association {
inline const QString kMimeType = QStringLiteral("application/x-motilab-project");
inline const QString kDesktopFile = QStringLiteral("motilab.desktop");
// The user's mimeapps.list ($XDG_CONFIG_HOME, else ~/.config).
QString MimeAppsFile();
bool IsDefault(bool* error = nullptr);
// Sets or removes the default; false when the file cannot be written (the
// old file stays whole).
bool SetDefault(bool on);
}  // namespace association

class TBoiteOptions : public QDialog {
 public:
  TBoiteOptions(TOptions& options, QWidget* parent = nullptr);

  // The settings file written when the dialog closes.
  QString SettingsFile;
  // The calculations are out of date (one of the keys they depend on changed).
  std::function<void()> OnInvalidate;
  // The password window (tests answer it).
  std::function<bool(QString& text)> AskPassword;

  // Every control takes its value from the settings.
  void Prepare();
  // The closing steps of any OK button: association, invalidation, values,
  // file, notification.
  void Close();

  QTabWidget* Pages() const { return pages_; }
  // The control of a key (check box, list or number field), or a tool button
  // toggle ("ToolButtonTempsModeleSinus_Down", "TempsModeleSinusAe",
  // "TempsModifierModele", ...).
  QWidget* Control(const QString& key) const;
  QCheckBox* PasswordBox() const { return password_; }
  QCheckBox* AssociationBox() const { return association_; }

 protected:
  // Only an OK button closes the dialog: Esc would drop every change.
  void reject() override {}

 private:
  QWidget* BuildPage(const QString& page);
  TOptions& options_;
  QTabWidget* pages_ = nullptr;
  std::map<QString, QWidget*> controls_;
  QCheckBox* password_ = nullptr;
  QCheckBox* association_ = nullptr;
  QString password_text_;
  bool updating_ = false;
};

}  // namespace mlb
