// The results window on a measurement, as a user sees it: the table against
// the calculation, the time view with its titles and model-button rule, the
// vector scale refusal, the crosshair panels, the bubble corner rule, units
// of the formula view, and quantities withdrawn when they cannot be computed.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "common/UnitMessageBox.h"
#include "common/UnitNumberFormat.h"
#include "common/UnitOptions.h"
#include "kinematics/UnitFormules.h"
#include "kinematics/UnitGrid.h"
#include "results/UnitResForm.h"
#include "results/UnitResTable.h"
#include "results/UnitServeur.h"
#include "tests/results/ResFormFixture.h"

namespace mlb::results {
namespace {

TEST_F(ResForm, TableShowsTheCalculationWithUnitsAndHidesColumns) {
  Throw();
  TResForm& f = Form();
  f.SetVue(vrTableau);
  f.show();
  TGrid* g = f.Table()->Grid();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->CellText(1, 1, true), QStringLiteral("t"));
  EXPECT_EQ(g->CellText(2, 1, true), QStringLiteral("x"));
  EXPECT_EQ(g->CellText(2, 2, true), QStringLiteral("m"));
  // Frame 2: x = 0.1 m (40 pixels of 0.0025 m), y = 0.16 m, t = 0.2 s.
  EXPECT_EQ(g->CellText(1, TGrid::FFixedRows + 2, true), QStringLiteral("0,200"));
  EXPECT_EQ(g->CellText(2, TGrid::FFixedRows + 2, true), QStringLiteral("0,100"));
  // Velocities are offered and shown.
  EXPECT_GE(g->ColCount(), 12);
  // The header's right edge raises the precision; its middle hides the column.
  const int cols = g->ColCount();
  const QRect cell = f.Table()->CellRect(3, 0);
  f.Table()->HeaderClick(3, cell.right() - 2);
  EXPECT_EQ(g->CellText(3, TGrid::FFixedRows + 2, true), QStringLiteral("0,1600"));
  f.Table()->HeaderClick(3, cell.center().x());
  EXPECT_EQ(g->ColCount(), cols - 1);
  // The first data column never hides.
  f.Table()->HeaderClick(1, f.Table()->CellRect(1, 0).center().x());
  EXPECT_EQ(g->ColCount(), cols - 1);
}

// The list opens under the pointer: the release of the click that opened it
// ticks nothing; a whole click on an item ticks it.
TEST(CheckCombo, OnlyAWholeClickInTheListTicks) {
  TCheckCombo combo(QStringLiteral("několik křivek"));
  combo.AddItem(QStringLiteral("první"), true);
  combo.AddItem(QStringLiteral("druhá"), false);
  combo.resize(200, 24);
  combo.show();
  combo.showPopup();
  QWidget* list = combo.view()->viewport();
  const QPoint first = combo.view()->visualRect(combo.model()->index(0, 0)).center();
  QTest::mouseRelease(list, Qt::LeftButton, Qt::NoModifier, first);
  EXPECT_TRUE(combo.IsChecked(0)) << "the opening click's release unticked the first item";
  QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, first);
  EXPECT_FALSE(combo.IsChecked(0));
  const QPoint second = combo.view()->visualRect(combo.model()->index(1, 0)).center();
  QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, second);
  EXPECT_TRUE(combo.IsChecked(1));
  combo.hidePopup();
}

// The "Zobrazení" items of the table show and hide their column groups.
TEST_F(ResForm, TableViewItemsShowAndHideTheirColumns) {
  Throw();
  TResForm& f = Form();
  f.SetVue(vrTableau);
  f.show();
  TGrid* g = f.Table()->Grid();
  ASSERT_NE(g, nullptr);
  const auto header = [&] {
    QStringList h;
    for (int c = 1; c < f.Table()->Grid()->ColCount(); ++c)
      h << f.Table()->Grid()->CellText(c, 1, true);
    return h;
  };
  ASSERT_TRUE(header().contains(QStringLiteral("vx")));
  ASSERT_TRUE(header().contains(QStringLiteral("x")));
  const int all = g->ColCount();
  ASSERT_TRUE(
      f.TriggerMenu(QStringLiteral("Zobrazení/Znázornit slupce vztahující se k rychlosti")));
  EXPECT_FALSE(header().contains(QStringLiteral("vx")));
  EXPECT_EQ(f.Table()->Grid()->ColCount(), all - 3);
  ASSERT_TRUE(
      f.TriggerMenu(QStringLiteral("Zobrazení/Znázornit sloupce vztahující se k souřadnicím")));
  EXPECT_FALSE(header().contains(QStringLiteral("x")));
  ASSERT_TRUE(
      f.TriggerMenu(QStringLiteral("Zobrazení/Znázornit slupce vztahující se k rychlosti")));
  EXPECT_TRUE(header().contains(QStringLiteral("vx")));
}

