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

#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include "backends/UnitRecordMontage.h"
#include "backends/ffmpeg/UnitFFMpegPlay.h"
#include "backends/vfw/UnitVfwPlay.h"
#include "common/UnitIniFile.h"
#include "common/UnitOptions.h"
#include "editing/widgets/UnitBoiteMontage.h"
#include "editing/widgets/UnitBoiteRecordMontage.h"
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
  const qint64 keptPicture =
      window.Button(QStringLiteral("ButtonMontageBasculer"))->icon().cacheKey();
  window.Button(QStringLiteral("ButtonMontageBasculer"))->click();
  EXPECT_FALSE(window.Montage().IsVisible(2));
  // The toggle's picture shows the frame's new state.
  EXPECT_NE(window.Button(QStringLiteral("ButtonMontageBasculer"))->icon().cacheKey(), keptPicture);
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
  // The options window: its summary, then "OK" with the first choices
  // (the program's writer, no compression).
  QStringList summary;
  window.AnswerRecordOptions = [&](TBoiteRecordMontage& b) {
    summary = b.Summary();
    return true;
  };
  // While writing, opening, closing and leaving the mode are refused.
  std::vector<int> progress;
  bool refusedLeaving = true, refusedOpening = true;
  window.RecordMontage().OnProgress = [&](int p) {
    progress.push_back(p);
    if (p == 50) {
      window.View().SetMode(mvRepereFixe);
      refusedLeaving = window.View().Mode() == mvMontage;
      refusedOpening = !window.OpenVideoFile(Video("avi_rgb24.avi"));
    }
  };
  dialogs.answer = dir.filePath(QStringLiteral("edit"));  // ".avi" added
  box.shown.clear();
  ASSERT_TRUE(window.SaveEditedVideo());
  EXPECT_EQ(summary.value(0), QStringLiteral("Nosič videa : AVI"));
  EXPECT_EQ(summary.value(5), QStringLiteral("Celkový počet obrázků : 29"));
  EXPECT_EQ(summary.value(7), QStringLiteral("Kodek komprese : bez komprese"));
  EXPECT_EQ(summary.value(8), QStringLiteral("Framework : Video for Windows"));
  EXPECT_TRUE(refusedLeaving);
  EXPECT_TRUE(refusedOpening);
  EXPECT_EQ(progress.back(), 101);
  EXPECT_EQ(progress[progress.size() - 2], 100);
  ASSERT_EQ(box.shown.size(), 1u);
  // The file's path after an empty line.
  EXPECT_TRUE(box.shown[0].Text().startsWith(QStringLiteral("Soubor byl úspěšně uložen:\n\n")))
      << box.shown[0].Text().toStdString();
  TVfwPlay written;
  written.SetFileName(dir.filePath(QStringLiteral("edit.avi")));
  ASSERT_TRUE(written.Opened);
  EXPECT_EQ(written.FrameCount, 29);
  EXPECT_NEAR(written.FrameRate, 25, 1e-9);
  written.Close();
  EXPECT_EQ(window.View().Position(), 4);  // the view is back where it was
  EXPECT_EQ(window.View().Mode(), mvMontage);
  // The same name again: the message, a new dialog; nothing is overwritten.
  const QFileInfo before(dir.filePath(QStringLiteral("edit.avi")));
  window.RecordMontage().OnProgress = nullptr;
  dialogs.answers = {dir.filePath(QStringLiteral("edit")), QString()};
  box.shown.clear();
  EXPECT_FALSE(window.SaveEditedVideo());
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(box.shown[0].Text().contains(
      QStringLiteral("Ve vybrané složce již existuje soubor stejného názvu.")));
  EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("edit.avi"))).size(), before.size());
  // Cropped through the options window, with GStreamer and Motion JPEG.
  window.AnswerRecordOptions = [&](TBoiteRecordMontage& b) {
    b.Tabs()->setCurrentIndex(3);  // "Parametry"
    EXPECT_EQ(b.Tabs()->tabText(3), QStringLiteral("Parametry"));
    b.FrameworkBox()->setChecked(true);
    b.Frameworks()->setCurrentIndex(1);
    emit b.Frameworks()->activated(1);
    b.Tabs()->setCurrentIndex(0);  // leaving "Parametry": the codecs of GStreamer
    const int mjpeg = b.Codecs()->findText(QStringLiteral("Motion JPEG"));
    b.Codecs()->setCurrentIndex(mjpeg);
    emit b.Codecs()->activated(mjpeg);
    b.Change()->click();
    b.CropButton()->click();
    b.CropBox(0)->setValue(8);  // left
    b.CropBox(2)->setValue(6);  // top
    summary = b.Summary();
    return true;
  };
  dialogs.answer = dir.filePath(QStringLiteral("crop.avi"));
  ASSERT_TRUE(window.SaveEditedVideo());
  EXPECT_EQ(summary.value(7), QStringLiteral("Kodek komprese : Motion JPEG"));
  EXPECT_EQ(summary.value(8), QStringLiteral("Framework : DirectShow"));
  EXPECT_EQ(summary.value(12), QStringLiteral("Byly změněny rámy obrázků : ano"));
  TFFMpegPlay cropped;
  cropped.SetFileName(dir.filePath(QStringLiteral("crop.avi")));
  ASSERT_TRUE(cropped.Opened);
  EXPECT_EQ(cropped.FrameCount, 29);
  EXPECT_EQ(cropped.FrameWidth, window.View().FrameWidth() - 8);
  EXPECT_EQ(cropped.FrameHeight, window.View().FrameHeight() - 6);
  // The kept frames as pictures (the crop stays chosen), then as a video.
  window.AnswerRecordOptions = [](TBoiteRecordMontage&) { return true; };
  dialogs.answer = dir.filePath(QStringLiteral("pic.bmp"));
  ASSERT_TRUE(window.VideoToPictures());
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("pic_00.bmp"))));
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("pic_28.bmp"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pic_29.bmp"))));
  EXPECT_EQ(QImage(dir.filePath(QStringLiteral("pic_00.bmp"))).width(),
            window.View().FrameWidth() - 8);
  box.answers = {0};  // the tip
  dialogs.answers = {dir.filePath(QStringLiteral("pic_00.bmp")),
                     dir.filePath(QStringLiteral("pictures.avi"))};
  ASSERT_TRUE(window.PicturesToVideo());
  cropped.SetFileName(dir.filePath(QStringLiteral("pictures.avi")));
  ASSERT_TRUE(cropped.Opened);
  EXPECT_EQ(cropped.FrameCount, 29);
  EXPECT_NEAR(cropped.FrameRate, 25, 1e-9);
  // A failed write (the folder is a file) is reported and leaves nothing.
  QFile blocker(dir.filePath(QStringLiteral("file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  dialogs.answer = dir.filePath(QStringLiteral("file/edit.avi"));
  box.shown.clear();
  EXPECT_FALSE(window.SaveEditedVideo());
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(
      box.shown[0].Text().contains(QStringLiteral("Během vytváření videosouboru nastala chyba:")));
}

TEST_F(Window, EditingWriteButtonsShowInTheModeAndReachTheirCommands) {
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));
  QToolButton* save = window.Button(QStringLiteral("ButtonMontageEnregistrer"));
  QToolButton* toPictures = window.Button(QStringLiteral("ButtonMontageV2p"));
  QToolButton* toVideo = window.Button(QStringLiteral("ButtonMontageP2v"));
  ASSERT_TRUE(save && toPictures && toVideo);
  EXPECT_TRUE(save->isHidden());
  window.Button(QStringLiteral("ButtonModeMontage"))->click();
  ASSERT_EQ(window.View().Mode(), mvMontage);
  EXPECT_FALSE(save->isHidden());
  EXPECT_TRUE(save->isEnabled());
  // The conversions only when the settings offer them.
  EXPECT_TRUE(toPictures->isHidden());
  EXPECT_TRUE(toVideo->isHidden());
  window.Options().SetBool(QStringLiteral("CheckBox55ShowVideoToPictures_Checked"), true);
  window.Options().SetBool(QStringLiteral("CheckBox56ShowPicturesToVideo_Checked"), true);
  window.Options().NotifyChanged();
  EXPECT_FALSE(toPictures->isHidden());
  EXPECT_FALSE(toVideo->isHidden());
  // Each button starts its command: the options of writing (cancelled here),
  // and for pictures the tip first (cancelled too).
  QList<int> kinds;
  window.AnswerRecordOptions = [&](TBoiteRecordMontage& b) {
    kinds << b.Kind();
    return false;
  };
  save->click();
  toPictures->click();
  EXPECT_EQ(kinds, (QList<int>{rkEditedVideo, rkVideoToImages}));
  box.shown.clear();
  box.answers = {1};
  toVideo->click();
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(
      box.shown[0].Text().startsWith(QStringLiteral("Vyberete několik obrazových souborů.")));
  // Back to pointing: hidden again.
  window.Button(QStringLiteral("ButtonModeRepereFixe"))->click();
  EXPECT_TRUE(save->isHidden());
  EXPECT_TRUE(toPictures->isHidden());
}

// The blank-frames box carries its caption as one text and wraps it inside
// the options window.
TEST_F(Window, BlankFramesBoxCaptionWrapsInsideTheWindow) {
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));
  auto* box =
      dynamic_cast<TBoiteRecordMontage*>(window.ShowWindow(QStringLiteral("record-montage")));
  ASSERT_NE(box, nullptr);
  QCheckBox* blanks = box->BlankBox();
  EXPECT_EQ(blanks->text().remove(QLatin1Char('&')),
            QStringLiteral("Vložit prázdné snímky do nového videa na místo snímků "
                           "chybějících ve střihu"));
  blanks->window()->show();
  QApplication::processEvents();
  EXPECT_LE(blanks->mapTo(box, QPoint(blanks->width(), 0)).x(), box->width());
  if (blanks->fontMetrics().horizontalAdvance(blanks->text()) > blanks->width()) {
    EXPECT_GT(blanks->height(), blanks->fontMetrics().height() * 3 / 2);
  }
  box->hide();
}

