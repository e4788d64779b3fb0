// The graph control with curves and figures: building curves with masked
// ends, painting them, vector families and their scale, the frame behind a
// trajectory, the tools driven by real mouse and key events, and the undo
// history.
#include <gtest/gtest.h>

#include <cmath>

#include <QDir>
#include <QFile>
#include <QTest>

#include "common/UnitGraphUtils.h"
#include "common/UnitNumberFormat.h"
#include "graphs/UnitGraph.h"
#include "graphs/UnitModeleur.h"

namespace mlb::graph {
namespace {

// A 500 x 400 graph with no margins but the defaults: the plot is 405 x 335
// at (75, 20), showing 0..10 on both axes.
class GraphCurves : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator(QLatin1Char(','));
    SetDisplaySize(0);
    g.resize(500, 400);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    g.SetLimites({0, 10, 0, 10}, false);
  }
  QPoint Px(double x, double y) {
    const TPlotMapping m = g.Mapping();
    double px, py;
    m.ValeurToPixel({x, y}, px, py);
    return QPoint(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)));
  }
  void Click(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::mouseClick(&g, Qt::LeftButton, m, p);
  }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(&g, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&g, (from + to) / 2);
    QTest::mouseMove(&g, to);
    QTest::mouseRelease(&g, Qt::LeftButton, Qt::NoModifier, to);
  }
  void AddLine(int n = 0) {
    TPointDDynArray pts;
    TPointDDynArray vel;
    for (int i = 0; i <= 8; ++i) {
      pts.push_back({1.0 + i, 1.0 + i});
      vel.push_back({1.0, 0.5 * i});
    }
    g.AddCourbe(pts, n, {}, {1}, {QStringLiteral("m/s")}, {0}, {vel});
  }
  TGraph g;
};

TEST_F(GraphCurves, AddCourbeBuildsPointsSegmentsSplineVectorsAndModel) {
  AddLine(1);
  ASSERT_EQ(g.CourbeCount(), 1);
  TCourbe& c = g.Courbe(0);
  EXPECT_EQ(c.Points.size(), 9u);
  EXPECT_EQ(c.Segments.size(), 8u);
  EXPECT_EQ(c.Splines.size(), 1u);
  EXPECT_EQ(c.Vecteurs.size(), 9u);
  ASSERT_NE(c.Modele, nullptr);
  EXPECT_EQ(g.ObjetCount(), 9 + 8 + 1 + 9 + 1);
  EXPECT_EQ(g.FamilleCount(), 1);
  // Masked ends: first and last point, segment and vector.
  EXPECT_TRUE(c.Points[0]->IsMasque());
  EXPECT_FALSE(c.Points[1]->IsMasque());
  EXPECT_TRUE(c.Points[8]->IsMasque());
  EXPECT_TRUE(c.Segments[0]->IsMasque());
  EXPECT_TRUE(c.Segments[7]->IsMasque());
  EXPECT_FALSE(c.Segments[6]->IsMasque());
  EXPECT_TRUE(c.Vecteurs[0]->IsMasque());
  EXPECT_TRUE(c.Vecteurs[8]->IsMasque());
  // Numbers default to i + 1; everything starts hidden but the numbering.
  EXPECT_EQ(c.Points[3]->Numero, 4);
  EXPECT_FALSE(c.Points[3]->IsVisible());
  // An index outside the curves addresses the free curve.
  EXPECT_EQ(&g.Courbe(5), &g.CourbeLibre());
  g.ClearGraph();
  EXPECT_EQ(g.ObjetCount(), 0);
  EXPECT_EQ(g.CourbeCount(), 0);
}

TEST_F(GraphCurves, NonFiniteValuesNeverReachTheWindow) {
  const double nan = std::nan("");
  g.AddCourbe({{1, 1}, {nan, 2}, {3, std::numeric_limits<double>::infinity()}, {4, 4}}, 0, {}, {},
              {}, {}, {});
  TCourbe& c = g.Courbe(0);
  EXPECT_FALSE(c.Points[0]->IsMasque());
  EXPECT_TRUE(c.Points[1]->IsMasque());
  EXPECT_TRUE(c.Points[2]->IsMasque());
  EXPECT_TRUE(c.Segments[0]->IsMasque());
  EXPECT_TRUE(c.Segments[2]->IsMasque());
  EXPECT_EQ(c.Splines[0]->GivenCount(), 2);
}

