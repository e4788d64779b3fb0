// The formula window on a thrown ball measured frame by frame: formulas typed
// on the entry pad, constants typed into their grid, hiding, showing and
// deleting columns, the refusals, the help pane of names, and the export
// lines and matrix.
#include <cmath>

#include <gtest/gtest.h>

#include <QAction>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "common/UnitMessageBox.h"
#include "common/UnitNumberFormat.h"
#include "common/UnitOptions.h"
#include "kinematics/UnitFormules.h"
#include "kinematics/UnitGrid.h"
#include "results/UnitBoiteFormules.h"
#include "results/UnitCellGrid.h"
#include "results/UnitResForm.h"
#include "results/UnitServeur.h"
#include "tests/support/Measure.h"
#include "utility/UnitClavier.h"

namespace mlb::results {
namespace {

using test::FakeView;

class FormulaWindow : public ::testing::Test {
 protected:
  FormulaWindow() : data(&view), res(data), formules(res), pad(QString()) {
    SetDecimalSeparator(QLatin1Char(','));
    test::ScaleAndOrigin(view, data, res, 0.1);
  }
  void Throw(int frames = 10, int marks = 1) {
    for (int f = 0; f < frames; ++f)
      for (int k = 0; k < marks; ++k) {
        view.current = f;
        data.SetCurrentMarkOrderNumber(k);
        const double x = 20.0 * f + 5 * k, y = 40.0 * f - 4.0 * f * f;
        data.PlaceMark(view.NormalizedToScreen({(320 + x) / 640, (240 - y) / 480}));
      }
    ASSERT_EQ(res.BuildPositions(), 0);
    ASSERT_TRUE(res.Compute(rcCurrent, 0));
  }
  TBoiteFormules& Box() {
    if (!box) {
      TFormulaSources s;
      s.formules = &formules;
      s.calc = &res;
      s.options = &options;
      s.serveur = &serveur;
      s.pad = [this]() -> TClavier& { return pad; };
      s.changed = [this] { ++changes; };
      box = std::make_unique<TBoiteFormules>(s);
      box->AnswerPad = [this](TClavier& p) {
        padPage = p.Pages()->currentIndex();
        padTexts = {p.Formula(), p.Unit(), p.Comment()};
        if (typed.isEmpty()) return;  // closed without confirming
        p.SetTexts(typed[0], typed[1], typed[2]);
        p.Confirm();
      };
      box->resize(900, 600);
      box->Prepare();
    }
    return *box;
  }
  // Types a formula, unit and comment on the pad opened from row r of
  // column c.
  void Type(int c, int r, const QString& formula, const QString& unit = QString(),
            const QString& comment = QString()) {
    typed = {formula, unit, comment};
    Box().HeaderPress(c, r, Qt::LeftButton, Box().FormulaGrid()->CellRect(c, r).center().x());
    typed.clear();
  }
  int EntryColumn() { return Box().Table().ColCount() - 1; }
  QString Cell(int c, int r) { return Box().Table().CellText(c, r, true); }
  QString Constant(int row, int col) {
    QTableWidgetItem* it = Box().Constants()->item(row, col);
    return it ? it->text() : QString();
  }