TEST(RecordSettings, SavedFrameworkAndCodecChosenFirstAndWrittenBack) {
  TRecordingMessageBox box;
  TMessageBoxGuard guard(&box);
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("Motilab.ini"));
  {
    TIniFile f;
    f.WriteString(QStringLiteral("Montage"), QStringLiteral("Framework"), QStringLiteral("FFMpeg"));
    f.WriteString(QStringLiteral("Montage"), QStringLiteral("Codec"),
                  QStringLiteral("FFMpeg internal MPEG4 codec"));
    ASSERT_TRUE(f.SaveToFile(ini));
  }
  {
    TMainForm window(ini);
    SaveAs dialogs;
    window.SetFileDialogs(&dialogs);
    ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));
    window.Button(QStringLiteral("ButtonModeMontage"))->click();
    QString codec;
    int framework = -1;
    window.AnswerRecordOptions = [&](TBoiteRecordMontage& b) {
      codec = b.Codecs()->currentText();
      framework = b.Frameworks()->currentIndex();
      // Then no compression with the program's writer.
      b.Frameworks()->setCurrentIndex(0);
      emit b.Frameworks()->activated(0);
      return false;  // "Zrušit"
    };
    EXPECT_FALSE(window.SaveEditedVideo());
    EXPECT_EQ(codec, QStringLiteral("FFMpeg internal MPEG4 codec"));
    EXPECT_EQ(framework, 2);
    EXPECT_TRUE(dialogs.titles.isEmpty());  // cancelled before the save dialog
  }
  TIniFile f;
  ASSERT_TRUE(f.LoadFromFile(ini));
  EXPECT_EQ(f.ReadString(QStringLiteral("Montage"), QStringLiteral("Framework"), {}),
            QStringLiteral("Video for Windows"));
  EXPECT_EQ(f.ReadString(QStringLiteral("Montage"), QStringLiteral("Codec"), {}), QString());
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
  // Typing on the keyboard: the keys go to the widget with the focus (the
  // drop-down list); letters dropped, digits and separators kept.
  b.show();
  b.activateWindow();
  b.Text()->setEditText(QString());
  b.Text()->setFocus();
  QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : b.Text();
  QTest::keyClicks(focus, QStringLiteral("1a-2;b"));
  EXPECT_EQ(b.Text()->currentText(), QStringLiteral("1-2;"));
  // A list entry chosen: every key is dropped, Enter too.
  b.Text()->setCurrentIndex(0);
  box.shown.clear();
  QTest::keyClicks(focus, QStringLiteral("7x"));
  QTest::keyClick(focus, Qt::Key_Return);
  EXPECT_EQ(b.Text()->currentText(), AllEven());
  EXPECT_TRUE(b.isVisible());
  b.Text()->setEditText(QString());
  QTest::keyClicks(focus, QStringLiteral("3"));
  QTest::keyClick(focus, Qt::Key_Return);
  EXPECT_FALSE(b.isVisible());
  EXPECT_TRUE(b.Set().chosen[2]);
}

}  // namespace
}  // namespace mlb
