// The graph's arithmetic: automatic windows, equal scales, graduations and
// label formats, zoom levels and the pixel mapping, with the degenerate data
// a measurement can produce (all zero, tiny ranges, values that are not
// numbers).
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "common/UnitNumberFormat.h"
#include "graphs/UnitGraphAxis.h"

namespace mlb::graph {
namespace {

TEST(GraphAxis, GraduationsAsTheTableSays) {
  struct Case {
    double min, max;
    double first, step, last;
    int count;
  };
  for (const Case& c : {
           Case{0, 73.4, 0, 20, 60, 4},         // h = 7.34 > 6: step 20
           Case{0.55, 1.55, 0.6, 0.2, 1.4, 6},  // h = 1: step 0.2, first 0.6
           Case{-3, 2, -3, 1, 2, 6},            // -4 + 1 = -3 after the catch-up
           Case{0, 5000, 0, 1000, 5000, 6},
           Case{-1, 1, -0.8, 0.4, 0.8, 6},  // -1 is not on the step: -0.8
           Case{0, 3.5, 0, 0.6, 3, 6},
           Case{0, 0.38, 0, 0.08, 0.32, 5},
       }) {
    const TGraduation g = Graduer(c.min, c.max);
    SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
    ASSERT_TRUE(g.valid);
    EXPECT_NEAR(g.step, c.step, 1e-12);
    EXPECT_NEAR(g.first, c.first, 1e-12);
    EXPECT_NEAR(g.last, c.last, 1e-9);
    EXPECT_EQ(g.count, c.count);
  }
}

// Ranges that cannot be graduated end at once with nothing to draw, never
// loop nor divide by zero.
TEST(GraphAxis, DegenerateRangesGiveNoGraduation) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const auto& [min, max] :
       {std::pair{1e16, 1e16 + 2}, std::pair{5.0, 5.0}, std::pair{0.0, inf}, std::pair{nan, 1.0},
        std::pair{-1e308, 1e308}, std::pair{1.0, 0.0}})
    EXPECT_FALSE(Graduer(min, max).valid) << min << " " << max;
  const TGraduation tiny = Graduer(0, 1e-300);
  ASSERT_TRUE(tiny.valid);
  EXPECT_NEAR(tiny.step / 2e-301, 1, 1e-9);
  EXPECT_TRUE(Graduer(0, 4.9e-324).count <= 64);
}

TEST(GraphAxis, LabelFormats) {
  SetDecimalSeparator(QLatin1Char(','));
  EXPECT_EQ(AxisLabel(0.07, 0.05, 0.09, 0.01, true), FormatScientific(0.07, 3, 1));
  EXPECT_EQ(AxisLabel(2000, 0, 5000, 1000, true), QStringLiteral("2000"));
  EXPECT_EQ(AxisLabel(1.5, 0, 5, 1, true), QStringLiteral("1,500"));
  EXPECT_EQ(AxisLabel(12.5, 0, 50, 10, true), QStringLiteral("12,50"));
  EXPECT_EQ(AxisLabel(120, 0, 500, 100, true), QStringLiteral("120,0"));
  // A rounding rest from the second label on reads 0.
  EXPECT_EQ(AxisLabel(1e-17, -1, 1, 0.2, false), QStringLiteral("0,000"));
  EXPECT_EQ(AxisLabel(1e-17, -0.05, 0.05, 0.02, false), FormatScientific(0, 3, 1));
  EXPECT_EQ(AxisLabel(1e-17, -0.05, 0.05, 0.02, true), FormatScientific(1e-17, 3, 1));
}