TEST_F(ResForm, TimeViewTitlesAndTheOneCurveModelRule) {
  data.SetMarksNumberPerFrame(2);
  for (int fr = 0; fr < 8; ++fr) {
    Mark(fr, 10.0 * fr, 0, 0);
    Mark(fr, 0, 10.0 * fr, 1);
  }
  TResForm& f = Form();
  f.SetVue(vrTemps);
  f.show();
  ASSERT_NE(f.GraphCourant(), nullptr);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Časové závislosti"));
  EXPECT_EQ(f.GraphCourant()->TitreAxeX()[1], QStringLiteral("čas (s)"));
  // Both marks ticked: the model buttons refuse with the message.
  auto* marks = static_cast<TCheckCombo*>(f.Choice(1));
  marks->SetChecked(1, true);
  marks->OnChange();
  EXPECT_EQ(f.GraphCourant()->CourbeCount(), 2);
  EXPECT_EQ(f.GraphCourant()->TitreAxeY()[1], QStringLiteral("x-ová souřadnice(m)"));
  box.shown.clear();
  QToolButton* parabola = f.Tool(QStringLiteral("ButtonModeleParabole"));
  ASSERT_NE(parabola, nullptr);
  parabola->click();
  EXPECT_FALSE(parabola->isChecked());
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(box.shown[0].Text().contains(QStringLiteral("pouze pro jednu křivku")));
  // One mark: the model is fitted and the graph turns to the model tool.
  marks->SetChecked(1, false);
  marks->OnChange();
  parabola->click();
  EXPECT_TRUE(parabola->isChecked());
  EXPECT_EQ(f.GraphCourant()->Outil(), graph::ogModele);
  ASSERT_NE(f.GraphCourant()->Courbe(0).Modele, nullptr);
  EXPECT_TRUE(f.GraphCourant()->Courbe(0).Modele->IsVisible());
  // The adjusting tool without a model button: the message, then released.
  parabola->click();
  box.shown.clear();
  QToolButton* adjust = f.Tool(QStringLiteral("ButtonModifierModele"));
  adjust->click();
  EXPECT_FALSE(adjust->isChecked());
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(box.shown[0].Text().startsWith(QStringLiteral("Vyberte nejprve model")));
}

TEST_F(ResForm, CrosshairPanelsAndTheBubbleCornerRule) {
  Throw();
  TResForm& f = Form();
  f.SetVue(vrTemps);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  graph::TGraph* g = f.GraphCourant();
  f.Tool(QStringLiteral("ButtonReticule"))->click();
  EXPECT_EQ(g->Outil(), graph::ogReticule);
  QTest::mouseMove(g, g->PlotRect().center());
  EXPECT_TRUE(f.StatusText(1).startsWith(QStringLiteral("t = ")));
  EXPECT_TRUE(f.StatusText(1).endsWith(QStringLiteral(" s")));
  EXPECT_TRUE(f.StatusText(2).startsWith(QStringLiteral("x = ")));
  QTest::mouseMove(g, QPoint(2, 2));
  EXPECT_TRUE(f.StatusText(1).isEmpty());
  // Choosing the checked corner again hides the bubble.
  f.SetVue(vrReferentiel);
  QAction* upRight = f.findChild<QAction*>(QStringLiteral("MenuAffichageBulleHautDroite"));
  ASSERT_NE(upRight, nullptr);
  f.GraphCourant()->SetBullePlace(graph::bpUpRight);
  upRight->trigger();
  EXPECT_EQ(f.GraphCourant()->BullePlace(), graph::bpNone);
  upRight->trigger();
  EXPECT_EQ(f.GraphCourant()->BullePlace(), graph::bpUpRight);
}

TEST_F(ResForm, VectorScaleRefusalLeavesTheValue) {
  Throw();
  TResForm& f = Form();
  f.show();
  f.SetVue(vrVecteur);
  const QString before = f.EditEchelle()->text();
  EXPECT_FALSE(before.isEmpty());
  // Down by 10 % until refused: the automatic factor allows at most 10 times
  // smaller values... and the box shows what the arrow stands for.
  int steps = 0;
  while (f.StepEchelle(false) && steps < 200) ++steps;
  EXPECT_LT(steps, 200);
  const QString refused = f.EditEchelle()->text();
  EXPECT_FALSE(f.StepEchelle(false));
  EXPECT_EQ(f.EditEchelle()->text(), refused);
  EXPECT_EQ(refused, FormatGeneral(f.GraphCourant()->EchelleVecteurs(), 3, 2));
}

