// The point names and colours window: one row per point of the current frame
// of reference with its number, colour swatch, marker and editable name, the
// colour of the axes and scale (or the overlay's name in the transparent
// frame), and examples of how a name reads in the results.
#pragma once

#include <functional>

#include <QColor>
#include <QDialog>

class QLabel;
class QTableWidget;

namespace mlb {

class TData;

class TBoiteNomCouleur : public QDialog {
 public:
  explicit TBoiteNomCouleur(QWidget* parent = nullptr);
  // Fills the rows from the data (transparent: the overlay's store), shows
  // the window modally, and writes the names back when it closes.
  void Execute(TData& data, bool transparent);
  // Before the window is shown (tests): fills it; Close() writes back.
  void Fill(TData& data, bool transparent);
  void Close();
  // The colour dialog: true and the colour when one was chosen.
  std::function<bool(QColor&)> ChooseColour;
  QTableWidget* Grid() const { return grid_; }
  // A press on the swatch of a row (1..N, or the last row).
  void SwatchClicked(int row);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  TData* data_ = nullptr;
  bool transparent_ = false;
  int points_ = 0;
  bool written_ = false;
  QTableWidget* grid_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace mlb
