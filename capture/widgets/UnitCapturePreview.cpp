/*
 * Every 33 ms while active it takes the device's newest frame, repaints only when the frame's
 * serial is new and not null, so a stalled camera leaves the last picture, and every 15th refresh
 * lets the controller poll the device for errors.
 */
#include "capture/widgets/UnitCapturePreview.h"

#include <QPainter>

#include "capture/UnitCapture.h"
#include "video/UnitCaptureDevice.h"

namespace mlb {

TCapturePreview::TCapturePreview(TCapture& capture, QWidget* parent)
    : QWidget(parent), capture_(capture) {
  setObjectName(QStringLiteral("CapturePreview"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  timer_.setInterval(33);
  connect(&timer_, &QTimer::timeout, this, [this] { Refresh(); });
}

void TCapturePreview::SetActive(bool on) {
  setVisible(on);
  if (on)
    timer_.start();
  else
    timer_.stop();
}

void TCapturePreview::Refresh() {
  std::uint64_t serial = 0;
  QImage f = capture_.Device().LatestFrame(&serial);
  if (serial != serial_ && !f.isNull()) {
    serial_ = serial;
    frame_ = std::move(f);
    ++shown_;
    update();
  }
  // The camera's errors, twice a second.
  if (++polls_ % 15 == 0) capture_.Poll();
}

void TCapturePreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (frame_.isNull()) return;
  // Fitted with its proportions and centred: 640x480 in 800x400 becomes 533x400 at x = 133.
  const QSize s = frame_.size().scaled(size(), Qt::KeepAspectRatio);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s), frame_);
}

}  // namespace mlb
