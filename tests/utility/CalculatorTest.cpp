// The calculator driven by keys and buttons: "/" typed as the division
// sign, the decimal separator, functions inserted with the caret between
// their parentheses, degrees and radians, an unknown name's message cleared
// by the next key, and the history.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "common/UnitNumberFormat.h"
#include "utility/UnitCalculatrice.h"

namespace mlb {
namespace {

TEST(Calculator, KeysButtonsAnglesAndHistory) {
  SetDecimalSeparator(QLatin1Char(','));
  TCalculatrice c;
  c.HideOnDeactivate = false;
  QPlainTextEdit* memo = c.Memo();
  memo->setFocus();
  QTest::keyClicks(memo, QStringLiteral("2/3"));
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("2÷3"));
  QTest::keyClick(memo, Qt::Key_Return);
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("0,666666666666667"));
  // The result can be extended: "*2" follows it.
  QTest::keyClicks(memo, QStringLiteral("*2"));
  QTest::keyClick(memo, Qt::Key_Return);
  EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("1,33333333333333")));
  // Sin at the end: both parentheses, the caret between them.
  c.SpeedButton(QStringLiteral("SpeedButtonAC"))->click();
  QTest::keyClicks(memo, QStringLiteral("2*"));
  c.SpeedButton(QStringLiteral("SpeedButtonSin"))->click();
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("2*Sin()"));
  EXPECT_EQ(memo->textCursor().position(), 6);
  // Inside an expression only the opening one.
  c.SpeedButton(QStringLiteral("SpeedButtonAC"))->click();
  QTest::keyClicks(memo, QStringLiteral("30)"));
  c.SpeedButton(QStringLiteral("SpeedButtonDebut"))->click();
  c.SpeedButton(QStringLiteral("SpeedButtonSin"))->click();
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("Sin(30)"));
  c.Degrees()->click();
  c.SpeedButton(QStringLiteral("SpeedButtonEgal"))->click();
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("0,5"));
  // Radians: ArcTan(1;0) is π/2, through the inverse button.
  c.findChild<QRadioButton*>()->click();
  c.SpeedButton(QStringLiteral("SpeedButtonAC"))->click();
  c.SpeedButton(QStringLiteral("SpeedButtonArc"))->click();
  c.SpeedButton(QStringLiteral("SpeedButtonTan"))->click();
  c.SpeedButton(QStringLiteral("SpeedButtonArc"))->click();
  QTest::keyClicks(memo, QStringLiteral("1;0"));
  c.SpeedButton(QStringLiteral("SpeedButtonEgal"))->click();
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("1,5707963267949"));
  // A name: the message, and the next key starts afresh.
  c.SpeedButton(QStringLiteral("SpeedButtonAC"))->click();
  QTest::keyClicks(memo, QStringLiteral("2*x"));
  QTest::keyClick(memo, Qt::Key_Return);
  EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral("neznámou proměnnou")));
  QTest::keyClicks(memo, QStringLiteral("7"));
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("7"));
  // Enter after a message empties the field; the message never becomes an
  // entry of the history.
  const int entries = c.History().size();
  QTest::keyClick(memo, Qt::Key_Backspace);
  QTest::keyClicks(memo, QStringLiteral("2*y"));
  QTest::keyClick(memo, Qt::Key_Return);
  ASSERT_TRUE(memo->toPlainText().contains(QStringLiteral("neznámou proměnnou")));
  QTest::keyClick(memo, Qt::Key_Return);
  EXPECT_EQ(memo->toPlainText(), QString());
  c.SpeedButton(QStringLiteral("SpeedButtonEgal"))->click();
  EXPECT_EQ(memo->toPlainText(), QString());
  EXPECT_EQ(c.History().size(), entries + 1);
  for (const QString& h : c.History()) EXPECT_FALSE(h.contains(QStringLiteral("neznámou"))) << h.toStdString();
  // The same expression twice is one entry; "Pred" shows the expression.
  c.SpeedButton(QStringLiteral("SpeedButtonAC"))->click();
  for (int i = 0; i < 2; ++i) {
    memo->setPlainText(QStringLiteral("1+1"));
    c.Compute();
  }
  EXPECT_EQ(c.History().count(QStringLiteral("1+1")), 1);
  EXPECT_EQ(c.History().back(), QStringLiteral("1+1"));
  c.SpeedButton(QStringLiteral("SpeedButtonPred"))->click();
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("1+1"));
  c.SpeedButton(QStringLiteral("SpeedButtonPred"))->click();
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("2*y"));
  c.SpeedButton(QStringLiteral("SpeedButtonSucc"))->click();
  c.SpeedButton(QStringLiteral("SpeedButtonSucc"))->click();
  EXPECT_EQ(memo->toPlainText(), QString());  // back to the (empty) current entry
}

}  // namespace
}  // namespace mlb
