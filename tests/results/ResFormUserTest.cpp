// The results window driven as a student drives it: keys sent to the widget
// that has the focus, clicks on the tool buttons and on the graph, menu items
// triggered; what the window shows afterwards, and what it keeps (zoom,
// figures, undo history) through menu items, view switches, hiding,
// resizing, closing and data changes.
#include <functional>

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "graphs/UnitGModele.h"
#include "graphs/UnitGObjects.h"
#include "graphs/UnitModeleur.h"
#include "results/UnitImprimer.h"
#include "tests/results/ResFormFixture.h"

namespace mlb::results {
namespace {

using graph::TGraph;

class ResFormUser : public ResForm {
 protected:
  TResForm& Shown(TResultsView v) {
    TResForm& f = Form();
    f.SetVue(v);
    f.show();
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
    return f;
  }
  // The widget a key goes to, as the keyboard sends it.
  QWidget* Focus(TResForm& f) {
    QWidget* w = QApplication::focusWidget();
    return w ? w : (f.focusWidget() ? f.focusWidget() : static_cast<QWidget*>(&f));
  }
  void Key(TResForm& f, int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(Focus(f), static_cast<Qt::Key>(key), m);
  }
  // A figure drawn with a tool button and two clicks on the graph.
  void DrawSegment(TResForm& f, QPointF from, QPointF to) {
    QToolButton* b = f.Tool(QStringLiteral("ButtonSegment"));
    if (!b->isChecked()) QTest::mouseClick(b, Qt::LeftButton);
    TGraph* g = f.GraphCourant();
    const QRect r = g->PlotRect();
    auto at = [&r](QPointF p) {
      return QPoint(r.left() + static_cast<int>(p.x() * r.width()),
                    r.top() + static_cast<int>(p.y() * r.height()));
    };
    QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, at(from));
    QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, at(to));
  }
  bool Menu(TResForm& f, const char* path) { return f.TriggerMenu(QString::fromUtf8(path)); }
};

// Closes any popup menu as soon as it is open (Space opens the graph's).
struct TPopupCloser {
  QTimer timer;
  TPopupCloser() {
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [] {
      if (QWidget* p = QApplication::activePopupWidget()) p->close();
    });
    timer.start();
  }
};

