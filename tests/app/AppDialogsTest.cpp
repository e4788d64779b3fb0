// The message box dialog, the value entry dialog and the time dialog: texts,
// key filters, ranges and refusals, and the dialogs driven as a user would.
#include <cmath>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/UnitBoiteTemps.h"
#include "app/UnitBoiteValeur.h"
#include "app/UnitMessageDialog.h"
#include "common/UnitLanguage.h"
#include "common/UnitNumberFormat.h"

namespace mlb {
namespace {

// Runs `act` on the modal dialog once it is shown.
void WhenShown(std::function<void(QDialog*)> act) {
  // singleShot(0) fires once an event loop runs, which is the modal dialog's own loop, so
  // WhenShown must be called before the call that opens the dialog; a failed ASSERT here only
  // leaves the lambda.
  QTimer::singleShot(0, [act] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    act(d);
  });
}

// Build gives the dialog without running it, so its labels, check box and buttons can be inspected
// before the message is executed through the installed box.
TEST(MessageDialog, ButtonsLinesAndCheckBox) {
  TQtMessageBox box;
  TMessage m(icWarning);
  m.AddButton(QStringLiteral("Zadat název"), btCustom)
      .AddButton(QStringLiteral("Zrušit"), btAnnuler)
      .AddButton(QStringLiteral("Pokračovat"), btIgnorer)
      .AddParagraph(QStringLiteral("První řádek"))
      .AddParagraph(QString())
      .AddItem(QStringLiteral("položka"))
      .AddPath(QStringLiteral("/home/student/videa/pokus.avi"))
      .SetCheckBox(QStringLiteral("Nezobrazovat tento dialog"), false);
  auto dialog = box.Build(m);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Motilab"));
  QStringList texts;
  // The icon label is left out by its object name, so only texts are compared; an item gains a "-
  // " prefix and a path is shown as given.
  for (QLabel* l : dialog->findChildren<QLabel*>())
    if (l->objectName() != QLatin1String("icon")) texts << l->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("- položka")));
  EXPECT_TRUE(texts.contains(QStringLiteral("/home/student/videa/pokus.avi")));
  QCheckBox* check = dialog->findChild<QCheckBox*>();
  ASSERT_NE(check, nullptr);
  // The checked state is read back through the message itself, not through the widget.
  check->setChecked(true);
  EXPECT_TRUE(m.CheckBoxChecked());
  // The buttons in the order added; each answers its index.
  auto* second = dialog->findChild<QPushButton*>(QStringLiteral("button1"));
  ASSERT_NE(second, nullptr);
  // Its caption with an accelerator letter (the first one free).
  EXPECT_EQ(QString(second->text()).remove(QLatin1Char('&')), QStringLiteral("Zrušit"));
  // The caption must match once & is removed, and an & must be present, so an accelerator was
  // inserted somewhere in it.
  EXPECT_TRUE(second->text().contains(QLatin1Char('&')));
  // Queued before Execute: button2 is the third button added, whose kind is btIgnorer, yet Execute
  // answers 2, its index.
  WhenShown([](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("button2"))->click(); });
  // m.Execute goes through the installed box; installing nullptr afterwards keeps later tests from
  // reaching this local box.
  InstallMessageBox(&box);
  EXPECT_EQ(m.Execute(), 2);
  InstallMessageBox(nullptr);
  // A switched-off box shows nothing and answers 0.
  box.SwitchOff();
  // Show is called on the box directly, with no dialog queued to answer it.
  EXPECT_EQ(box.Show(m), 0);
  // Switched back on so the box is left in its usual state.
  box.SwitchOn();
}

// Qt's own dialogs speak Czech: the standard buttons and the file dialog.
TEST(QtDialogs, CzechTranslationsAreLoaded) {
  // translate looks the texts up under Qt's own contexts, so these checks pass only if Qt's Czech
  // catalogues were installed with the language.
  ASSERT_TRUE(InstallLanguage(lgCzech));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Zrušit"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("Otevřít"));
}