TEST_F(ResForm, TheVideoFrameIsRingedAndADoubleClickGoesToAPointsFrame) {
  Throw();
  videoFrame = 3;
  TResForm& f = Form();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  for (TResultsView v : {vrTemps, vrReferentiel, vrVecteur}) {
    f.SetVue(v);
    graph::TGraph* g = f.GraphCourant();
    EXPECT_EQ(g->AnneauCourbe(), 0) << v;
    EXPECT_EQ(g->AnneauPoint(), 3) << v;
  }
  // A double click on point 7 of the time graph: the video goes to its frame
  // and the ring follows at once.
  f.SetVue(vrTemps);
  graph::TGraph* g = f.GraphCourant();
  const QPoint at = g->Courbe(0).Points[7]->Pixel();
  QTest::mouseDClick(g, Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(videoFrame, 7);
  EXPECT_EQ(g->AnneauPoint(), 7);
  // The smooth-curve tool keeps its double click.
  f.SetVue(vrReferentiel);
  g = f.GraphCourant();
  f.Tool(QStringLiteral("ButtonSpline"))->click();
  QTest::mouseDClick(g, Qt::LeftButton, Qt::NoModifier, g->Courbe(0).Points[2]->Pixel());
  EXPECT_EQ(videoFrame, 7);
}

TEST_F(ResForm, QuantitiesThatCannotBeComputedAreNotOffered) {
  // Two marks only: no velocity can be computed.
  Mark(0, 0, 0);
  Mark(1, 10, 10);
  TResForm& f = Form();
  f.SetVue(vrTemps);
  EXPECT_FALSE(f.IsVitesse);
  EXPECT_FALSE(f.IsAcceleration);
  EXPECT_EQ(f.Choice(0)->count(), 2);  // x and y only
}

TEST_F(ResForm, FormulaViewWarnsAboutMixedUnits) {
  Throw();
  ASSERT_EQ(res.BuildPositions(), 0);
  res.Compute(rcCurrent, 0);
  TRec* a = formules.AddFormula(QStringLiteral("d=x*2"), QString(), QStringLiteral("m"));
  ASSERT_EQ(formules.CheckAndCompute(a), 0);
  TRec* b = formules.AddFormula(QStringLiteral("u=t*3"), QString(), QStringLiteral("M"));
  ASSERT_EQ(formules.CheckAndCompute(b), 0);
  formules.SetShown(0, true);
  formules.SetShown(1, true);
  graph::TGraph g;
  g.resize(800, 600);
  BuildFormulaGraph(g, formules, TGraphOptions{}, false, true, true);
  EXPECT_EQ(g.TitreAxeY()[1], QStringLiteral("(m)"));  // "m" and "M" are one unit
  b->FUnit = QStringLiteral("s");
  BuildFormulaGraph(g, formules, TGraphOptions{}, false, true, true);
  EXPECT_EQ(g.TitreAxeY()[1], QStringLiteral("Problém s jednotkami!"));
  EXPECT_EQ(g.CourbeCount(), 2);
}

TEST_F(ResForm, PictureExportsSayWhatTheyDid) {
  Throw();
  TResForm& f = Form();
  f.SetVue(vrVecteur);
  f.show();
  // Copy: a drawing and a bitmap on the clipboard, then the message.
  box.shown.clear();
  ASSERT_TRUE(f.CopierImage());
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->hasImage());
  EXPECT_TRUE(clip->hasFormat(QStringLiteral("image/svg+xml")));
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(box.shown[0].Text().startsWith(QStringLiteral("Kopírování do schránky hotovo.")));
  EXPECT_FALSE(f.GraphCourant()->IsMetafile);
  // The scale arrow stays on the screen.
  EXPECT_TRUE(f.GraphCourant()->IsDessinerEchelle);
  // Files: the type chosen gives the extension and the message.
  QTemporaryDir dir;
  for (const char* type : {"png", "svg"}) {
    serveur.ChoosePictureFile = [&](const QString&, QString& t) {
      t = QLatin1String(type);
      return dir.filePath(QStringLiteral("graf"));
    };
    box.shown.clear();
    ASSERT_TRUE(f.Exporter()) << type;
    const QString written = dir.filePath(QStringLiteral("graf.") + QLatin1String(type));
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << type;
    const QByteArray head = file.read(8);
    EXPECT_TRUE(type == QByteArray("png") ? head.startsWith("\x89PNG") : head.startsWith("<?xml"))
        << type;
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].Text(),
              QStringLiteral("Uložení do obrazového souboru hotovo.\nSoubor má příponu %1.")
                  .arg(QString::fromLatin1(type).toUpper()))
        << box.shown[0].Text().toStdString();
    EXPECT_TRUE(f.GraphCourant()->IsDessinerEchelle) << type;
  }
  // A file that cannot be written: the error box.
  serveur.ChoosePictureFile = [&](const QString&, QString& t) {
    t = QStringLiteral("png");
    return QStringLiteral("/dev/full/graf.png");
  };
  box.shown.clear();
  EXPECT_FALSE(f.Exporter());
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(
      box.shown[0].Text().startsWith(QStringLiteral("Výpočetní jednotka detekovala chybu")));
}

}  // namespace
}  // namespace mlb::results
