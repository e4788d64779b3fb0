// How well a run follows an object, against the true positions of drawn
// scenes: a fast projectile over a noisy textured wall, a look-alike beside
// the start, a disc passing behind a band, and a small dark ball launched
// from a dark moving block. Each scene is drawn with anti-aliased discs at
// fractional places, so the truth is known to a hundredth of a pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <QPainter>

#include "measurement/UnitMeasureView.h"
#include "tracking/UnitTracking.h"

namespace mlb {
namespace {

constexpr int kW = 320, kH = 240;

// A frame source drawing each frame; view pixels = frame pixels.
class TScene : public TTrackingHost {
 public:
  std::function<void(QPainter&, int)> draw;
  int frames = 24, position = 0;
  bool VideoOpened() const override { return true; }
  int VisibleCount() const override { return frames; }
  int VisibleIndex() const override { return position; }
  int RawPosition() const override { return position; }
  void GoToVisible(int v) override { position = v; }
  QImage GrabFrame() override {
    QImage img(kW, kH, QImage::Format_RGB32);
    // A wall of stripes and checks with pixel noise (a fixed pseudo-random
    // sequence, different on every frame like a camera's).
    std::uint32_t seed = 2166136261u ^ static_cast<std::uint32_t>(position * 7919);
    for (int y = 0; y < kH; ++y) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < kW; ++x) {
        seed = seed * 1664525u + 1013904223u;
        const int noise = static_cast<int>(seed >> 28) - 8;
        const int stripe = ((x / 7 + y / 11) % 2) * 22;
        line[x] =
            qRgb(std::clamp(120 + stripe + noise, 0, 255),
                 std::clamp(135 + stripe / 2 + noise, 0, 255), std::clamp(110 + noise, 0, 255));
      }
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    draw(p, position);
    return img;
  }
  int FrameWidth() const override { return kW; }
  int FrameHeight() const override { return kH; }
  QPointF ToNormalized(QPointF v) const override { return {v.x() / kW, v.y() / kH}; }
  QPointF ToView(QPointF n) const override { return {n.x() * kW, n.y() * kH}; }
  int ObjectCount() const override { return 1; }
  int FrameStep() const override { return 1; }
  QColor MarkColour(int) const override { return Qt::red; }
  QColor ElementColour() const override { return Qt::yellow; }
  void Message(const QString&) override {}
  bool AskKeepMarks() override { return false; }
  void ImportMarks(const TMatricePointD&, const TMatriceI&) override {}
};

// A disc centred on a pixel position (the centre of pixel i is i).
void Disc(QPainter& p, QPointF c, double r, QColor colour) {
  p.setBrush(colour);
  p.drawEllipse(c + QPointF(0.5, 0.5), r, r);
}

// Runs from frame 0 with a circle of `radius` around `start`; the distance
// from the truth on each frame (-1: no mark).
std::vector<double> Follow(TScene& scene, QPointF start, double radius,
                           const std::function<QPointF(int)>& truth) {
  TTracking t(scene);
  t.SetShape(fcCercle);
  t.SetTrackingTool(trContour);
  t.MouseDown(mbLeft, start, false);
  t.MouseMove(start + QPointF(radius, 0));
  t.MouseDown(mbLeft, start + QPointF(radius, 0), false);
  EXPECT_TRUE(t.CanTrack());
  t.RunTracking();
  std::vector<double> out;
  for (int v = 0; v < scene.frames; ++v) {
    if (t.ResultFrame(0, v) < 0) {
      out.push_back(-1);
      continue;
    }
    const QPointF p(t.ResultPosition(0, v).x() * kW, t.ResultPosition(0, v).y() * kH);
    // Marks keep a tenth of a pixel.
    EXPECT_NEAR(p.x() * 10, std::round(p.x() * 10), 1e-6);
    out.push_back(std::hypot(p.x() - truth(v).x(), p.y() - truth(v).y()));
  }
  return out;
}

TEST(TrackingAccuracy, FastProjectileFollowedWithinAPixel) {
  // 14 px a frame across, thrown up at 24 px a frame and falling back: the
  // old whole-pixel stepping lagged by several pixels and lost it.
  const auto path = [](int n) { return QPointF(30 + 11.3 * n, 200 - 24.2 * n + 1.05 * n * n); };
  TScene scene;
  scene.draw = [&](QPainter& p, int n) { Disc(p, path(n), 9, QColor(200, 40, 40)); };
  const std::vector<double> err = Follow(scene, path(0), 11, path);
  for (int v = 0; v < scene.frames; ++v)
    EXPECT_TRUE(err[v] >= 0 && err[v] < 1.0) << v << " " << err[v];
}

TEST(TrackingAccuracy, LookAlikeBesideTheStartIsNotTaken) {
  // An identical disc stays 26 px left of the start; the object leaves to
  // the right at 9 px a frame.
  const auto path = [](int n) { return QPointF(100 + 9.4 * n, 120 + 0.3 * n); };
  TScene scene;
  scene.frames = 22;  // the last frames would reach the frame's edge
  scene.draw = [&](QPainter& p, int n) {
    Disc(p, QPointF(74, 120), 9, QColor(40, 70, 220));
    Disc(p, path(n), 9, QColor(40, 70, 220));
  };
  const std::vector<double> err = Follow(scene, path(0), 11, path);
  for (int v = 0; v < scene.frames; ++v)
    EXPECT_TRUE(err[v] >= 0 && err[v] < 1.0) << v << " " << err[v];
}

// An orange disc of radius 9 moving right at 8 px a frame behind a grey
// band from x = 150 to 200, over 30 frames.
QPointF BandPath(int n) {
  return QPointF(40 + 8.2 * n, 110 + 0.2 * n);
}
void BehindABand(TScene& scene) {
  scene.frames = 30;
  scene.draw = [](QPainter& p, int n) {
    Disc(p, BandPath(n), 9, QColor(230, 150, 30));
    p.fillRect(QRectF(150, 0, 50, kH), QColor(150, 150, 160));
  };
}

TEST(TrackingAccuracy, HiddenBehindABandLostThenTakenBack) {
  const double r = 9;
  const auto path = BandPath;
  TScene scene;
  BehindABand(scene);
  const std::vector<double> err = Follow(scene, path(0), 11, path);
  int firstBack = -1;
  for (int v = 0; v < scene.frames; ++v) {
    const double x = path(v).x();
    // The part of the disc behind the band, as a share of its width.
    const double hidden =
        std::clamp((std::min(x + r, 200.0) - std::max(x - r, 150.0)) / (2 * r), 0.0, 1.0);
    if (hidden > 0.5) {
      EXPECT_EQ(err[v], -1) << v << ": more than half hidden, yet marked";
    } else if (hidden == 0) {
      if (x > 200 && firstBack < 0) firstBack = v;
      if (err[v] >= 0) EXPECT_LT(err[v], 2.0) << v;
    } else if (err[v] >= 0) {
      EXPECT_LT(err[v], r) << v << ": partly hidden and marked off the disc";
    }
  }
  // Taken back within two frames of being whole again, and kept.
  ASSERT_GT(firstBack, 0);
  for (int v = firstBack + 2; v < scene.frames; ++v) EXPECT_GE(err[v], 0) << v;
}

TEST(TrackingAccuracy, SmallDarkBallLeavesADarkBlock) {
  // A dark block moving right at 3 px a frame has just launched a dark ball
  // of radius 4 up and forward (at frame 0 it is 3 px above the block, as a
  // student starts on the first frame the ball is seen alone).
  // Launched at 48 px a frame, more than the search radius.
  const auto block = [](int n) { return QRectF(60 + 3.0 * n, 200, 40, 40); };
  const auto ball = [](int n) { return QPointF(80 + 9.6 * n, 192.5 - 48.0 * n + 4.0 * n * n); };
  TScene scene;
  scene.frames = 13;
  scene.draw = [&](QPainter& p, int n) {
    p.fillRect(block(n), QColor(35, 38, 40));  // the ball's own colour
    Disc(p, ball(n), 4, QColor(35, 38, 40));
  };
  const std::vector<double> err = Follow(scene, ball(0), 6, ball);
  for (int v = 0; v < scene.frames; ++v) {
    const QRectF free = block(v).adjusted(-6, -6, 6, 6);
    if (free.contains(ball(v))) continue;  // on or beside the block
    EXPECT_TRUE(err[v] >= 0 && err[v] < 3.0)
        << v << " " << err[v] << " " << ball(v).x() << "," << ball(v).y();
  }
}

// A disc of the object's own look stands still where the object is looked
// for while it is hidden: never marked there; the object is taken back when
// it comes out.
TEST(TrackingAccuracy, AStillLookAlikeIsNeverTaken) {
  const auto path = [](int n) { return QPointF(40 + 9.0 * n, 60 + 3.0 * n); };
  TScene scene;
  scene.frames = 26;
  const QPointF still(140, 150);
  scene.draw = [&](QPainter& p, int n) {
    Disc(p, still, 8, QColor(30, 40, 60));
    Disc(p, path(n), 8, QColor(30, 40, 60));
    p.fillRect(QRectF(100, 0, 60, 130), QColor(150, 150, 160));  // hides frames 7..12
  };
  const std::vector<double> err = Follow(scene, path(0), 10, path);
  bool back = false;
  for (int v = 0; v < scene.frames; ++v) {
    if (err[v] < 0) continue;
    EXPECT_LT(err[v], 8) << v << ": marked off the object";
    back = back || path(v).x() > 170;
  }
  EXPECT_TRUE(back) << "never taken back after the band";
}

// A circle drawn smaller than the object and off its centre: the object's
// own extent is taken, the first mark is its centre, every mark within a
// pixel and a half; a cut on the first frame (the object jumps) costs at
// most the frame after it.
TEST(TrackingAccuracy, ASmallOffCentreCircleAndACut) {
  const auto path = [](int n) {
    return n == 0 ? QPointF(60, 180) : QPointF(60 + 6.0 * n, 110 + 2.0 * n);
  };
  TScene scene;
  scene.frames = 20;
  scene.draw = [&](QPainter& p, int n) { Disc(p, path(n), 12, QColor(210, 60, 40)); };
  const std::vector<double> err = Follow(scene, path(0) + QPointF(2.5, -2), 6, path);
  ASSERT_GE(err[0], 0);
  EXPECT_LT(err[0], 0.5) << "the first mark keeps the click's offset";
  for (int v = 2; v < scene.frames; ++v)
    EXPECT_TRUE(err[v] >= 0 && err[v] < 1.5) << v << " " << err[v];
}

// A ball drops from the wall onto a floor of another colour and rolls on
// slowly: the picture of it (with the wall around it) no longer matches,
// its colours do; it is followed while it rests and rolls.
TEST(TrackingAccuracy, AnObjectOnAnotherBackgroundAndAtRest) {
  const auto path = [](int n) {
    const double y = std::min(60 + 1.2 * n * n, 190.0);
    const double landed = std::sqrt((190.0 - 60) / 1.2);
    return QPointF(120 + (n > landed ? 1.5 * (n - landed) : 0), y);
  };
  TScene scene;
  scene.frames = 28;
  scene.draw = [&](QPainter& p, int n) {
    p.fillRect(QRectF(0, 170, kW, kH - 170), QColor(125, 80, 45));
    Disc(p, path(n), 12, QColor(30, 150, 70));
  };
  const std::vector<double> err = Follow(scene, path(0), 13, path);
  int onFloor = 0, marked = 0;
  for (int v = 0; v < scene.frames; ++v) {
    if (err[v] >= 0) {
      EXPECT_LT(err[v], 3.0) << v;
    }
    if (path(v).y() >= 190) {
      ++onFloor;
      marked += err[v] >= 0;
    }
  }
  ASSERT_GT(onFloor, 10);
  EXPECT_GE(marked, onFloor - 1) << "lost while resting on the floor";
}

// A pendulum's bob of two colours turning to and fro by 70 degrees as it
// swings. Turned far, its picture no longer fits the first frame's, and the
// frames there may go unmarked; but as it turns back, the look it had on the
// last frame it was found takes it back while the first frame's still fits
// poorly: every frame where it is turned less than 60 degrees is marked.
TEST(TrackingAccuracy, ABobWhosePictureTurnsIsTakenBackAsItTurnsBack) {
  constexpr double kR = 12;
  const auto turned = [](int n) { return 70 * std::sin(2 * M_PI * n / 36.0); };  // degrees
  const auto path = [](int n) {
    const double a = 0.9 * std::sin(2 * M_PI * n / 36.0);
    return QPointF(160 + 150 * std::sin(a), -20 + 150 * std::cos(a));
  };
  TScene scene;
  scene.frames = 40;
  scene.draw = [&](QPainter& p, int n) {
    const QPointF c = path(n) + QPointF(0.5, 0.5);
    const QRectF box(c - QPointF(kR, kR), c + QPointF(kR, kR));
    p.setBrush(QColor(240, 200, 40));
    p.drawPie(box, static_cast<int>(std::lround(-turned(n) * 16)), 180 * 16);
    p.setBrush(QColor(30, 40, 160));
    p.drawPie(box, static_cast<int>(std::lround((180 - turned(n)) * 16)), 180 * 16);
  };
  const std::vector<double> err = Follow(scene, path(0), kR + 1, path);
  for (int v = 0; v < scene.frames; ++v) {
    if (err[v] >= 0) EXPECT_LT(err[v], 1.5) << v;  // never a wrong mark
    if (std::abs(turned(v)) < 60) EXPECT_GE(err[v], 0) << "lost at " << v;
  }
}

// After a run a frame is fixed by hand: it gets the given place, the frames
// before keep theirs, and the run goes on from it.
TEST(TrackingAccuracy, AFixedFrameRunsOnFromThere) {
  const auto path = BandPath;
  TScene scene;
  BehindABand(scene);
  TTracking t(scene);
  t.SetShape(fcCercle);
  t.SetTrackingTool(trContour);
  t.MouseDown(mbLeft, path(0), false);
  t.MouseUp(mbLeft, path(0) + QPointF(11, 0));
  ASSERT_TRUE(t.CanTrack());
  t.RunTracking();
  std::vector<int> before(12);
  std::vector<QPointF> placesBefore(12);
  for (int v = 0; v < 12; ++v)
    before[v] = t.ResultFrame(0, v), placesBefore[v] = t.ResultPosition(0, v);
  const std::vector<int> lost = t.LostFrames();
  ASSERT_FALSE(lost.empty());
  // Not before the contour's frame, nor beyond the last.
  EXPECT_FALSE(t.FixAndRunOn(0, path(0)));
  EXPECT_FALSE(t.FixAndRunOn(40, path(0)));
  // Frame 13, which the band hides in part, fixed at the disc's place.
  ASSERT_TRUE(t.FixAndRunOn(13, path(13)));
  const QPointF fixed(t.ResultPosition(0, 13).x() * kW, t.ResultPosition(0, 13).y() * kH);
  EXPECT_NEAR(fixed.x(), path(13).x(), 0.1);
  EXPECT_DOUBLE_EQ(t.ResultSimilarity(0, 13), 1.0);
  for (int v = 0; v < 12; ++v) {
    EXPECT_EQ(t.ResultFrame(0, v), before[v]) << v;
    EXPECT_EQ(t.ResultPosition(0, v), placesBefore[v]) << v;
  }
  for (int v : t.LostFrames()) EXPECT_NE(v, 13);
  // Frames after the band are marked on the disc.
  for (int v = 26; v < scene.frames; ++v) {
    ASSERT_GE(t.ResultFrame(0, v), 0) << v;
    const QPointF p(t.ResultPosition(0, v).x() * kW, t.ResultPosition(0, v).y() * kH);
    EXPECT_LT(std::hypot(p.x() - path(v).x(), p.y() - path(v).y()), 2.0) << v;
  }
}

TEST(TrackingAccuracy, LostFramesTextNamesEveryRun) {
  EXPECT_EQ(LostFramesText({}, 1), QString());
  EXPECT_EQ(LostFramesText({23}, 1), QStringLiteral("Předmět nebyl nalezen na snímku 24."));
  EXPECT_EQ(LostFramesText({23, 24, 25, 40, 49, 50}, 1),
            QStringLiteral("Předmět nebyl nalezen na snímcích 24–26, 41, 50–51."));
  EXPECT_EQ(LostFramesText({0, 1}, 0), QStringLiteral("Předmět nebyl nalezen na snímcích 0–1."));
}

}  // namespace
}  // namespace mlb