TEST_F(ResFormUser, NoKeyOfTheKeyboardEndsAnyGraphViewAndEachActsOnce) {
  Throw();
  TPopupCloser closer;
  std::vector<int> keys = {Qt::Key_Shift,  Qt::Key_Control, Qt::Key_Alt,      Qt::Key_Meta,
                           Qt::Key_Space,  Qt::Key_Return,  Qt::Key_Enter,    Qt::Key_Tab,
                           Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Home,
                           Qt::Key_End,    Qt::Key_PageUp,  Qt::Key_PageDown, Qt::Key_Left,
                           Qt::Key_Right,  Qt::Key_Up,      Qt::Key_Down,     Qt::Key_Plus,
                           Qt::Key_Minus,  Qt::Key_Comma,   Qt::Key_Period,   Qt::Key_CapsLock,
                           Qt::Key_Menu,   Qt::Key_Print};
  for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k) keys.push_back(k);
  for (int k = Qt::Key_0; k <= Qt::Key_9; ++k) keys.push_back(k);
  for (int k = Qt::Key_F1; k <= Qt::Key_F12; ++k) keys.push_back(k);
  const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier,
                                             Qt::ControlModifier, Qt::AltModifier,
                                             Qt::ControlModifier | Qt::ShiftModifier};
  for (TResultsView v : {vrTemps, vrReferentiel, vrVecteur, vrFormule}) {
    TResForm& f = Shown(v);
    ASSERT_EQ(Focus(f), f.GraphCourant()) << v;
    for (Qt::KeyboardModifiers m : modifiers)
      for (int k : keys) {
        // Tab moves the focus on: the graph takes it back, as a click would.
        f.GraphCourant()->setFocus();
        Key(f, k, m);
      }
    EXPECT_TRUE(f.isVisible()) << v;
  }
  // A key acts once: with two segments, Ctrl+A undoes one, Delete deletes
  // the one selected, both also when a choice box has the focus.
  TResForm& f = Shown(vrReferentiel);
  TGraph* g = f.GraphCourant();
  DrawSegment(f, {0.1, 0.1}, {0.4, 0.2});
  DrawSegment(f, {0.1, 0.5}, {0.4, 0.6});
  DrawSegment(f, {0.5, 0.5}, {0.8, 0.6});
  ASSERT_EQ(g->FigureCount(), 3);
  g->setFocus();
  Key(f, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(g->FigureCount(), 2);
  f.Choice(3)->setFocus();
  Key(f, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(g->FigureCount(), 1);
  g->Selectionner(&g->Objet(g->ObjetCount() - 1), true);
  ASSERT_EQ(g->SelectionCount(), 1);
  Key(f, Qt::Key_Delete);
  EXPECT_EQ(g->FigureCount(), 0);
}

TEST_F(ResFormUser, DisplayItemsActAtOnceAndKeepTheZoomAndFigures) {
  Throw();
  TResForm& f = Shown(vrReferentiel);
  TGraph* g = f.GraphCourant();
  DrawSegment(f, {0.2, 0.2}, {0.6, 0.3});
  // Zoomed in with the zoom tool, then the window made larger.
  QTest::mouseClick(f.Tool(QStringLiteral("ButtonZoom")), Qt::LeftButton);
  QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, g->PlotRect().center());
  f.resize(f.width() + 60, f.height() + 40);
  QApplication::processEvents();
  const graph::TLimites zoomed = g->Limites();
  ASSERT_EQ(g->FigureCount(), 1);
  struct TCase {
    const char* path;
    std::function<bool()> state;
  };
  const TCase cases[] = {
      {"Zobrazení/Čísla bodů vpravo od bodů", [g] { return g->Courbe(0).PositionNumero == 2; }},
      {"Zobrazení/Číslovat body", [g] { return g->Courbe(0).VisNumeros; }},
      {"Zobrazení/Nakreslit úsečky spojující body (lomená čára)",
       [g] { return g->Courbe(0).VisSegmentsCourbe; }},
  };
  for (const TCase& c : cases) {
    const bool before = c.state();
    ASSERT_TRUE(Menu(f, c.path)) << c.path;
    EXPECT_NE(c.state(), before) << c.path;
    EXPECT_EQ(g->Limites().XMin, zoomed.XMin) << c.path;
    EXPECT_EQ(g->Limites().YMax, zoomed.YMax) << c.path;
    EXPECT_EQ(g->FigureCount(), 1) << c.path;
  }
  // Numbering back on keeps its side.
  EXPECT_FALSE(Menu(f, "Zobrazení/Čísla bodů vpravo od bodů"));
  ASSERT_TRUE(Menu(f, "Zobrazení/Číslovat body"));
  EXPECT_EQ(g->Courbe(0).PositionNumero, 2);
  EXPECT_TRUE(g->Courbe(0).VisNumeros);
  // The settings file is not the window's memory.
  EXPECT_FALSE(options.IsKnownKey(QStringLiteral("CheckBox17TrajectoryPolyline_Checked")) &&
               !options.Bool(QStringLiteral("CheckBox17TrajectoryPolyline_Checked")));

  // The time view: polyline, equation while adjusting, zoom of an axis.
  f.SetVue(vrTemps);
  g = f.GraphCourant();
  const bool polyline = g->Courbe(0).VisSegmentsCourbe;
  ASSERT_TRUE(Menu(f, "Zobrazení/Nakreslit úsečky spojující body (lomená čára)"));
  EXPECT_NE(g->Courbe(0).VisSegmentsCourbe, polyline);
  const bool equation = g->IsShowModeleurEqua;
  ASSERT_TRUE(Menu(f, "Zobrazení/Zobrazit rovnici během změny modelu"));
  EXPECT_NE(g->IsShowModeleurEqua, equation);
  const bool zoomX = g->IsZoomX();
  ASSERT_TRUE(Menu(f, "Zobrazení/Potvrdit zvětšení osy x"));
  EXPECT_NE(g->IsZoomX(), zoomX);
  // An item of another view is not offered here.
  EXPECT_FALSE(Menu(f, "Zobrazení/Nakreslit počátek soustavy souřadnic"));
  EXPECT_FALSE(Menu(f, "Zobrazení/Nic takového"));

  // The vector view: origin marker, the check list and the family.
  f.SetVue(vrVecteur);
  g = f.GraphCourant();
  DrawSegment(f, {0.3, 0.3}, {0.7, 0.4});
  const bool origin = g->IsOrigineVisible;
  ASSERT_TRUE(Menu(f, "Zobrazení/Nakreslit počátek soustavy souřadnic"));
  EXPECT_NE(g->IsOrigineVisible, origin);
  auto* list = f.findChild<TCheckCombo*>(QStringLiteral("DropCheckList"));
  ASSERT_NE(list, nullptr);
  const bool splines = g->Courbe(0).VisSplinesCourbe;
  list->SetChecked(4, !list->IsChecked(4));  // "Nakreslit křivky : počáteční"
  list->OnChange();
  EXPECT_NE(g->Courbe(0).VisSplinesCourbe, splines);
  const bool vectors = g->Courbe(0).VisVecteursData;
  list->SetChecked(1, !list->IsChecked(1));
  list->OnChange();
  EXPECT_NE(g->Courbe(0).VisVecteursData, vectors);
  // "zrychlení" chosen with the keyboard on the family box.
  QComboBox* family = f.Choice(4);
  family->setFocus();
  QTest::keyClick(family, Qt::Key_Down);
  EXPECT_EQ(family->currentIndex(), 1);
  EXPECT_EQ(g->FamilleVecteurs(), 1);
  EXPECT_EQ(g->FigureCount(), 1);
  EXPECT_FALSE(g->AnnulerCaption().isEmpty());
}

