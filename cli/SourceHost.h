// The tracking controller's view without a window: a frame source, view
// pixels = frame pixels, one object, the results kept as they come (the
// command line's tracking and the tracking benchmark).
#pragma once

#include "tracking/UnitTracking.h"
#include "video/UnitFrameSource.h"

namespace mlb {

class TSourceHost : public TTrackingHost {
 public:
  explicit TSourceHost(TFrameSource& src) : src_(src) {}
  TMatricePointD positions;
  TMatriceI frames;
  int step = 1;
  QString message;  // the last message the run gave

  bool VideoOpened() const override { return src_.Opened; }
  int VisibleCount() const override { return src_.FrameCount; }
  int VisibleIndex() const override { return src_.Position; }
  int RawPosition() const override { return src_.Position; }
  void GoToVisible(int v) override { src_.SetPosition(v); }
  QImage GrabFrame() override { return src_.CurrentFrame(); }
  int FrameWidth() const override { return src_.FrameWidth; }
  int FrameHeight() const override { return src_.FrameHeight; }
  QPointF ToNormalized(QPointF v) const override {
    return {v.x() / src_.FrameWidth, v.y() / src_.FrameHeight};
  }
  QPointF ToView(QPointF n) const override {
    return {n.x() * src_.FrameWidth, n.y() * src_.FrameHeight};
  }
  int ObjectCount() const override { return 1; }
  int FrameStep() const override { return step; }
  QColor MarkColour(int) const override { return Qt::red; }
  QColor ElementColour() const override { return Qt::yellow; }
  void Message(const QString& text) override { message = text; }
  bool AskKeepMarks() override { return true; }
  void ImportMarks(const TMatricePointD& p, const TMatriceI& f) override {
    positions = p;
    frames = f;
  }

 private:
  TFrameSource& src_;
};

}  // namespace mlb