TEST_F(GraphCurves, PaintsPointsSegmentsAndTheScaleArrow) {
  AddLine();
  g.SetCourbeOption(0, 6, true, 3);
  g.SetCourbeOption(0, 7, true, 2);
  g.SetCourbeValeur(0, 6, QVariant::fromValue(0x00FF0000u), 3, 0);  // blue points
  g.SetCourbeValeur(0, 6, QVariant::fromValue(14u), 3, 6);          // disc marker
  g.SetCourbeValeur(0, 7, QVariant::fromValue(0x000000FFu), 2, 0);  // red segments
  const QImage img = g.GetGraphic();
  EXPECT_EQ(img.pixelColor(Px(3, 3)), QColor(Qt::blue));
  // Half way between points 4 and 5, on the segment.
  EXPECT_EQ(img.pixelColor(Px(4.5, 4.5)), QColor(Qt::red));
  // A wrong value type is ignored.
  g.SetCourbeValeur(0, 6, QVariant(QStringLiteral("red")), 3, 0);
  EXPECT_EQ(g.Courbe(0).CouleurPoint, 0x00FF0000u);
  // Hidden curve: nothing of it painted.
  g.SetCourbeOption(0, 6, false, 3);
  g.SetCourbeOption(0, 7, false, 2);
  EXPECT_NE(g.GetGraphic().pixelColor(Px(3, 3)), QColor(Qt::blue));
  // The scale arrow at (20, 20), 64 pixels long.
  g.IsDessinerEchelle = true;
  const QImage arrow = g.GetGraphic();
  EXPECT_EQ(arrow.pixelColor(50, 20), QColor(Qt::black));
  EXPECT_EQ(arrow.pixelColor(20 + 64, 20), QColor(Qt::black));
}

TEST_F(GraphCurves, VectorScaleAutomaticRefusedAndKeptOnResize) {
  AddLine();
  g.SetFamilleVecteurs(0);
  g.AutoEchelleVecteurs();
  // The longest unmasked vector (|(1, 3.5)|) spans a tenth of the plot width.
  TGVecteur* longest = g.Courbe(0).Vecteurs[7];
  const double len = std::hypot(longest->Pointe().x() - longest->Queue().x(),
                                longest->Pointe().y() - longest->Queue().y());
  EXPECT_NEAR(len, g.PlotWidth() / 10.0, 1.5);
  const double automatic = g.EchelleVecteurs();
  EXPECT_NEAR(automatic, 64 / (0.1 / std::hypot(1, 3.5) * g.PlotWidth()), 1e-9);
  // A value needing more than ten times the automatic factor is refused.
  EXPECT_FALSE(g.SetEchelleVecteurs(automatic / 10.5));
  EXPECT_FALSE(g.SetEchelleVecteurs(0));
  EXPECT_FALSE(g.SetEchelleVecteurs(std::nan("")));
  EXPECT_EQ(g.EchelleVecteurs(), automatic);
  EXPECT_TRUE(g.SetEchelleVecteurs(automatic / 2));
  EXPECT_NEAR(len * 2,
              std::hypot(longest->Pointe().x() - longest->Queue().x(),
                         longest->Pointe().y() - longest->Queue().y()),
              2);
  // A wider plot: the arrow keeps its value when the factor allows it.
  const double before = g.EchelleVecteurs();
  g.resize(600, 400);
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(g.EchelleVecteurs(), before);
}

