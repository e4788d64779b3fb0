// The user's model in the results window, as a student uses it: the
// "Vlastní model" button, the equation typed into its window, the
// parameters listed with start values, "Proložit"; the curve fitted as the
// built-in model of the same form fits it, with errors beside the
// parameters; a mistyped equation and a fit that fails say why and leave
// the graph as it was.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "common/UnitIniFile.h"
#include "common/UnitNumberFormat.h"
#include "graphs/UnitGModele.h"
#include "models/UnitUserModel.h"
#include "results/UnitBoiteModele.h"
#include "tests/results/ResFormFixture.h"

namespace mlb::results {
namespace {

class UserModelWindow : public ResForm {
 protected:
  TResForm& Shown() {
    TResForm& f = Form();
    f.SetVue(vrTemps);
    f.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
    return f;
  }
  // Types an equation into the window's box as a user does.
  static void Type(TBoiteModele& box, const QString& text) {
    QLineEdit* edit = box.EquationBox()->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
};

TEST_F(UserModelWindow, TypedModelFittedLikeTheBuiltInOneAndMistakesSaid) {
  // A throw clicked by hand: a pixel or so off the parabola.
  for (int k = 0; k < 12; ++k)
    Mark(k, 20.0 * k + ((k * 7) % 5 - 2) * 0.7, 40.0 * k - 4.0 * k * k + ((k * 3) % 7 - 3) * 0.9);
  TResForm& f = Shown();
  // The built-in parabola on the curve.
  QToolButton* parabola = f.Tool(QStringLiteral("ButtonModeleParabole"));
  QTest::mouseClick(parabola, Qt::LeftButton);
  ASSERT_TRUE(parabola->isChecked());
  TMdl* builtIn = f.GraphCourant()->Courbe(0).Modele->Actif();
  ASSERT_NE(builtIn, nullptr);
  const TDoubleDynArray reference = builtIn->Params();
  TDoubleDynArray referenceErrors;
  ASSERT_TRUE(builtIn->StandardErrors(referenceErrors));
  QTest::mouseClick(parabola, Qt::LeftButton);

  // The same form typed as a user model.
  QToolButton* user = f.Tool(QStringLiteral("ButtonModeleUtilisateur"));
  ASSERT_NE(user, nullptr);
  EXPECT_TRUE(user->toolTip().startsWith(QStringLiteral("Vlastní model")));
  int asked = 0;
  f.AnswerUserModel = [&](TBoiteModele& box) {
    ++asked;
    Type(box, QStringLiteral("y = a + v*t + q*t^2"));
    EXPECT_EQ(box.Table()->rowCount(), 3);
    EXPECT_EQ(box.Table()->item(1, 0)->text(), QStringLiteral("v"));
    QTest::mouseClick(box.FitButton(), Qt::LeftButton);
    return box.result() == QDialog::Accepted;
  };
  box.shown.clear();
  QTest::mouseClick(user, Qt::LeftButton);
  EXPECT_EQ(asked, 1);
  ASSERT_TRUE(user->isChecked());
  EXPECT_TRUE(box.shown.empty());
  const graph::TGModele* m = f.GraphCourant()->Courbe(0).Modele;
  ASSERT_NE(m, nullptr);
  auto* fitted = dynamic_cast<TMdlUser*>(m->Actif());
  ASSERT_NE(fitted, nullptr);
  const TDoubleDynArray p = fitted->Params();
  ASSERT_EQ(p.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k)
    EXPECT_NEAR(p[k], reference[k], 1e-7 * (1 + std::abs(reference[k])));
  TDoubleDynArray errors;
  ASSERT_TRUE(fitted->StandardErrors(errors));
  for (std::size_t k = 0; k < 3; ++k)
    EXPECT_NEAR(errors[k], referenceErrors[k], 1e-4 * referenceErrors[k]);
  const QStringList lines = const_cast<graph::TGModele*>(m)->Equation();
  ASSERT_GE(lines.size(), 4);
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral("a + v*t + q*t^2"))) << lines[0].toStdString();
  EXPECT_TRUE(lines[3].startsWith(QStringLiteral("q = "))) << lines[3].toStdString();
  EXPECT_TRUE(lines[3].contains(QStringLiteral(" ± ")));
  EXPECT_EQ(f.UserModels.value(0), QStringLiteral("y = a + v*t + q*t^2"));
  QTest::mouseClick(user, Qt::LeftButton);
  EXPECT_FALSE(user->isChecked());

  // A mistyped equation: said in the window, which stays; cancelled, the
  // graph is as it was.
  f.AnswerUserModel = [&](TBoiteModele& box) {
    Type(box, QStringLiteral("y = a*(t+"));
    QTest::mouseClick(box.FitButton(), Qt::LeftButton);
    EXPECT_FALSE(box.Problem()->text().isEmpty());
    EXPECT_NE(box.result(), QDialog::Accepted);
    return false;
  };
  QTest::mouseClick(user, Qt::LeftButton);
  EXPECT_FALSE(user->isChecked());
  EXPECT_NE(f.GraphCourant()->Outil(), graph::ogModele);

