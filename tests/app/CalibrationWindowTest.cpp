// "Kalibrace roviny" through the window: the button opens the window over
// the current frame, the four corners clicked in any order are sorted around
// the rectangle (the flattest side is the width), the size typed, "Použít"
// calibrates the measurement (the results check accepts it without a scale);
// three corners on a line are refused in the window; the calibration is
// dragged, shown again on reopening, and removed.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/UnitBoiteKalibrace.h"
#include "measurement/UnitData.h"
#include "tests/app/WindowFixture.h"

namespace mlb {
namespace {

void Click(TBoiteKalibrace& box, TPointD picture) {
  QTest::mouseClick(box.View(), Qt::LeftButton, Qt::NoModifier,
                    box.View()->ToWidget(picture).toPoint());
}

void Type(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

TEST_F(Window, PlaneCalibrationSetFromTheWindow) {
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));  // 320 x 240
  QToolButton* button = window.Button(QStringLiteral("ButtonKalibrace"));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(button->toolTip(), QStringLiteral("Kalibrace roviny"));
  int asked = 0;
  window.AnswerCalibration = [&](TBoiteKalibrace& box) {
    ++asked;
    box.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(box.View()->Image().size(), QSize(320, 240));
    // A trapezoid seen in perspective, clicked top right, bottom left,
    // bottom right, top left.
    for (const TPointD p : {TPointD{230, 60}, TPointD{40, 200}, TPointD{280, 200}, TPointD{90, 60}})
      Click(box, p);
    Type(box.WidthEdit(), QStringLiteral("1,2"));
    Type(box.HeightEdit(), QStringLiteral("0.8"));
    QTest::mouseClick(box.ApplyButton(), Qt::LeftButton);
    return box.result() == QDialog::Accepted;
  };
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_EQ(asked, 1);
  ASSERT_TRUE(window.Data().Calibrated());
  const TCalibration& c = *window.Data().Calibration();
  const auto first = c.corners;
  std::array<TPointD, 4> edited{};
  // The width along a horizontal side; the clicks' order does not matter.
  EXPECT_NEAR(std::abs(c.corners[1].y - c.corners[0].y), 0, 1.0);
  EXPECT_EQ(c.width, 1.2);
  EXPECT_EQ(c.height, 0.8);
  // The bottom-left corner is the plane's origin, the top-right (1.2, 0.8).
  EXPECT_NEAR(window.Data().ToPlane({40.0 / 320, 200.0 / 240}).x, 0, 0.01);
  EXPECT_NEAR(window.Data().ToPlane({40.0 / 320, 200.0 / 240}).y, 0, 0.01);
  EXPECT_NEAR(window.Data().ToPlane({230.0 / 320, 60.0 / 240}).x, 1.2, 0.01);
  EXPECT_NEAR(window.Data().ToPlane({230.0 / 320, 60.0 / 240}).y, 0.8, 0.01);

