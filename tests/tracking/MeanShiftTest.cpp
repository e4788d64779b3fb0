// The colour tracker: conversions checked against values worked out from
// the formulas, binning, histograms, the absent colour, the search window's
// sizes, and tracking on drawn scenes (a moving object, an object lost in a
// uniform area, an object at the frame's edge, a forbidden zone).
#include <gtest/gtest.h>

#include <QPainter>

#include "tracking/UnitMeanShift.h"

namespace mlb {
namespace {

TEST(MeanShift, ColourConversions) {
  struct TCase {
    int r, g, b;
    double L, u, v;
  };
  // Worked out from the conversion formulas (no gamma).
  const TCase cases[] = {
      {255, 255, 255, 100.0, 0.0, 0.0},
      {255, 0, 0, 53.2220251318, 175.2054833239, 37.7049664647},
      {0, 128, 0, 66.4513107705, -62.9608220940, 81.3458255296},
      {20, 40, 200, 50.1488230934, -16.0176580122, -100.3468621072},
      {1, 1, 1, 3.5423529412, 0.0, 0.0},  // the linear part below 0.008856
      {0, 0, 0, 0.0, 0.0, 0.0},           // D = 0
  };
  for (const TCase& c : cases) {
    const TLuv luv = RgbToLuv(c.r, c.g, c.b);
    EXPECT_NEAR(luv.L, c.L, 1e-8) << c.r << "," << c.g << "," << c.b;
    EXPECT_NEAR(luv.u, c.u, 1e-6) << c.r << "," << c.g << "," << c.b;
    EXPECT_NEAR(luv.v, c.v, 1e-6) << c.r << "," << c.g << "," << c.b;
    // And back, within a unit of each channel (black below L* 0.1).
    const QRgb back = LuvToRgb(luv.L, luv.u, luv.v);
    EXPECT_NEAR(qRed(back), c.r, 1);
    EXPECT_NEAR(qGreen(back), c.g, 1);
    EXPECT_NEAR(qBlue(back), c.b, 1);
  }
  EXPECT_EQ(LuvToRgb(0.05, 10, 10), qRgb(0, 0, 0));
}

TEST(MeanShift, BinsAndHistograms) {
  TMeanShift ms;
  ms.SetBins(20);
  // Negative u*, v* all fall into bin 0, like small positive ones.
  EXPECT_EQ(ms.Bin({50, -50, 10}), ms.Bin({50, 5, 10}));
  EXPECT_EQ(ms.Bin({50, -50, -70}) % 20, 0);
  EXPECT_EQ(ms.Bin({100, 0, 0}), 19 * 400);  // L* 100 clamped to the last bin
  // A one-pixel region counts nothing.
  std::vector<double> h;
  ms.Histogram({{50, 10, 10}}, 1, 1, {1}, true, h);
  EXPECT_EQ(std::count(h.begin(), h.end(), 0.0), 8000);
  // A 3 × 1 region with the kernel: the ends weigh 0, the middle 1.
  ms.Histogram({{10, 0, 0}, {50, 0, 0}, {90, 0, 0}}, 1, 3, {1, 1, 1}, true, h);
  EXPECT_DOUBLE_EQ(h[static_cast<std::size_t>(ms.Bin({50, 0, 0}))], 1.0);
  EXPECT_DOUBLE_EQ(h[static_cast<std::size_t>(ms.Bin({10, 0, 0}))], 0.0);
  // Without the kernel every counted pixel weighs alike; the mask decides.
  ms.Histogram({{10, 0, 0}, {50, 0, 0}, {90, 0, 0}, {90, 0, 0}}, 2, 2, {1, 0, 1, 1}, false, h);
  EXPECT_DOUBLE_EQ(h[static_cast<std::size_t>(ms.Bin({90, 0, 0}))], 2.0 / 3);
  EXPECT_DOUBLE_EQ(h[static_cast<std::size_t>(ms.Bin({50, 0, 0}))], 0.0);
}

// A grey frame with coloured squares (centre, side, colour).
struct TSquare {
  QPointF centre;
  int side;
  QColor colour;
};
QImage Scene(const std::vector<TSquare>& squares, QColor background = QColor(128, 128, 128)) {
  QImage img(320, 240, QImage::Format_RGB32);
  img.fill(background);
  QPainter p(&img);
  for (const TSquare& s : squares)
    p.fillRect(s.centre.x() - s.side / 2, s.centre.y() - s.side / 2, s.side, s.side, s.colour);
  return img;
}

// A square contour in normalized coordinates around a frame rectangle.
std::vector<QPointF> Contour(QRect r) {
  const auto n = [](int x, int y) { return QPointF(x / 320.0, y / 240.0); };
  return {n(r.left(), r.top()), n(r.right(), r.top()), n(r.right(), r.bottom()),
          n(r.left(), r.bottom())};
}

TEST(MeanShift, ModelAndAbsentColour) {
  TMeanShift ms;
  const QImage frame = Scene({{{100, 100}, 20, Qt::red}});
  QPointF c;
  ASSERT_TRUE(ms.SetModel(frame, Contour(QRect(90, 90, 20, 20)), c));
  EXPECT_EQ(ms.ModelSize(), QSize(20, 20));
  EXPECT_EQ(c, QPointF(99.5, 99.5));  // the mask 90..109: its centroid, not rounded
  // Fewer than two distinct points: no model.
  QPointF unused;
  EXPECT_FALSE(ms.SetModel(frame, {QPointF(0.5, 0.5), QPointF(0.5, 0.5)}, unused));
  ms.SetBins(20);
  ASSERT_TRUE(ms.SetModel(frame, Contour(QRect(90, 90, 20, 20)), c));
  ms.ComputeModel();
  // The absent colour's bin is empty in the model.
  const QRgb a = ms.AbsentColour();
  EXPECT_EQ(
      ms.ModelHistogram()[static_cast<std::size_t>(ms.Bin(RgbToLuv(qRed(a), qGreen(a), qBlue(a))))],
      0.0);
  // A model using every bin (one bin) gives white.
  ms.SetBins(1);
  ms.ComputeModel();
  EXPECT_EQ(ms.AbsentColour(), qRgb(255, 255, 255));
}

TEST(MeanShift, WindowSizesOfTheIterations) {
  // Radius 100, a 10 × 10 object: the window shrinks towards the object.
  TMeanShift ms;
  ms.SearchRadius = 100;
  QImage frame = Scene({{{160, 120}, 10, Qt::red}});
  QPointF c;
  ASSERT_TRUE(ms.SetModel(frame, Contour(QRect(155, 115, 10, 10)), c));
  ms.SetBins(20);
  ms.ComputeModel();
  EXPECT_EQ(ms.WindowSize(), 201);
  ms.Track(c, frame);
  EXPECT_EQ(ms.WindowSizes(), std::vector<int>({201, 180, 144, 100, 60, 30, 12, 10}));
  EXPECT_NEAR(c.x(), 160, 1);
  EXPECT_NEAR(c.y(), 120, 1);
  // Radius 10, a 40 × 30 object: 48 made odd, ordinary convergence.
  TMeanShift big;
  big.SearchRadius = 10;
  frame = Scene({});
  QPainter(&frame).fillRect(140, 105, 40, 30, Qt::blue);
  ASSERT_TRUE(big.SetModel(frame, Contour(QRect(140, 105, 40, 30)), c));
  big.SetBins(20);
  big.ComputeModel();
  EXPECT_EQ(big.WindowSize(), 49);
  big.Track(c, frame);
  for (int s : big.WindowSizes()) EXPECT_EQ(s, 49);
}

TEST(MeanShift, FollowsLosesAndAvoids) {
  TMeanShift ms;
  ms.SearchRadius = 20;
  const QColor orange(230, 120, 20);
  QPointF c;
  ASSERT_TRUE(ms.SetModel(Scene({{{100, 100}, 16, orange}}), Contour(QRect(92, 92, 16, 16)), c));
  ms.SetBins(20);
  ms.ComputeModel();
  // The object moved by (+7, −5).
  ms.Track(c, Scene({{{107, 95}, 16, orange}}));
  EXPECT_NEAR(c.x(), 107, 1);
  EXPECT_NEAR(c.y(), 95, 1);
  EXPECT_GT(ms.Similarity(), 0.5);
  // Lost in a uniform area of another colour: it stays, and says so.
  const QPointF before = c;
  ms.Track(c, Scene({}, QColor(20, 60, 200)));
  EXPECT_EQ(c, before);
  EXPECT_LT(ms.Similarity(), 0.5);
  // Half out of the frame: the outside weighs nothing, the window comes back.
  QPointF edge(8, 120);
  ms.Track(edge, Scene({{{4, 120}, 16, orange}}));
  EXPECT_GE(edge.x(), 0);
  EXPECT_NEAR(edge.x(), 3, 3);
  EXPECT_NEAR(edge.y(), 120, 1);
  // A look-alike beside the place: followed without a forbidden zone...
  const QImage decoy = Scene({{{115, 95}, 16, orange}});
  QPointF free = c;
  ms.Track(free, decoy);
  EXPECT_NEAR(free.x(), 115, 1);
  // ... and not with one over it.
  ms.SetForbiddenZones({{QPointF(105 / 320.0, 85 / 240.0), QPointF(125 / 320.0, 85 / 240.0),
                         QPointF(125 / 320.0, 105 / 240.0), QPointF(105 / 320.0, 105 / 240.0)}},
                       320, 240);
  QPointF guarded = c;
  ms.Track(guarded, decoy);
  EXPECT_EQ(guarded, c);
}

}  // namespace
}  // namespace mlb
