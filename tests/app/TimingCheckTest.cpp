// The frame-time check of a video opened in the window: repeated pictures
// and a missing frame found in the background, said in Czech with the
// window's frame numbers and corrected through the edit model on "Opravit"
// (the marks' times then land on the true ones); a slow-motion recording
// offered its capture rate; the status bar's stop button; a project's own
// edit left alone.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

#include "measurement/UnitData.h"
#include "tests/app/WindowFixture.h"

namespace mlb {
namespace {

void WaitForCheck(TMainForm& window) {
  QElapsedTimer t;
  t.start();
  while (window.TimingCheckRunning() && t.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  QApplication::processEvents();
}

TEST_F(Window, RepeatedAndMissingFramesFoundAndCorrected) {
  box.answers = {1};  // "Opravit"
  ASSERT_TRUE(window.OpenVideoFile(Video("timing_repeats.mp4")));
  EXPECT_TRUE(window.TimingCheckRunning());
  EXPECT_TRUE(window.findChild<QProgressBar*>(QStringLiteral("TimingProgress"))->isVisible());
  WaitForCheck(window);
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(box.shown[0].Text().contains(
      QStringLiteral("Ve videu 2 snímky se opakují (13, 41). Opravit časy snímků?")))
      << box.shown[0].Text().toStdString();
  EXPECT_EQ(window.View().VisibleCount(), 48);
  EXPECT_FALSE(window.Montage().IsVisible(12));
  EXPECT_FALSE(window.Montage().IsVisible(40));
  EXPECT_EQ(window.Montage().TimeShift(13), 0);

  // One frame missing after frame 24 (25 as the window counts): the frames
  // after it move one slot later, so two marks across the gap are 0.08 s
  // apart and the velocity has no spike.
  box.shown.clear();
  box.answers = {1};
  ASSERT_TRUE(window.OpenVideoFile(Video("mp4_gap.mp4")));
  WaitForCheck(window);
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(
      box.shown[0].Text().contains(QStringLiteral("Ve videu chybí 1 snímek (za snímkem 25).")));
  EXPECT_EQ(window.Montage().TimeShift(25), 1);
  EXPECT_EQ(window.Montage().MissingFrames(), 1);
  window.Button(QStringLiteral("ButtonOutilMarque"))->click();
  window.View().GoTo(24);
  ClickView(100, 200);  // the mark tool moves on to frame 25
  ClickView(110, 200);
  const std::vector<double> times = window.Data().GetMarkMatrices().times;
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NEAR(times[1] - times[0], 0.08, 1e-9);
}

TEST_F(Window, SlowMotionOfferedAndStopButtonAndProjectsLeftAlone) {
  box.answers = {0};  // "Počítat se skutečným časem", the first (default) button
  ASSERT_TRUE(window.OpenVideoFile(Video("timing_slowmo.mp4")));
  ASSERT_FALSE(box.shown.empty());
  EXPECT_TRUE(box.shown[0].Text().contains(
      QStringLiteral("Video bylo natočeno zpomaleně (120 snímků/s) a přehrává se 30 snímků/s.")));
  EXPECT_DOUBLE_EQ(window.Data().RequiredDuration(), 1 / 120.0);
  WaitForCheck(window);
  EXPECT_EQ(box.shown.size(), 1u);  // nothing else irregular
  // "Ponechat": the playback period stays.
  box.shown.clear();
  box.answers = {1};
  ASSERT_TRUE(window.OpenVideoFile(Video("timing_slowmo.mp4")));
  EXPECT_NEAR(window.Data().RequiredDuration(), 1 / 30.0, 1e-12);
  WaitForCheck(window);
  // The stop button ends the check: no question, the frames as they are.
  box.shown.clear();
  ASSERT_TRUE(window.OpenVideoFile(Video("timing_repeats.mp4")));
  auto* stop = window.findChild<QToolButton*>(QStringLiteral("TimingCancel"));
  ASSERT_NE(stop, nullptr);
  ASSERT_TRUE(stop->isVisible());
  QTest::mouseClick(stop, Qt::LeftButton);
  EXPECT_FALSE(window.TimingCheckRunning());
  QTest::qWait(300);
  EXPECT_TRUE(box.shown.empty());
  EXPECT_EQ(window.View().VisibleCount(), 50);
  // A project is opened with its own edit: nothing is checked.
  dialogs.answer = dir.filePath(QStringLiteral("repeats.mlb"));
  ASSERT_TRUE(window.SaveProjectFile());
  box.shown.clear();  // "Soubor byl úspěšně uložen"
  ASSERT_TRUE(window.LoadProjectFile(dir.filePath(QStringLiteral("repeats.mlb"))));
  EXPECT_FALSE(window.TimingCheckRunning());
  QTest::qWait(300);
  for (const TMessage& m : box.shown) ADD_FAILURE() << m.Text().toStdString();
}

}  // namespace
}  // namespace mlb
