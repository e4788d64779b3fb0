// The plane calibration of the main window: the "Kalibrace roviny" window
// over the current frame; what it sets replaces the scale in the
// measurement, and the results follow.
#include <QStatusBar>

#include "app/UnitBoiteKalibrace.h"
#include "app/UnitMainForm.h"
#include "common/UnitLanguage.h"
#include "kinematics/UnitResultats.h"
#include "measurement/UnitData.h"
#include "video/UnitVideo.h"

namespace mlb {

TBoiteKalibrace& TMainForm::CalibrationBox() {
  if (!calibrationBox_) calibrationBox_ = new TBoiteKalibrace(this);
  calibrationBox_->Prepare(view_->Source().CurrentFrame(), data_->Calibration());
  return *calibrationBox_;
}

QWidget* TMainForm::ShowCalibrationWindow() {
  if (!view_->Opened()) return nullptr;
  TBoiteKalibrace& box = CalibrationBox();
  // Shown without waiting (the --window door): "Použít" applies as it does
  // after the tool-bar button.
  connect(
      &box, &QDialog::accepted, this, [this] { ApplyCalibrationBox(*calibrationBox_); },
      Qt::SingleShotConnection);
  box.show();
  return &box;
}

void TMainForm::CalibrationCommand() {
  if (!view_->Opened()) return;
  TBoiteKalibrace& box = CalibrationBox();
  const bool ok = AnswerCalibration ? AnswerCalibration(box) : box.exec() == QDialog::Accepted;
  if (!ok || box.result() != QDialog::Accepted) return;
  ApplyCalibrationBox(box);
}

void TMainForm::ApplyCalibrationBox(TBoiteKalibrace& box) {
  if (!view_->Opened()) return;
  if (box.Removed()) {
    data_->ClearCalibration();
  } else if (!data_->SetCalibration(box.Calibration())) {
    return;
  }
  results_->Invalidate(rcBoth);
  WorkChanged();
  Repaint();
  statusBar()->showMessage(
      data_->Calibrated() ? Tr("Měří se v rovině kalibrace.") : Tr("Kalibrace roviny odstraněna."),
      4000);
}

}  // namespace mlb
