// The formula entry pad: insertion at the caret (row indices, functions),
// typed "/" as the division sign, confirming and the histories, favourites
// kept in the settings file (a list ends at its first gap), and the
// favourites' buttons following the setting.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "common/UnitIniFile.h"
#include "common/UnitNumberFormat.h"
#include "utility/UnitClavier.h"

namespace mlb {
namespace {

TEST(Clavier, InsertConfirmHistoryAndFavourites) {
  SetDecimalSeparator(QLatin1Char(','));
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("Motilab.ini"));
  {
    TIniFile f;
    f.WriteString(QStringLiteral("Formulae"), QStringLiteral("Formula0"),
                  QStringLiteral("0.5*m*v^2"));
    f.WriteString(QStringLiteral("Formulae"), QStringLiteral("Formula2"), QStringLiteral("m*g*y"));
    f.WriteString(QStringLiteral("Units"), QStringLiteral("Unit0"), QStringLiteral("J"));
    ASSERT_TRUE(f.SaveToFile(ini));
  }
  {
    TClavier pad(ini);
    // The list stops at the gap; "." became the decimal comma.
    ASSERT_EQ(pad.Favourites(0)->count(), 1);
    EXPECT_EQ(pad.Favourites(0)->itemText(0), QStringLiteral("0,5*m*v^2"));
    EXPECT_EQ(pad.Favourites(1)->itemText(0), QStringLiteral("J"));
    pad.Prepare(TClavier::pgFormula, false);
    EXPECT_FALSE(pad.Button(QStringLiteral("ButtonAddF"))->isVisibleTo(&pad));
    pad.Prepare(TClavier::pgFormula, true);
    EXPECT_TRUE(pad.Button(QStringLiteral("ButtonAddF"))->isVisibleTo(&pad));
    QPlainTextEdit* f = pad.Field(0);
    pad.SetTexts(QStringLiteral("x"), QString(), QString());
    pad.Button(QStringLiteral("SpeedButtonIPlus1"))->click();
    EXPECT_EQ(f->toPlainText(), QStringLiteral("x[i+1]"));
    EXPECT_EQ(f->textCursor().position(), 6);
    QTest::keyClicks(f, QStringLiteral("/2+"));
    pad.Button(QStringLiteral("SpeedButtonRacine"))->click();
    EXPECT_EQ(f->toPlainText(), QStringLiteral("x[i+1]÷2+Sqrt()"));
    EXPECT_EQ(f->textCursor().position(), 14);
    // Confirming the same formula twice: one entry; "previous" then shows the
    // entry before it, not the formula still in the field.
    int confirmed = 0;
    pad.OnConfirm = [&] { ++confirmed; };
    pad.SetTexts(QStringLiteral("v^2"), QString(), QString());
    pad.Confirm();
    pad.SetTexts(QStringLiteral("x+y"), QString(), QString());
    pad.Confirm();
    pad.Confirm();
    EXPECT_EQ(confirmed, 3);
    EXPECT_EQ(pad.History(0), QStringList({QStringLiteral("v^2"), QStringLiteral("x+y")}));
    pad.Button(QStringLiteral("ButtonPredF"))->click();
    EXPECT_EQ(f->toPlainText(), QStringLiteral("v^2"));
    pad.Button(QStringLiteral("ButtonSuccF"))->click();
    EXPECT_EQ(f->toPlainText(), QStringLiteral("x+y"));
    // A favourite added once, then chosen.
    pad.Button(QStringLiteral("ButtonAddF"))->click();
    pad.Button(QStringLiteral("ButtonAddF"))->click();
    EXPECT_EQ(pad.Favourites(0)->count(), 2);
    f->clear();
    emit pad.Favourites(0)->activated(1);
    EXPECT_EQ(f->toPlainText(), QStringLiteral("x+y"));
  }
  // Written back in order, from 0, when the pad goes.
  TIniFile f;
  ASSERT_TRUE(f.LoadFromFile(ini));
  EXPECT_EQ(f.ReadString(QStringLiteral("Formulae"), QStringLiteral("Formula1"), {}),
            QStringLiteral("x+y"));
  EXPECT_EQ(f.ReadString(QStringLiteral("Formulae"), QStringLiteral("Formula2"), {}), QString());
}

}  // namespace
}  // namespace mlb
