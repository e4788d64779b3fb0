// The capture mode through the main window with the generated test camera:
// without a saved camera the settings window opens on its device page, the
// live picture replaces the view, the record button records and the save
// dialog keeps the file, and a second press of the mode button without a
// video goes back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <linux/videodev2.h>

#include "backends/ffmpeg/UnitFFMpegPlay.h"
#include "backends/gstreamer/UnitDSCapture.h"
#include "capture/UnitCapture.h"
#include "capture/widgets/UnitBoiteCapture.h"
#include "capture/widgets/UnitBoiteControles.h"
#include "capture/widgets/UnitCapturePreview.h"
#include "tests/app/WindowFixture.h"

namespace mlb {
namespace {

void Wait(int ms, const std::function<bool()>& until = {}) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms && !(until && until())) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
}

// The camera button when no camera is chosen (none found, or the device
// page closed without one): the mode is not entered and the user is told
// what to check.
TEST_F(Window, CaptureModeWithoutACameraSaysWhatToCheck) {
  QToolButton* mode = window.Button(QStringLiteral("ButtonModeCapture"));
  ASSERT_NE(mode, nullptr);
  window.AnswerCaptureSettings = [](TBoiteCapture&) {};  // closed, nothing chosen
  box.shown.clear();
  mode->click();
  EXPECT_NE(window.View().Mode(), mvCapture);
  ASSERT_FALSE(box.shown.empty());
  EXPECT_TRUE(box.shown.back().Text().contains(
      QStringLiteral("Nebyla nalezena ani vybrána žádná kamera.")));
  EXPECT_TRUE(box.shown.back().Text().contains(QStringLiteral("skupina „video“")));
}

TEST_F(Window, CaptureModeRecordsFromTheTestCamera) {
  qputenv("MOTILAB_TEST_CAMERA", "1");
  QToolButton* mode = window.Button(QStringLiteral("ButtonModeCapture"));
  ASSERT_NE(mode, nullptr);
  EXPECT_TRUE(mode->isEnabled());  // without a video too
  int pages = 0;
  window.AnswerCaptureSettings = [&](TBoiteCapture& box) {
    ++pages;
    EXPECT_EQ(box.Tabs()->currentIndex(), TBoiteCapture::pgDevice);
    const int cam = box.DeviceList()->findText(TDSCapture::TestCameraName());
    ASSERT_GE(cam, 0);
    box.DeviceList()->setCurrentIndex(cam);
    emit box.DeviceList()->activated(cam);
    const int small = box.FormatList()->findText(QStringLiteral("320x240, 25 fps"));
    ASSERT_GE(small, 0);
    box.FormatList()->setCurrentIndex(small);
    emit box.FormatList()->activated(small);
    // "Časování": the usual values listed beside each number set it.
    auto* delays = box.findChild<QComboBox*>(QStringLiteral("ListDelay"));
    auto* durations = box.findChild<QComboBox*>(QStringLiteral("ListDuration"));
    ASSERT_TRUE(delays && durations);
    EXPECT_EQ(delays->count(), 6);
    EXPECT_EQ(durations->count(), 7);
    EXPECT_EQ(durations->itemText(6), QStringLiteral("60"));
    const int thirty = durations->findText(QStringLiteral("30"));
    emit durations->activated(thirty);
    EXPECT_EQ(box.DurationSeconds()->value(), 30);
    box.DurationSeconds()->setValue(3);
  };
  mode->click();
  ASSERT_EQ(window.View().Mode(), mvCapture);
  EXPECT_EQ(pages, 1);
  EXPECT_TRUE(mode->isChecked());
  EXPECT_FALSE(window.View().isVisible());
  EXPECT_TRUE(window.CapturePreview().isVisible());
  EXPECT_TRUE(window.Button(QStringLiteral("ButtonCapEnregistrer"))->isVisible());
  EXPECT_FALSE(window.Button(QStringLiteral("ButtonOutilZoom"))->isVisible());
  Wait(3000, [&] { return window.CapturePreview().FramesShown() > 3; });
  EXPECT_GT(window.CapturePreview().FramesShown(), 3u);
  EXPECT_EQ(window.CapturePreview().Frame().size(), QSize(320, 240));
  // The camera's own settings: the brightness typed into its box shows in
  // the live picture at once.
  QToolButton* configure = window.Button(QStringLiteral("ButtonCapConfigurer"));
  ASSERT_TRUE(configure->isVisible());
  ASSERT_TRUE(configure->isEnabled());
  EXPECT_EQ(configure->toolTip(), QStringLiteral("Vlastnosti zařízení pro zachytávání"));
  const auto lightness = [&] {
    const QImage f = window.CapturePreview().Frame();
    double sum = 0;
    for (int y = 0; y < f.height(); y += 4)
      for (int x = 0; x < f.width(); x += 4) sum += qGray(f.pixel(x, y));
    return sum / ((f.height() / 4) * (f.width() / 4));
  };
  const double before = lightness();
  int opened = 0;
  window.AnswerCaptureControls = [&](TBoiteControles& controls) {
    ++opened;
    controls.show();
    auto* jas = qobject_cast<QSpinBox*>(controls.Editor(V4L2_CID_BRIGHTNESS));
    ASSERT_NE(jas, nullptr);
    jas->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), jas);
    QTest::keyClick(jas, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(jas, QStringLiteral("60"));
    QTest::keyClick(jas, Qt::Key_Return);
    controls.hide();
  };
  QTest::mouseClick(configure, Qt::LeftButton);
  EXPECT_EQ(opened, 1);
  const std::uint64_t shown = window.CapturePreview().FramesShown();
  Wait(3000, [&] { return window.CapturePreview().FramesShown() > shown + 3; });
  EXPECT_GT(lightness(), before + 60) << before;
  // Record about a second; the settings buttons wait meanwhile.
  QToolButton* record = window.Button(QStringLiteral("ButtonCapEnregistrer"));
  record->click();
  EXPECT_TRUE(window.Capture().IsRecording());
  EXPECT_FALSE(window.Button(QStringLiteral("ButtonCapFormat"))->isEnabled());
  EXPECT_FALSE(configure->isEnabled());
  Wait(1200);
  dialogs.answer = dir.filePath(QStringLiteral("camera"));
  box.shown.clear();
  record->click();
  EXPECT_FALSE(window.Capture().IsRecording());
  EXPECT_TRUE(window.Button(QStringLiteral("ButtonCapFormat"))->isEnabled());
  ASSERT_FALSE(box.shown.empty());
  EXPECT_TRUE(box.shown.back().Text().contains(QStringLiteral("Soubor byl úspěšně uložen:")));
  TFFMpegPlay back;
  back.SetFileName(dir.filePath(QStringLiteral("camera.avi")));
  ASSERT_TRUE(back.Opened);
  EXPECT_GT(back.FrameCount, 10);  // about 30; the machine's load decides
  EXPECT_EQ(back.FrameWidth, 320);
  // The mode button again, without a video: back to pointing, camera let go.
  mode->click();
  EXPECT_EQ(window.View().Mode(), mvRepereFixe);
  EXPECT_FALSE(window.CapturePreview().isVisible());
  EXPECT_FALSE(window.Capture().Device().Previewing());
}

}  // namespace
}  // namespace mlb
