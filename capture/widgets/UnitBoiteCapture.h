// "Nastavení nahrávání videa": the camera, the compressor of a recording,
// the format (size and rate) and the timing (start delay, duration).
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTabWidget;

namespace mlb {

class TCapture;

class TBoiteCapture : public QDialog {
 public:
  enum TPage { pgDevice = 0, pgCodec = 1, pgFormat = 2, pgTiming = 3 };
  TBoiteCapture(TCapture& capture, QWidget* parent = nullptr);
  // Fills the lists from the camera and opens on a page; false when there is
  // no camera or a recording runs (the window then does not open).
  bool Prepare(TPage page);
  QComboBox* DeviceList() const { return devices_; }
  QComboBox* CodecList() const { return codecs_; }
  QComboBox* FormatList() const { return formats_; }
  QCheckBox* DelayBox() const { return delayOn_; }
  QSpinBox* DelaySeconds() const { return delay_; }
  QCheckBox* DurationBox() const { return durationOn_; }
  QSpinBox* DurationSeconds() const { return duration_; }
  QTabWidget* Tabs() const { return tabs_; }

 private:
  void FillFormats();
  TCapture& capture_;
  QTabWidget* tabs_;
  QComboBox *devices_, *codecs_, *formats_;
  QCheckBox *delayOn_, *beep_, *durationOn_;
  QSpinBox *delay_, *duration_;
  QComboBox *delayList_ = nullptr, *durationList_ = nullptr;
};

}  // namespace mlb
