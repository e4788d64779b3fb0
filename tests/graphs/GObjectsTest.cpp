// Graph objects without a window: pixel and world positions, hit tests beside
// the stroke, measures texts, reshaping of arcs and ellipses, smooth curves,
// and vectors with their chains.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/UnitNumberFormat.h"
#include "graphs/UnitGShapes.h"

namespace mlb::graph {
namespace {

constexpr double kPi = std::numbers::pi;

// A 400 x 300 plot at (50, 20) showing x 0..4, y 0..3: 100 pixels per unit.
const TLimites kWindow{0, 4, 0, 3};
constexpr int L = 50, T = 20, H = 300, W = 400;

class GObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator(QLatin1Char(','));
    SetDisplaySize(0);
  }
};

TEST_F(GObjects, PointsKeepWorldAndPixelsInStep) {
  TGPoint p(TPointD{1, 1});
  p.SetPlotRect(L, T, H, W);
  p.SetLimites(kWindow);
  EXPECT_EQ(p.Pixel(), QPoint(150, 220));
  // A new window keeps the world position; a new plot keeps the fractions.
  p.SetLimites({0, 2, 0, 3});
  EXPECT_EQ(p.Pixel(), QPoint(250, 220));
  p.SetPlotRect(0, 0, 600, 800);
  EXPECT_EQ(p.Pixel(), QPoint(400, 400));
  EXPECT_DOUBLE_EQ(p.Valeur().x, 1);
  // A window that cannot map leaves the pixels as they were.
  p.SetLimites({1, 1, 0, 3});
  EXPECT_EQ(p.Pixel(), QPoint(400, 400));
  p.SetLimites({0, 2, 0, std::numeric_limits<double>::infinity()});
  EXPECT_EQ(p.Pixel(), QPoint(400, 400));
  // Set by the mouse: the world follows.
  TGPoint q(QPoint(250, 170), kWindow, L, T, H, W);
  EXPECT_DOUBLE_EQ(q.Valeur().x, 2);
  EXPECT_DOUBLE_EQ(q.Valeur().y, 1.5);
  // Hit within 3 pixels (5 at the medium display size), never when masked.
  EXPECT_TRUE(q.HitTest(QPoint(253, 173)));
  EXPECT_FALSE(q.HitTest(QPoint(254, 170)));
  SetDisplaySize(1);
  EXPECT_TRUE(q.HitTest(QPoint(255, 170)));
  q.SetMasque(true);
  EXPECT_FALSE(q.HitTest(QPoint(250, 170)));
  q.SetVisible(true);
  EXPECT_FALSE(q.IsVisible());
}

TEST_F(GObjects, SegmentsHitNearTheirStrokeAndMeasureInWorldUnits) {
  TGSegment s(QPoint(50, 320), QPoint(350, 20), kWindow, L, T, H, W);  // (0,0) to (3,3)
  struct Case {
    QPoint p;
    int handle;
  };
  for (const Case& c : {Case{{50, 320}, 0}, Case{{352, 22}, 1}, Case{{200, 170}, -1},
                        Case{{206, 170}, -1}, Case{{207, 170}, -2}, Case{{400, 0}, -2}}) {
    s.FindPoignee(c.p);
    EXPECT_EQ(s.Poignee, c.handle) << c.p.x() << "," << c.p.y();
  }
  EXPECT_EQ(s.GetTexte(), QStringLiteral("Délka úsečky : 4,24 m"));
  // Deforming onto its own other end is refused.
  s.Poignee = 0;
  EXPECT_FALSE(s.Deformer(QPoint(350, 20)));
  EXPECT_TRUE(s.Deformer(QPoint(50, 20)));
  EXPECT_EQ(s.GetTexte(), QStringLiteral("Délka úsečky : 3 m"));
}

