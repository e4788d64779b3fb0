// What the writing dialog decides, without its widgets: the rules of the
// "Dimensions" page (resize or crop of the written pictures, with their
// limits) and the summary shown before writing.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

namespace mlb {

enum TRecordKind { rkEditedVideo = 0, rkVideoToImages = 1, rkImagesToVideo = 2 };

// The "Dimensions" page over a source of W × H pixels.
class TDimensions {
 public:
  void SetSource(int w, int h);
  int W() const { return w_; }
  int H() const { return h_; }
  int MinW() const { return w_ / 8 > 16 ? w_ / 8 : 16; }
  int MinH() const { return h_ / 8 > 16 ? h_ / 8 : 16; }

  // The box "Změnit obrázky" and the radio buttons (resize / crop); each
  // click restores the source size and clears the crop counts.
  void SetTicked(bool ticked);
  void SetCrop(bool crop);
  bool Ticked() const { return ticked_; }
  bool Crop() const { return crop_; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Limits of the width and height fields (resize: minW .. 4W).
  int MinWidth() const { return ticked_ ? MinW() : w_; }
  int MinHeight() const { return ticked_ ? MinH() : h_; }
  int MaxWidth() const { return ticked_ ? (crop_ ? w_ : 4 * w_) : w_; }
  int MaxHeight() const { return ticked_ ? (crop_ ? h_ : 4 * h_) : h_; }
  // Resize only; clamped to the limits. False when not resizing.
  bool SetWidth(int width);
  bool SetHeight(int height);

  // Crop counts; a count that would take the picture below its minimum or
  // past the source is refused (false, nothing changes).
  int Left() const { return left_; }
  int Right() const { return right_; }
  int Top() const { return top_; }
  int Bottom() const { return bottom_; }
  int MaxLeft() const { return w_ - MinW() - right_; }
  int MaxRight() const { return w_ - MinW() - left_; }
  int MaxTop() const { return h_ - MinH() - bottom_; }
  int MaxBottom() const { return h_ - MinH() - top_; }
  bool SetLeft(int v);
  bool SetRight(int v);
  bool SetTop(int v);
  bool SetBottom(int v);

  // The outcome.
  QSize Output() const { return {width_, height_}; }
  bool Changed() const { return width_ != w_ || height_ != h_; }
  bool ResizeInForce() const { return ticked_ && !crop_ && Changed(); }
  bool CropInForce() const { return ticked_ && crop_ && Changed(); }
  QPoint CropOrigin() const { return ticked_ && crop_ ? QPoint(left_, top_) : QPoint(0, 0); }
  // The part of the source written: the whole frame unless cropping.
  QRect SourceRect() const;

 private:
  void Reset();
  bool SetCropCounts(int left, int right, int top, int bottom);
  int w_ = 0, h_ = 0, width_ = 0, height_ = 0;
  int left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
  bool ticked_ = false, crop_ = false;
};

// The lines of the "Souhrn" page.
struct TRecordSummary {
  TRecordKind kind = rkEditedVideo;
  QSize output;
  double rate = 25;
  int kept = 0, keptAndMissing = 0, pictures = 0;
  bool blanks = false, resized = false, cropped = false;
  QString codec, framework;
};
QStringList SummaryLines(const TRecordSummary& s);

}  // namespace mlb
