// Plane calibration against a synthetic camera: points of the plane of
// motion seen through a tilted pinhole camera (known rotation, focal length,
// distance) and a lens with known radial distortion, so the truth is exact:
// the mapping back to the plane, the axes whatever the corners' order, the
// distortion coefficient from points along straight edges, and the refusals.
#include <gtest/gtest.h>

#include <cmath>

#include <QImage>

#include "measurement/UnitCalibration.h"

namespace mlb {
namespace {

constexpr int kW = 1280, kH = 720;

// A camera looking at the plane z = 0 (x right, y up, metres) from 3 m,
// tilted about its horizontal axis by `tilt` degrees, focal length 1000 px.
struct TCamera {
  double tilt = 0, k1 = 0;
  TPointD Pinhole(TPointD plane) const {
    const double a = tilt * 3.141592653589793 / 180;
    // Plane point in camera coordinates: centre of the field at (1.5, 0.9),
    // the camera 3 m away, its axis tilted.
    const double X = plane.x - 1.5, Y = plane.y - 0.9;
    const double yc = Y * std::cos(a), zc = 3 + Y * std::sin(a);
    return {kW / 2.0 - 0.5 + 1000 * X / zc, kH / 2.0 - 0.5 - 1000 * yc / zc};
  }
  // The lens: the inverse of the division model's correction.
  TPointD Picture(TPointD plane) const {
    TCalibration c;
    c.k1 = k1, c.pictureWidth = kW, c.pictureHeight = kH;
    c.width = c.height = 1;
    c.corners = {TPointD{100, 100}, TPointD{200, 100}, TPointD{200, 200}, TPointD{100, 200}};
    TPlaneMapping m;
    EXPECT_TRUE(m.Prepare(c));
    return m.Distort(Pinhole(plane));
  }
};

TEST(Calibration, PlanePointsComeBackThroughATiltedDistortingCamera) {
  for (const double tilt : {0.0, 20.0, 35.0}) {
    for (const double k1 : {0.0, -0.12}) {
      const TCamera cam{tilt, k1};
      TCalibration c;
      c.pictureWidth = kW, c.pictureHeight = kH;
      c.width = 2.0, c.height = 1.2;
      c.corners = {cam.Picture({0.5, 0.3}), cam.Picture({2.5, 0.3}), cam.Picture({2.5, 1.5}),
                   cam.Picture({0.5, 1.5})};
      // A straight rod in the plane, clicked at six points, and the table's
      // edge at five.
      std::vector<TPointD> rod, edge;
      for (int i = 0; i < 6; ++i) rod.push_back(cam.Picture({0.2 + 0.5 * i, 0.1 + 0.02 * i}));
      for (int i = 0; i < 5; ++i) edge.push_back(cam.Picture({0.1 + 0.7 * i, 1.75}));
      c.lines = {rod, edge};
      c.k1 = EstimateK1(c.lines, kW, kH);
      EXPECT_NEAR(c.k1, k1, 2e-4) << tilt << " " << k1;
      TPlaneMapping m;
      QString why;
      ASSERT_TRUE(m.Prepare(c, &why)) << why.toStdString();
      // Everywhere over the field, within a micrometre of the truth (the
      // origin at the rectangle's bottom-left corner).
      for (double x = 0.1; x < 3.0; x += 0.35)
        for (double y = 0.1; y < 1.8; y += 0.25) {
          const TPointD p = m.ToPlane(cam.Picture({x, y}));
          EXPECT_NEAR(p.x, x - 0.5, 1e-4) << tilt << " " << k1 << " " << x << "," << y;
          EXPECT_NEAR(p.y, y - 0.3, 1e-4) << tilt << " " << k1 << " " << x << "," << y;
        }
      const TPointD back = m.ToPicture({1.0, 0.5});
      const TPointD truth = cam.Picture({1.5, 0.8});
      EXPECT_NEAR(back.x, truth.x, 1e-6);
      EXPECT_NEAR(back.y, truth.y, 1e-6);
      // The edge is straight again.
      EXPECT_LT(LineDeviation(edge, c.k1, kW, kH), 0.05);
      if (k1 != 0) {
        EXPECT_GT(LineDeviation(edge, 0, kW, kH), 1.0);
      }
    }
  }
}

// The picture seen square-on to the plane: discs drawn where plane points
// are seen through a tilted, bending camera come out round and at their
// plane places in the rectified picture; beyond the picture it is clear.
TEST(Calibration, RectifiedPictureShowsThePlaneSquareOn) {
  const TCamera cam{30, -0.12};
  TCalibration c;
  c.pictureWidth = kW, c.pictureHeight = kH;
  c.width = 2.0, c.height = 1.2, c.k1 = -0.12;
  c.corners = {cam.Picture({0.5, 0.3}), cam.Picture({2.5, 0.3}), cam.Picture({2.5, 1.5}),
               cam.Picture({0.5, 1.5})};
  TPlaneMapping m;
  ASSERT_TRUE(m.Prepare(c));
  // Half-size picture: the calibration's pixels are scaled to it.
  QImage picture(kW / 2, kH / 2, QImage::Format_RGB32);
  picture.fill(Qt::white);
  const std::vector<TPointD> spots{{0.5, 0.3}, {2.5, 1.5}, {1.5, 0.9}, {0.9, 1.3}};
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const TPointD p = m.ToPlane({2.0 * x + 0.5, 2.0 * y + 0.5});
      for (const TPointD& s : spots)
        if (std::hypot(p.x - s.x, p.y - s.y) < 0.05) picture.setPixel(x, y, qRgb(0, 0, 0));
    }
  TPointD low, size;
  const QImage out = RectifiedPicture(m, c, picture, low, size);
  ASSERT_FALSE(out.isNull());
  EXPECT_NEAR(out.width() * out.height(), picture.width() * picture.height(),
              0.02 * picture.width() * picture.height());
  const double scale = out.width() / size.x;
  EXPECT_NEAR(out.height() / size.y, scale, 0.01 * scale);
  for (const TPointD& s : spots) {
    // The dark pixels near the spot's place: their centre and extent.
    const double u = (s.x - low.x) * scale, v = (low.y + size.y - s.y) * scale;
    double sx = 0, sy = 0, n = 0, minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (int y = std::max(0, int(v) - 40); y < std::min(out.height(), int(v) + 40); ++y)
      for (int x = std::max(0, int(u) - 40); x < std::min(out.width(), int(u) + 40); ++x)
        if (qGray(out.pixel(x, y)) < 128 && qAlpha(out.pixel(x, y)) == 255) {
          sx += x + 0.5, sy += y + 0.5, ++n;
          minX = std::min<double>(minX, x), maxX = std::max<double>(maxX, x);
          minY = std::min<double>(minY, y), maxY = std::max<double>(maxY, y);
        }
    ASSERT_GT(n, 10) << s.x << " " << s.y;
    EXPECT_NEAR(sx / n, u, 0.02 * scale) << s.x << " " << s.y;
    EXPECT_NEAR(sy / n, v, 0.02 * scale) << s.x << " " << s.y;
    EXPECT_NEAR(maxX - minX, maxY - minY, 0.03 * scale) << "round " << s.x << " " << s.y;
  }
  // The picture's outline in the plane is a trapezoid: what the camera does
  // not see is clear.
  int clear = 0;
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) clear += qAlpha(out.pixel(x, y)) == 0;
  EXPECT_GT(clear, out.width() * out.height() / 50);
}