TEST_F(GObjects, AnglesMeasureTheAngleBetweenTheLegs) {
  TGAngle right(QPoint(100, 100), QPoint(100, 200), QPoint(200, 200), kWindow, L, T, H, W);
  EXPECT_EQ(right.GetTexte(),
            QString::fromUtf8("Ostrý úhel mezi dvěma přímkami : 90,0° (1,570 rad)"));
  TGAngle sharp(QPoint(200, 100), QPoint(100, 200), QPoint(200, 200), kWindow, L, T, H, W);
  EXPECT_NEAR(std::abs(sharp.Valeur()), kPi / 4, 1e-12);
  sharp.FindPoignee(QPoint(150, 151));
  EXPECT_EQ(sharp.Poignee, -1);
  sharp.FindPoignee(QPoint(100, 200));
  EXPECT_EQ(sharp.Poignee, 1);
}

TEST_F(GObjects, ArcsBendThroughTheMouseAndStraightenOnHugeRadii) {
  TGArc arc(QPoint(100, 200), QPoint(300, 200), kWindow, L, T, H, W);
  EXPECT_TRUE(arc.IsDroit());
  EXPECT_EQ(arc.GetMesures(),
            (QStringList{QStringLiteral("Délka oblouku kružnice : 2 m"),
                         QString::fromUtf8("Úhel mezi poloměry : 0,0° (0,000 rad)"),
                         QStringLiteral("Délka poloměru : nekonečno")}));
  // Through (200, 100): a half circle of radius 100 pixels about (200, 200).
  arc.FindPoignee(QPoint(200, 200));
  EXPECT_EQ(arc.Poignee, -1);
  arc.MovePoignee(QPoint(200, 100));
  EXPECT_FALSE(arc.IsDroit());
  EXPECT_EQ(arc.PixelAt(2), QPoint(200, 200));
  EXPECT_EQ(arc.Rayon(), 100);
  EXPECT_NEAR(arc.AngleRayons(), kPi, 1e-9);
  const QStringList m = arc.GetMesures();
  EXPECT_EQ(m[0], QStringLiteral("Délka oblouku kružnice : 3,14 m"));
  EXPECT_EQ(m[2], QStringLiteral("Délka poloměru : 1 m"));
  // The arc is hit on its top, not on the other half of its circle.
  arc.FindPoignee(QPoint(200, 101));
  EXPECT_EQ(arc.Poignee, -1);
  EXPECT_FALSE(arc.HitRayon());
  arc.FindPoignee(QPoint(200, 299));
  EXPECT_EQ(arc.Poignee, -2);
  // The radii are hit and move the centre along the chord's bisector.
  arc.FindPoignee(QPoint(150, 201));
  EXPECT_TRUE(arc.HitRayon());
  arc.MovePoignee(QPoint(150, 250));
  EXPECT_EQ(arc.PixelAt(2).x(), 200);
  EXPECT_EQ(arc.PixelAt(2).y(), 250);
  EXPECT_LT(arc.AngleRayons(), kPi);  // the arc kept its side, now less than a half turn
  // Almost straight: a radius beyond 20000 pixels makes it straight again.
  TGArc flat(QPoint(0, 200), QPoint(420, 200), kWindow, L, T, H, W);
  flat.FindPoignee(QPoint(210, 200));
  flat.MovePoignee(QPoint(210, 199));
  EXPECT_TRUE(flat.IsDroit());
  EXPECT_EQ(flat.AngleRayons(), 0);
  // Collinear ends and mouse: stays straight, no NaN in the measures.
  flat.MovePoignee(QPoint(250, 200));
  flat.MovePoignee(QPoint(0, 200));
  EXPECT_TRUE(flat.IsDroit());
  EXPECT_FALSE(flat.GetTexte().contains(QStringLiteral("NaN"), Qt::CaseInsensitive));
  // Between 1024 and 20000 pixels the radii are hidden.
  TGArc wide(QPoint(100, 200), QPoint(300, 200), kWindow, L, T, H, W);
  wide.FindPoignee(QPoint(200, 200));
  wide.MovePoignee(QPoint(200, 196));
  EXPECT_FALSE(wide.IsDroit());
  EXPECT_TRUE(wide.RayonsCaches());
}

