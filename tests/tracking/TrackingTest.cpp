// The tracking controller over a drawn video (an orange square moving right
// by 6 pixels a frame, gone from frame 22): contours by each shape, the
// checks and their messages, the last frame's limits, a run with a frame
// step, stopping a run, doubtful frames, the marks offered, cursors.
#include <gtest/gtest.h>

#include <QPainter>

#include "measurement/UnitMeasureView.h"
#include "tracking/UnitTracking.h"

namespace mlb {
namespace {

class TFakeHost : public TTrackingHost {
 public:
  // A textured wall (two close greens in 6-pixel checks) and a disc on a
  // curved path, instead of the square.
  bool textured = false;
  static QPointF Path(int v) { return {60 + 5.5 * v, 150 - 5.0 * v + 0.25 * v * v}; }
  bool opened = true;
  int frames = 25, position = 0, objects = 1, step = 1;
  QStringList messages;
  bool keep = true;
  int asked = 0;
  TMatricePointD importedPositions;
  TMatriceI importedFrames;
  std::function<void(int)> onGoTo;

  static QPoint Where(int v) { return {60 + 6 * v, 120}; }
  bool VideoOpened() const override { return opened; }
  int VisibleCount() const override { return frames; }
  int VisibleIndex() const override { return position; }
  int RawPosition() const override { return position + 100; }  // raw ≠ visible
  void GoToVisible(int v) override {
    position = v;
    if (onGoTo) onGoTo(v);
  }
  QImage GrabFrame() override {
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(QColor(90, 110, 90));
    if (textured) {
      QPainter p(&img);
      for (int y = 0; y < 240; y += 6)
        for (int x = (y / 6) % 2 * 6; x < 320; x += 12) p.fillRect(x, y, 6, 6, QColor(70, 125, 80));
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(40, 70, 220));
      p.drawEllipse(Path(position), 9, 9);
      return img;
    }
    if (position < 22) {
      QPainter p(&img);
      p.fillRect(QRect(Where(position) - QPoint(8, 8), QSize(16, 16)), QColor(240, 130, 20));
    }
    return img;
  }
  int FrameWidth() const override { return 320; }
  int FrameHeight() const override { return 240; }
  // The view shows the frame at twice its size.
  QPointF ToNormalized(QPointF v) const override { return {v.x() / 640, v.y() / 480}; }
  QPointF ToView(QPointF n) const override { return {n.x() * 640, n.y() * 480}; }
  int ObjectCount() const override { return objects; }
  int FrameStep() const override { return step; }
  QColor MarkColour(int) const override { return Qt::red; }
  QColor ElementColour() const override { return Qt::yellow; }
  void Message(const QString& text) override { messages << text; }
  bool AskKeepMarks() override {
    ++asked;
    return keep;
  }
  void ImportMarks(const TMatricePointD& p, const TMatriceI& f) override {
    importedPositions = p;
    importedFrames = f;
  }
};

// A circle contour around the square on the current frame (view pixels).
void DrawCircle(TTracking& t, QPoint frameCentre, int radius = 12) {
  t.SetShape(fcCercle);
  t.SetTrackingTool(trContour);
  const QPointF c(frameCentre.x() * 2.0, frameCentre.y() * 2.0);
  t.MouseDown(mbLeft, c, false);
  t.MouseMove(c + QPointF(radius * 2.0, 0));
  t.MouseDown(mbLeft, c + QPointF(radius * 2.0, 0), false);
}

TEST(Tracking, ContoursByShape) {
  TFakeHost host;
  TTracking t(host);
  host.position = 3;
  DrawCircle(t, TFakeHost::Where(3));
  EXPECT_TRUE(t.ModelValid(0));
  EXPECT_EQ(t.FirstFrame(0), 3);
  EXPECT_EQ(t.LastOperation(0), loSelect);
  // A polygon of two points (the double click repeats the second): dropped.
  t.SetShape(fcPolygone);
  t.MouseDown(mbLeft, {10, 10}, false);
  t.MouseDown(mbLeft, {50, 10}, false);
  t.MouseDown(mbLeft, {50, 10}, true);
  EXPECT_FALSE(t.HasContour(0));
  EXPECT_FALSE(t.Drawing());
  // A free line: press, moves, press.
  t.SetShape(fcLibre);
  const QPoint c = TFakeHost::Where(3) * 2;
  t.MouseDown(mbLeft, c + QPoint(-20, -20), false);
  for (QPoint q : {QPoint(20, -20), QPoint(20, 20), QPoint(-20, 20)}) t.MouseMove(c + q);
  t.MouseDown(mbLeft, c + QPoint(-20, 20), false);
  EXPECT_TRUE(t.ModelValid(0));
  // A circle drawn in one press-drag-release.
  t.SetShape(fcCercle);
  t.MouseDown(mbLeft, c, false);
  t.MouseMove(c + QPoint(12, 0));
  t.MouseMove(c + QPoint(24, 0));
  t.MouseUp(mbLeft, c + QPoint(24, 0));
  EXPECT_TRUE(t.ModelValid(0));
  EXPECT_FALSE(t.Drawing());
  // The right button deletes it; during drawing it cancels.
  t.MouseDown(mbRight, c, false);
  EXPECT_FALSE(t.HasContour(0));
  // A zone: three points and a double click, closed.
  t.SetTrackingTool(trBanZone);
  for (QPointF q : {QPointF(0, 0), QPointF(100, 0), QPointF(100, 100)})
    t.MouseDown(mbLeft, q, false);
  t.MouseDown(mbLeft, {0, 100}, true);
  EXPECT_EQ(t.ZoneCount(0), 1);
  t.ClearLastZone();
  EXPECT_EQ(t.ZoneCount(0), 0);
  t.ClearLastZone();  // never below zero
  EXPECT_EQ(t.ZoneCount(0), 0);
}

TEST(Tracking, ChecksAndLastFrame) {
  TFakeHost host;
  TTracking t(host);
  EXPECT_FALSE(t.CanTrack());
  EXPECT_EQ(host.messages.value(0),
            QStringLiteral("Nejprve nakreslete obrys sledovaného předmětu."));
  host.position = 24;                   // the last frame
  DrawCircle(t, TFakeHost::Where(21));  // (the square is where frame 21 has it)
  EXPECT_FALSE(t.CanTrack());
  EXPECT_EQ(host.messages.value(1),
            QStringLiteral("Sekvence začíná poslední obrázkem videa (sledování není možné)."));
  host.position = 10;
  DrawCircle(t, TFakeHost::Where(10));
  t.SetLastFrame(4);
  EXPECT_EQ(t.LastFrame(), 11);  // FirstFrame + 1
  t.SetLastFrame(1000);
  EXPECT_EQ(t.LastFrame(), 24);
  host.opened = false;
  EXPECT_FALSE(t.CanTrack());
  EXPECT_EQ(host.messages.value(2), QStringLiteral("Nejprve otevřete videosekvenci"));
  host.opened = true;
  EXPECT_TRUE(t.CanTrack());
  // Cursors: one object "Pen", with twelve object 11 shows "Pen2".
  EXPECT_EQ(t.CursorName(), QStringLiteral("Pen"));
  host.objects = 12;
  t.ResizeObjects();
  t.SetCurrentObject(11);
  EXPECT_EQ(t.CursorName(), QStringLiteral("Pen2"));
  EXPECT_TRUE(t.ModelValid(0));  // kept through the resize
  t.SetTrackingTool(trAucun);
  EXPECT_EQ(t.CursorName(), QString());
}

TEST(Tracking, RunFollowsTheObjectWithTheFrameStep) {
  TFakeHost host;
  TTracking t(host);
  host.position = 10;
  DrawCircle(t, TFakeHost::Where(10));
  t.SetLastFrame(20);
  host.step = 3;
  std::vector<int> progress;
  t.OnProgress = [&](int k, int n, double) { progress.push_back(k * 100 + n); };
  ASSERT_TRUE(t.CanTrack());
  t.RunTracking();
  EXPECT_FALSE(t.Running());
  std::vector<int> with;
  for (int v = 0; v < 25; ++v)
    if (t.ResultFrame(0, v) >= 0) with.push_back(v);
  EXPECT_EQ(with, std::vector<int>({10, 13, 16, 19}));
  EXPECT_EQ(t.ResultFrame(0, 13), 113);  // the raw frame
  EXPECT_EQ(progress, std::vector<int>({103, 203, 303}));
  for (int v : with) {
    EXPECT_NEAR(t.ResultPosition(0, v).x() * 320, TFakeHost::Where(v).x(), 1.5) << v;
    EXPECT_NEAR(t.ResultPosition(0, v).y() * 240, TFakeHost::Where(v).y(), 1.5) << v;
  }
  EXPECT_TRUE(t.LostFrames().empty());
  // To the end: the object is gone from frame 22, which is said.
  host.step = 1;
  t.SetLastFrame(24);
  t.RunTracking();
  EXPECT_EQ(t.LostFrames(), std::vector<int>({22, 23, 24}));
  // Each finished run offered its results as marks; "Uložit" hands every
  // result over, and the same results are not offered twice (leaving the
  // mode asks nothing more).
  EXPECT_EQ(host.asked, 2);
  ASSERT_EQ(host.importedFrames.size(), 1u);
  EXPECT_EQ(host.importedFrames[0][11], 111);
  EXPECT_EQ(host.importedFrames[0][9], -1);
  t.OfferMarks();
  EXPECT_EQ(host.asked, 2);
}

TEST(Tracking, DiscOnATexturedWallFollowedWithinAPixelAndAHalf) {
  TFakeHost host;
  host.textured = true;
  TTracking t(host);
  const QPointF start = TFakeHost::Path(0);
  DrawCircle(t, start.toPoint(), 11);
  t.RunTracking();
  for (int v = 0; v < 25; ++v) {
    ASSERT_GE(t.ResultFrame(0, v), 0) << v;
    EXPECT_NEAR(t.ResultPosition(0, v).x() * 320, TFakeHost::Path(v).x(), 1.5) << v;
    EXPECT_NEAR(t.ResultPosition(0, v).y() * 240, TFakeHost::Path(v).y(), 1.5) << v;
  }
  EXPECT_TRUE(t.LostFrames().empty());
}

TEST(Tracking, StoppedRunKeepsItsResultsAndNothingAskedWithout) {
  TFakeHost host;
  TTracking t(host);
  // Leaving without any result asks nothing.
  t.OfferMarks();
  EXPECT_EQ(host.asked, 0);
  DrawCircle(t, TFakeHost::Where(0));
  // The button pressed again while frame 5 is shown: the run stops there.
  host.onGoTo = [&](int v) {
    if (v == 5 && t.Running()) t.RunTracking();
  };
  host.keep = false;
  t.RunTracking();
  EXPECT_FALSE(t.Running());
  EXPECT_GE(t.ResultFrame(0, 4), 0);
  EXPECT_EQ(t.ResultFrame(0, 5), -1);
  EXPECT_EQ(host.asked, 1);  // "Pokračovat": the results stay in the mode
  t.OfferMarks();
  EXPECT_EQ(host.asked, 1);
  // "Zastavit automatické označování" during a run: the run stops, what it
  // found goes, the contour stays and nothing is offered.
  host.onGoTo = [&](int v) {
    if (v == 6 && t.Running()) t.AbortTracking();
  };
  t.RunTracking();
  EXPECT_FALSE(t.Running());
  EXPECT_EQ(t.ResultCount(), 0);
  EXPECT_TRUE(t.ModelValid(0));
  EXPECT_EQ(host.asked, 1);
  EXPECT_EQ(host.position, 0);  // back on the contour's frame
  // Clearing the results goes back to the contour's frame.
  host.onGoTo = nullptr;
  host.position = 7;
  t.ClearResults();
  EXPECT_EQ(host.position, 0);
  EXPECT_EQ(t.ResultCount(), 0);
}

}  // namespace
}  // namespace mlb
