// The graph control painted into a picture: the plot with its gradient, the
// bands, the frame, the axes of the window; the window kept by equal-scale
// resizes, and nothing moved while the layout is off.
#include <gtest/gtest.h>

#include "graphs/UnitGraph.h"

namespace mlb::graph {
namespace {

TEST(Graph, DefaultsAndMapping) {
  TGraph g;
  g.resize(500, 400);
  g.RefreshLayout();
  EXPECT_EQ(g.AxeXFromBottom(), 45);
  EXPECT_EQ(g.AxeYFromLeft(), 75);
  EXPECT_EQ(g.PlotRect(), QRect(75, 20, 405, 335));
  EXPECT_EQ(g.ColorEnd(), QColor(0xA6, 0xCA, 0xF0));
  g.SetLimites({0, 10, -1, 1}, false);
  const TPointD bottomLeft = g.PixelToValeur(75, 20 + 335);
  EXPECT_DOUBLE_EQ(bottomLeft.x, 0);
  EXPECT_DOUBLE_EQ(bottomLeft.y, -1);
  const TPointD topRight = g.PixelToValeur(75 + 405, 20);
  EXPECT_DOUBLE_EQ(topRight.x, 10);
  EXPECT_DOUBLE_EQ(topRight.y, 1);
}

TEST(Graph, PaintedPicture) {
  TGraph g;
  g.resize(500, 400);
  g.SetColorAxe(QColor(200, 200, 200));
  g.SetLimites({0, 10, -1, 1}, false);
  g.SetTitreAxeX({QStringLiteral("t (s)")});
  const QImage img = g.GetGraphic();
  ASSERT_EQ(img.size(), QSize(500, 400));
  EXPECT_EQ(img.pixelColor(300, 5), QColor(200, 200, 200));    // band above the plot
  EXPECT_EQ(img.pixelColor(490, 100), QColor(200, 200, 200));  // band right of it
  EXPECT_EQ(img.pixelColor(74, 100), QColor(Qt::black));       // the plot's frame
  // The gradient: the first colour in the middle, the second at the corners.
  const QColor middle = img.pixelColor(75 + 202, 20 + 100);
  EXPECT_GT(middle.blue(), 240);
  const QColor corner = img.pixelColor(76, 21);
  EXPECT_LT(corner.red(), 190);
  // The zero line of the Y axis across the plot.
  const int zero = 20 + 335 / 2;
  bool gray = false;
  for (int y = zero - 2; y <= zero + 2; ++y) gray |= img.pixelColor(300, y) == QColor(Qt::gray);
  EXPECT_TRUE(gray);
  // The background is rendered once per size and colours.
  const qint64 key = g.Background().cacheKey();
  EXPECT_EQ(g.Background().cacheKey(), key);
  g.SetColorBegin(Qt::yellow);
  EXPECT_NE(g.Background().cacheKey(), key);
}

TEST(Graph, EqualScaleResizeAndLayoutOff) {
  TGraph g;
  g.resize(500, 400);
  g.show();
  g.SetLimites({-1, 1, -1, 1}, true);
  const double ux = 2.0 / g.PlotWidth(), uy = 2.0 / g.PlotHeight();
  g.resize(700, 500);
  EXPECT_NEAR((g.Limites().XMax - g.Limites().XMin) / g.PlotWidth(), ux, 1e-12);
  EXPECT_NEAR((g.Limites().YMax - g.Limites().YMin) / g.PlotHeight(), uy, 1e-12);
  EXPECT_NEAR(g.Limites().XMin + g.Limites().XMax, 0, 1e-12);
  const TLimites before = g.Limites();
  g.BeginLayout();
  g.resize(300, 300);
  EXPECT_EQ(g.Limites(), before);
  g.EndLayout();
}

}  // namespace
}  // namespace mlb::graph