  FakeView view{200, 640, 480};
  TRecordingMessageBox messages;
  TMessageBoxGuard guard{&messages};
  TData data;
  TResCalc res;
  TFormules formules;
  TOptions options;
  TServeur serveur;
  TClavier pad;
  std::unique_ptr<TBoiteFormules> box;
  QStringList typed, padTexts;
  QString typedText;
  int changes = 0;  // told to the program (its recovery copy)
  int padPage = -1;
};

TEST_F(FormulaWindow, KineticEnergyTypedOnThePadGivesTheSetsColumn) {
  Throw();
  TBoiteFormules& b = Box();
  EXPECT_EQ(b.Table().ColCount(), 3);
  EXPECT_EQ(Cell(2, 0), QStringLiteral("Zadat vzorec"));
  // The mass: a name in the empty row, then its value typed with a point.
  b.CommitConstant(0, 0, QStringLiteral("m"));
  ASSERT_EQ(formules.ConstantCount(), 1);
  EXPECT_EQ(Constant(0, 1), QStringLiteral("0"));  // a name alone is worth 0
  b.CommitConstant(0, 1, QStringLiteral("0.2"));
  EXPECT_EQ(formules.Constant(0).FValueText, QStringLiteral("0,2"));
  EXPECT_DOUBLE_EQ(formules.Constant(0).FValue, 0.2);
  EXPECT_EQ(changes, 2);

  Type(EntryColumn(), 1, QStringLiteral("Ek = 0.5*m*v^2"), QStringLiteral("J"),
       QStringLiteral("kinetická energie"));
  EXPECT_EQ(padPage, TClavier::pgFormula);
  ASSERT_EQ(formules.Count(), 1);
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(b.ColumnWidth(2), TBoiteFormules::kDefaultWidth);
  EXPECT_EQ(Cell(2, 1), QStringLiteral("Ek=0,5*m*v^2"));
  EXPECT_EQ(Cell(2, 2), QStringLiteral("J"));
  EXPECT_EQ(Cell(2, 3), QStringLiteral("kinetická energie"));
  const TCurve& curve = formules.Formula(0).FCurve;
  for (int j = 0; j < res.SampleCount(); ++j) {
    const double v = res.ValueAt(avAxes, 0, grV, j);
    EXPECT_NEAR(curve.FValues[static_cast<std::size_t>(j)], 0.5 * 0.2 * v * v, 1e-12) << j;
    EXPECT_EQ(Cell(2, 4 + j), FormatTable(curve.FValues[static_cast<std::size_t>(j)], 0)) << j;
  }
  // The unit row opens the pad on its texts page with the column's texts.
  typed.clear();
  b.HeaderPress(2, 2, Qt::LeftButton, 0);
  EXPECT_EQ(padPage, TClavier::pgTexts);
  EXPECT_EQ(padTexts, (QStringList{QStringLiteral("Ek=0,5*m*v^2"), QStringLiteral("J"),
                                   QStringLiteral("kinetická energie")}));
  // Changing the mass changes the column.
  b.CommitConstant(0, 1, QStringLiteral("0,4"));
  EXPECT_NEAR(formules.Formula(0).FCurve.FValues[3],
              0.5 * 0.4 * std::pow(res.ValueAt(avAxes, 0, grV, 3), 2), 1e-12);
}

TEST_F(FormulaWindow, RefusedFormulasShowTheirMessagesAndChangeNothing) {
  Throw();
  TBoiteFormules& b = Box();
  Type(EntryColumn(), 1, QStringLiteral("p = x*2"));
  Type(EntryColumn(), 1, QStringLiteral("q = p+1"));
  ASSERT_EQ(formules.Count(), 2);
  ASSERT_TRUE(messages.shown.empty());

  struct Case {
    const char* formula;
    int column;  // 0 = the entry column
    QString message;
  } cases[] = {
      {"w2 = 0,5*", 0, QString()},
      {"v = x", 0, TFormules::ValidationMessage(9, QStringLiteral("v"))},
      {"Q = x", 0, TFormules::ValidationMessage(3, QStringLiteral("Q"))},
      // p made of q closes a cycle: refused, p keeps its formula.
      {"p = q*2", 2, QString()},
  };
  for (const Case& c : cases) {
    messages.shown.clear();
    const int column = c.column == 0 ? EntryColumn() : c.column;
    Type(column, 1, QString::fromUtf8(c.formula));
    ASSERT_FALSE(messages.shown.empty()) << c.formula;
    if (!c.message.isEmpty()) {
      EXPECT_TRUE(messages.shown.front().Text().startsWith(c.message))
          << c.formula << ": " << messages.shown.front().Text().toStdString();
    }
    EXPECT_EQ(formules.Count(), 2) << c.formula;
    EXPECT_EQ(formules.DisplayText(0), QStringLiteral("p=x*2")) << c.formula;
    EXPECT_FALSE(formules.Formula(0).FCurve.FInvalid) << c.formula;
    EXPECT_FALSE(formules.Formula(1).FCurve.FInvalid) << c.formula;
  }
  // An empty text deletes the formula of its column; an empty entry does nothing.
  messages.shown.clear();
  Type(EntryColumn(), 1, QString());
  EXPECT_EQ(formules.Count(), 2);
  Type(3, 1, QStringLiteral("  "));
  EXPECT_EQ(formules.Count(), 1);
  EXPECT_EQ(b.Table().ColCount(), 4);
}

TEST_F(FormulaWindow, HidingShowingAndDeletingColumns) {
  Throw();
  TBoiteFormules& b = Box();
  Type(EntryColumn(), 1, QStringLiteral("a2 = x*2"));
  Type(EntryColumn(), 1, QStringLiteral("a3 = x*3"));
  Type(EntryColumn(), 1, QStringLiteral("a4 = x*4"));
  ASSERT_EQ(formules.Count(), 3);
  const int middle = b.FormulaGrid()->CellRect(3, 0).center().x();
  b.HeaderPress(3, 0, Qt::LeftButton, middle);
  EXPECT_FALSE(formules.Formula(1).FCurve.FInTable);
  EXPECT_EQ(b.ColumnWidth(3), TBoiteFormules::kHiddenWidth);
  EXPECT_EQ(Cell(3, 5), QString());
  EXPECT_EQ(Cell(3, 2), QString());
  EXPECT_EQ(b.HintAt(3, 1), QString());
  EXPECT_FALSE(b.HintAt(3, 0).isEmpty());
  // A press on its rows 1 to 3 does nothing; on row 0 it shows it again.
  padTexts.clear();
  b.HeaderPress(3, 1, Qt::LeftButton, 0);
  EXPECT_TRUE(padTexts.isEmpty());
  b.HeaderPress(3, 0, Qt::LeftButton, 0);
  EXPECT_TRUE(formules.Formula(1).FCurve.FInTable);
  EXPECT_EQ(b.ColumnWidth(3), TBoiteFormules::kDefaultWidth);

  // "Obnovit tabulku" shows every hidden column.
  for (int c : {2, 4})
    b.HeaderPress(c, 0, Qt::LeftButton, b.FormulaGrid()->CellRect(c, 0).center().x());
  b.RestoreColumns();
  for (int f = 0; f < 3; ++f) EXPECT_TRUE(formules.Formula(f).FCurve.FInTable) << f;

  // The edges of row 0 change the precision, of the time column too.
  const QRect cell = b.FormulaGrid()->CellRect(2, 0);
  b.HeaderPress(2, 0, Qt::LeftButton, cell.right() - 2);
  b.HeaderPress(2, 0, Qt::LeftButton, cell.right() - 2);
  EXPECT_EQ(formules.Formula(0).FCurve.FDecimals, 2);
  b.HeaderPress(2, 0, Qt::LeftButton, cell.left() + 2);
  EXPECT_EQ(formules.Formula(0).FCurve.FDecimals, 1);
  EXPECT_EQ(Cell(2, 5), FormatTable(formules.Formula(0).FCurve.FValues[1], 1));

  // A right press deletes without a question; the widths move left.
  b.FormulaGrid()->SetColumnWidth(4, 140);
  messages.shown.clear();
  b.HeaderPress(3, 0, Qt::RightButton, 0);
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_EQ(formules.Count(), 2);
  EXPECT_EQ(formules.DisplayText(1), QStringLiteral("a4=x*4"));
  EXPECT_EQ(b.ColumnWidth(3), 140);
}

TEST_F(FormulaWindow, ConstantsGridEditingRules) {
  Throw();
  TBoiteFormules& b = Box();
  b.CommitConstant(0, 0, QStringLiteral("Ra"));
  b.CommitConstant(0, 1, QStringLiteral("0.5"));
  b.CommitConstant(1, 0, QStringLiteral("D"));
  b.CommitConstant(1, 1, QStringLiteral("=2*Ra"));
  ASSERT_EQ(formules.ConstantCount(), 2);
  EXPECT_EQ(formules.Constant(1).FPhrase, QStringLiteral("2*Ra"));
  EXPECT_DOUBLE_EQ(formules.Constant(1).FValue, 1.0);
  EXPECT_EQ(Constant(1, 1), FormatTable(1.0, 0));
  // Entering the value cell shows the expression; left as it is, nothing changes.
  b.EnterConstantCell(1, 1);
  EXPECT_EQ(Constant(1, 1), QStringLiteral("=2*Ra"));
  b.CommitConstant(1, 1, QStringLiteral("=2*Ra"));
  EXPECT_EQ(formules.Constant(1).FPhrase, QStringLiteral("2*Ra"));
  EXPECT_EQ(Constant(1, 1), FormatTable(1.0, 0));
  // The value follows the constant it uses.
  b.CommitConstant(0, 1, QStringLiteral("1,5"));
  EXPECT_DOUBLE_EQ(formules.Constant(1).FValue, 3.0);
  // A refused expression removes the constant's expression; its value stays.
  messages.shown.clear();
  b.CommitConstant(1, 1, QStringLiteral("=2*zz"));
  EXPECT_FALSE(messages.shown.empty());
  EXPECT_TRUE(formules.Constant(1).FPhrase.isEmpty());
  EXPECT_DOUBLE_EQ(formules.Constant(1).FValue, 3.0);
  b.CommitConstant(1, 1, QStringLiteral("=2*Ra"));
  ASSERT_EQ(formules.Constant(1).FPhrase, QStringLiteral("2*Ra"));
  // Emptied: the expression goes, the last value stays.
  b.CommitConstant(1, 1, QString());
  EXPECT_TRUE(formules.Constant(1).FPhrase.isEmpty());
  EXPECT_DOUBLE_EQ(formules.Constant(1).FValue, 3.0);
  // The typing rules.
  EXPECT_EQ(TBoiteFormules::TypedConstantText(QStringLiteral("9.81/2~"), 1),
            QStringLiteral("9,81÷2"));
  EXPECT_EQ(TBoiteFormules::TypedConstantText(QStringLiteral("m/s.~"), 2), QStringLiteral("m/s."));
  // Renaming to a used name is refused; an empty name deletes.
  messages.shown.clear();
  b.CommitConstant(1, 0, QStringLiteral("ra"));
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(formules.Constant(1).FIdentifier, QStringLiteral("D"));
  b.CommitConstant(1, 2, QStringLiteral("m"));
  EXPECT_EQ(formules.Constant(1).FUnit, QStringLiteral("m"));
  b.CommitConstant(0, 0, QString());
  ASSERT_EQ(formules.ConstantCount(), 1);
  EXPECT_EQ(b.Constants()->rowCount(), 2);
  // A text that is not a number nor a known expression is refused; the
  // constant keeps its value.
  messages.shown.clear();
  b.CommitConstant(0, 1, QStringLiteral("abc"));
  EXPECT_FALSE(messages.shown.empty());
  EXPECT_TRUE(formules.Constant(0).FPhrase.isEmpty());
  EXPECT_DOUBLE_EQ(formules.Constant(0).FValue, 3.0);
}

// A unit and comment typed on the pad stay when it is closed without
// confirming (Esc or its close box).
TEST_F(FormulaWindow, UnitAndCommentStayWhenThePadIsClosed) {
  Throw();
  Type(EntryColumn(), 1, QStringLiteral("d = x*2"), QStringLiteral("m"), QStringLiteral("dvakrát"));
  ASSERT_EQ(formules.Count(), 1);
  TBoiteFormules& b = Box();
  b.AnswerPad = [](TClavier& p) { p.SetTexts(p.Formula(), QStringLiteral("cm"), QStringLiteral("nová")); };
  const int before = changes;
  b.HeaderPress(2, 2, Qt::LeftButton, b.FormulaGrid()->CellRect(2, 2).center().x());
  EXPECT_EQ(formules.Formula(0).FUnit, QStringLiteral("cm"));
  EXPECT_EQ(formules.Formula(0).FComment, QStringLiteral("nová"));
  EXPECT_EQ(Cell(2, 2), QStringLiteral("cm"));
  EXPECT_GT(changes, before);
}

// The window's angle menu sets the formula set's mode, not the stored
// preference (that is the settings dialog's).
TEST_F(FormulaWindow, TheAngleMenuLeavesTheSettingsAlone) {
  Throw();
  TBoiteFormules& b = Box();
  const bool stored = options.Bool(QStringLiteral("CheckBox32AngleRadian_Checked"));
  QAction* radians = b.findChild<QAction*>(stored ? QStringLiteral("MenuCalculsDegres")
                                                  : QStringLiteral("MenuCalculsRadians"));
  ASSERT_NE(radians, nullptr);
  radians->trigger();
  EXPECT_EQ(formules.Settings().radians, !stored);
  EXPECT_EQ(options.Bool(QStringLiteral("CheckBox32AngleRadian_Checked")), stored);
}

TEST_F(FormulaWindow, ConstantsTypedIntoTheGrid) {
  Throw();
  TBoiteFormules& b = Box();
  b.show();
  QTableWidget* grid = b.Constants();
  // Types into a cell's editor and leaves it with Enter.
  auto type = [&](int row, int col, const QString& keys) {
    grid->setCurrentCell(row, col);  // the editor opens with the cell
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, keys);
    typedText = editor->text();
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor closes, then the cell is applied.
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
  };
  type(0, 0, QStringLiteral("g"));
  ASSERT_EQ(formules.ConstantCount(), 1);
  EXPECT_EQ(grid->rowCount(), 2);
  type(0, 1, QStringLiteral("9.81"));
  EXPECT_EQ(typedText, QStringLiteral("9,81"));  // the separator as typed
  EXPECT_DOUBLE_EQ(formules.Constant(0).FValue, 9.81);
  type(0, 2, QStringLiteral("m/s2"));
  EXPECT_EQ(formules.Constant(0).FUnit, QStringLiteral("m/s2"));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FormulaWindow, NamesPaneFollowsTheMarksAndTheAllowedQuantities) {
  struct Case {
    int marks;
    const char* xLine;
  } cases[] = {{1, "x  : x-ová souřadnice"},
               {2, "x, x2  : x-ová souřadnice"},
               {5, "x, x2, x3, ...  : x-ová souřadnice"}};
  for (const Case& c : cases) {
    data.Reset();
    test::ScaleAndOrigin(view, data, res, 0.1);
    data.SetMarksNumberPerFrame(c.marks);
    Throw(6, c.marks);
    box.reset();
    const QString text = Box().LeftPane()->toPlainText();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.xLine))) << c.marks;
  }
  TFormulaSettings s = formules.Settings();
  s.accelAllowed = false;
  formules.ApplySettings(s);
  Box().Prepare();
  const QString text = Box().LeftPane()->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("Hodnota rychlosti")));
  EXPECT_FALSE(text.contains(QStringLiteral("Hodnota zrychlení")));
  EXPECT_TRUE(text.contains(QStringLiteral("Ec = 0,5*m*v^2")));
  EXPECT_TRUE(Box().RightPane()->toPlainText().contains(QStringLiteral("6,67e-11")));
}