  // Reopened: the corners are there; three on a line are refused in the
  // window, which stays; a corner dragged; then removed.
  window.AnswerCalibration = [&](TBoiteKalibrace& box) {
    box.show();
    EXPECT_EQ(box.View()->corners.size(), 4u);
    EXPECT_EQ(box.WidthEdit()->text(), QStringLiteral("1,2"));
    EXPECT_TRUE(box.RemoveButton()->isEnabled());
    const TPointD kept = box.View()->corners[3];
    box.View()->corners[3] = {160, 60};  // between the top corners
    box.View()->corners[0] = {90, 60};
    box.View()->corners[1] = {230, 60};
    QTest::mouseClick(box.ApplyButton(), Qt::LeftButton);
    EXPECT_NE(box.result(), QDialog::Accepted);
    EXPECT_TRUE(box.Problem()->text().contains(QStringLiteral("na jedné přímce")))
        << box.Problem()->text().toStdString();
    box.View()->corners = {TPointD{90, 60}, TPointD{230, 60}, TPointD{280, 200}, kept};
    // A drag of the first corner with the mouse.
    const QPoint from = box.View()->ToWidget({90, 60}).toPoint();
    const QPoint to = box.View()->ToWidget({95, 62}).toPoint();
    QTest::mousePress(box.View(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), box.View()->mapToGlobal(QPointF(to)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.View(), &move);
    QTest::mouseRelease(box.View(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_NEAR(box.View()->corners[0].x, 95, 1.0);
    QTest::mouseClick(box.ApplyButton(), Qt::LeftButton);
    return box.result() == QDialog::Accepted;
  };
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(window.Data().Calibrated());
  edited = window.Data().Calibration()->corners;
  EXPECT_NE(edited, first);
  window.AnswerCalibration = [&](TBoiteKalibrace& box) {
    box.show();
    QTest::mouseClick(box.RemoveButton(), Qt::LeftButton);
    return box.result() == QDialog::Accepted;
  };
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(window.Data().Calibrated());

  // Each change is a step of "Zrušit" (Ctrl+A on the picture): the removal,
  // then the edit, then the calibration itself.
  window.View().setFocus();
  EXPECT_EQ(window.Data().UndoCaption(), QStringLiteral("Zrušit Smazat Kalibrace roviny"));
  QTest::keyClick(&window.View(), Qt::Key_A, Qt::ControlModifier);
  ASSERT_TRUE(window.Data().Calibrated());
  EXPECT_EQ(window.Data().Calibration()->corners, edited);
  QTest::keyClick(&window.View(), Qt::Key_A, Qt::ControlModifier);
  ASSERT_TRUE(window.Data().Calibrated());
  EXPECT_EQ(window.Data().Calibration()->corners, first);
  EXPECT_NEAR(window.Data().ToPlane({230.0 / 320, 60.0 / 240}).x, 1.2, 0.01);
  QTest::keyClick(&window.View(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_FALSE(window.Data().Calibrated());
}

// The window shown without waiting (motilab --window calibration): four
// corners clicked, the size typed, "Použít" applies as the tool-bar button
// does. Straight-edge points given and no coefficient chosen: it is
// estimated from them.
TEST_F(Window, TheShownCalibrationWindowApplies) {
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));
  auto* box = dynamic_cast<TBoiteKalibrace*>(window.ShowWindow(QStringLiteral("calibration")));
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
  auto* status = box->findChild<QLabel*>(QStringLiteral("CalibrationStatus"));
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->text().contains(QStringLiteral("klikněte na 1. roh")));
  for (const TPointD p : {TPointD{90, 60}, TPointD{230, 60}, TPointD{280, 200}, TPointD{40, 200}})
    Click(*box, p);
  EXPECT_TRUE(status->text().contains(QStringLiteral("zadejte šířku")));
  // A fifth click says what to do instead of doing nothing.
  Click(*box, {160, 130});
  EXPECT_EQ(box->View()->corners.size(), 4u);
  EXPECT_TRUE(box->Problem()->text().contains(QStringLiteral("Všechny čtyři rohy")));
  Type(box->WidthEdit(), QStringLiteral("1,2"));
  Type(box->HeightEdit(), QStringLiteral("0,8"));
  // A straight edge bent as a barrel lens bends it (points on a parabola).
  box->View()->lines = {{TPointD{20, 120}, TPointD{160, 126}, TPointD{300, 120}}};
  QTest::mouseClick(box->ApplyButton(), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(window.Data().Calibrated());
  EXPECT_EQ(window.Data().Calibration()->width, 1.2);
  EXPECT_NE(window.Data().Calibration()->k1, 0) << "the edges were not used";
  EXPECT_TRUE(window.Data().UndoCaption().contains(QStringLiteral("Kalibrace roviny")));
}

// Esc takes back the last corner, as in the main window; closing with
// points not applied asks, and "Zpět" keeps the window and its points.
TEST_F(Window, EscTakesBackAPointAndClosingAsks) {
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));
  auto* cal = dynamic_cast<TBoiteKalibrace*>(window.ShowWindow(QStringLiteral("calibration")));
  ASSERT_NE(cal, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(cal));
  for (const TPointD p : {TPointD{90, 60}, TPointD{230, 60}, TPointD{280, 200}}) Click(*cal, p);
  QTest::keyClick(cal, Qt::Key_Escape);
  EXPECT_EQ(cal->View()->corners.size(), 2u);
  EXPECT_TRUE(cal->isVisible());
  // Closing with the two points left: asked; "Zpět" keeps everything.
  box.shown.clear();
  box.answers = {1};
  cal->close();
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(box.shown[0].Text().contains(QStringLiteral("nebyly použity")));
  EXPECT_TRUE(cal->isVisible());
  EXPECT_EQ(cal->View()->corners.size(), 2u);
  // Esc twice takes both back, a third closes without a question.
  QTest::keyClick(cal, Qt::Key_Escape);
  QTest::keyClick(cal, Qt::Key_Escape);
  EXPECT_TRUE(cal->View()->corners.empty());
  box.shown.clear();
  QTest::keyClick(cal, Qt::Key_Escape);
  EXPECT_TRUE(box.shown.empty());
  EXPECT_FALSE(cal->isVisible());
}

}  // namespace
}  // namespace mlb
