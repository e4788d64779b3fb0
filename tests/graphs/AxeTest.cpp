// An axis drawn into a picture: its band, its major marks where the
// graduations say, the zero line across the plot, and titles cut to fit.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "graphs/UnitAxe.h"

namespace mlb::graph {
namespace {

class Axes : public ::testing::Test {
 protected:
  Axes() : image(500, 400, QImage::Format_RGB32) {
    image.fill(Qt::white);
    frame.width = 500;
    frame.height = 400;
    x.SetRange(0, 73.4);
    y.SetRange(-1, 1);
    x.Titles = {QStringLiteral("t (s)")};
    y.Titles = {QStringLiteral("y (m)"), QStringLiteral("svislá souřadnice")};
  }
  void Draw() {
    QPainter p(&image);
    x.Draw(p, frame);
    y.Draw(p, frame);
  }
  QImage image;
  TGraphFrame frame;
  TAxe x{true}, y{false};
};

TEST_F(Axes, MarksZeroLineAndBands) {
  Draw();
  // Bands in their colour, outside any text.
  EXPECT_EQ(image.pixelColor(2, 2), x.Band);
  EXPECT_EQ(image.pixelColor(490, 398), x.Band);
  // X: steps of 20 from 0, the major mark 2 pixels under the plot is black.
  ASSERT_EQ(x.Graduation().step, 20);
  ASSERT_EQ(x.NbGraduations(), 4);
  const int px = x.GraduationPixel(frame, 1);
  EXPECT_EQ(px, 75 + static_cast<int>(std::lround(405 * 20 / 73.4)));
  EXPECT_EQ(image.pixelColor(px, frame.PlotBottom() + 2), QColor(Qt::black));
  // Y from -0.8 by 0.4: the mark of 0 is 2 pixels left of the plot; the zero
  // line is gray across the plot, the rest of the plot untouched.
  const int zero = y.GraduationPixel(frame, 2);
  EXPECT_EQ(image.pixelColor(73, zero), QColor(Qt::black));
  int grayRows = 0;
  for (int r = zero - 4; r <= zero + 4; ++r)
    grayRows += image.pixelColor(300, r) == QColor(Qt::gray);
  EXPECT_EQ(grayRows, 3);  // a line 3 pixels wide
  EXPECT_EQ(image.pixelColor(300, zero), QColor(Qt::gray));
  EXPECT_EQ(image.pixelColor(300, zero + 5), QColor(Qt::white));
}

TEST_F(Axes, NothingForAHiddenAxisOrAnUngraduatedRange) {
  x.Visible = false;
  y.SetRange(1e16, 1e16 + 2);
  Draw();
  for (const QPoint p : {QPoint(2, 2), QPoint(250, 398), QPoint(73, 200)})
    EXPECT_EQ(image.pixelColor(p), QColor(Qt::white));
}

TEST(AxeTitles, LongTitlesAreCutWithDots) {
  QFont f(QStringLiteral("Arial"));
  const QFontMetrics fm(f);
  const QString t =
      ClippedTitle(QStringLiteral("rychlost bodu číslo 1 ve směru osy x").repeated(3), fm, 120);
  EXPECT_TRUE(t.endsWith(QStringLiteral("...")));
  EXPECT_LE(fm.horizontalAdvance(t), 120);
  EXPECT_EQ(ClippedTitle(QStringLiteral("t"), fm, 120), QStringLiteral("t"));
}

}  // namespace
}  // namespace mlb::graph