TEST_F(GObjects, CirclesAndEllipses) {
  TGCercle c(QPoint(200, 200), QPoint(300, 200), kWindow, L, T, H, W);
  EXPECT_EQ(c.GetMesures(), (QStringList{QStringLiteral("Obvod kruhu : 6,28 m"),
                                         QStringLiteral("Délka poloměru : 1 m")}));
  c.FindPoignee(QPoint(200, 102));
  EXPECT_EQ(c.Poignee, -1);
  c.FindPoignee(QPoint(200, 200));
  EXPECT_EQ(c.Poignee, -2);
  // Equal semi-axes: the perimeter is exactly 2 pi a.
  EXPECT_EQ(TGEllipse::Perimetre(1.5, 1.5), 2 * kPi * 1.5);
  TGEllipse e(QPoint(200, 200), QPoint(300, 150), kWindow, L, T, H, W);
  EXPECT_EQ(e.DemiAxeA(), 100);
  EXPECT_EQ(e.DemiAxeB(), 50);
  const QStringList m = e.GetMesures();
  EXPECT_EQ(m[2], QStringLiteral("Délka velké poloosy: 1 m"));
  EXPECT_EQ(m[3], QStringLiteral("Délka malé poloosy: 0,5 m"));
  // Moving the right end: projected on the axis, the left end stays, the
  // centre goes to the middle, the other two ends follow the centre.
  e.FindPoignee(QPoint(300, 200));
  ASSERT_EQ(e.Poignee, 0);
  e.MovePoignee(QPoint(400, 230));
  EXPECT_EQ(e.PixelAt(0), QPoint(400, 200));
  EXPECT_EQ(e.PixelAt(2), QPoint(100, 200));
  EXPECT_EQ(e.PixelAt(4), QPoint(250, 200));
  EXPECT_EQ(e.PixelAt(1), QPoint(250, 150));
  // A quarter turn about the centre.
  e.Tourner(e.Centre(), kPi / 2);
  EXPECT_EQ(e.PixelAt(0), QPoint(250, 50));
  EXPECT_NEAR(e.Theta, kPi / 2, 1e-12);
}

TEST_F(GObjects, SmoothCurves) {
  // Through two points: a straight span whose length is the distance.
  TGSpline two(std::vector<QPoint>{{100, 200}, {300, 200}}, kWindow, L, T, H, W);
  EXPECT_EQ(two.GivenCount(), 2);
  EXPECT_EQ(two.Points.size(), 4u);
  for (const QPoint& q : two.Polyline()) EXPECT_EQ(q.y(), 200);
  EXPECT_NEAR(two.Longueur(), 2, 1e-9);
  EXPECT_EQ(two.GetTexte(), QStringLiteral("Délka křivky : 2 m"));
  // Through one point: nothing, no hint.
  TGSpline one(std::vector<QPoint>{{100, 200}}, kWindow, L, T, H, W);
  EXPECT_TRUE(one.GetTexte().isEmpty());
  EXPECT_TRUE(one.Polyline().empty());
  // The polyline passes through every given point; a grabbed end moves with
  // its repeated copy.
  TGSpline three(std::vector<QPoint>{{100, 200}, {200, 100}, {300, 200}}, kWindow, L, T, H, W);
  const auto& line = three.Polyline();
  EXPECT_EQ(line.size(), 21u);
  EXPECT_EQ(line[10], QPoint(200, 100));
  three.FindPoignee(QPoint(100, 200));
  EXPECT_EQ(three.Poignee, 1);
  EXPECT_TRUE(three.Deformer(QPoint(100, 250)));
  EXPECT_EQ(three.PixelAt(0), QPoint(100, 250));
  EXPECT_EQ(three.Polyline().front(), QPoint(100, 250));
  const QPoint onCurve = three.Polyline()[15];
  three.FindPoignee(onCurve + QPoint(2, -2));
  EXPECT_EQ(three.Poignee, -1);
}