TEST(GraphAxis, AutomaticWindow) {
  // Y from zero on 2 .. 4 with 5 %: 0 .. 4.2.
  TLimites l = AutoLimites({0, 10, 2, 4}, false, false, true, false, 0.05);
  EXPECT_EQ(l.YMin, 0);
  EXPECT_NEAR(l.YMax, 4.2, 1e-12);
  EXPECT_NEAR(l.XMin, -0.5, 1e-12);
  EXPECT_NEAR(l.XMax, 10.5, 1e-12);
  // All zero: never a zero range.
  l = AutoLimites({0, 0, 0, 0}, false, false, false, false, 0.05);
  EXPECT_GT(l.YMax - l.YMin, 0);
  EXPECT_GT(l.XMax - l.XMin, 0);
  EXPECT_NEAR(l.YMax, 1e-50 * 1.1, 1e-60);
  // One value: opened by the margin about it; zero taken in on request.
  l = AutoLimites({1, 1, -3, -3}, true, true, false, false, 0.1);
  EXPECT_EQ(l.YMax, 0 + 0.1 * (0 - -3.3));
  EXPECT_LT(l.XMin, 0);
  // Values that are not numbers or too large give the default window.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(AutoLimites({0, 1, nan, 2}, false, false, false, false, 0.05), TLimites{});
  EXPECT_EQ(AutoLimites({-1e308, 1e308, 0, 1}, false, false, false, false, 0.05), TLimites{});
  EXPECT_EQ(AutoLimites({1e16, 1e16, 0, 1}, false, false, false, false, 1e-20), TLimites{});
}

TEST(GraphAxis, EqualScalesKeepTheCentre) {
  const TLimites l = EqualiserLimites({0, 10, 0, 1}, 100, 200);  // 0.05 vs 0.01 per pixel
  EXPECT_NEAR((l.YMax - l.YMin) / 100, (l.XMax - l.XMin) / 200, 1e-12);
  EXPECT_NEAR((l.YMin + l.YMax) / 2, 0.5, 1e-12);
  EXPECT_EQ(l.XMin, 0);
  EXPECT_EQ(EqualiserLimites({0, 10, 0, 1}, 0, 200), (TLimites{0, 10, 0, 1}));
}

TEST(GraphAxis, ZoomLevels) {
  EXPECT_DOUBLE_EQ(ZoomIn(1, false), 1.5);
  EXPECT_DOUBLE_EQ(ZoomIn(1, true), 1.05);
  EXPECT_DOUBLE_EQ(ZoomOut(1, false), 0.667);
  double f = 1;
  for (int i = 0; i < 40; ++i) f = ZoomIn(f, false);
  EXPECT_EQ(f, 10);
  for (int i = 0; i < 400; ++i) f = ZoomIn(f, true);
  EXPECT_EQ(f, 10);
  for (int i = 0; i < 60; ++i) f = ZoomOut(f, false);
  EXPECT_EQ(f, 0.0625);
  for (int i = 0; i < 60; ++i) f = ZoomOut(f, true);
  EXPECT_EQ(f, 0.0625);
  EXPECT_EQ(ZoomMultiply(4, 5), 10);
  EXPECT_EQ(ZoomMultiply(0.1, 0.1), 0.0625);
  // A click zoom keeps the point under the mouse where it is.
  const TLimites z = ZoomAbout({0, 10, 0, 10}, {2, 8}, 0.5, 0.5);
  EXPECT_EQ(z, (TLimites{1, 6, 4, 9}));
}

TEST(GraphAxis, PixelsAndWorldRoundTrip) {
  TPlotMapping m{75, 20, 400, 300, {-1, 3, 0, 6}};
  const TPointD v = m.PixelToValeur(75 + 100, 20 + 150);
  EXPECT_DOUBLE_EQ(v.x, 0);
  EXPECT_DOUBLE_EQ(v.y, 3);
  double px = 0, py = 0;
  ASSERT_TRUE(m.ValeurToPixel({3, 0}, px, py));
  EXPECT_DOUBLE_EQ(px, 475);
  EXPECT_DOUBLE_EQ(py, 320);
  // No mapping through a zero range or of a value that is not a number.
  m.window.YMax = 0;
  EXPECT_FALSE(m.ValeurToPixel({1, 1}, px, py));
  m.window.YMax = 6;
  EXPECT_FALSE(m.ValeurToPixel({std::nan(""), 1}, px, py));
  EXPECT_DOUBLE_EQ(px, 475);
}

}  // namespace
}  // namespace mlb::graph
