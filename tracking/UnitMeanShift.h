// The colour tracker: a model histogram of the object's colours in CIE
// L*u*v* (n × n × n bins) built inside a contour on one frame, then on every
// later frame a square search window moved by mean-shift iterations towards
// the place whose colours best match the model, the window's histogram
// weighted by a kernel and by the background around the object. Forbidden
// zones (background sharing the object's colours) are painted over with a
// colour the model does not contain.
#pragma once

#include <vector>

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRgb>

namespace mlb {

struct TLuv {
  double L = 0, u = 0, v = 0;
};

// 8-bit RGB (no gamma) to L*u*v* and back (black below L* 0.1; clamped).
TLuv RgbToLuv(int r, int g, int b);
QRgb LuvToRgb(double L, double u, double v);

class TMeanShift {
 public:
  // Frame pixels, 10 .. 100; sets the smallest search window.
  int SearchRadius = 40;

  // Zones in normalized image coordinates (0..1) of a frame of that size.
  void SetForbiddenZones(const std::vector<std::vector<QPointF>>& zones, int width, int height);
  // The object inside `contour` (normalized coordinates) on `frame`: its
  // mask and picture; false when the contour has fewer than two distinct
  // points or encloses no pixel. `centre` gets the mask's centroid.
  bool SetModel(const QImage& frame, const std::vector<QPointF>& contour, QPoint& centre);
  void SetBins(int n);
  int Bins() const { return n_; }
  // The model histogram and the absent colour.
  void ComputeModel();
  // Moves `centre` (frame pixels) to the object's place on `frame`.
  void Track(QPoint& centre, QImage frame, int maxIterations = 10);

  // The side of the search window: the object's size × 1.2 or the search
  // diameter, whichever is larger, made odd.
  int WindowSize() const;
  QSize ModelSize() const { return model_.size(); }
  QRgb AbsentColour() const { return absent_; }
  // How alike the window's colours at the final place and the model are
  // (Bhattacharyya coefficient of both histograms weighted by the
  // background weights, 0 .. 1), for the last Track.
  double Similarity() const { return similarity_; }
  // The window sides used by the iterations of the last Track.
  const std::vector<int>& WindowSizes() const { return sizes_; }

  // The bin of a colour (negative u*, v* in bin 0) and a region's
  // histogram: `mask` (rows × columns, non-zero = counts); with `kernel`
  // the pixels weigh less towards the edge; normalized to sum 1.
  int Bin(const TLuv& c) const;
  void Histogram(const std::vector<TLuv>& colours, int rows, int columns,
                 const std::vector<int>& mask, bool kernel, std::vector<double>& out) const;
  const std::vector<double>& ModelHistogram() const { return q_; }

 private:
  void Colours(const QImage& img, std::vector<TLuv>& out) const;
  // The s × s window around c, the parts outside the frame absent.
  QImage Window(const QImage& frame, QPoint c, int s) const;
  void BackgroundWeights(const std::vector<TLuv>& colours, int s);

  int n_ = 20;
  std::vector<std::vector<QPoint>> zones_;
  QImage model_;
  std::vector<int> modelMask_;
  std::vector<double> q_, p_, v_;
  QRgb absent_ = qRgb(255, 255, 255);
  double similarity_ = 0;
  std::vector<int> sizes_;
};

}  // namespace mlb