TEST_F(GObjects, VectorsDirectionReversalAndScale) {
  TParamCom pc;
  pc.Unite = QStringLiteral("m/s");
  pc.Facteur = 0.25;  // 1 m/s is a quarter of the plot width (100 pixels)
  pc.ValeurEchelle = 64 / (0.25 * W);
  TGVecteur v(TPointD{1, 1}, 0, &pc, 1, 0);
  v.SetPlotRect(L, T, H, W);
  v.SetLimites(kWindow);
  EXPECT_EQ(v.Queue(), QPoint(150, 220));
  EXPECT_EQ(v.Pointe(), QPoint(250, 220));
  EXPECT_EQ(v.Angle(), 0);
  EXPECT_EQ(v.GetMesures()[0], QStringLiteral("Velikost vektoru : 1 m/s"));
  v.Inverser();
  EXPECT_EQ(v.Angle(), 180);
  EXPECT_EQ(v.Queue(), QPoint(250, 220));
  TGVecteur up(TPointD{1, 1}, 0, &pc, 0, 2);
  EXPECT_EQ(up.Angle(), 90);
  up.Inverser();
  EXPECT_EQ(up.Angle(), -90);
  EXPECT_EQ(TGVecteur::Direction(0, -1), 270);
  EXPECT_NEAR(TGVecteur::Direction(-1, -1), 225, 1e-12);
  // A user vector: components from its pixels and the arrow's value.
  TGVecteur user(QPoint(150, 220), QPoint(150, 120), kWindow, &pc, 0, L, T, H, W);
  EXPECT_NEAR(user.Vy(), 1, 1e-12);
  EXPECT_NEAR(user.Vx(), 0, 1e-12);
}

TEST_F(GObjects, VectorChainsFollowTheirParentWithoutLoops) {
  TParamCom pc;
  pc.Facteur = 0.25;
  pc.ValeurEchelle = 64 / (0.25 * W);
  std::vector<std::unique_ptr<TGVecteur>> chain;
  // A deep chain: each vector hangs at the tip of the previous one.
  for (int i = 0; i < 20000; ++i) {
    chain.push_back(std::make_unique<TGVecteur>(QPoint(100, 200), QPoint(120, 200), kWindow, &pc, 0,
                                                L, T, H, W));
    if (i > 0) {
      ASSERT_TRUE(chain[static_cast<std::size_t>(i - 1)]->AjouteEnfant(chain.back().get()));
    }
  }
  // Closing the loop is refused, as is a vector as its own child.
  EXPECT_FALSE(chain.back()->AjouteEnfant(chain.front().get()));
  EXPECT_FALSE(chain.front()->AjouteEnfant(chain.front().get()));
  // Moving the first tip drags every descendant.
  chain.front()->FindPoignee(QPoint(121, 200));
  ASSERT_EQ(chain.front()->Poignee, 1);
  // Dropping its children: the tip handle detaches the chain.
  EXPECT_TRUE(chain.front()->Deformer(QPoint(121, 210)));
  EXPECT_TRUE(chain.front()->Enfants.empty());
  EXPECT_EQ(chain[1]->Queue(), QPoint(100, 200));
  // A recomputed tip (new scale) moves the whole chain below it.
  chain[1]->CalculePointe();
  pc.Facteur = 0.5;
  chain[1]->CalculePointe();
  EXPECT_EQ(chain[2]->Queue(), chain[1]->Pointe());
  EXPECT_EQ(chain.back()->Queue(), chain[chain.size() - 2]->Pointe());
  // Moving a vector that has children detaches them.
  chain[5]->Translater(3, 3);
  EXPECT_TRUE(chain[5]->Enfants.empty());
  EXPECT_EQ(chain[5]->Parent, -1);
}

}  // namespace
}  // namespace mlb::graph
