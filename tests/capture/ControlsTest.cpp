// The camera's own settings window over an injected list of controls (a
// number, a choice that rules another, a switch, one the device refuses),
// driven by keys sent to the focused editor; and a lost camera watched for
// until it is plugged in again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <linux/videodev2.h>

#include "capture/UnitCapture.h"
#include "capture/widgets/UnitBoiteControles.h"
#include "tests/capture/FakeCamera.h"

namespace mlb {
namespace {

TCaptureControl Control(quint32 id, const char* name, TCaptureControl::TKind kind, int min, int max,
                        int def) {
  TCaptureControl c;
  c.id = id;
  c.name = QString::fromUtf8(name);
  c.kind = kind;
  c.minimum = min, c.maximum = max, c.defaultValue = def, c.value = def;
  return c;
}

class Controls : public ::testing::Test {
 protected:
  Controls() : box(camera) {
    camera.SelectDevice(0);
    TCaptureControl automatic =
        Control(V4L2_CID_EXPOSURE_AUTO, "Expozice", TCaptureControl::ckMenu, 0, 3, 3);
    // The driver offers "manual" (1) and "aperture priority" (3) only.
    automatic.items = {QString(), QStringLiteral("ručně"), QString(),
                       QStringLiteral("priorita clony")};
    TCaptureControl time = Control(V4L2_CID_EXPOSURE_ABSOLUTE, "Doba expozice",
                                   TCaptureControl::ckInteger, 3, 2047, 250);
    time.inactive = true;
    camera.controls = {Control(V4L2_CID_BRIGHTNESS, "Jas", TCaptureControl::ckInteger, -64, 64, 0),
                       automatic, time,
                       Control(V4L2_CID_AUTO_WHITE_BALANCE, "Automatické vyvážení bílé",
                               TCaptureControl::ckBoolean, 0, 1, 1),
                       Control(V4L2_CID_GAIN, "Zesílení", TCaptureControl::ckInteger, 0, 100, 32)};
    camera.refuse = {V4L2_CID_GAIN};
    // Manual exposure frees the exposure time.
    camera.OnSet = [this](const TCaptureControl& c) {
      if (c.id == V4L2_CID_EXPOSURE_AUTO)
        for (TCaptureControl& o : camera.controls)
          if (o.id == V4L2_CID_EXPOSURE_ABSOLUTE) o.inactive = c.value != 1;
    };
  }
  int Value(quint32 id) const {
    for (const TCaptureControl& c : camera.controls)
      if (c.id == id) return c.value;
    return -1000;
  }
  // Types a number into a spin box as a user does: focus, select all, type,
  // Enter.
  void Type(QWidget* editor, const QString& text) {
    editor->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), editor);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  TFakeCamera camera;
  TBoiteControles box;
};

TEST_F(Controls, EachKindSetAtOnceRefusalsSaidAndDefaults) {
  ASSERT_TRUE(box.Prepare());
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  // A number typed into the brightness box reaches the camera.
  auto* brightness = qobject_cast<QSpinBox*>(box.Editor(V4L2_CID_BRIGHTNESS));
  ASSERT_NE(brightness, nullptr);
  Type(brightness, QStringLiteral("20"));
  EXPECT_EQ(Value(V4L2_CID_BRIGHTNESS), 20);
  EXPECT_TRUE(box.isVisible());  // Enter confirmed the number, not closed the window
  // The exposure time waits while the automatic exposure rules it…
  auto* time = box.Editor(V4L2_CID_EXPOSURE_ABSOLUTE);
  ASSERT_NE(time, nullptr);
  EXPECT_FALSE(time->isEnabled());
  // …and the choice offers only what the driver names, in Czech.
  auto* automatic = qobject_cast<QComboBox*>(box.Editor(V4L2_CID_EXPOSURE_AUTO));
  ASSERT_NE(automatic, nullptr);
  ASSERT_EQ(automatic->count(), 2);
  EXPECT_EQ(automatic->currentText(), QStringLiteral("priorita clony"));
  automatic->setFocus();
  QTest::keyClick(automatic, Qt::Key_Up);  // "ručně"
  EXPECT_EQ(Value(V4L2_CID_EXPOSURE_AUTO), 1);
  EXPECT_TRUE(time->isEnabled());
  Type(time, QStringLiteral("100"));
  EXPECT_EQ(Value(V4L2_CID_EXPOSURE_ABSOLUTE), 100);
  // The switch.
  auto* balance = qobject_cast<QCheckBox*>(box.Editor(V4L2_CID_AUTO_WHITE_BALANCE));
  ASSERT_NE(balance, nullptr);
  EXPECT_TRUE(balance->isChecked());
  QTest::mouseClick(balance, Qt::LeftButton, {}, QPoint(6, balance->height() / 2));
  EXPECT_EQ(Value(V4L2_CID_AUTO_WHITE_BALANCE), 0);
  // A refused value: said in Czech with the control's name, and the box
  // shows the device's value again.
  auto* gain = qobject_cast<QSpinBox*>(box.Editor(V4L2_CID_GAIN));
  ASSERT_NE(gain, nullptr);
  Type(gain, QStringLiteral("80"));
  EXPECT_EQ(Value(V4L2_CID_GAIN), 32);
  EXPECT_EQ(gain->value(), 32);
  EXPECT_TRUE(
      box.Status()->text().startsWith(QStringLiteral("Vlastnost „Zesílení“ nelze nastavit:")))
      << box.Status()->text().toStdString();
  // "Výchozí hodnoty": the automatic exposure first, then the rest.
  QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("ButtonDefaults")), Qt::LeftButton);
  EXPECT_EQ(Value(V4L2_CID_BRIGHTNESS), 0);
  EXPECT_EQ(Value(V4L2_CID_EXPOSURE_AUTO), 3);
  EXPECT_EQ(Value(V4L2_CID_EXPOSURE_ABSOLUTE), 250);
  EXPECT_EQ(Value(V4L2_CID_AUTO_WHITE_BALANCE), 1);
  EXPECT_EQ(brightness->value(), 0);
  EXPECT_FALSE(time->isEnabled());
  EXPECT_TRUE(box.Status()->text().isEmpty());
  box.hide();
  // A device that offers nothing: the window does not open.
  camera.controls.clear();
  EXPECT_FALSE(box.Prepare());
  EXPECT_EQ(box.Editor(V4L2_CID_BRIGHTNESS), nullptr);
}

