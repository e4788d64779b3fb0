// A throw filmed by a camera tilted 35° to the plane of motion: with the
// plane calibration the positions are the plane's (within 0.1 % of the
// field) and g comes out of a parabola within 0.3 %; the plain scale on the
// same marks is far off. The calibration round-trips through the project
// file, and a project without one is exactly as before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "common/UnitIniFile.h"
#include "kinematics/UnitLeastSquares.h"
#include "kinematics/UnitResultats.h"
#include "measurement/UnitCalibration.h"
#include "measurement/UnitData.h"
#include "measurement/UnitMlb.h"
#include "tests/support/Measure.h"

namespace mlb {
namespace {

constexpr int kW = 1280, kH = 720;

// Plane (metres, y up) to picture pixels through the tilted camera.
TPointD Camera(TPointD plane) {
  const double a = 35 * 3.141592653589793 / 180;
  const double X = plane.x - 1.5, Y = plane.y - 0.9;
  const double yc = Y * std::cos(a), zc = 3 + Y * std::sin(a);
  return {kW / 2.0 - 0.5 + 1000 * X / zc, kH / 2.0 - 0.5 - 1000 * yc / zc};
}

TPointD Throw(double t) {
  return {0.4 + 1.8 * t, 0.3 + 3.2 * t - 4.905 * t * t};
}

// One mark per frame where the camera sees each plane point.
void MarkSeen(TData& data, const std::vector<TPointD>& plane) {
  TMatricePointD positions(1);
  TMatriceI frames(1);
  for (std::size_t f = 0; f < plane.size(); ++f) {
    const TPointD p = Camera(plane[f]);
    positions[0].push_back({p.x / kW, p.y / kH});
    frames[0].push_back(static_cast<int>(f));
  }
  data.ImportMarks(positions, frames);
}

// The 2.6 m x 1.4 m rectangle of the plane, as the camera sees it.
TCalibration SeenRectangle() {
  TCalibration c;
  c.width = 2.6, c.height = 1.4;
  c.corners = {Camera({0.2, 0.2}), Camera({2.8, 0.2}), Camera({2.8, 1.6}), Camera({0.2, 1.6})};
  return c;
}

TEST(CalibratedPositions, TiltedCameraThrowGivesThePlanesPositionsAndG) {
  test::FakeView view(40, kW, kH);
  TData data(&view);
  TResCalc results(data);
  test::ScaleAndOrigin(view, data, results, 0.02);
  // The origin where the rectangle's bottom-left corner is seen.
  const TPointD origin = Camera({0.2, 0.2});
  data.RepereFixe().SetOrigin({origin.x / kW, origin.y / kH});
  std::vector<TPointD> flight;
  for (int f = 0; f < 30; ++f) flight.push_back(Throw(0.02 * f));
  MarkSeen(data, flight);
  TCalibration c = SeenRectangle();
  QString why;
  ASSERT_TRUE(data.SetCalibration(c, &why)) << why.toStdString();
  results.Invalidate(rcBoth);
  ASSERT_EQ(results.BuildPositions(rcCurrent), 0);
  TIntegerDynArray labels;
  TPointDDynArray xs, ys;
  results.CurrentCalcul().QuantitySeries(avAxes, 0, grX, grTemps, labels, xs);
  results.CurrentCalcul().QuantitySeries(avAxes, 0, grY, grTemps, labels, ys);
  ASSERT_EQ(xs.size(), 30u);
  // The field: the plane's width seen along the picture's middle row, 2.6 m
  // here; positions within 0.1 % of it.
  const double field = 2.6;
  TDoubleDynArray T, Y;
  for (std::size_t j = 0; j < xs.size(); ++j) {
    const TPointD truth = Throw(xs[j].x);
    EXPECT_NEAR(xs[j].y, truth.x - 0.2, 0.001 * field) << j;
    EXPECT_NEAR(ys[j].y, truth.y - 0.2, 0.001 * field) << j;
    T.push_back(xs[j].x);
    Y.push_back(ys[j].y);
  }
  TDoubleDynArray a;
  ASSERT_EQ(PolyFit(0, 3, T, Y, a), 0);
  EXPECT_NEAR(-2 * a[2], 9.81, 0.003 * 9.81);
  std::printf("tilt 35°: g with the calibration %.5f m/s²\n", -2 * a[2]);

  // The plain scale on the same marks: g far off (reported, not required).
  data.ClearCalibration();
  results.Invalidate(rcBoth);
  ASSERT_EQ(results.BuildPositions(rcCurrent), 0);
  results.CurrentCalcul().QuantitySeries(avAxes, 0, grY, grTemps, labels, ys);
  Y.clear();
  for (const TPointD& p : ys) Y.push_back(p.y);
  ASSERT_EQ(PolyFit(0, 3, T, Y, a), 0);
  EXPECT_GT(std::abs(-2 * a[2] - 9.81), 0.05 * 9.81);
  std::printf("tilt 35°: g with the plain scale %.5f m/s²\n", -2 * a[2]);

  // The project file: [Kalibrace] only with a calibration, read back exactly.
  TIniFile without;
  WriteProject(without, CaptureProject(data));
  EXPECT_FALSE(without.SectionExists(QStringLiteral("Kalibrace")));
  c.lines = {{Camera({0.3, 1.8}), Camera({1.3, 1.8}), Camera({2.3, 1.8})}};
  ASSERT_TRUE(data.SetCalibration(c));
  TIniFile with;
  WriteProject(with, CaptureProject(data));
  ASSERT_TRUE(with.SectionExists(QStringLiteral("Kalibrace")));
  TProjectData back;
  ASSERT_TRUE(ReadProject(with, back));
  ASSERT_TRUE(back.calibration.has_value());
  EXPECT_EQ(back.calibration->corners, data.Calibration()->corners);
  EXPECT_EQ(back.calibration->lines, data.Calibration()->lines);
  EXPECT_EQ(back.calibration->width, 2.6);
  EXPECT_EQ(back.calibration->pictureWidth, kW);
  // A damaged section (crossed corners) is left out; the project opens.
  with.WriteString(QStringLiteral("Kalibrace"), QStringLiteral("Corner_X_1"),
                   with.ReadString(QStringLiteral("Kalibrace"), QStringLiteral("Corner_X_3"), {}));
  with.WriteString(QStringLiteral("Kalibrace"), QStringLiteral("Corner_Y_1"),
                   with.ReadString(QStringLiteral("Kalibrace"), QStringLiteral("Corner_Y_3"), {}));
  TProjectData damaged;
  EXPECT_TRUE(ReadProject(with, damaged));
  EXPECT_FALSE(damaged.calibration.has_value());
}

// The x axis laid along a ramp at 30° in the plane: drawn on the tilted
// picture its angle is quite another, yet a point sliding down the ramp has
// y = 0 and x = its distance along the ramp.
TEST(CalibratedPositions, AxisDrawnOnThePictureIsTakenInThePlane) {
  test::FakeView view(40, kW, kH);
  TData data(&view);
  TResCalc results(data);
  test::ScaleAndOrigin(view, data, results, 0.02);
  const TPointD o{0.5, 0.4};
  const double ramp = 30 * 3.141592653589793 / 180;
  const TPointD a = Camera(o), b = Camera({o.x + std::cos(ramp), o.y + std::sin(ramp)});
  data.RepereFixe().SetOrigin({a.x / kW, a.y / kH});
  const double pictureAngle = std::atan2(-(b.y - a.y), b.x - a.x);
  data.SetAxisAngle(pictureAngle);
  std::vector<TPointD> slide;
  for (int f = 0; f < 10; ++f) {
    const double s = 0.15 * f;
    slide.push_back({o.x + s * std::cos(ramp), o.y + s * std::sin(ramp)});
  }
  MarkSeen(data, slide);
  TCalibration c = SeenRectangle();
  ASSERT_TRUE(data.SetCalibration(c));
  results.Invalidate(rcBoth);
  ASSERT_EQ(results.BuildPositions(rcCurrent), 0);
  EXPECT_GT(std::abs(pictureAngle - ramp), 0.05);  // the picture's angle is not the ramp's
  EXPECT_NEAR(results.CurrentCalcul().AxisAngle(), ramp, 1e-6);
  TIntegerDynArray labels;
  TPointDDynArray xs, ys;
  results.CurrentCalcul().QuantitySeries(avAxes, 0, grX, grTemps, labels, xs);
  results.CurrentCalcul().QuantitySeries(avAxes, 0, grY, grTemps, labels, ys);
  ASSERT_EQ(xs.size(), 10u);
  for (std::size_t j = 0; j < xs.size(); ++j) {
    EXPECT_NEAR(xs[j].y, 0.15 * static_cast<double>(j), 1e-6) << j;
    EXPECT_NEAR(ys[j].y, 0.0, 1e-6) << j;
  }
  // Unturned axes stay the plane's own, whatever the lens and the origin.
  c.k1 = -0.1;
  ASSERT_TRUE(data.SetCalibration(c));
  data.SetAxisAngle(0);
  data.RepereFixe().SetOrigin({0.05, 0.9});
  results.Invalidate(rcBoth);
  ASSERT_EQ(results.BuildPositions(rcCurrent), 0);
  EXPECT_EQ(results.CurrentCalcul().AxisAngle(), 0.0);
}

}  // namespace
}  // namespace mlb