TEST_F(GraphCurves, FrameBehindTheTrajectoryIsPlacedAndClipped) {
  QImage frame(100, 50, QImage::Format_RGB32);
  frame.fill(Qt::red);
  for (int y = 0; y < 50; ++y)
    for (int x = 50; x < 100; ++x) frame.setPixelColor(x, y, Qt::green);
  g.SetLimites({-5, 5, -5, 5}, false);
  g.IsSourceImgVisible = true;
  // The origin at the frame's centre, 4 x 2 world units.
  g.LoadSourceImg({0.5, 0.5}, {4, 2}, frame, false, false, 0);
  QImage img = g.GetGraphic();
  EXPECT_EQ(img.pixelColor(Px(-1, 0.5)), QColor(Qt::red));
  EXPECT_EQ(img.pixelColor(Px(1, -0.5)), QColor(Qt::green));
  EXPECT_NE(img.pixelColor(Px(3, 0)), QColor(Qt::green));
  // Mirrored left-right: green on the left.
  g.LoadSourceImg({0.5, 0.5}, {4, 2}, frame, false, true, 0);
  img = g.GetGraphic();
  EXPECT_EQ(img.pixelColor(Px(-1, 0.5)), QColor(Qt::green));
  // Turned a quarter: the frame stands upright, clipped to its outline.
  g.LoadSourceImg({0.5, 0.5}, {4, 2}, frame, false, false, -std::numbers::pi / 2);
  img = g.GetGraphic();
  EXPECT_NE(img.pixelColor(Px(-1.5, 0)), QColor(Qt::red));
  EXPECT_NE(img.pixelColor(Px(-1.5, 0)), QColor(Qt::green));
  const QColor inside = img.pixelColor(Px(0.5, 1.5));
  EXPECT_TRUE(inside == QColor(Qt::red) || inside == QColor(Qt::green));
  // Outside the plot nothing of the frame is drawn.
  g.SetLimites({1.5, 11.5, -5, 5}, false);
  g.LoadSourceImg({0.5, 0.5}, {4, 2}, frame, false, false, 0);
  img = g.GetGraphic();
  EXPECT_NE(img.pixelColor(g.PlotRect().left() - 5, Px(0, 0).y()), QColor(Qt::green));
}

TEST_F(GraphCurves, DrawingToolsCreateFiguresFromClicks) {
  g.SetOutil(ogSegment, true);
  Click(Px(2, 2));
  Click(Px(6, 2));
  ASSERT_EQ(g.ObjetCount(), 1);
  EXPECT_EQ(g.Objet(0).Genre, obSegment);
  EXPECT_TRUE(g.Objet(0).IsUtilisateur);
  EXPECT_TRUE(g.Objet(0).IsSelectionne);
  EXPECT_EQ(g.AnnulerCaption(), QStringLiteral("Zrušit Vytvořit Úsek"));
  // Two clicks at one place create nothing.
  Click(Px(8, 8));
  Click(Px(8, 8));
  EXPECT_EQ(g.ObjetCount(), 1);
  // An angle from three clicks.
  g.SetOutil(ogAngle, true);
  Click(Px(2, 8));
  Click(Px(2, 5));
  Click(Px(5, 5));
  ASSERT_EQ(g.ObjetCount(), 2);
  EXPECT_EQ(g.Objet(1).GetTexte(),
            QString::fromUtf8("Ostrý úhel mezi dvěma přímkami : 90,0° (1,570 rad)"));
  // A smooth curve ended by a double click after two single clicks.
  g.SetOutil(ogSpline, true);
  Click(Px(1, 1));
  Click(Px(3, 2));
  // A double click as the window system delivers it: press, release,
  // double-click press, release.
  Click(Px(5, 1));
  QTest::mouseDClick(&g, Qt::LeftButton, Qt::NoModifier, Px(5, 1));
  QTest::mouseRelease(&g, Qt::LeftButton, Qt::NoModifier, Px(5, 1));
  ASSERT_EQ(g.ObjetCount(), 3);
  auto& sp = static_cast<TGSpline&>(g.Objet(2));
  EXPECT_EQ(sp.GivenCount(), 3);
  // More clicks than the buffer holds: the tool stops taking points.
  Click(Px(1, 9));
  for (int i = 0; i < 80; ++i) Click(Px(1 + (i % 9), 9 - (i % 3)));
  EXPECT_LE(g.NbClics(), 64);
  g.SetOutil(ogAucun, true);
  EXPECT_EQ(g.NbClics(), 0);
}