TEST_F(ResFormUser, FiguresStayUntilTheMarksShownChange) {
  data.SetMarksNumberPerFrame(2);
  for (int fr = 0; fr < 10; ++fr) {
    Mark(fr, 10.0 * fr, 5.0 * fr, 0);
    Mark(fr, -10.0 * fr, 20, 1);
  }
  TResForm& f = Shown(vrReferentiel);
  TGraph* g = f.GraphCourant();
  DrawSegment(f, {0.2, 0.2}, {0.6, 0.3});
  ASSERT_EQ(g->FigureCount(), 1);
  // Closed and opened again, hidden, resized and shown, another view and back.
  f.accept();
  f.SetVue(vrReferentiel);
  f.show();
  EXPECT_EQ(g->FigureCount(), 1);
  f.hide();
  f.resize(f.width() - 80, f.height() - 50);
  f.show();
  QApplication::processEvents();
  EXPECT_EQ(g->FigureCount(), 1);
  f.SetVue(vrTemps);
  f.SetVue(vrReferentiel);
  EXPECT_EQ(g->FigureCount(), 1);
  // A mark moved: the curves are built again, the figure and its undo stay.
  Mark(4, 45, 22, 0);
  f.SetVue(vrReferentiel);
  EXPECT_EQ(g->FigureCount(), 1);
  EXPECT_EQ(g->AnnulerCaption(), QStringLiteral("Zrušit Vytvořit Úsek"));
  // Another mark ticked: the marks shown changed, the figures go.
  auto* marks = static_cast<TCheckCombo*>(f.Choice(2));
  marks->SetChecked(1, true);
  marks->OnChange();
  EXPECT_EQ(g->FigureCount(), 0);

  // Vectors drawn by the user follow the scale of their family through a
  // rebuild, and undoing after it is safe.
  f.SetVue(vrVecteur);
  g = f.GraphCourant();
  QTest::mouseClick(f.Tool(QStringLiteral("ButtonVecteur")), Qt::LeftButton);
  const QPoint c = g->PlotRect().center();
  QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, c);
  QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, c + QPoint(40, -30));
  ASSERT_EQ(g->FigureCount(), 1);
  f.Invalidate();
  f.SetVue(vrVecteur);
  ASSERT_EQ(g->FigureCount(), 1);
  graph::TGVecteur* v = nullptr;
  for (int i = 0; i < g->ObjetCount(); ++i)
    if (g->Objet(i).IsUtilisateur) v = dynamic_cast<graph::TGVecteur*>(&g->Objet(i));
  ASSERT_NE(v, nullptr);
  ASSERT_NE(v->Param, nullptr);
  EXPECT_EQ(v->Param, g->Param(v->Famille == g->Param(0)->Cle ? 0 : 1));
  (void)g->GetGraphic();
  g->setFocus();
  Key(f, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(g->FigureCount(), 0);
  // With both marks shown a figure belongs to none; ticking one off
  // deletes such free figures.
  auto* shown = static_cast<TCheckCombo*>(f.Choice(5));
  shown->SetChecked(0, true);
  shown->SetChecked(1, true);
  shown->OnChange();
  DrawSegment(f, {0.2, 0.2}, {0.6, 0.3});
  EXPECT_EQ(g->FigureCount(), 1);
  shown->SetChecked(1, false);
  shown->OnChange();
  EXPECT_EQ(g->FigureCount(), 0);
}

