// "Vlastní model": the user's model of the time and formula graphs. The
// equation in the formula language (the graph's abscissa as t), the
// parameters it finds with their start values (guessed from the curve's
// points where the form is recognised, else 1; editable), the equations used
// before, and "Proložit", which accepts only an equation that reads.
#pragma once

#include <vector>

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace mlb::results {

class TBoiteModele : public QDialog {
 public:
  explicit TBoiteModele(QWidget* parent = nullptr);
  // The equations used before (newest first), the current one with its start
  // values, and the curve's points for guessing start values.
  void Prepare(const QStringList& history, const QString& equation,
               const std::vector<double>& start, const std::vector<double>& X,
               const std::vector<double>& Y, bool byHand = false);
  QString Equation() const;
  std::vector<double> Start() const;
  QComboBox* EquationBox() const { return equation_; }
  QTableWidget* Table() const { return table_; }
  QLabel* Problem() const { return problem_; }
  QPushButton* FitButton() const { return fit_; }
  QPushButton* UseButton() const { return use_; }
  // Whether "Použít hodnoty" closed the window: the values are the
  // parameters, not start values of a fit.
  bool ByHand() const { return byHand_; }

 private:
  // The rows follow the equation's parameters; values typed for a name stay.
  void Refresh();
  QComboBox* equation_;
  QTableWidget* table_;
  QLabel* problem_;
  QPushButton* fit_;
  QPushButton* use_;
  bool byHand_ = false;
  // Accepts when the equation reads and every value is a number.
  void Accept(bool byHand);
  std::vector<double> X_, Y_;
};

}  // namespace mlb::results
