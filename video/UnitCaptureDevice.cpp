/*
 * Builds a capture format's display text, e.g. "1280x720, 29.97 fps, MJPEG".
 */
#include "video/UnitCaptureDevice.h"

namespace mlb {

QString TCaptureFormat::Text() const {
  QString t = QStringLiteral("%1x%2, %3 fps").arg(width).arg(height).arg(rate, 0, 'g', 4);
  if (mjpeg) t += QStringLiteral(", MJPEG");
  return t;
}

}  // namespace mlb
