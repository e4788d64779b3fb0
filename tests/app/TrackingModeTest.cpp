// The tracking mode through the main window: entering it (the contour tool
// pressed with its hint), a circle drawn with the mouse, the run button,
// the menu's search radius and shape, the refusal messages, and leaving the
// mode with "Uložit" turning the results into marks.
#include <gtest/gtest.h>

#include <QTest>

#include <QAction>
#include <QPainter>
#include <QToolButton>

#include "backends/vfw/UnitVfwRecord.h"
#include "measurement/UnitData.h"
#include "tests/app/WindowFixture.h"

namespace mlb {
namespace {

// An orange square moving right by 5 pixels a frame over a grey-green wall.
QString MovingSquare(const QTemporaryDir& dir) {
  TVfwRecord r;
  r.SetFramesPerSecond(25);
  r.OutputFile = dir.filePath(QStringLiteral("square.avi"));
  EXPECT_EQ(r.BeginVideo(), 0);
  for (int n = 0; n < 12; ++n) {
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(QColor(90, 110, 90));
    QPainter(&img).fillRect(QRect(52 + 5 * n, 112, 16, 16), QColor(240, 130, 20));
    EXPECT_EQ(r.AddFrame(img), 0);
  }
  EXPECT_EQ(r.FinishVideo(), 0);
  return r.OutputFile;
}

TEST_F(Window, TrackingModeFollowsAndHandsOverMarks) {
  ASSERT_TRUE(window.OpenVideoFile(MovingSquare(dir)));
  TVideo& view = window.View();
  // The run button without a contour: the message.
  QToolButton* mode = window.Button(QStringLiteral("ButtonModeTracking"));
  ASSERT_NE(mode, nullptr);
  mode->click();
  ASSERT_EQ(view.Mode(), mvTracking);
  EXPECT_TRUE(window.Button(QStringLiteral("ButtonTrackContour"))->isChecked());
  EXPECT_TRUE(window.Button(QStringLiteral("ButtonTrackSuivi"))->isVisible());
  EXPECT_FALSE(window.Button(QStringLiteral("ButtonTrackNumMarque"))->isVisible());  // N = 1
  EXPECT_TRUE(view.statusTip().contains(QStringLiteral("střed kružnice")));
  box.shown.clear();
  window.Button(QStringLiteral("ButtonTrackSuivi"))->click();
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(box.shown[0].Text().contains(QStringLiteral("Nejprve nakreslete obrys")));
  // The radius from the menu.
  QAction* r20 = Action("MenuMesures", "MenuMesuresZone");
  ASSERT_NE(r20, nullptr);
  EXPECT_TRUE(r20->isVisible());
  window.Tracking().SetSearchRadius(20);
  // Choices made in the menus stay when the mode is entered again (the
  // settings are initial values only).
  const bool zone = window.Tracking().ShowSearchZone;
  r20->trigger();
  ASSERT_NE(window.Tracking().ShowSearchZone, zone);
  window.Button(QStringLiteral("ButtonModeRepereFixe"))->click();
  ASSERT_NE(view.Mode(), mvTracking);
  mode->click();
  ASSERT_EQ(view.Mode(), mvTracking);
  EXPECT_EQ(window.Tracking().SearchRadius(), 20);
  EXPECT_NE(window.Tracking().ShowSearchZone, zone);
  r20->trigger();
  // A circle around the square of frame 0, drawn with the mouse, and a run
  // to the last frame.
  const auto drawAndRun = [&] {
    view.GoTo(0);
    const TPoint c = view.ImageToScreen({60.0 / 320, 120.0 / 240});
    const TPoint edge = view.ImageToScreen({72.0 / 320, 120.0 / 240});
    view.HandleMouseDown(mbLeft, 0, c.x, c.y);
    view.HandleMouseUp(mbLeft, 0, c.x, c.y);  // a click: the centre
    view.HandleMouseMove(0, edge.x, edge.y);
    view.HandleMouseDown(mbLeft, 0, edge.x, edge.y);
    ASSERT_TRUE(window.Tracking().ModelValid(0));
    window.Button(QStringLiteral("ButtonTrackSuivi"))->click();
  };
  box.answers = {1};
  drawAndRun();
  EXPECT_EQ(view.cursor().shape(), Qt::BitmapCursor);  // "Pen"
  EXPECT_FALSE(window.Tracking().Running());
  for (int v = 0; v < 12; ++v) {
    ASSERT_GE(window.Tracking().ResultFrame(0, v), 0) << v;
    EXPECT_NEAR(window.Tracking().ResultPosition(0, v).x() * 320, 60 + 5 * v, 1.5) << v;
  }
  EXPECT_TRUE(window.Button(QStringLiteral("ButtonTrackContour"))->isEnabled());
  // "Smazat obrys a značky" takes the contour and the marks found.
  QTest::mouseClick(window.Button(QStringLiteral("ButtonTrackEffacerContour")), Qt::LeftButton);
  EXPECT_FALSE(window.Tracking().ModelValid(0));
  EXPECT_EQ(window.Tracking().ResultCount(), 0);
  // The end of a run offers the results; "Pokračovat" (the second button)
  // changes nothing and the question says what each button does.
  box.shown.clear();
  box.answers = {1};
  drawAndRun();
  ASSERT_GT(window.Tracking().ResultCount(), 0);
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(box.shown[0].Text().contains(QStringLiteral("Označování je hotovo.")));
  EXPECT_TRUE(box.shown[0].Text().contains(QStringLiteral("„Uložit“ převezme")));
  EXPECT_EQ(window.Data().MarkCount(), 0);
  // "Zastavit automatické označování" drops the results and keeps the contour.
  QTest::mouseClick(window.Button(QStringLiteral("ButtonTrackEffacerTrack")), Qt::LeftButton);
  EXPECT_EQ(window.Tracking().ResultCount(), 0);
  EXPECT_TRUE(window.Tracking().ModelValid(0));
  // It stays usable during a run (and stops it there); the run button too.
  bool usableInRun = false;
  window.Tracking().OnProgress = [&](int, int, double) {
    usableInRun = window.Button(QStringLiteral("ButtonTrackEffacerTrack"))->isEnabled() &&
                  !window.Button(QStringLiteral("ButtonTrackContour"))->isEnabled();
  };
  box.answers = {1};
  window.Button(QStringLiteral("ButtonTrackSuivi"))->click();
  EXPECT_TRUE(usableInRun);
  // Results already offered are not asked for again when the mode is left.
  box.shown.clear();
  window.Button(QStringLiteral("ButtonModeRepereFixe"))->click();
  EXPECT_EQ(view.Mode(), mvRepereFixe);
  EXPECT_TRUE(box.shown.empty());
  EXPECT_EQ(window.Data().MarkCount(), 0);
  // Again, and "Uložit" (the first, the default) makes the results marks,
  // one undo step.
  mode->click();
  window.Tracking().SetSearchRadius(20);
  box.answers = {0};
  drawAndRun();
  EXPECT_EQ(window.Data().MarkCount(), 12);
  window.Button(QStringLiteral("ButtonModeRepereFixe"))->click();
  window.Data().Undo();
  EXPECT_EQ(window.Data().MarkCount(), 0);
  // Back in tracking mode everything starts again; leaving asks nothing.
  mode->click();
  EXPECT_EQ(window.Tracking().ResultCount(), 0);
  box.shown.clear();
  window.Button(QStringLiteral("ButtonModeRepereFixe"))->click();
  EXPECT_TRUE(box.shown.empty());
}

// After a run, "Opravit polohu" and a click on the object on a frame: that
// frame is marked where clicked and the run goes on from there.
TEST_F(Window, AFixedFrameRunsOnFromThere) {
  ASSERT_TRUE(window.OpenVideoFile(MovingSquare(dir)));
  TVideo& view = window.View();
  window.Button(QStringLiteral("ButtonModeTracking"))->click();
  ASSERT_EQ(view.Mode(), mvTracking);
  view.GoTo(0);
  const TPoint c = view.ImageToScreen({60.0 / 320, 120.0 / 240});
  const TPoint edge = view.ImageToScreen({72.0 / 320, 120.0 / 240});
  // The circle in one press-drag-release.
  view.HandleMouseDown(mbLeft, 0, c.x, c.y);
  view.HandleMouseMove(0, edge.x, edge.y);
  view.HandleMouseUp(mbLeft, 0, edge.x, edge.y);
  ASSERT_TRUE(window.Tracking().ModelValid(0));
  box.answers = {1};  // "Pokračovat": the results stay in tracking mode
  window.Button(QStringLiteral("ButtonTrackSuivi"))->click();
  ASSERT_GE(window.Tracking().ResultFrame(0, 8), 0);
  QToolButton* fix = window.Button(QStringLiteral("ButtonTrackOprava"));
  ASSERT_NE(fix, nullptr);
  EXPECT_TRUE(fix->isVisible());
  EXPECT_TRUE(fix->toolTip().contains(QStringLiteral("Opravit polohu")));
  fix->click();
  EXPECT_TRUE(fix->isChecked());
  EXPECT_TRUE(view.statusTip().contains(QStringLiteral("sledování pokračuje")));
  // Frame 5, clicked 3 pixels right of the square's centre (85, 120).
  view.GoTo(5);
  const TPoint at = view.ImageToScreen({88.0 / 320, 120.0 / 240});
  box.answers = {1};
  view.HandleMouseDown(mbLeft, 0, at.x, at.y);
  view.HandleMouseUp(mbLeft, 0, at.x, at.y);
  const QPointF p5 = window.Tracking().ResultPosition(0, 5);
  EXPECT_NEAR(p5.x() * 320, 88, 1.0);
  EXPECT_DOUBLE_EQ(window.Tracking().ResultSimilarity(0, 5), 1.0);
  // The frames after it run on from the corrected place, on the square.
  for (int v = 6; v < 12; ++v) {
    ASSERT_GE(window.Tracking().ResultFrame(0, v), 0) << v;
    EXPECT_NEAR(window.Tracking().ResultPosition(0, v).x() * 320, 60 + 5 * v, 4.0) << v;
  }
  // Before any run, or on the first frame, the tool says what to do.
  box.shown.clear();
  view.GoTo(0);
  view.HandleMouseDown(mbLeft, 0, at.x, at.y);
  ASSERT_FALSE(box.shown.empty());
  EXPECT_TRUE(box.shown.back().Text().contains(QStringLiteral("Nejprve spusťte sledování")));
}

}  // namespace
}  // namespace mlb