TEST_F(ResFormUser, ModelsAreSwitchedOffWithTheViewAndEachButtonSaysItsModel) {
  Throw();
  TResForm& f = Shown(vrTemps);
  QToolButton* parabola = f.Tool(QStringLiteral("ButtonModeleParabole"));
  QTest::mouseClick(parabola, Qt::LeftButton);
  ASSERT_TRUE(parabola->isChecked());
  ASSERT_TRUE(f.GraphCourant()->Courbe(0).VisModele);
  f.SetVue(vrReferentiel);
  f.SetVue(vrTemps);
  EXPECT_FALSE(parabola->isChecked());
  EXPECT_FALSE(f.GraphCourant()->Courbe(0).VisModele);
  EXPECT_NE(f.GraphCourant()->Outil(), graph::ogModele);
  QStringList hints;
  for (const char* name : {"ButtonModeleConstant", "ButtonModeleProportionnel", "ButtonModeleAffine",
                           "ButtonModeleParabole", "ButtonModeleSinus", "ButtonModeleSinusAe",
                           "ButtonModeleSinusAl", "ButtonModeleExponentiel"}) {
    const QString hint = f.Tool(QLatin1String(name))->toolTip();
    EXPECT_TRUE(hint.contains(QStringLiteral("y = "))) << name;
    EXPECT_FALSE(hints.contains(hint)) << name;
    hints << hint;
  }
  EXPECT_TRUE(hints[3].contains(QStringLiteral("parabola")));
  EXPECT_FALSE(f.Tool(QStringLiteral("ButtonModifierModele"))->toolTip().isEmpty());

  // The model panel dragged away opens where it was left.
  QTest::mouseClick(parabola, Qt::LeftButton);
  TGraph* g = f.GraphCourant();
  if (!g->IsShowModeleurEqua) ASSERT_TRUE(Menu(f, "Zobrazení/Zobrazit rovnici během změny modelu"));
  QTest::mouseClick(f.Tool(QStringLiteral("ButtonModifierModele")), Qt::LeftButton);
  ASSERT_TRUE(g->Courbe(0).Modele && g->Courbe(0).Modele->Panneau());
  graph::TModeleur* panel = g->Courbe(0).Modele->Panneau();
  ASSERT_TRUE(panel->isVisible());
  const QPoint grip = panel->DragRect().center();
  const QPoint start = panel->pos();
  QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, grip);
  QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(80, 50)),
                   QPointF(panel->mapToGlobal(grip + QPoint(80, 50))), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(panel, &move);
  QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, grip + QPoint(80, 50));
  const QPoint dragged = panel->pos();
  ASSERT_NE(dragged, start);
  QTest::mouseClick(f.Tool(QStringLiteral("ButtonModifierModele")), Qt::LeftButton);
  QTest::mouseClick(parabola, Qt::LeftButton);
  QTest::mouseClick(parabola, Qt::LeftButton);
  QTest::mouseClick(f.Tool(QStringLiteral("ButtonModifierModele")), Qt::LeftButton);
  ASSERT_TRUE(g->Courbe(0).Modele && g->Courbe(0).Modele->Panneau());
  EXPECT_EQ(g->Courbe(0).Modele->Panneau()->pos(), dragged);
}