TEST_F(FormulaWindow, ExportLinesAndMatrix) {
  Throw(5);
  TBoiteFormules& b = Box();
  Type(EntryColumn(), 1, QStringLiteral("d = x*2"), QStringLiteral("m"),
       QStringLiteral("dvojnásobek"));
  Type(EntryColumn(), 1, QStringLiteral("x+1"));
  Type(EntryColumn(), 1, QStringLiteral("h = y"));
  // The last one hidden: left out of the exports.
  b.HeaderPress(4, 0, Qt::LeftButton, b.FormulaGrid()->CellRect(4, 0).center().x());
  const QStringList lines = b.Table().ExportLines(QStringLiteral("title"));
  ASSERT_EQ(lines.size(), 6 + 5);
  EXPECT_EQ(lines[0], QStringLiteral("title"));
  EXPECT_EQ(lines[2], ExportAngleLine(0));
  // A hidden formula after the last shown one: every line ends with a tab.
  EXPECT_EQ(lines[3], QStringLiteral("t\tx*2\tx+1\t"));
  EXPECT_EQ(lines[4], QStringLiteral("s\tm\t") + TRec::kNoUnit + '\t');
  EXPECT_EQ(lines[5], QStringLiteral("čas\tdvojnásobek\t") + TRec::kNoComment + '\t');
  const double x1 = res.ValueAt(avAxes, 0, grX, 1);
  EXPECT_EQ(lines[7],
            Shortest(res.TimeAt(1)) + '\t' + Shortest(2 * x1) + '\t' + Shortest(x1 + 1) + '\t');
  EXPECT_EQ(b.Table().ExportColumnCount(), 4);

  const TMatriceStr m = b.Table().ExportMatrix();
  ASSERT_EQ(m.size(), 4u + 5u);
  ASSERT_EQ(m[1].size(), 3u);
  EXPECT_EQ(m[1][1], QStringLiteral("d=x*2"));
  EXPECT_EQ(m[0][1], Shortest(0));  // the axis-angle cells
  EXPECT_EQ(m[5][2], Shortest(x1 + 1));

  // Through the export server: the text file gets the same lines.
  QString written;
  serveur.ChooseTextFile = [&](const QString&) {
    written = QDir::temp().filePath(QStringLiteral("motilab-formulas-test.txt"));
    return written;
  };
  ASSERT_TRUE(b.Exporter());
  QFile f(written);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString content = QString::fromLocal8Bit(f.readAll());
  EXPECT_TRUE(content.contains(QStringLiteral("t\tx*2\tx+1\t\r\n")));
  f.remove();
  // The last formula shown again: no tab after it.
  b.HeaderPress(4, 0, Qt::LeftButton, b.FormulaGrid()->CellRect(4, 0).center().x());
  EXPECT_EQ(b.Table().ExportLines(QStringLiteral("title"))[3], QStringLiteral("t\tx*2\tx+1\ty"));
}

