// The editing mode through the main window: leaving frames out with the
// toggle button (marks on them deleted), the frame-set window, moving a
// frame on the time line, and the view keeping to the kept frames after the
// mode is left.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "backends/vfw/UnitVfwPlay.h"
#include "editing/widgets/UnitBoiteMontage.h"
#include "measurement/UnitData.h"
#include "tests/app/WindowFixture.h"

namespace mlb {
namespace {

TEST_F(Window, EditingModeLeavesFramesOutAndMovesTimes) {
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));  // 30 frames
  // A mark on frame 2, placed in the pointing mode.
  window.View().GoToPhysicalFrame(2);
  window.Data().SetMarkAt(0, 2, {0.5, 0.5});
  QToolButton* mode = window.Button(QStringLiteral("ButtonModeMontage"));
  ASSERT_NE(mode, nullptr);
  mode->click();
  ASSERT_EQ(window.View().Mode(), mvMontage);
  ASSERT_EQ(window.Data().MarksOnFrame(2), 1);
  EXPECT_TRUE(window.Button(QStringLiteral("ButtonMontageBasculer"))->isVisible());
  // The toggle's question is answered "Ok" (0): frame 2 is left out, its mark deleted.
  box.answers = {0};
  window.Button(QStringLiteral("ButtonMontageBasculer"))->click();
  EXPECT_FALSE(window.Montage().IsVisible(2));
  EXPECT_LE(window.Data().MarksOnFrame(2), 0);
  EXPECT_EQ(box.shown.size(), 1u);  // the question, with "Zrušit" as marks lay there
  EXPECT_EQ(window.Montage().VisibleCount(), 29);
  EXPECT_FALSE(window.Button(QStringLiteral("ButtonMontageInstant"))->isEnabled());
  // A series: every even frame number (raw 1, 3, 5 ...) left out.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* b = dynamic_cast<TBoiteBasculer*>(w)) {
        b->Text()->setCurrentIndex(0);  // "Všechny sudé snímky"
        b->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
      }
  });
  window.Button(QStringLiteral("ButtonMontageBasculerMult"))->click();
  EXPECT_FALSE(window.Montage().IsVisible(1));
  EXPECT_FALSE(window.Montage().IsVisible(29));
  EXPECT_TRUE(window.Montage().IsVisible(0));
  EXPECT_EQ(window.Montage().VisibleCount(), 14);  // 0, 4, 6, ..., 28
  // Frame 4 moved one period later on the time line: a missing frame.
  window.View().GoToPhysicalFrame(4);
  ASSERT_TRUE(window.Montage().ShiftTime(4, +1));
  EXPECT_EQ(window.Montage().MissingFrames(), 1);
  // Leaving the mode on a left-out frame goes to the next kept one; the
  // view then counts the kept frames only.
  window.View().GoToPhysicalFrame(5);
  window.Button(QStringLiteral("ButtonModeRepereFixe"))->click();
  EXPECT_EQ(window.View().Mode(), mvRepereFixe);
  EXPECT_EQ(window.View().Position(), 6);
  EXPECT_EQ(window.View().VisibleCount(), 14);
  EXPECT_EQ(window.View().VisibleIndex(), 2);  // kept 0, 4, 6, ...: the third
}

TEST_F(Window, EditWrittenAsVideoAndAsPictures) {
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));  // 30 frames, 25 frames/s
  window.Button(QStringLiteral("ButtonModeMontage"))->click();
  ASSERT_EQ(window.View().Mode(), mvMontage);
  box.answers = {0};
  window.View().GoToPhysicalFrame(4);
  ASSERT_TRUE(window.ToggleCurrentFrame());
  // The edit as a video: 29 kept frames at the video's rate.
  dialogs.answer = dir.filePath(QStringLiteral("edit"));  // ".avi" added
  box.shown.clear();
  ASSERT_TRUE(window.SaveEditedVideo());
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(box.shown[0].Text().startsWith(QStringLiteral("Soubor byl úspěšně uložen:")));
  TVfwPlay written;
  written.SetFileName(dir.filePath(QStringLiteral("edit.avi")));
  ASSERT_TRUE(written.Opened);
  EXPECT_EQ(written.FrameCount, 29);
  EXPECT_NEAR(written.FrameRate, 25, 1e-9);
  EXPECT_EQ(window.View().Position(), 4);  // the view is back where it was
  // The kept frames as pictures, then those pictures as a video.
  dialogs.answer = dir.filePath(QStringLiteral("pic.bmp"));
  ASSERT_TRUE(window.VideoToPictures());
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("pic_00.bmp"))));
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("pic_28.bmp"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pic_29.bmp"))));
  // A failed write (the folder is a file) is reported and leaves nothing.
  QFile blocker(dir.filePath(QStringLiteral("file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  dialogs.answer = dir.filePath(QStringLiteral("file/edit.avi"));
  box.shown.clear();
  EXPECT_FALSE(window.SaveEditedVideo());
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(box.shown[0].Text().contains(QStringLiteral("Při zápisu videa došlo k chybě.")));
}

TEST(FrameSetWindow, KeysAndWrongTexts) {
  TRecordingMessageBox box;
  TMessageBoxGuard guard(&box);
  TBoiteBasculer b(10);
  b.Text()->setEditText(QStringLiteral("1-3;x"));
  EXPECT_FALSE(b.TryAccept());
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(b.Text()->currentText().isEmpty());  // emptied, the window stays
  b.Text()->setEditText(QStringLiteral("2-4"));
  EXPECT_TRUE(b.TryAccept());
  EXPECT_TRUE(b.Set().chosen[1] && b.Set().chosen[3] && !b.Set().chosen[4]);
  // Typing: letters dropped, digits and separators kept.
  b.Text()->setEditText(QString());
  b.Text()->lineEdit()->setFocus();
  QTest::keyClicks(b.Text()->lineEdit(), QStringLiteral("1a-2;b"));
  EXPECT_EQ(b.Text()->currentText(), QStringLiteral("1-2;"));
}

}  // namespace
}  // namespace mlb