TEST_F(ResFormUser, TheRightButtonOnAMixedSelectionOffersEachKindAndAll) {
  Throw();
  TResForm& f = Shown(vrReferentiel);
  TGraph* g = f.GraphCourant();
  DrawSegment(f, {0.1, 0.1}, {0.4, 0.2});
  QTest::mouseClick(f.Tool(QStringLiteral("ButtonCercle")), Qt::LeftButton);
  const QRect r = g->PlotRect();
  QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, r.center());
  QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, r.center() + QPoint(30, 0));
  ASSERT_EQ(g->FigureCount(), 2);
  g->ViderSelection();
  for (int i = 0; i < g->ObjetCount(); ++i)
    if (g->Objet(i).IsUtilisateur) g->Selectionner(&g->Objet(i), true);
  // The popup is read while it is open, then the circles are deleted.
  QStringList entries;
  QTimer::singleShot(20, [&entries] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* a : menu->actions()) {
      if (!a->menu()) continue;
      QStringList sub;
      for (QAction* s : a->menu()->actions()) sub << s->text();
      entries << a->text() + QLatin1Char(':') + sub.join(QLatin1Char(','));
    }
    for (QAction* a : menu->actions())
      if (a->text() == QStringLiteral("Odstranit"))
        for (QAction* s : a->menu()->actions())
          if (s->text() == QStringLiteral("Kružnice")) s->trigger();
    menu->close();
  });
  g->OnObjectClick(*g, Qt::RightButton, graph::obSegment);
  EXPECT_EQ(entries, QStringList({QStringLiteral("Barva...:všechny,Kružnice,Úsek"),
                                  QStringLiteral("Kopírovat:všechny,Kružnice,Úsek"),
                                  QStringLiteral("Odstranit:všechny,Kružnice,Úsek")}));
  ASSERT_EQ(g->FigureCount(), 1);
}

TEST_F(ResFormUser, ChoiceBoxesShowTheFormulaAloneAndOpenWideEnough) {
  Throw();
  ASSERT_EQ(res.BuildPositions(), 0);
  res.Compute(rcCurrent, 0);
  TRec* d = formules.AddFormula(QStringLiteral("d=x*2"), QString(), QStringLiteral("m"));
  ASSERT_EQ(formules.CheckAndCompute(d), 0);
  formules.SetShown(0, true);
  TResForm& f = Shown(vrFormule);
  auto* box = static_cast<TCheckCombo*>(f.Choice(6));
  EXPECT_EQ(box->Caption(), formules.DisplayText(0));
  EXPECT_EQ(box->itemText(0), formules.DisplayText(0) + QStringLiteral("  d (m)"));
  for (int i : {0, 6, 7}) {
    QComboBox* c = f.Choice(i);
    int widest = 0;
    for (int k = 0; k < c->count(); ++k)
      widest = std::max(widest, c->view()->fontMetrics().horizontalAdvance(c->itemText(k)));
    EXPECT_EQ(c->view()->minimumWidth(), widest + 44) << i;
  }
}