TEST(MessageDialog, LongPathsAreShortenedInTheMiddle) {
  const QFont font;
  const QString path = QStringLiteral("/home/student/") + QString(200, QLatin1Char('x')) +
                       QStringLiteral("/pokus.avi");
  // 300 pixels in the default font is far narrower than the 200 x's, so the middle must be cut
  // while the start and the file name stay.
  const QString s = ShortenLine(path, font, 300);
  EXPECT_TRUE(s.contains(QStringLiteral("... ")));
  EXPECT_TRUE(s.startsWith(QStringLiteral("/home/")));
  EXPECT_TRUE(s.endsWith(QStringLiteral("pokus.avi")));
  EXPECT_LE(QFontMetrics(font).horizontalAdvance(s), 300);
  // A text that already fits comes back unchanged.
  EXPECT_EQ(ShortenLine(QStringLiteral("krátký"), font, 300), QStringLiteral("krátký"));
}

class ValueEntry : public ::testing::Test {
 protected:
  // A decimal comma, 250 visible frames, 3 marks per frame and three scale lengths; the ranges and
  // initial texts checked below follow from these.
  ValueEntry() {
    SetDecimalSeparator(QLatin1Char(','));
    context.videoOpened = true;
    context.visibleCount = 250;
    context.marksPerFrame = 3;
    context.scaleLength = {2.5, 1.25, 0.5};
  }
  // Besides the result, checks that a message box was recorded exactly when the text is refused,
  // and names the text on a mismatch.
  bool Accepts(TTypeSaisie kind, const QString& text) {
    box.SetTypeSaisie(kind, context);
    const std::size_t before = messages.shown.size();
    const bool ok = box.Validate(text);
    EXPECT_EQ(messages.shown.size() == before, ok) << text.toStdString();
    return ok;
  }
  TValueContext context;
  TBoiteValeur box;
  TRecordingMessageBox messages;
  // messages is declared before guard, so it exists when the guard takes its address and outlives
  // the guard on destruction.
  TMessageBoxGuard guard{&messages};
};

