// "Vzorce": the window where the user writes formulas and constants and sees
// the formulas' values row by row. The formula table (header rows: formula,
// unit, comment) takes formulas through the entry pad opened beside the
// clicked header cell; constants are typed into their own grid; two help
// panes list examples and the names a formula may use. Every accepted change
// is in force at once.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDialog>

#include "kinematics/UnitFormulaTable.h"

class QMenuBar;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QTextEdit;

namespace mlb {
class TClavier;
class TFormules;
class TOptions;
struct TRec;
class TResCalc;
}  // namespace mlb

namespace mlb::results {

class TCellGrid;
class TServeur;

// What the window reads and calls of the rest of the program.
struct TFormulaSources {
  TFormules* formules = nullptr;
  TResCalc* calc = nullptr;
  TOptions* options = nullptr;
  TServeur* serveur = nullptr;  // the exports
  std::function<TClavier&()> pad;
  // The calculator shown over the given (modal) window.
  std::function<void(QWidget* over)> showCalculator;
  std::function<void()> showHelp, showAbout;
  // A formula or constant of the project was added, changed or deleted.
  std::function<void()> changed;
  // The name proposed for an export file beside the video ("txt").
  std::function<QString(const QString& extension)> proposeFile;
};

class TBoiteFormules : public QDialog {
 public:
  static constexpr int kDefaultWidth = 104;
  static constexpr int kHiddenWidth = 15;

  explicit TBoiteFormules(TFormulaSources sources, QWidget* parent = nullptr);
  ~TBoiteFormules() override;

  TFormulaTable& Table() { return *table_; }
  // The showing steps: the help pane of names, both grids refilled, the pad
  // bound to this window. Also run by every showing.
  void Prepare();
  void RefillFormulas();
  void RefillConstants();

  // A mouse press on cell (c, r) of the formula table, x in the grid's
  // viewport (the pad opens modally for rows 1 to 3).
  void HeaderPress(int c, int r, Qt::MouseButton button, int x);
  // The pad confirmed: its texts go to the column last pressed.
  void ApplyPad();
  // The hint of a formula table cell ("" where the cursor is the default).
  QString HintAt(int c, int r) const;
  // "Obnovit tabulku": every hidden formula column shown again.
  void RestoreColumns();
  void SetRadians(bool radians);

  // Constants grid: the cell entered (a constant's expression shown for
  // editing) and a cell committed with its text.
  void EnterConstantCell(int row, int col);
  void CommitConstant(int row, int col, const QString& text);
  // The typing rules of a constants cell: "." and "," → the decimal
  // separator and "/" → "÷" outside the unit column; "~" dropped.
  static QString TypedConstantText(const QString& text, int col);

  // Exports of the window's lines and matrix.
  bool Exporter();
  bool CopierTableau();
  bool CopierEtLancer(int target);  // 0 Excel, 1 OpenOffice, 2 the analysis program

  TCellGrid* FormulaGrid() const;
  QTableWidget* Constants() const { return constants_; }
  QTextEdit* LeftPane() const { return left_; }
  QTextEdit* RightPane() const { return right_; }
  QTabWidget* Pages() const { return pages_; }
  QMenuBar* Menus() const { return menuBar_; }
  int ColumnWidth(int c) const;
  // Tests: answers the pad instead of showing it (true = shown and closed).
  std::function<void(TClavier&)> AnswerPad;

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool event(QEvent* e) override;

 private:
  class TFormulaGrid;
  void BuildMenus();
  void BuildLeftPane();
  void BuildRightPane();
  void ShowMainPage();
  void RecomputeAll();
  void OpenPad(int c, int r);
  void Changed();

  TFormulaSources s_;
  std::unique_ptr<TFormulaTable> table_;
  TFormulaGrid* grid_ = nullptr;
  QTableWidget* constants_ = nullptr;
  QTextEdit *left_ = nullptr, *right_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QStatusBar* status_ = nullptr;
  int pressedCol_ = -1, pressedRow_ = -1;
  bool filling_ = false;
  std::vector<bool> showingExpression_;  // per constant row, cleared by each refill
};

}  // namespace mlb::results