// "Exportovat" in the table view offers text, workbook, OpenDocument and
// comma-separated files; each is written by its writer with the table.
TEST_F(ResFormUser, TheTableExportsAsTextWorkbookOpenDocumentOrCsv) {
  Throw();
  TResForm& f = Shown(vrTableau);
  QTemporaryDir dir;
  struct TCase {
    const char* type;
    QByteArray head;
  };
  const TCase cases[] = {{"txt", QByteArray()}, {"xlsx", "PK"}, {"ods", "PK"}, {"csv", "t;"}};
  for (const TCase& c : cases) {
    serveur.ChooseTableFile = [&](const QString&, QString& type) {
      type = QLatin1String(c.type);
      return dir.filePath(QStringLiteral("tabulka"));
    };
    box.shown.clear();
    ASSERT_TRUE(Menu(f, "Soubor/Exportovat")) << c.type;
    const QString path = dir.filePath(QStringLiteral("tabulka.") + QLatin1String(c.type));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.type;
    const QByteArray bytes = file.readAll();
    if (!c.head.isEmpty()) EXPECT_TRUE(bytes.contains(c.head)) << c.type;
    ASSERT_EQ(box.shown.size(), 1u) << c.type;
    EXPECT_TRUE(box.shown[0].Text().endsWith(
        QStringLiteral("Soubor má příponu %1.").arg(QString::fromLatin1(c.type).toUpper())))
        << c.type;
    if (QByteArray(c.type) == "csv") {
      // Decimal commas: cells separated by ";", frame 2 at t = 0,2 s.
      EXPECT_TRUE(bytes.contains("0,2;")) << bytes.left(400).toStdString();
    }
    if (QByteArray(c.type) == "ods") EXPECT_TRUE(bytes.contains("mimetype"));
  }
}

TEST_F(ResFormUser, ThePrintWindowLivesOnAndNeverPrintsItsFrames) {
  Throw();
  TResForm& f = Shown(vrReferentiel);
  TBoiteImprimer& print = f.PrintWindow();
  print.SetGraphic(f.GraphCourant()->GetGraphic(2));
  print.Layout().Titre = QStringLiteral("Vrh");
  print.Layout().CelaStranka();
  print.SetGraphic(f.GraphCourant()->GetGraphic(2));
  EXPECT_EQ(&f.PrintWindow(), &print);
  EXPECT_EQ(f.PrintWindow().Layout().Titre, QStringLiteral("Vrh"));
  EXPECT_TRUE(f.PrintWindow().Layout().Landscape());
  // A picture of another size: laid out again and the zoom fitted to it.
  const int zoom = print.Zoom();
  QImage tall(400, 1200, QImage::Format_RGB32);
  tall.fill(Qt::red);
  print.SetGraphic(tall);
  EXPECT_FALSE(print.Layout().Landscape());
  EXPECT_NE(print.Zoom(), zoom);
  // Paper gets no dotted margins.
  QImage paper(2100, 2970, QImage::Format_RGB32);
  QPainter p(&paper);
  p.scale(0.1, 0.1);
  print.Layout().Paint(p, false);
  p.end();
  const int marginY = (print.Layout().PageHeight() - TPrintLayout::MargeBas) / 10;
  for (int x = 10; x < 200; x += 3)
    ASSERT_EQ(paper.pixelColor(x, marginY), QColor(Qt::white)) << x;
  // A PDF that cannot be written says why.
  print.ChoosePdfFile = [] { return QStringLiteral("/dev/full/tisk.pdf"); };
  box.shown.clear();
  EXPECT_FALSE(print.ExporterPdf());
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(box.shown[0].Text().startsWith(QStringLiteral("Soubor PDF")));
}

}  // namespace
}  // namespace mlb::results