TEST_F(FormulaWindow, TableCellsHideEdgesAndMarkInvalidFormulas) {
  Throw(8);
  TBoiteFormules& b = Box();
  Type(EntryColumn(), 1, QStringLiteral("k = v*2"));
  Type(EntryColumn(), 1, QStringLiteral("acc = a*2"));
  formules.AddFormula(QStringLiteral("bad = unknown1+1"));
  formules.ComputeFormulas();
  options.SetBool(QStringLiteral("CheckBox30HideEdgeV_Checked"), true);
  options.SetBool(QStringLiteral("CheckBox31HideEdgeA_Checked"), true);
  options.SetBool(QStringLiteral("CheckBox36StartByZero_Checked"), true);
  b.RefillFormulas();
  const TCurve& v = formules.Formula(0).FCurve;
  const TCurve& a = formules.Formula(1).FCurve;
  EXPECT_EQ(Cell(2, 4 + v.FFirst), QString());
  EXPECT_EQ(Cell(2, 4 + v.FLast), QString());
  EXPECT_FALSE(Cell(2, 4 + v.FFirst + 1).isEmpty());
  EXPECT_EQ(Cell(3, 4 + a.FFirst + 1), QString());
  EXPECT_EQ(Cell(3, 4 + a.FLast - 1), QString());
  EXPECT_FALSE(Cell(3, 4 + a.FFirst + 2).isEmpty());
  EXPECT_EQ(Cell(4, 6), QStringLiteral("#Nombre!"));
  EXPECT_EQ(Cell(0, 4), QStringLiteral("0"));
  EXPECT_EQ(Cell(1, 1), QStringLiteral("t"));
  // The time column's precision stays within 0..8.
  const QRect time = b.FormulaGrid()->CellRect(1, 0);
  for (int k = 0; k < 3; ++k) b.HeaderPress(1, 0, Qt::LeftButton, time.left() + 1);
  EXPECT_EQ(b.Table().TimeDecimals(), 0);
  // Raised to 8 digits: the column widens so every time fits its cell.
  for (int k = 0; k < 10; ++k)
    b.HeaderPress(1, 0, Qt::LeftButton, b.FormulaGrid()->CellRect(1, 0).right() - 1);
  EXPECT_EQ(b.Table().TimeDecimals(), 8);
  const QFontMetrics fm(b.FormulaGrid()->font());
  const int widest = fm.horizontalAdvance(Cell(1, b.Table().RowCount() - 1));
  EXPECT_GT(b.FormulaGrid()->ColumnWidth(1), widest);
  // A width the user gave it stays through refills.
  b.FormulaGrid()->SetColumnWidth(1, 200);
  b.CommitConstant(0, 0, QStringLiteral("k"));
  EXPECT_EQ(b.FormulaGrid()->ColumnWidth(1), 200);
}

