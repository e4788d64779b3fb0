// "Vlastnosti zařízení pro zachytávání": the camera's own settings as the
// device offers them (exposure, gain, focus, white balance, brightness…),
// each a slider with its number, a check box or a choice. A change goes to
// the camera at once, so the live picture shows it; "Výchozí hodnoty" puts
// every setting back to the device's default. A refused value is said in
// Czech under the list and the control shows the device's value again.
#pragma once

#include <vector>

#include <QDialog>

#include "video/UnitCaptureDevice.h"

class QLabel;
class QVBoxLayout;
class QWidget;

namespace mlb {

class TBoiteControles : public QDialog {
 public:
  explicit TBoiteControles(TCaptureDevice& device, QWidget* parent = nullptr);
  // Reads the controls from the device and builds the rows; false when it
  // offers none.
  bool Prepare();
  // The row's editor of a control (QSlider, QCheckBox or QComboBox), for
  // tests; null when there is none.
  QWidget* Editor(quint32 id) const;
  QLabel* Status() const { return status_; }
  // Every control back to its default.
  void Defaults();

 private:
  struct TRow {
    TCaptureControl control;
    QWidget* editor = nullptr;  // slider, check box or choice
    QWidget* number = nullptr;  // the slider's spin box
    QLabel* label = nullptr;
  };
  void Set(quint32 id, int value);
  // Shows the device's values (after a change another may have become
  // inactive, or the device rounded the value).
  void Refresh();
  void ShowValue(TRow& row);

  TCaptureDevice& device_;
  QWidget* rows_ = nullptr;
  QLabel* status_ = nullptr;
  std::vector<TRow> list_;
  bool filling_ = false;
};

}  // namespace mlb
