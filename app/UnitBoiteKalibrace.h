// "Kalibrace roviny": the current frame with the four corners of a
// rectangle lying in the plane of motion clicked in any order (and dragged to
// fit, a magnified inset under the pointer), its width and height in metres,
// and, for a lens that bends lines, points clicked along edges that are
// straight in reality with the distortion coefficient estimated from them (or
// typed); the corrected lines can be shown over the picture. "Použít" accepts
// only a calibration that can be used and says why otherwise.
#pragma once

#include <functional>
#include <vector>

#include <QDialog>
#include <QImage>
#include <QWidget>

#include "measurement/UnitCalibration.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mlb {

class TKalibraceView : public QWidget {
 public:
  explicit TKalibraceView(QWidget* parent = nullptr);
  void SetImage(const QImage& frame);
  // Corners (up to four) and the straight edges' points, picture pixels.
  std::vector<TPointD> corners;
  std::vector<std::vector<TPointD>> lines;
  bool editingLines = false;  // clicks add points to the last edge
  double k1 = 0;
  bool showCorrected = false;
  std::function<void()> OnChange;
  // A click for a fifth corner (none is added).
  std::function<void()> OnCornersFull;
  // The picture point under a widget point, and back.
  TPointD ToPicture(QPointF w) const;
  QPointF ToWidget(TPointD p) const;
  const QImage& Image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  TPointD* PointNear(QPointF w);
  QImage image_;
  TPointD* dragged_ = nullptr;
  QPointF pointer_{-1, -1};
};

class TBoiteKalibrace : public QDialog {
 public:
  explicit TBoiteKalibrace(QWidget* parent = nullptr);
  // The frame and the calibration in force (none: empty).
  void Prepare(const QImage& frame, const TCalibration* current);
  // The calibration the user set (after "Použít"), and whether "Odstranit
  // kalibraci" was chosen instead.
  const TCalibration& Calibration() const { return result_; }
  bool Removed() const { return removed_; }

  TKalibraceView* View() const { return view_; }
  QLineEdit* WidthEdit() const { return width_; }
  QLineEdit* HeightEdit() const { return height_; }
  QPushButton* ApplyButton() const { return apply_; }
  QPushButton* RemoveButton() const { return remove_; }
  QLabel* Problem() const { return problem_; }

 protected:
  // Esc takes back the last point (as in the main window), and closes the
  // window once none is left.
  void keyPressEvent(QKeyEvent* e) override;
  // Closing with points not applied asks first.
  void reject() override;

 private:
  // The corners sorted around their centre, the side nearest the picture's
  // horizontal first (the width).
  std::array<TPointD, 4> SortedCorners() const;
  void Apply();
  void Refresh();

  TKalibraceView* view_;
  QRadioButton *cornersMode_, *linesMode_;
  QLineEdit *width_, *height_, *k1_;
  QCheckBox* showCorrected_;
  QPushButton *apply_, *remove_, *estimate_, *newLine_, *swap_;
  QLabel *problem_, *status_;
  TCalibration result_;
  bool removed_ = false;
  // k1 typed or estimated by the user (else straight edges estimate it on
  // "Použít").
  bool k1Chosen_ = false;
  bool changed_ = false;  // points clicked since the window was prepared
};

}  // namespace mlb