TEST_F(FormulaWindow, ResultsWindowOpensItFromTheFormulaView) {
  Throw();
  TResGrid grid(res, data);
  TResMem memory([] { return false; });
  TResSources s;
  s.data = &data;
  s.calc = &res;
  s.grid = &grid;
  s.memory = &memory;
  s.formules = &formules;
  s.options = &options;
  s.transparent = [] { return false; };
  s.videoOpened = [] { return true; };
  s.pad = [this]() -> TClavier& { return pad; };
  TResForm form(s);
  form.SetVue(vrTableau);
  QToolButton* button = form.Tool(QStringLiteral("ButtonMenuClavier"));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isHidden());
  form.SetVue(vrFormule);
  EXPECT_FALSE(button->isHidden());
  options.SetBool(QStringLiteral("CheckBox27ProfShowItem_Checked"), false);
  form.SetVue(vrFormule);
  EXPECT_TRUE(button->isHidden());
  options.SetBool(QStringLiteral("CheckBox27ProfShowItem_Checked"), true);
  form.SetVue(vrFormule);
  // The window opens modally; a formula typed there is offered by the view.
  TBoiteFormules& w = form.FormulaWindow();
  w.AnswerPad = [](TClavier& p) {
    p.SetTexts(QStringLiteral("E = v^2"), QString(), QString());
    p.Confirm();
  };
  QTimer::singleShot(0, &w, [&w] {
    w.HeaderPress(w.Table().ColCount() - 1, 1, Qt::LeftButton, 0);
    w.Pages()->setCurrentIndex(1);  // the second tab closes the window
  });
  button->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.Pages()->currentIndex(), 0);
  ASSERT_EQ(formules.Count(), 1);
  EXPECT_GE(form.Choice(6)->count(), 1);
  EXPECT_TRUE(form.Choice(6)->itemText(0).startsWith(QStringLiteral("E=v^2")));
}

}  // namespace
}  // namespace mlb::results