TEST(CaptureReconnect, LostCameraIsWatchedForAndStartsAgain) {
  TFakeCamera camera;
  QTemporaryDir temp;
  TCapture capture(camera, temp.path());
  QStringList messages;
  capture.Message = [&](bool, const QStringList& text, const QString&, bool) {
    messages << text.first();
  };
  int restarted = 0;
  capture.OnReconnected = [&] { ++restarted; };
  camera.SelectDevice(0);
  ASSERT_TRUE(capture.StartPreview());
  // Unplugged: the message, the device let go and watched for.
  camera.error = QStringLiteral("Could not read from resource.");
  camera.present = false;
  capture.Poll();
  EXPECT_EQ(messages, QStringList{QStringLiteral("Zařízení typu Plug and Play bylo odpojeno.")});
  EXPECT_FALSE(camera.previewing);
  EXPECT_EQ(capture.LostDevice(), QStringLiteral("USB Camera"));
  capture.CheckReconnect();
  EXPECT_EQ(restarted, 0);
  // Plugged in again: the message, and the live picture without questions.
  camera.present = true;
  capture.CheckReconnect();
  EXPECT_EQ(messages.last(), QStringLiteral("zařízení typu Plug and Play bylo znovu připojeno"));
  EXPECT_TRUE(camera.previewing);
  EXPECT_EQ(restarted, 1);
  EXPECT_TRUE(capture.LostDevice().isEmpty());
  capture.CheckReconnect();
  EXPECT_EQ(restarted, 1);
  // Leaving the capture mode ends the watch.
  camera.error = QStringLiteral("gone");
  capture.Poll();
  capture.Release();
  EXPECT_TRUE(capture.LostDevice().isEmpty());
  capture.CheckReconnect();
  EXPECT_EQ(restarted, 1);
}

}  // namespace
}  // namespace mlb