TEST_F(GraphCurves, SelectionMovesUndoRestoresAndPressPicksTheSelectedObject) {
  g.SetOutil(ogSegment, true);
  Click(Px(2, 5));
  Click(Px(8, 5));
  Click(Px(5, 2));
  Click(Px(5, 8));  // crosses the first, drawn above it
  ASSERT_EQ(g.ObjetCount(), 2);
  TGElem& first = g.Objet(0);
  TGElem& second = g.Objet(1);
  g.SetOutil(ogSelection, true);
  Click(Px(3, 5));
  EXPECT_TRUE(first.IsSelectionne);
  EXPECT_FALSE(second.IsSelectionne);
  // At the crossing, the selected (lower) segment wins.
  QTest::mousePress(&g, Qt::LeftButton, Qt::NoModifier, Px(5, 5));
  QTest::mouseRelease(&g, Qt::LeftButton, Qt::NoModifier, Px(5, 5));
  EXPECT_TRUE(first.IsSelectionne);
  EXPECT_EQ(g.SelectionCount(), 1);
  // Moving it, then undoing the move.
  const TPointD before = static_cast<TGSegment&>(first).ValeurAt(0);
  Drag(Px(3, 5), Px(3, 7));
  const TPointD moved = static_cast<TGSegment&>(first).ValeurAt(0);
  EXPECT_NEAR(moved.y - before.y, 2, 0.1);
  EXPECT_EQ(g.AnnulerCaption(), QStringLiteral("Zrušit Přesunout Úsek"));
  QTest::keyClick(&g, Qt::Key_A, Qt::ControlModifier);
  EXPECT_NEAR(static_cast<TGSegment&>(first).ValeurAt(0).y, before.y, 1e-9);
  // Deleting with the Delete key, then undoing: the very record comes back.
  Click(Px(3, 5));
  QTest::keyClick(&g, Qt::Key_Delete);
  ASSERT_EQ(g.ObjetCount(), 1);
  EXPECT_EQ(g.AnnulerCaption(), QStringLiteral("Zrušit Odstranit Úsek"));
  EXPECT_TRUE(g.Annuler());
  EXPECT_EQ(g.ObjetCount(), 2);
  // Shift toggles the selection; a rectangle drag selects what lies inside.
  g.ViderSelection();
  Drag(Px(1, 1), Px(9, 9));
  EXPECT_EQ(g.SelectionCount(), 2);
  // Moving out of the graph during a move ends the drag.
  Click(Px(3, 5));
  QTest::mousePress(&g, Qt::LeftButton, Qt::NoModifier, Px(3, 5));
  QTest::mouseMove(&g, Px(3, 6));
  EXPECT_EQ(g.Glisser(), dgDeplacer);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&g, &leave);
  EXPECT_EQ(g.Glisser(), dgAucun);
}

TEST_F(GraphCurves, DuplicatesShiftByDirectionAndHistoryIsBounded) {
  g.SetOutil(ogSegment, true);
  Click(Px(2, 8));
  Click(Px(4, 6));  // upper left to lower right on screen
  Click(Px(2, 2));
  Click(Px(4, 4));  // lower left to upper right
  g.SetOutil(ogDupliquer, true);
  Click(Px(3, 7));
  Click(Px(3, 3));
  ASSERT_EQ(g.ObjetCount(), 4);
  const auto& a = static_cast<TGSegment&>(g.Objet(0));
  const auto& ac = static_cast<TGSegment&>(g.Objet(2));
  EXPECT_EQ(ac.PixelAt(0) - a.PixelAt(0), QPoint(8, 8));
  const auto& b = static_cast<TGSegment&>(g.Objet(1));
  const auto& bc = static_cast<TGSegment&>(g.Objet(3));
  EXPECT_EQ(bc.PixelAt(0) - b.PixelAt(0), QPoint(8, -8));
  // The history keeps at most 500 records.
  for (int i = 0; i < 300; ++i) {
    g.ColorierSelection(static_cast<TColor>(i));
    g.Selectionner(&g.Objet(0), true);
  }
  EXPECT_LE(g.Historique().Count(), THistorique::kMax);
  EXPECT_EQ(g.AnnulerCaption(), QStringLiteral("Zrušit Barva Úsek"));
}

