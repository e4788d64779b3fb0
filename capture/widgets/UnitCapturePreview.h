// The live picture of the capture mode, in the video view's place: the
// camera's newest frame scaled to the widget with its proportions, on black;
// it also lets the controller look at the camera's errors.
#pragma once

#include <cstdint>

#include <QImage>
#include <QTimer>
#include <QWidget>

namespace mlb {

class TCapture;

class TCapturePreview : public QWidget {
 public:
  TCapturePreview(TCapture& capture, QWidget* parent = nullptr);
  // Refreshing runs only while shown.
  void SetActive(bool on);
  std::uint64_t FramesShown() const { return shown_; }
  // The frame shown last (null before the first).
  const QImage& Frame() const { return frame_; }
  void Refresh();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  TCapture& capture_;
  QTimer timer_;
  QImage frame_;
  std::uint64_t serial_ = 0, shown_ = 0;
  int polls_ = 0;
};

}  // namespace mlb
