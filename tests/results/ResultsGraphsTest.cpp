// The graphs of the results views built from a measurement: titles, shared
// scales of components, masked edge values, the fitted model, the widened
// window of a small trajectory, vector families and the frame behind them.
#include <gtest/gtest.h>

#include <cmath>

#include "common/UnitMessageBox.h"
#include "common/UnitNumberFormat.h"
#include "results/UnitResultsGraphs.h"
#include "tests/support/Measure.h"

namespace mlb::results {
namespace {

using test::FakeView;

// A 640 x 480 video at 10 frames/s, 0.0025 m per pixel, origin in the middle
// (the frame is 1.6 m x 1.2 m).
class ResultsGraphs : public ::testing::Test {
 protected:
  ResultsGraphs() : data(&view), res(data) {
    SetDecimalSeparator(QLatin1Char(','));
    test::ScaleAndOrigin(view, data, res, 0.1);
    g.resize(800, 600);
  }
  void Mark(int frame, double xPx, double yPx, int k = 0) {
    view.current = frame;
    data.SetCurrentMarkOrderNumber(k);
    data.PlaceMark(view.NormalizedToScreen({(320 + xPx) / 640, (240 - yPx) / 480}));
  }
  // x = 0.5 t, y = t - t^2 (metres): a throw over 12 frames.
  void Throw() {
    for (int f = 0; f < 12; ++f) Mark(f, 20.0 * f, 40.0 * f - 4.0 * f * f);
  }
  TGraphInputs Inputs() {
    EXPECT_EQ(res.BuildPositions(), 0);
    res.Compute(rcCurrent, 0);
    TGraphInputs in;
    in.calc = &res.CurrentCalcul();
    for (int k = 0; k < data.MarkCount(); ++k) {
      in.names << data.PointName(k);
      in.colours.push_back(data.MarkColor(k));
    }
    in.frameWorld = res.ScaleFactors();
    in.originFraction = data.GetOrigin();
    return in;
  }
  FakeView view{200, 640, 480};
  TRecordingMessageBox box;
  TMessageBoxGuard guard{&box};
  TData data;
  TResCalc res;
  graph::TGraph g;
};

TEST_F(ResultsGraphs, TimeViewTitlesSharedScaleMaskedEdgesAndModel) {
  Throw();
  const TGraphInputs in = Inputs();
  TGraphOptions o;
  o.hideEdgeV = true;
  BuildTimeGraph(g, in, grY, {0}, o, 4);
  EXPECT_EQ(g.TitreAxeX(), (QStringList{QStringLiteral("t"), QStringLiteral("čas (s)")}));
  EXPECT_EQ(g.TitreAxeY()[0], QStringLiteral("Y"));
  EXPECT_EQ(g.TitreAxeY()[1],
            QStringLiteral("Y-ová souřadnice ") + in.names[0] + QStringLiteral(" (m)"));
  // y shares its vertical range with x: x reaches 0.55 m, y only 0.25 m.
  const graph::TLimites yl = g.Limites();
  BuildTimeGraph(g, in, grX, {0}, o);
  EXPECT_DOUBLE_EQ(g.Limites().YMax, yl.YMax);
  EXPECT_GT(yl.YMax, 0.55);
  EXPECT_EQ(g.Limites().XMin, 0);  // time from zero
  // The parabola fitted to y(t): y = t - t^2.
  BuildTimeGraph(g, in, grY, {0}, o, 4);
  graph::TGModele* m = g.Courbe(0).Modele;
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->IsVisible());
  ASSERT_NE(m->Actif(), nullptr);
  EXPECT_NEAR(m->Actif()->Param(2), -1, 1e-9);
  // Velocities with hidden edges: first and last points masked.
  BuildTimeGraph(g, in, grVx, {0}, o);
  const graph::TCourbe& c = g.Courbe(0);
  EXPECT_TRUE(c.Points.front()->IsMasque());
  EXPECT_TRUE(c.Points.back()->IsMasque());
  EXPECT_FALSE(c.Points[1]->IsMasque());
  EXPECT_EQ(g.TitreAxeY()[1].right(5), QStringLiteral("(m/s)"));
}

TEST_F(ResultsGraphs, TwoMarksHaveNoNameInTheTitle) {
  data.SetMarksNumberPerFrame(2);
  for (int f = 0; f < 4; ++f) {
    Mark(f, 10.0 * f, 0, 0);
    Mark(f, 0, 10.0 * f, 1);
  }
  const TGraphInputs in = Inputs();
  BuildTimeGraph(g, in, grX, {0, 1}, TGraphOptions{});
  EXPECT_EQ(g.TitreAxeY()[1], QStringLiteral("x-ová souřadnice(m)"));
  EXPECT_EQ(g.CourbeCount(), 2);
  EXPECT_EQ(g.Courbe(1).Motif, 1);  // the second mark's marker shape
}

TEST_F(ResultsGraphs, SmallTrajectoryIsShownOverAQuarterOfTheFrameWithEqualScales) {
  // Four marks within 1 cm.
  for (int f = 0; f < 4; ++f) Mark(f, f, f);
  const TGraphInputs in = Inputs();
  BuildTrajectoryGraph(g, in, {0}, 0, TGraphOptions{});
  const graph::TLimites l = g.Limites();
  EXPECT_TRUE(g.IsOrthonorme());
  EXPECT_GE(l.XMax - l.XMin, 1.6 / 4);
  EXPECT_GE(l.YMax - l.YMin, 1.2 / 4);
  EXPECT_NEAR((l.XMax - l.XMin) / g.PlotWidth(), (l.YMax - l.YMin) / g.PlotHeight(), 1e-12);
  EXPECT_EQ(g.TitreAxeX()[1], QStringLiteral("x-ová souřadnice (m)"));
  EXPECT_TRUE(g.Courbe(0).Points[0]->NumeroVisible);
}

TEST_F(ResultsGraphs, VectorViewFamiliesScaleAndFrameBehind) {
  Throw();
  TGraphInputs in = Inputs();
  in.frame = QImage(640, 480, QImage::Format_RGB32);
  in.frame.fill(Qt::green);
  TGraphOptions o;
  o.imageVideo = true;
  BuildVectorGraph(g, in, {0}, 0, o);
  EXPECT_EQ(g.FamilleCount(), 2);
  EXPECT_EQ(g.FamilleVecteurs(), 0);
  EXPECT_FALSE(g.IsAxeXVisible());
  EXPECT_TRUE(g.IsDessinerEchelle);
  EXPECT_EQ(g.LEchelleEnPixels(), 63);
  // The arrow stands for the value its 63 pixels draw.
  const graph::TParamCom* pc = g.Param(0);
  EXPECT_NEAR(g.EchelleVecteurs(), 63 / (pc->Facteur * g.PlotWidth()), 1e-12);
  // Velocity vectors visible, acceleration vectors hidden.
  int velocity = 0, acceleration = 0;
  for (const graph::TGVecteur* v : g.Courbe(0).Vecteurs)
    (v->Famille == 0 ? velocity : acceleration) += v->IsVisible();
  EXPECT_GT(velocity, 0);
  EXPECT_EQ(acceleration, 0);
  // The frame behind: its origin (the frame's middle) at world (0, 0).
  const QImage img = g.GetGraphic();
  const graph::TLimites l = g.Limites();
  ASSERT_GT(l.XMin, -0.8);  // the window lies inside the frame
  ASSERT_GT(l.YMin, -0.6);
  double px, py;
  ASSERT_TRUE(g.Mapping().ValeurToPixel({l.XMin + 0.02, l.YMin + 0.02}, px, py));
  EXPECT_EQ(img.pixelColor(static_cast<int>(px), static_cast<int>(py)), QColor(Qt::green));
  // Zoomed out, the frame's right edge (x = 0.8 m) ends the picture.
  g.SetLimites({-2, 2, -1.5, 1.5}, true);
  const QImage out = g.GetGraphic();
  ASSERT_TRUE(g.Mapping().ValeurToPixel({0.75, -0.3}, px, py));
  EXPECT_EQ(out.pixelColor(static_cast<int>(px), static_cast<int>(py)), QColor(Qt::green));
  ASSERT_TRUE(g.Mapping().ValeurToPixel({0.85, -0.3}, px, py));
  EXPECT_NE(out.pixelColor(static_cast<int>(px), static_cast<int>(py)), QColor(Qt::green));
  // Acceleration shown.
  BuildVectorGraph(g, in, {0}, 1, o);
  EXPECT_EQ(g.FamilleVecteurs(), 1);
  EXPECT_EQ(g.Param(1)->Unite, QStringLiteral("m/s2"));
}

}  // namespace
}  // namespace mlb::results