// Each bound is tried on both sides. For example, the frame number runs from 1 to the 250 visible
// frames, the order number goes up to the 3 marks per frame, and the step must stay below 250.
TEST_F(ValueEntry, RangesByKind) {
  const struct {
    TTypeSaisie kind;
    const char* text;
    bool accepted;
  } cases[] = {
      {tsAngle, "181", false},       {tsAngle, "-180", true},      {tsAngle, "180", true},
      {tsLongueur, "0,001", false},  {tsLongueur, "0,0011", true}, {tsLongueur, "1e3", true},
      {tsLongueur, "1,5e13", false}, {tsDMax, "9", false},         {tsDMax, "10", true},
      {tsDMax, "100", true},         {tsDMax, "101", false},       {tsNumImg, "0", false},
      {tsNumImg, "1", true},         {tsNumImg, "250", true},      {tsNumImg, "251", false},
      {tsNbMqParImg, "32", true},    {tsNbMqParImg, "33", false},  {tsNumOrdre, "3", true},
      {tsNumOrdre, "4", false},      {tsNbImgStep, "249", true},   {tsNbImgStep, "250", false},
      {tsCadence, "100", true},      {tsCadence, "0,5", false},    {tsNbMqDrawn, "1", true},
      {tsNbMqDrawn, "0", false},     {tsDMax, "1.5", false},       {tsAngle, "abc", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Accepts(c.kind, QString::fromUtf8(c.text)), c.accepted)
        << int(c.kind) << " " << c.text;
}

TEST_F(ValueEntry, ReturnedValuesAndMessages) {
  ASSERT_TRUE(Accepts(tsAngle, QStringLiteral("-180")));
  // Angles are typed in degrees and returned in radians: -180 gives -π.
  EXPECT_NEAR(box.RealValue, -M_PI, 1e-12);
  ASSERT_TRUE(Accepts(tsNumImg, QStringLiteral("250")));
  // Frame 250 as typed comes back as 249, one less.
  EXPECT_EQ(box.IntValue, 249);
  ASSERT_TRUE(Accepts(tsLongueur, QStringLiteral("1e3")));
  EXPECT_EQ(box.RealValue, 1000);
  // The last frame is checked against trackerFirstFrame: with it at 10, typing 11 is refused and
  // 12 is kept as 11.
  context.trackerFirstFrame = 10;
  EXPECT_FALSE(Accepts(tsLastImg, QStringLiteral("11")));
  ASSERT_TRUE(Accepts(tsLastImg, QStringLiteral("12")));
  EXPECT_EQ(box.IntValue, 11);
  // The range box: the text with the unit, then the range.
  EXPECT_FALSE(Accepts(tsAngle, QStringLiteral("181")));
  // The refusal's box is the last one recorded: an information icon, a blue first line with the
  // value and unit, and the range as the last line.
  const TMessage& range = messages.shown.back();
  EXPECT_EQ(range.Icon(), icInformation);
  EXPECT_EQ(range.Lines()[0].text, QStringLiteral("Zadaná hodnota je: 181°"));
  EXPECT_EQ(range.Lines()[0].color, kMessageBlue);
  EXPECT_EQ(range.Lines().back().text,
            QStringLiteral("-180° <= úhel <= +180° v trigonometrickém směru"));
  EXPECT_FALSE(Accepts(tsLongueur, QStringLiteral("0,001")));
  EXPECT_EQ(messages.shown.back().Lines()[0].text, QStringLiteral("Zadaná hodnota je: 0,001 m"));
  // Not a number: integer and real wording.
  EXPECT_FALSE(Accepts(tsNumImg, QStringLiteral("x")));
  // A text that is not a number gets a warning icon instead, with the integer wording on the third
  // line.
  EXPECT_EQ(messages.shown.back().Icon(), icWarning);
  EXPECT_EQ(messages.shown.back().Lines()[2].text,
            QStringLiteral("Tento řetězec znaků nepředstavuje přijatelný celistvý násobek."));
  // Texts and initial values.
  box.SetTypeSaisie(tsNumImg, context);
  // The range text uses the 250 visible frames; the initial text is the first frame.
  EXPECT_EQ(box.RangeText, QStringLiteral("1 <= číslo <= 250"));
  EXPECT_EQ(box.InitialText, QStringLiteral("1"));
  box.SetTypeSaisie(tsLongueur, context);
  // The initial length is the second scale length, 1.25 shown with the decimal comma; slLongueurV
  // switches to the third, 0.5.
  EXPECT_EQ(box.InitialText, QStringLiteral("1,25"));
  box.SetTypeSaisieLongueur(slLongueurV);
  EXPECT_EQ(box.InitialText, QStringLiteral("0,5"));
  box.SetTypeSaisie(tsNbImgStep, context);
  EXPECT_FALSE(box.Explanation.isEmpty());
}

TEST_F(ValueEntry, KeyFilter) {
  box.SetTypeSaisie(tsLongueur, context);
  // A point typed in a length becomes the decimal comma, e stays for an exponent, and a null
  // character means the key is dropped.
  EXPECT_EQ(box.FilterKey(QLatin1Char('.')), QLatin1Char(','));
  EXPECT_EQ(box.FilterKey(QLatin1Char('e')), QLatin1Char('e'));
  EXPECT_TRUE(box.FilterKey(QLatin1Char('x')).isNull());
  box.SetTypeSaisie(tsNumImg, context);
  // Integer kinds drop the minus sign and the decimal comma.
  EXPECT_TRUE(box.FilterKey(QLatin1Char('-')).isNull());
  EXPECT_TRUE(box.FilterKey(QLatin1Char(',')).isNull());
  EXPECT_EQ(box.FilterKey(QLatin1Char('7')), QLatin1Char('7'));
}

TEST_F(ValueEntry, DialogClosesOnlyWithAValidValue) {
  box.SetTypeSaisie(tsNumImg, context);
  WhenShown([](QDialog* d) {
    auto* edit = d->findChild<QLineEdit*>(QStringLiteral("value"));
    // The initial "1" is selected, so typing replaces it.
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1"));
    QTest::keyClicks(edit, QStringLiteral("3x00"));  // the letter is dropped
    EXPECT_EQ(edit->text(), QStringLiteral("300"));
    // 300 is over the 250 visible frames, so Return is refused and the dialog stays open; this
    // refusal is the one message counted below.
    QTest::keyClick(edit, Qt::Key_Return);  // out of range: stays open
    EXPECT_TRUE(d->isVisible());
    edit->setText(QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_Return);
  });
  box.Execute();
  EXPECT_TRUE(box.Confirmed);
  // Return on 12 closed the dialog, with the value stored one less.
  EXPECT_EQ(box.IntValue, 11);
  EXPECT_EQ(messages.shown.size(), 1u);
  // Without a video nothing is shown.
  context.videoOpened = false;
  box.SetTypeSaisie(tsNumImg, context);
  // No WhenShown is queued here; Execute returns unconfirmed without a dialog to answer.
  box.Execute();
  EXPECT_FALSE(box.Confirmed);
}

TEST_F(ValueEntry, TimeDialog) {
  // \r separates the header's lines; 0.04 s between frames gives 25 frames per second.
  EXPECT_EQ(TBoiteTemps::HeaderText(0.04),
            QStringLiteral("Videosekvence byla zachycena s frekvencí\r25 obrázků / sekunda.\r"
                           "Čas mezi dvěma po sobě jdoucími snímky je \rT = 0,04 s."));
  // A slow-motion file: its capture rate and the rate it is played at.
  EXPECT_EQ(TBoiteTemps::HeaderText(1 / 29.996, 120),
            QStringLiteral("Videosekvence byla zachycena s frekvencí\r120 obrázků / sekunda\r"
                           "a přehrává se 29,996 obrázků / sekunda.\rČas mezi dvěma po sobě "
                           "jdoucími snímky je \rT = 0,0333 s."));
  TBoiteTemps t;
  // The period must be above 0.000001 s, 1e9 is out of range, and a text that is not a number is
  // refused.
  EXPECT_FALSE(t.Validate(QStringLiteral("0,000001")));
  EXPECT_TRUE(t.Validate(QStringLiteral("0,0000011")));
  EXPECT_FALSE(t.Validate(QStringLiteral("1e9")));
  EXPECT_FALSE(t.Validate(QStringLiteral("abc")));
  // The dialog: the preset is checked while the period is the video's;
  // clicking into the field chooses the other value.
  double applied = 0;
  // Both callbacks only record what the dialog hands them, so the test can check it afterwards.
  t.OnApplyVideoPeriod = [&](double d) { applied = d; };
  QWidget* calculatorParent = nullptr;
  t.OnCalculator = [&](QWidget* dialog) { calculatorParent = dialog; };
  WhenShown([](QDialog* d) {
    // The calculator button hands the dialog over as the calculator's parent.
    d->findChild<QToolButton*>(QStringLiteral("calculator"))->click();
    auto* preset = d->findChild<QRadioButton*>(QStringLiteral("preset"));
    auto* other = d->findChild<QRadioButton*>(QStringLiteral("other"));
    auto* edit = d->findChild<QLineEdit*>(QStringLiteral("period"));
    EXPECT_TRUE(preset->isChecked());
    EXPECT_EQ(edit->text(), QStringLiteral("0,04"));
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_TRUE(other->isChecked());
    // Clicking the preset back hands the video's period, 0.04, to OnApplyVideoPeriod; the text
    // entered afterwards, written with a point, becomes the confirmed Period of 0.01.
    preset->click();
    edit->setText(QStringLiteral("0.01"));
    QTest::keyClick(edit, Qt::Key_Return);
  });
  t.Execute(true, 0.04, 0.04);
  EXPECT_NE(calculatorParent, nullptr);
  EXPECT_EQ(applied, 0.04);
  EXPECT_TRUE(t.Confirmed);
  EXPECT_EQ(t.Period, 0.01);
  // A period of 29.97 frames/s fits its field whole.
  WhenShown([](QDialog* d) {
    auto* edit = d->findChild<QLineEdit*>(QStringLiteral("period"));
    // 1001/30000 s is shown with eleven decimals and must fit the field with 8 pixels to spare;
    // reject then closes the dialog.
    EXPECT_EQ(edit->text(), QStringLiteral("0,03336666667"));
    EXPECT_LT(edit->fontMetrics().horizontalAdvance(edit->text()) + 8, edit->width());
    d->reject();
  });
  t.Execute(true, 1001.0 / 30000.0, 1001.0 / 30000.0);
}

}  // namespace
}  // namespace mlb
