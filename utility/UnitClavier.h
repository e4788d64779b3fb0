// "Pomoc k zadávání": the pad on which a formula, its unit and its comment
// are typed, with buttons inserting operators, functions and row indices at
// the caret, a history per field and favourite formulas, units and comments
// kept in the settings file (sections "Formulae", "Units", "Comments").
#pragma once

#include <functional>

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QPushButton;

namespace mlb {

class TClavier : public QDialog {
 public:
  enum TPage { pgFormula = 0, pgTexts = 1 };
  // `settingsFile` holds the favourites (empty: none kept).
  explicit TClavier(const QString& settingsFile, QWidget* parent = nullptr);
  ~TClavier() override;

  void SetTexts(const QString& formula, const QString& unit, const QString& comment);
  QString Formula() const;
  QString Unit() const;
  QString Comment() const;
  // Beside a header cell (screen rectangle), within the screen.
  void SetPositionFenetre(const QRect& cell);
  // Prepares a showing: the page, the favourites' buttons (the setting
  // "CheckBox5ChangeFormulae_Checked"), no favourite selected.
  void Prepare(TPage page, bool changeFavourites);
  // Confirmed: the formula goes to its history, then OnConfirm; the pad closes.
  void Confirm();
  std::function<void()> OnConfirm;
  // Writes the favourites (also done when the pad is destroyed).
  void SaveFavourites() const;

  QPlainTextEdit* Field(int which) const { return fields_[which]; }  // 0 formula, 1 unit, 2 comment
  QComboBox* Favourites(int which) const { return lists_[which]; }
  QToolButton* Button(const QString& name) const;
  QTabWidget* Pages() const { return pages_; }
  const QStringList& History(int which) const { return history_[which]; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void done(int r) override;

 private:
  void AddToHistory(int which);
  void StepHistory(int which, int step);
  QString settings_;
  QTabWidget* pages_ = nullptr;
  QPlainTextEdit* fields_[3] = {};
  QComboBox* lists_[3] = {};
  QToolButton* add_[3] = {};
  QToolButton* remove_[3] = {};
  QStringList history_[3];
  int position_[3] = {0, 0, 0};
  bool inverse_ = false;
};

}  // namespace mlb
