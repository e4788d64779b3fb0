// The video properties window: the open video's file, rate, size, number of
// frames and length, and the back end and codec that decode it.
#pragma once

#include <QString>

class QWidget;

namespace mlb {

struct TVideoProperties {
  QString fileName;
  double frameRate = 0, frameDuration = 0;
  int frameWidth = 0, frameHeight = 0, frameCount = 0;
  QString framework, codec;
};

class TBoiteProprietes {
 public:
  // The lines of the window as rich text.
  static QString Html(const TVideoProperties& p);
  // Shows the window modally; nothing without a frame duration. Always false.
  static bool Execute(const TVideoProperties& p, QWidget* parent);
};

}  // namespace mlb
