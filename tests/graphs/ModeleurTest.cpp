// The model panel: the factors of its buttons, clicks changing the
// parameters, the rows shown, and dragging kept inside the graph.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include "graphs/UnitModeleur.h"

namespace mlb::graph {
namespace {

TEST(Modeleur, StepFactors) {
  struct Case {
    int column;
    double v;
    bool ctrl;
    double factor;
  };
  for (const Case& c :
       {Case{0, 2, false, 1 / 1.1}, Case{0, -2, false, 1.1}, Case{1, 2, false, 1 / 1.02},
        Case{1, -2, false, 1.02}, Case{1, 2, true, 1 / 1.002}, Case{1, -2, true, 1.002},
        Case{2, 2, false, 1.02}, Case{2, -2, false, 1 / 1.02}, Case{2, 2, true, 1.002},
        Case{2, 0, false, 1 / 1.02}, Case{3, 2, true, 1.1}, Case{3, -2, false, 1 / 1.1}})
    EXPECT_DOUBLE_EQ(TModeleur::StepFactor(c.column, c.v, c.ctrl), c.factor)
        << c.column << " " << c.v << " " << c.ctrl;
}

TEST(Modeleur, ButtonsChangeTheParameters) {
  QWidget graph;
  graph.resize(600, 400);
  TModeleur m(&graph);
  graph.show();
  m.SetEquation(
      {QStringLiteral("Model: y = r + b.t"), QStringLiteral("r = 1"), QStringLiteral("b = -2")});
  m.SetParams({1.0, -2.0, 0.0});
  std::vector<std::pair<int, double>> changes;
  m.OnParamChange = [&](TModeleur&, int i, double v) { changes.push_back({i, v}); };
  // Three rows of four buttons, the others hidden.
  EXPECT_TRUE(m.Button(2, 3)->isVisible());
  EXPECT_FALSE(m.Button(3, 0)->isVisible());
  QTest::mouseClick(m.Button(0, 3), Qt::LeftButton);  // fast increase of 1
  QTest::mouseClick(m.Button(1, 2), Qt::LeftButton);  // increase of -2: towards 0
  QTest::mouseClick(m.Button(2, 3), Qt::LeftButton);  // 0 stays 0
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_DOUBLE_EQ(changes[0].second, 1.1);
  EXPECT_DOUBLE_EQ(changes[1].second, -2 / 1.02);
  EXPECT_EQ(changes[1].first, 1);
  EXPECT_EQ(changes[2].second, 0.0);
  // Ctrl makes the slow step ten times finer.
  QTest::mouseClick(m.Button(0, 2), Qt::LeftButton, Qt::ControlModifier);
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_DOUBLE_EQ(changes[3].second, 1.1 * 1.002);
  changes.pop_back();
  // Disabled buttons change nothing; hidden buttons leave the rows empty.
  m.EnableButtons(false);
  QTest::mouseClick(m.Button(0, 3), Qt::LeftButton);
  EXPECT_EQ(changes.size(), 3u);
  m.ShowButtons(false);
  EXPECT_FALSE(m.Button(0, 0)->isVisible());
}

TEST(Modeleur, DraggingStopsOnePixelInsideTheGraph) {
  QWidget graph;
  graph.resize(400, 300);
  TModeleur m(&graph);
  graph.show();
  m.SetParams({1.0, 2.0});
  m.PlaceAt(100, 100);
  bool ended = false;
  m.OnDragEnd = [&](TModeleur&) { ended = true; };
  const QPoint grip = m.DragRect().center();
  QTest::mousePress(&m, Qt::LeftButton, Qt::NoModifier, grip);
  QMouseEvent move(QEvent::MouseMove, QPointF(grip),
                   m.mapToGlobal(QPointF(grip) + QPointF(900, -900)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&m, &move);
  QTest::mouseRelease(&m, Qt::LeftButton, Qt::NoModifier, grip);
  EXPECT_EQ(m.pos(), QPoint(400 - m.width() - 1, 1));
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace mlb::graph