TEST(Calibration, AxesDoNotDependOnTheCornersOrder) {
  const TCamera cam{25, 0};
  const TPointD a = cam.Picture({0.5, 0.3}), b = cam.Picture({2.5, 0.3}),
                cc = cam.Picture({2.5, 1.5}), d = cam.Picture({0.5, 1.5});
  const TPointD probe = cam.Picture({1.7, 1.1});
  // Every start and both directions; width and height follow the order.
  const std::vector<std::array<TPointD, 4>> orders = {{a, b, cc, d}, {b, cc, d, a}, {cc, d, a, b},
                                                      {d, a, b, cc}, {a, d, cc, b}, {b, a, d, cc}};
  for (std::size_t k = 0; k < orders.size(); ++k) {
    TCalibration c;
    c.pictureWidth = kW, c.pictureHeight = kH;
    c.corners = orders[k];
    // Corner 1 → 2 is the width: 2 m along the bottom, 1.2 m up the side.
    const bool alongBottom =
        std::abs(orders[k][0].y - orders[k][1].y) < std::abs(orders[k][0].x - orders[k][1].x);
    c.width = alongBottom ? 2.0 : 1.2;
    c.height = alongBottom ? 1.2 : 2.0;
    TPlaneMapping m;
    ASSERT_TRUE(m.Prepare(c)) << k;
    const TPointD p = m.ToPlane(probe);
    EXPECT_NEAR(p.x, 1.2, 1e-6) << k;
    EXPECT_NEAR(p.y, 0.8, 1e-6) << k;
  }
}

TEST(Calibration, RefusesWhatCannotBeARectangle) {
  TCalibration c;
  c.pictureWidth = 640, c.pictureHeight = 480;
  c.width = 1, c.height = 1;
  struct Case {
    std::array<TPointD, 4> corners;
    double w;
    const char* says;
  };
  const std::vector<Case> cases = {
      {{TPointD{100, 100}, {300, 100}, {500, 100}, {100, 300}}, 1, "na jedné přímce"},
      {{TPointD{100, 100}, {300, 300}, {300, 100}, {100, 300}}, 1, "se kříží"},
      {{TPointD{100, 100}, {700, 100}, {300, 300}, {100, 300}}, 1, "mimo obraz"},
      {{TPointD{100, 100}, {300, 100}, {300, 300}, {100, 300}}, 0, "kladné"},
  };
  for (const Case& k : cases) {
    c.corners = k.corners;
    c.width = k.w;
    TPlaneMapping m;
    QString why;
    EXPECT_FALSE(m.Prepare(c, &why)) << k.says;
    EXPECT_TRUE(why.contains(QString::fromUtf8(k.says))) << why.toStdString();
    EXPECT_FALSE(m.Valid());
  }
  EXPECT_EQ(EstimateK1({}, 640, 480), 0);
  // A lens coefficient that folds the picture at its corners is refused
  // with its own reason; a usable one is taken.
  c.corners = {TPointD{100, 100}, {300, 100}, {300, 300}, {100, 300}};
  c.width = 1;
  for (double k : {-5.0, -3.0, -1.0, 1.0, 3.0, 10.0}) {
    c.k1 = k;
    TPlaneMapping m;
    QString why;
    EXPECT_FALSE(m.Prepare(c, &why)) << k;
    EXPECT_TRUE(why.contains(QStringLiteral("-1 < k1 < 1"))) << why.toStdString();
  }
  for (double k : {-0.9, -0.2, 0.0, 0.5}) {
    c.k1 = k;
    TPlaneMapping m;
    EXPECT_TRUE(m.Prepare(c)) << k;
  }
}

}  // namespace
}  // namespace mlb