TEST_F(GraphCurves, ZoomPanAndKeys) {
  g.SetZoomAxes(true, true);
  g.SetOutil(ogZoom, true);
  // A 9 x 200 rubber band counts as a click: one level in about the mouse.
  const QPoint at = Px(5, 5);
  QTest::mousePress(&g, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseMove(&g, at + QPoint(9, 200));
  QTest::mouseRelease(&g, Qt::LeftButton, Qt::NoModifier, at + QPoint(9, 200));
  EXPECT_DOUBLE_EQ(g.ZoomX(), 1.5);
  const TPointD p = g.PixelToValeur(at.x() + 9, at.y() + 200);
  const TLimites l = g.Limites();
  EXPECT_NEAR(l.XMax - l.XMin, 10 / 1.5, 1e-9);
  EXPECT_NEAR(g.PixelToValeur(at.x() + 9, at.y() + 200).x, p.x, 0.05);
  // Pan by the control's size: one whole range.
  g.SetLimites({0, 10, 0, 10}, false);
  g.PanBy(g.width() / 2, 0);
  EXPECT_NEAR(g.Limites().XMin, -5, 1e-9);
  // Space raises the right-button click on nothing.
  int clicks = 0;
  g.OnObjectClick = [&](TGraph&, Qt::MouseButton b, TGObjectType k) {
    clicks += b == Qt::RightButton && k == obNone;
  };
  QTest::keyClick(&g, Qt::Key_Space);
  EXPECT_EQ(clicks, 1);
  // The model adjusting tool is refused while the graph holds no model.
  g.SetOutil(ogModifierModele, true);
  EXPECT_EQ(g.Outil(), ogZoom);
}

TEST_F(GraphCurves, ModelsAreFittedShownAdjustedWithTheMouseAndHinted) {
  AddLine();  // y = x
  g.IsShowModeleurEqua = true;
  TGModele* m = g.Courbe(0).Modele;
  ASSERT_NE(m, nullptr);
  g.SetCourbeValeur(0, 4, QVariant::fromValue(0u), 0, 6);  // affine
  g.SetCourbeValeur(0, 4, QStringLiteral("x"), 0, 2);
  g.SetCourbeOption(0, 4, true, 3);
  ASSERT_NE(m->Actif(), nullptr);
  EXPECT_NEAR(m->Actif()->Param(1), 1, 1e-9);
  EXPECT_EQ(m->Equation().value(0), QStringLiteral("Model: x = r + b.t"));
  // The model curve is painted in its own colour.
  const QImage img = g.GetGraphic();
  EXPECT_EQ(img.pixelColor(Px(3.5, 3.5)), QColor(0, 150, 150));
  // The hint of the model tool over the curve.
  g.SetOutil(ogModele, true);
  QTest::mouseMove(&g, Px(3.5, 3.5));
  EXPECT_TRUE(g.HintText().startsWith(QStringLiteral("Model: x = r + b.t\r\r")));
  QTest::mouseMove(&g, Px(8, 2));
  EXPECT_TRUE(g.HintText().isEmpty());
  // The adjusting tool shows the panel; dragging the curve's body turns it.
  g.SetOutil(ogModifierModele, true);
  EXPECT_EQ(g.Outil(), ogModifierModele);
  ASSERT_NE(m->Panneau(), nullptr);
  EXPECT_TRUE(m->Panneau()->isVisible());
  const double slope = m->Actif()->Param(1);
  Drag(Px(2, 2), Px(2, 4));
  EXPECT_NE(m->Actif()->Param(1), slope);
  g.SetOutil(ogAucun, true);
  EXPECT_FALSE(m->Panneau()->isVisible());
}

TEST_F(GraphCurves, ExportsPngAndSvg) {
  AddLine();
  g.SetCourbeOption(0, 6, true, 3);
  const QString dir = QDir::tempPath() + QStringLiteral("/motilab-graph-export");
  QDir().mkpath(dir);
  EXPECT_TRUE(g.SaveToFile(dir + QStringLiteral("/g.png")));
  EXPECT_EQ(QImage(dir + QStringLiteral("/g.png")).size(), QSize(500, 400));
  EXPECT_TRUE(g.SaveToFile(dir + QStringLiteral("/g.svg")));
  QFile svg(dir + QStringLiteral("/g.svg"));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  EXPECT_TRUE(svg.readAll().contains("<svg"));
  // A file standing where the folder should be: the save fails, reported.
  QFile blocker(dir + QStringLiteral("/file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_FALSE(g.SaveToFile(dir + QStringLiteral("/file/g.png")));
}

}  // namespace
}  // namespace mlb::graph
