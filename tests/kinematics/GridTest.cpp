/*
 * Tests the kinematics table. The fixture marks two points over five frames, TResCalc builds
 * positions and derivatives, and TResGrid lays out a TGrid of columns over them. Tests show column
 * groups with SetGroupVisible and read the table back through ColCount, RowCount, CellText,
 * ExportLines and ExportMatrix, with a comma as the decimal separator. The last test marks two of
 * 10 000 possible points and checks that the results, the table width and the export follow.
 */
#include <gtest/gtest.h>

#include "common/UnitMessageBox.h"
#include "common/UnitNumberFormat.h"
#include "kinematics/UnitGrid.h"
#include "kinematics/UnitResultats.h"
#include "measurement/UnitData.h"
#include "tests/support/FakeView.h"
#include "tests/support/Measure.h"

namespace mlb {
namespace {

using test::FakeView;

// Two points at 10 frames/s, 0.0025 m per pixel: point 1 moves right at
// 1 m/s, point 2 up at 1 m/s and is missing on frame 2.
class Grid : public ::testing::Test {
 protected:
  // Members start in declaration order, so view exists before data takes its address, and data
  // exists before res and grids take references to it; the fields below must keep this order.
  Grid() : data(&view), res(data), grids(res, data) {
    SetDecimalSeparator(QLatin1Char(','));
    // The 0.1 passed here matches the 0.1 step of the t column in the exported rows.
    test::ScaleAndOrigin(view, data, res, 0.1);
    data.SetMarksNumberPerFrame(2);
    // Point 1 moves 40 px right per frame. At 0.0025 m per pixel that is 0.1 m per frame, so x
    // reads 0, 0.1, 0.2 … and vx is 1. Point 2 moves 40 px up the picture.
    for (int f = 0; f < 5; ++f) {
      view.current = f;
      data.SetCurrentMarkOrderNumber(0);
      data.PlaceMark({320 + 40 * f, 240});
      // Point 2 has no mark on frame 2, which leaves its cells in the 0,2 row empty.
      if (f != 2) {
        view.current = f;
        data.SetCurrentMarkOrderNumber(1);
        data.PlaceMark({320, 240 - 40 * f});
      }
    }
    EXPECT_EQ(res.BuildPositions(), 0);
    EXPECT_TRUE(res.Compute(rcCurrent, 0));
    grids.ResetColumns(rcBoth);
  }
  FakeView view{100, 640, 480};
  TRecordingMessageBox box;
  TMessageBoxGuard guard{&box};
  TData data;
  TResCalc res;
  TResGrid grids;
};

TEST_F(Grid, ColumnsOfTwoPoints) {
  TGrid& g = grids.Current();
  // One t, then eleven quantities per point (x, y, vx, vy, v, ax, ay, a, O, R, w), with the second
  // point's symbols ending in 2: 1 + 2 × 11 = 23.
  ASSERT_EQ(g.Columns().size(), 23u);
  QStringList symbols;
  for (int l = 0; l < 23; ++l) symbols << g.Descriptor(l).symbol;
  EXPECT_EQ(symbols.join(QLatin1Char(' ')),
            QStringLiteral("t x y x2 y2 vx vy v vx2 vy2 v2 ax ay a ax2 ay2 a2 O R w O2 R2 w2"));
  g.UpdateSize();
  // With no group shown, the table holds the fixed numbering column (column 0) and t.
  EXPECT_EQ(g.ColCount(), 2);  // only time
  // Four heading rows sit above the five samples, so CellText below reads data from row 4.
  EXPECT_EQ(g.RowCount(), 5 + 4);
  EXPECT_EQ(g.ColumnColour(1), 0xFFFFFFu);
  g.SetGroupVisible(true, {grVx, grVy, grV});
  // Showing the velocity groups puts vx at table column 2, which then takes its group's colour.
  EXPECT_EQ(g.ColumnColour(2), ColumnGroupColour(grVx));
}

TEST_F(Grid, ExportLinesAndMatrix) {
  TGrid& g = grids.Current();
  // hideEdgeV empties the velocities of the first and last samples, seen in the 0 and 0,4 rows
  // below.
  g.Settings.hideEdgeV = true;
  g.SetGroupVisible(true, {grX, grY});
  g.SetGroupVisible(true, {grVx, grVy, grV});
  const QStringList lines = g.ExportLines(QStringLiteral("/usr/bin/motilab"),
                                          QDateTime(QDate(2026, 12, 9), QTime(10, 30)));
  // The path, a second line checked only as non-empty, the angle line, symbols, units and names,
  // then one line per sample.
  ASSERT_EQ(lines.size(), 3 + 3 + 5);
  EXPECT_EQ(lines[0], QStringLiteral("/usr/bin/motilab"));
  EXPECT_FALSE(lines[1].isEmpty());
  const QString expected = QStringLiteral(
      "Úhel otočení soustavy souřadné ve směru trigonometrickém : 0 rad\n"
      "t\tx\ty\tx2\ty2\tvx\tvy\tv\tvx2\tvy2\tv2\n"
      "s\tm\tm\tm\tm\tm/s\tm/s\tm/s\tm/s\tm/s\tm/s\n"
      "čas\tx-ová souřadnice bodu číslo1\tY-ová souřadnice bodu číslo1\t"
      "x-ová souřadnice bodu číslo2\tY-ová souřadnice bodu číslo2\t"
      "X-ová složka rychlosti bodu číslo1\tY-ová složka rychlosti bodu číslo1\tHodnota rychlosti "
      "bodu číslo1\t"
      "X-ová složka rychlosti bodu číslo2\tY-ová složka rychlosti bodu číslo2\tHodnota rychlosti "
      "bodu číslo2\n"
      "0\t0\t0\t0\t0\t\t\t\t\t\t\n"
      "0,1\t0,1\t0\t0\t0,1\t1\t0\t1\t0\t1\t1\n"
      "0,2\t0,2\t0\t\t\t1\t0\t1\t\t\t\n"
      "0,3\t0,3\t0\t0\t0,3\t1\t0\t1\t0\t1\t1\n"
      "0,4\t0,4\t0\t0\t0,4\t\t\t\t\t\t");
  // Compared as std::string so that a failure prints both texts readably.
  EXPECT_EQ(lines.mid(2).join(QLatin1Char('\n')).toStdString(), expected.toStdString());

  const TMatriceStr m = g.ExportMatrix();
  // Angle, symbols, units and names rows sit above the five samples; the angle label and its value
  // take separate cells, and t is column 0.
  ASSERT_EQ(m.size(), 9u);
  EXPECT_EQ(m[0][0],
            QStringLiteral("Úhel otočení soustavy souřadné ve směru trigonometrickém (rad) : "));
  EXPECT_EQ(m[0][1], QStringLiteral("0"));
  EXPECT_EQ(m[1][5], QStringLiteral("vx"));
  EXPECT_EQ(m[5][1], QStringLiteral("0,1"));
}

TEST_F(Grid, PrecisionLevelsAndHiddenAccelerationEdges) {
  TGrid& g = grids.Current();
  g.SetGroupVisible(true, {grAx, grAy, grA});
  g.Settings.hideEdgeA = true;
  // ax of point 1 (table column 2): empty at the two first and two last samples.
  for (int j : {0, 1, 3, 4}) EXPECT_TRUE(g.CellText(2, 4 + j, true).isEmpty()) << j;
  // Point 1 moves at constant speed, so its ax in the middle sample is 0.
  EXPECT_EQ(g.CellText(2, 4 + 2, true), QStringLiteral("0"));
  g.Settings.hideEdgeA = false;
  EXPECT_EQ(g.CellText(2, 4 + 2, true), QStringLiteral("0"));
  g.SetGroupVisible(false, {grAx, grAy, grA});
  g.SetGroupVisible(true, {grX, grY});
  EXPECT_EQ(g.CellText(1, 4 + 1, true), QStringLiteral("0,100"));  // t at precision 0
  // Each step adds one decimal to t: 0,100 becomes 0,1000.
  g.IncreasePrecision(1);
  EXPECT_EQ(g.CellText(1, 4 + 1, true), QStringLiteral("0,1000"));
  for (int i = 0; i < 12; ++i) g.IncreasePrecision(1);
  // Twelve steps either way stop at 8 and at 0, so precision stays within 0..8.
  EXPECT_EQ(g.Columns()[0].Precision, 8);
  for (int i = 0; i < 12; ++i) g.DecreasePrecision(1);
  EXPECT_EQ(g.Columns()[0].Precision, 0);
  // The fixed column numbers the samples from 1 (or 0).
  EXPECT_EQ(g.CellText(0, 4, true), QStringLiteral("1"));
  g.Settings.startByZero = true;
  EXPECT_EQ(g.CellText(0, 4, true), QStringLiteral("0"));
  // The heading rows of the fixed column hold no text.
  EXPECT_EQ(g.CellText(0, 1, true), QString());
  // Hiding a column by its table index.
  g.SetColumnVisible(false, 2);
  // With x and y shown, column 2 held x; hiding it moves y into that place.
  EXPECT_EQ(g.Symbol(2), QStringLiteral("y"));
}

// A store allowed 10 000 points per frame with two of them pointed: the
// calculator keeps rows only for the pointed ones, and the table of its
// positions comes out with one column pair per point, the others empty.
TEST(GridOfManyPoints, MemoryFollowsTheMarksPresent) {
  FakeView view{100, 640, 480};
  TRecordingMessageBox box;
  TMessageBoxGuard guard{&box};
  TData data(&view);
  TResCalc res(data);
  test::ScaleAndOrigin(view, data, res, 0.1);
  data.SetMarksNumberPerFrame(10000);
  for (int f = 0; f < 60; ++f)
    for (int k : {0, 7000}) {
      view.current = f;
      data.SetCurrentMarkOrderNumber(k);
      // Point 7000 sits 7 px right of point 0, so on frame 10 its x is (40 + 7) × 0.0025 m, as
      // checked below.
      data.PlaceMark({320 + 4 * f + k / 1000, 240});
    }
  const TMarkMatrices m = data.GetMarkMatrices();
  // The matrices keep a slot for each of the 10 000 points, empty for the unmarked ones.
  ASSERT_EQ(m.frameIndex.size(), 10000u);
  EXPECT_EQ(m.frameIndex[0].size(), 60u);
  EXPECT_EQ(m.frameIndex[7000].size(), 60u);
  EXPECT_TRUE(m.frameIndex[1].empty());
  EXPECT_TRUE(m.X[9999].empty());
  ASSERT_EQ(res.BuildPositions(), 0);
  const TCalcul& c = res.Fixed();
  EXPECT_TRUE(c.Frames()[42].empty());
  EXPECT_TRUE(c.Present(7000, 59));
  EXPECT_FALSE(c.Present(42, 3));
  EXPECT_NEAR(c.ValueAt(avAxes, 7000, grX, 10), (40 + 7) * 0.0025, 1e-12);
  // An unmarked point reads 0 from ValueAt, and FramesOf gives -1 for each of its 60 frames.
  EXPECT_EQ(c.ValueAt(avAxes, 42, grX, 10), 0.0);
  EXPECT_EQ(res.FramesOf(42), TIntegerDynArray(60, -1));
  EXPECT_EQ(res.FrameOf(42, 3), 0);
  // Derivatives need marks of every point: refused, positions stay.
  EXPECT_FALSE(res.Compute(rcCurrent, 0));
  TResGrid grids(res, data);
  grids.ResetColumns(rcBoth);
  TGrid& g = grids.Current();
  g.SetGroupVisible(true, {grX, grY});
  // The fixed column and t, then x and y for every slot, marked or not.
  EXPECT_EQ(g.ColCount(), 1 + 1 + 2 * 10000);
  const QStringList lines = g.ExportLines(QStringLiteral("t"));
  ASSERT_EQ(lines.size(), 3 + 3 + 60);
  // Index 3 + 3 + 10 is the line of frame 10; its cells are t, then x and y per point, with no
  // fixed column.
  const QStringList row = lines[3 + 3 + 10].split(QLatin1Char('\t'));
  ASSERT_EQ(row.size(), 1 + 2 * 10000);
  EXPECT_TRUE(row[1 + 2 * 42].isEmpty());
  EXPECT_FALSE(row[1 + 2 * 7000].isEmpty());
}

}  // namespace
}  // namespace mlb
