// The colour tracker: a model histogram of the object's colours in CIE
// L*u*v* (n × n × n bins) built inside a contour on one frame, then on every
// later frame a search window moved by mean-shift iterations towards the
// place whose colours best match the model, the window's histogram weighted
// by a kernel and by the background around the object. The window's centre
// is a real number and the iterations go on until the shift is below
// 0.05 pixel, so positions carry fractions of a pixel without a bias. The
// object's own picture from the model frame then refines the place (the
// normalized cross-correlation over the contour, with a sub-pixel peak):
// where the colours alone are weak (a dark ball over a dark cart) its shape
// and shading still match. Forbidden zones (background sharing the object's
// colours) are painted over with a colour the model does not contain.
//
// Positions are frame pixels with the centre of pixel column i, row j at
// (i, j).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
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
  bool SetModel(const QImage& frame, const std::vector<QPointF>& contour, QPointF& centre);
  void SetBins(int n);
  int Bins() const { return n_; }
  // The model histogram, the absent colour and the picture to match.
  void ComputeModel();
  // Moves `centre` (frame pixels) to the object's place on `frame` by the
  // colours; at most `maxIterations` steps at the final window size.
  void Track(QPointF& centre, QImage frame, int maxIterations = 30);
  // The object's picture matched around `centre` (± `radius` pixels) on the
  // frame of the last Track: `centre` moves to the best match (sub-pixel),
  // and the match's score is returned (-1 .. 1; 1 the same picture). A
  // `stride` above 1 looks at every stride-th place first (a wide search).
  double Match(QPointF& centre, int radius, int stride = 1);
  // The match's score at one place (no search).
  double MatchAt(QPointF centre);
  // The share of the object's own pixels (its mask at the present size,
  // centred on `centre`) whose colour is one of the object's on the last
  // Track's frame: about 1 where the whole object is seen, about a half
  // where half of it is hidden.
  double ObjectShare(QPointF centre) const;
  // The last Track's frame (zones painted over), kept to look back at.
  const QImage& TrackedFrame() const { return frame_; }
  // Match on another frame kept from earlier (TrackedFrame of that time):
  // where the object's picture would have matched there.
  double MatchOn(const QImage& frame, QPointF& centre, int radius, int stride = 1);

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
  // The larger side of the object's rectangle, at the object's present size.
  int ObjectSide() const {
    return static_cast<int>(std::lround(std::max(model_.width(), model_.height()) * scale_));
  }
  // The object's size against the model frame (1 there); the picture is
  // matched at this size.
  double Scale() const { return scale_; }
  void SetScale(double scale);
  // Tries the picture a little larger and smaller at `centre` (matched with
  // `score` at the present size): the better size is kept and `centre` moves
  // to its match; the score there is returned.
  double AdaptScale(QPointF& centre, double score);

  // The bin of a colour (negative u*, v* in bin 0) and a region's
  // histogram: `mask` (rows × columns, non-zero = counts); with `kernel`
  // the pixels weigh less towards the edge; normalized to sum 1.
  int Bin(const TLuv& c) const;
  void Histogram(const std::vector<TLuv>& colours, int rows, int columns,
                 const std::vector<int>& mask, bool kernel, std::vector<double>& out) const;
  const std::vector<double>& ModelHistogram() const { return q_; }

 private:
  void Colours(const QImage& img, std::vector<TLuv>& out) const;
  // The s × s window (s odd) around the pixel c, the parts outside the frame
  // absent.
  QImage Window(const QImage& frame, QPoint c, int s) const;
  void BackgroundWeights(const std::vector<int>& bins, int s);
  // The bin of a frame pixel (the absent colour's outside the frame),
  // remembered for the pixels around the search.
  int BinAt(const QImage& frame, int x, int y);
  // One mean-shift step of an s-wide window at c: the shift, or false when
  // no pixel of the window weighs anything.
  bool Step(const QImage& frame, QPointF c, int s, bool first, QPointF& shift);
  // The colour similarity of the window at c on the last Track's frame.
  double SimilarityAt(QPointF c) const;
  // The correlation of the model's picture placed with its top left corner
  // at pixel (x, y), over every `every`-th sample point.
  double Correlation(int x, int y, int every = 1) const;

  int n_ = 20;
  std::vector<std::vector<QPoint>> zones_;
  QImage model_;
  std::vector<int> modelMask_;
  std::vector<double> q_, p_, v_;
  QRgb absent_ = qRgb(255, 255, 255);
  double similarity_ = 0;
  std::vector<int> sizes_;
  QPointF modelCentre_;  // the mask's centroid inside the model's rectangle
  // The picture to match (the contour widened by a margin), its mask, the
  // object's centre in it; sample points of the mask (at most a few
  // hundred) and their colour channels less their mean.
  QImage templImage_;
  std::vector<int> templMask_;
  QPointF templCentre_;
  std::vector<QPoint> samples_;
  std::vector<double> templ_;
  double templNorm_ = 0;
  double scale_ = 1;
  int absentBin_ = 0;
  QRect cacheRect_;
  std::vector<std::int16_t> binCache_;
  std::vector<QPoint> offsets_;  // the sample points at the present size
  QImage frame_;                 // the last Track's frame, zones painted over
};

}  // namespace mlb