  // A model that cannot be fitted from its start values: said, released.
  f.AnswerUserModel = [&](TBoiteModele& box) {
    Type(box, QStringLiteral("y = a*ln(b - t)"));
    box.Table()->item(1, 1)->setText(QStringLiteral("-5"));
    QTest::mouseClick(box.FitButton(), Qt::LeftButton);
    return box.result() == QDialog::Accepted;
  };
  box.shown.clear();
  QTest::mouseClick(user, Qt::LeftButton);
  EXPECT_FALSE(user->isChecked());
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(box.shown[0].Text().contains(QStringLiteral("nelze proložit")))
      << box.shown[0].Text().toStdString();
  EXPECT_NE(f.GraphCourant()->Outil(), graph::ogModele);
}

// "Upravit model" on the user's model opens its window with the values the
// curve is drawn with; "Použít hodnoty" draws the model with the typed values
// as they are (no fit, no errors: set by hand), and the project keeps them.
TEST_F(UserModelWindow, ValuesTypedByHandAreDrawnAsTheyAre) {
  for (int k = 0; k < 10; ++k) Mark(k, 20.0 * k, 40.0 * k - 4.0 * k * k + ((k * 3) % 7 - 3) * 0.9);
  TResForm& f = Shown();
  f.AnswerUserModel = [&](TBoiteModele& box) {
    Type(box, QStringLiteral("y = a + v*t + q*t^2"));
    QTest::mouseClick(box.FitButton(), Qt::LeftButton);
    return box.result() == QDialog::Accepted;
  };
  QToolButton* user = f.Tool(QStringLiteral("ButtonModeleUtilisateur"));
  QTest::mouseClick(user, Qt::LeftButton);
  ASSERT_TRUE(user->isChecked());
  const TDoubleDynArray fitted = f.GraphCourant()->Courbe(0).Modele->Actif()->Params();
  ASSERT_EQ(fitted.size(), 3u);

  QStringList offered;
  f.AnswerUserModel = [&](TBoiteModele& box) {
    for (int r = 0; r < box.Table()->rowCount(); ++r) offered << box.Table()->item(r, 1)->text();
    box.Table()->item(2, 1)->setText(QStringLiteral("-5"));
    QTest::mouseClick(box.UseButton(), Qt::LeftButton);
    return box.result() == QDialog::Accepted;
  };
  QToolButton* adjust = f.Tool(QStringLiteral("ButtonModifierModele"));
  ASSERT_NE(adjust, nullptr);
  QTest::mouseClick(adjust, Qt::LeftButton);
  ASSERT_EQ(offered.size(), 3);
  double first = 0;
  ASSERT_TRUE(TryParseFloat(offered[0], first));
  EXPECT_NEAR(first, fitted[0], 1e-6 * (1 + std::abs(fitted[0])));  // the fitted values offered
  ASSERT_TRUE(user->isChecked());
  graph::TGModele* m = f.GraphCourant()->Courbe(0).Modele;
  const TDoubleDynArray p = m->Actif()->Params();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[2], -5.0);
  EXPECT_NEAR(p[0], fitted[0], 1e-6 * (1 + std::abs(fitted[0])));
  TDoubleDynArray errors;
  EXPECT_FALSE(m->Actif()->StandardErrors(errors));
  EXPECT_FALSE(m->Equation().join(QLatin1Char('\n')).contains(QStringLiteral(" ± ")));

  TIniFile ini;
  f.SaveState(ini);
  EXPECT_TRUE(ini.ReadBool(QStringLiteral("Resultats"), QStringLiteral("UserModelByHand"), false));
  EXPECT_TRUE(ini.ReadString(QStringLiteral("Resultats"), QStringLiteral("ModelParams"), {})
                  .endsWith(QStringLiteral(";-5")));

  // Fitted again from those values: the fit's parameters and errors return.
  f.AnswerUserModel = [&](TBoiteModele& box) {
    QTest::mouseClick(box.FitButton(), Qt::LeftButton);
    return box.result() == QDialog::Accepted;
  };
  QTest::mouseClick(adjust, Qt::LeftButton);
  m = f.GraphCourant()->Courbe(0).Modele;
  EXPECT_NEAR(m->Actif()->Params()[2], fitted[2], 1e-6 * (1 + std::abs(fitted[2])));
  EXPECT_TRUE(m->Actif()->StandardErrors(errors));
  TIniFile again;
  f.SaveState(again);
  EXPECT_FALSE(
      again.ReadBool(QStringLiteral("Resultats"), QStringLiteral("UserModelByHand"), false));
}

}  // namespace
}  // namespace mlb::results
