/*
 * Runs the formula dialog: a formula table drawn by TFormulaGrid from a TFormulaTable, a constants
 * grid edited in place, and two read-only HTML help panes. Showing the dialog calls Prepare, which
 * computes constants before formulas and refills both grids. A press on a header cell goes through
 * HeaderPress, which shows or hides a column, changes its decimals, deletes it, or opens the pad;
 * the pad's confirmation comes back through ApplyPad using the cell stored in pressedCol_ and
 * pressedRow_. Constant edits are queued to CommitConstant, and filling_ keeps the code's own cell
 * updates from being taken as user edits. The grid's widths vector follows the table's columns, so
 * removing a formula also erases its width.
 */
#include "results/UnitBoiteFormules.h"

#include <algorithm>

#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "common/UnitGraphUtils.h"
#include "common/UnitLanguage.h"
#include "common/UnitNumberFormat.h"
#include "common/UnitOptions.h"
#include "common/widgets/UnitDialogParts.h"
#include "kinematics/UnitFormules.h"
#include "kinematics/UnitResultats.h"
#include "resources/UnitIcons.h"
#include "results/UnitCellGrid.h"
#include "results/UnitServeur.h"
#include "utility/UnitClavier.h"

namespace mlb::results {

namespace {

// The header rows at the top of the formula table; rows from this index on hold data.
constexpr int kFixedRows = TFormulaTable::FFixedRows;
// Used for column 0 and for the header rows after the second one.
constexpr TColor kFixedColour = 0xE2DFDB;
// The division sign U+00F7, which replaces a typed '/' in the name and value columns of the
// constants grid.
const QString kDivision = QString(QChar(0x00F7));

// The background of a header or data row of the formula table.
TColor RowColour(int r) {
  // Row 0 and row 1 each have their own grey, the other header rows use kFixedColour, and every
  // data row is white.
  return r == 0 ? 0xEBEBEB : r == 1 ? 0xE2DBE2 : r < kFixedRows ? kFixedColour : 0xFFFFFF;
}

// The decimal separator in the examples of the help panes.
QString Local(QString text) {
  // Both '.' and ',' become the current separator, so an example written either way follows the
  // user's setting; with '.' as separator, "9,81" shows as "9.81".
  const QChar sep = DecimalSeparator();
  text.replace(QLatin1Char(','), sep);
  text.replace(QLatin1Char('.'), sep);
  return text;
}

// Every translated text passes through this before it goes into markup, so '<' or '&' shows as
// typed.
QString Html(const QString& text) {
  return text.toHtmlEscaped();
}

// Zero-margin paragraphs keep the help panes compact.
QString Heading(const QString& text) {
  return QStringLiteral("<p style=\"margin:0\"><b>") + Html(text) + QStringLiteral("</b></p>");
}

// indent is a left margin in pixels; html is inserted as is, so the caller must escape it.
QString Line(const QString& html, int indent = 0) {
  return QStringLiteral("<p style=\"margin:0; margin-left:%1px\">").arg(indent) + html +
         QStringLiteral("</p>");
}

// The items must already be escaped HTML; the list is indented 15 px unless told otherwise.
QString Bullets(const QStringList& items, int indent = 15) {
  QString html =
      QStringLiteral("<ul style=\"margin:0; margin-left:%1px; -qt-list-indent:0\">").arg(indent);
  for (const QString& i : items) html += QStringLiteral("<li>") + i + QStringLiteral("</li>");
  return html + QStringLiteral("</ul>");
}

// A blank paragraph that separates the sections of a pane.
QString Empty() {
  return QStringLiteral("<p style=\"margin:0\">&nbsp;</p>");
}

// The title picture over the constants grid.
class TTitle : public QWidget {
 public:
  // The fixed 24 px height gives a one-line label band above the constants grid.
  explicit TTitle(QWidget* parent) : QWidget(parent) { setFixedHeight(24); }

 protected:
  // The label box is outlined on the left, top and right; its bottom edge is not drawn.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xE6, 0xE6, 0xE6));
    p.setPen(Qt::black);
    p.drawLine(0, 0, 0, height());
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(width() - 1, 0, width() - 1, height());
    p.drawText(QRect(3, 0, width() - 3, height()), Qt::AlignLeft | Qt::AlignVCenter,
               Tr("Zadat konstantu"));
  }
};

// The constants grid's editors: the typing rules of each column.
class TConstantDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Only line-edit editors get the live rewrite. Each user edit runs through TypedConstantText,
  // and the cursor moves back by the number of characters removed: typing "~" after "1" makes the
  // text 2 characters long and the result 1, so the cursor goes from 2 to 1, never below 0.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o,
                        const QModelIndex& index) const override {
    QWidget* w = QStyledItemDelegate::createEditor(parent, o, index);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      const int col = index.column();
      // textEdited is emitted only for user edits, not for setText, so the setText inside the
      // handler does not set it off again.
      QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, col](const QString& text) {
        const QString typed = TBoiteFormules::TypedConstantText(text, col);
        if (typed == text) return;
        const int pos = edit->cursorPosition() - static_cast<int>(text.size() - typed.size());
        edit->setText(typed);
        edit->setCursorPosition(std::max(0, pos));
      });
    }
    return w;
  }
};

}  // namespace

// ------------------------------------------------------------------ the grid

class TBoiteFormules::TFormulaGrid : public TCellGrid {
 public:
  // Every cell is read from the dialog's table at paint time; the grid itself keeps only the
  // column widths, the row height and whether the time width was set.
  TFormulaGrid(TBoiteFormules& box, QWidget* parent) : TCellGrid(kFixedRows, parent), box_(box) {
    setObjectName(QStringLiteral("GridExF"));
    // Lets the user drag column widths; OnColumnResized is then called.
    resizable_ = true;
  }
  // Called after any change to the table. It sets the row height from the font, sizes the widths
  // to the column count and fixes the widths of the first, second and last columns.
  void Refill() {
    const QFontMetrics fm(font());
    rowHeight_ = fm.height() + 6;
    const TFormulaTable& t = box_.Table();
    const int cols = t.ColCount();
    // Resizing keeps existing widths and gives new columns kDefaultWidth, so user-dragged widths
    // survive a refill.
    widths_.resize(static_cast<std::size_t>(cols), kDefaultWidth);
    widths_[0] = 25;
    // The time column starts at the width of "čas" + 18 and keeps what the
    // user dragged it to; it widens when its values (raised precision) would
    // overflow their cells.
    if (!timeWidthSet_) widths_[1] = fm.horizontalAdvance(Tr("čas")) + 18;
    // From now on the time column starts from its current width, so a width the user dragged is
    // kept.
    timeWidthSet_ = true;
    int widest = 0;
    // Widths only grow here: a 60 px time column whose widest value measures 70 px becomes 80 px,
    // and one already at 90 px stays at 90.
    for (int r = kFixedRows; r < t.RowCount(); ++r)
      widest = std::max(widest, fm.horizontalAdvance(t.CellText(1, r, true)));
    widths_[1] = std::max(widths_[1], widest + 10);
    // The last column is sized to its header text, kEntryHeader, plus 6 px.
    widths_[static_cast<std::size_t>(cols - 1)] =
        fm.horizontalAdvance(TFormulaTable::kEntryHeader) + 6;
    // The scroll range has to follow the new widths and row count before the repaint.
    UpdateScrollBars();
    viewport()->update();
  }
  std::vector<int>& Widths() { return widths_; }

 private:
  bool timeWidthSet_ = false;

 protected:
  // Counts are read from the table on every call, so the grid never holds a stale size.
  int Columns() const override { return box_.Table().ColCount(); }
  int Rows() const override { return box_.Table().RowCount(); }
  // Column 0 shows its text only in data rows. Hidden formula columns take a separate path. Other
  // cells get style and bold codes chosen by row and column kind, which are passed to PaintCell.
  void PaintCellAt(QPainter& p, int c, int r, const QRect& cell) override {
    TGraphUtils& u = GraphUtils();
    const TFormulaTable& t = box_.Table();
    const QString text = t.CellText(c, r, true);
    if (c == 0) {
      u.PaintCell(p, cell, kFixedColour, r < kFixedRows ? QString() : text, r < kFixedRows ? 2 : 3,
                  0, 0);
      return;
    }
    const int f = t.FormulaOf(c);
    const TColor back = RowColour(r);
    // Hidden columns keep their cells, but only at kHiddenWidth, and they are painted this way
    // until they are shown again.
    if (f >= 0 && !box_.s_.formules->Formula(f).FCurve.FInTable) {
      u.PaintCell(p, cell, back, text, 0, 0, back);  // nothing shows
      return;
    }
    const bool entry = t.IsEntryColumn(c);
    int style = 0, bold = 0;
    // In row 0 the entry column, the time column and formula columns each get a different style;
    // in row 1 the time and entry columns are bold.
    if (r == 0) {
      style = entry ? 2 : c == 1 ? 11 : 27;
    } else if (r == 1) {
      style = entry ? 7 : 3;
      bold = c == 1 || entry ? 1 : 0;
    } else if (r < kFixedRows) {
      style = 3;
    }
    u.PaintCell(p, cell, back, text, style, bold, 0);
  }
  // Only presses in the header band reach HeaderPress; a press on a data row is ignored.
  void CellPress(QMouseEvent* e) override {
    const QPoint p = e->position().toPoint();
    const int r = RowAt(p.y());
    if (p.y() >= kFixedRows * rowHeight_) return;
    box_.HeaderPress(ColumnAt(p.x()), r, e->button(), p.x());
  }
  // A header cell that has a hint gets the pointing-hand cursor and its hint in the status bar;
  // anywhere else an empty message clears the bar.
  void CellHover(QMouseEvent* e) override {
    const QPoint p = e->position().toPoint();
    const QString hint =
        p.y() < kFixedRows * rowHeight_ ? box_.HintAt(ColumnAt(p.x()), RowAt(p.y())) : QString();
    viewport()->setCursor(hint.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    if (box_.status_) box_.status_->showMessage(hint);
  }

 private:
  // The owning dialog, which supplies the table, the formula set and the status bar.
  TBoiteFormules& box_;
};

// ----------------------------------------------------------------- creation

TBoiteFormules::TBoiteFormules(TFormulaSources sources, QWidget* parent)
    : QDialog(parent), s_(std::move(sources)) {
  // The object names here and below name the widgets for lookup by name.
  setObjectName(QStringLiteral("BoiteFormules"));
  setWindowTitle(Tr("Vzorce"));
  setMinimumSize(612, 452);
  SetDialogFont(this);
  // The table is built before the grid, which reads it through Table() when it paints.
  table_ = std::make_unique<TFormulaTable>(*s_.formules, *s_.calc);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menuBar_ = new QMenuBar(this);
  // As the layout's menu bar it sits above the tabs, outside the margins.
  layout->setMenuBar(menuBar_);

  pages_ = new QTabWidget(this);
  auto* main = new QWidget(pages_);
  // The first tab holds everything; the second tab is left empty on purpose, as its selection only
  // closes the dialog.
  pages_->addTab(main, ButtonIcon(QStringLiteral("Clavier")), QString());
  pages_->addTab(new QWidget(pages_), ButtonIcon(QStringLiteral("Temps")), QString());
  pages_->setTabToolTip(0, Tr("Vzorce a konstanty"));
  pages_->setTabToolTip(1, Tr("Ukázat křivky"));
  pages_->setIconSize(QSize(24, 24));
  // The second tab is the way back to the curves.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int i) {
    if (i == 1) {
      // Switching back first emits currentChanged with 0 and runs ShowMainPage, so the dialog
      // closes with the main tab current and opens on it next time.
      pages_->setCurrentIndex(0);
      accept();
    } else {
      ShowMainPage();
    }
  });
  layout->addWidget(pages_, 1);
  status_ = new QStatusBar(this);
  status_->setSizeGripEnabled(false);
  layout->addWidget(status_);

  // Wide handles in the highlight colour make the three splitters easy to grab.
  auto splitterStyle = [](QSplitter* s) {
    s->setHandleWidth(8);
    s->setStyleSheet(
        QStringLiteral("QSplitter::handle { background: palette(highlight); "
                       "border: 1px outset palette(mid); }"));
  };
  auto* ml = new QHBoxLayout(main);
  ml->setContentsMargins(0, 0, 0, 0);
  auto* across = new QSplitter(Qt::Horizontal, main);
  splitterStyle(across);
  ml->addWidget(across);

  auto* leftSplit = new QSplitter(Qt::Vertical, across);
  splitterStyle(leftSplit);
  grid_ = new TFormulaGrid(*this, leftSplit);
  SetDialogFont(grid_);
  left_ = new QTextEdit(leftSplit);
  left_->setObjectName(QStringLiteral("RichEditLeftMain"));
  // Made without a parent; it is placed in the right splitter further down.
  right_ = new QTextEdit;
  right_->setObjectName(QStringLiteral("RichEditRightMain"));
  // Both help panes are read-only and use the tooltip colours.
  for (QTextEdit* pane : {left_, right_}) {
    pane->setReadOnly(true);
    QPalette pal = pane->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::Text, pal.color(QPalette::ToolTipText));
    pane->setPalette(pal);
  }
  left_->setStatusTip(Tr("Proměnné, operátory a funkce přímo použitelné"));
  leftSplit->addWidget(grid_);
  leftSplit->addWidget(left_);
  leftSplit->setStretchFactor(0, 1);
  // The grid takes any extra height (stretch factor 1) and starts at 400 px over a 96 px help
  // pane.
  leftSplit->setSizes({400, 96});

  auto* rightPanel = new QWidget(across);
  rightPanel->setObjectName(QStringLiteral("PanelRightMain"));
  auto* rl = new QVBoxLayout(rightPanel);
  rl->setContentsMargins(0, 0, 0, 0);
  rl->setSpacing(0);
  rl->addWidget(new TTitle(rightPanel));
  auto* rightSplit = new QSplitter(Qt::Vertical, rightPanel);
  splitterStyle(rightSplit);
  constants_ = new QTableWidget(rightSplit);
  constants_->setObjectName(QStringLiteral("GridExC"));
  constants_->setColumnCount(3);
  constants_->setHorizontalHeaderLabels({Tr("Název"), Tr("Hodnota nebo vzorec"), Tr("Jednotka")});
  constants_->verticalHeader()->hide();
  constants_->horizontalHeader()->setStyleSheet(
      QStringLiteral("QHeaderView::section { background: #DBDFE2; }"));
  // Any key or click on a cell starts editing it.
  constants_->setEditTriggers(QAbstractItemView::AllEditTriggers);
  constants_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The delegate belongs to the constants grid and applies TypedConstantText while typing.
  constants_->setItemDelegate(new TConstantDelegate(constants_));
  constants_->setStatusTip(Tr("Změnit název, hodnotu nebo jednotku konstanty"));
  SetDialogFont(constants_);
  rightSplit->addWidget(constants_);
  right_->setParent(rightSplit);
  right_->setStatusTip(Tr("Dohodnuté zápisy konstant a jejich hodnot"));
  rightSplit->addWidget(right_);
  rightSplit->setStretchFactor(0, 1);
  rightSplit->setSizes({200, 232});
  rl->addWidget(rightSplit, 1);
  across->addWidget(leftSplit);
  across->addWidget(rightPanel);
  across->setStretchFactor(0, 1);
  across->setSizes({600, 280});
  rightPanel->setMinimumWidth(170);

  // A committed cell is applied once the editor has closed.
  connect(constants_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (filling_) return;
    const int row = item->row(), col = item->column();
    const QString text = item->text();
    QMetaObject::invokeMethod(
        this, [this, row, col, text] { CommitConstant(row, col, text); }, Qt::QueuedConnection);
  });
  connect(constants_, &QTableWidget::currentCellChanged, this,
          [this](int row, int col, int previousRow, int previousCol) {
            // A row shows its expression only while its value cell is current. Leaving that cell
            // puts FValueText back, and the cell just entered may then show its own expression.
            if (filling_) return;
            // A constant's expression shown for editing and left unchanged
            // goes back to its value.
            if (previousRow >= 0 && previousRow < static_cast<int>(showingExpression_.size()) &&
                showingExpression_[static_cast<std::size_t>(previousRow)] && previousCol == 1) {
              showingExpression_[static_cast<std::size_t>(previousRow)] = false;
              if (QTableWidgetItem* it = constants_->item(previousRow, 1)) {
                filling_ = true;
                it->setText(s_.formules->Constant(previousRow).FValueText);
                filling_ = false;
              }
            }
            EnterConstantCell(row, col);
          });
  // Only a repaint is needed; the grid keeps the new width in its widths.
  grid_->OnColumnResized = [this](int, int) { grid_->viewport()->update(); };

  // The menus and the constants help are built once; the formula help is rebuilt in Prepare
  // because it depends on the marks and settings.
  BuildMenus();
  BuildRightPane();
  // The screen's work area.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    setGeometry(screen->availableGeometry());
  else
    resize(900, 600);
}

TBoiteFormules::~TBoiteFormules() = default;

// Gives callers the grid without its concrete type.
TCellGrid* TBoiteFormules::FormulaGrid() const {
  return grid_;
}

int TBoiteFormules::ColumnWidth(int c) const {
  return grid_->ColumnWidth(c);
}

void TBoiteFormules::BuildMenus() {
  // Adds an action to a menu, gives it an object name for lookup, connects it to the handler, and
  // returns it so it can be grouped or made checkable.
  auto item = [this](QMenu* m, const char* name, const QString& text, auto action) {
    QAction* a = m->addAction(text);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, action);
    return a;
  };
  QMenu* file = menuBar_->addMenu(Tr("Soubor"));
  item(file, "MenuFichierExporter", Tr("Exportovat"), [this] { Exporter(); });
  item(file, "MenuFichierFermer", Tr("Zavřít"), [this] { accept(); });
  QMenu* edit = menuBar_->addMenu(Tr("Úpravy"));
  item(edit, "MenuEditionRestaurerTableau", Tr("Obnovit tabulku"), [this] { RestoreColumns(); });
  item(edit, "MenuEditionCopierTableau", Tr("Kopírovat tabulku do schránky"),
       [this] { CopierTableau(); });
  // Targets 0 and 1 are sent as a matrix; target 2 is sent as text lines with a column count (see
  // CopierEtLancer).
  QMenu* launch = edit->addMenu(Tr("Kopírovat a spustit"));
  launch->setObjectName(QStringLiteral("MenuEditionCopierLancer"));
  item(launch, "MenuEditionExcel", QStringLiteral("Excel"), [this] { CopierEtLancer(0); });
  item(launch, "MenuEditionOpenOffice", QStringLiteral("OpenOffice"),
       [this] { CopierEtLancer(1); });
  item(launch, "MenuEditionRegressi", QStringLiteral("Regressi"), [this] { CopierEtLancer(2); });
  QMenu* view = menuBar_->addMenu(Tr("Zobrazení"));
  item(view, "MenuAffichageCourbes", Tr("Ukázat křivky"), [this] { accept(); });
  QMenu* calc = menuBar_->addMenu(Tr("Výpočty"));
  QMenu* angle = calc->addMenu(Tr("Úhel"));
  angle->setObjectName(QStringLiteral("MenuCalculsAngle"));
  QAction* degrees = item(angle, "MenuCalculsDegres", Tr("stupně"), [this] { SetRadians(false); });
  QAction* radians = item(angle, "MenuCalculsRadians", Tr("radiány"), [this] { SetRadians(true); });
  // The group makes degrees and radians exclusive.
  auto* group = new QActionGroup(angle);
  for (QAction* a : {degrees, radians}) {
    a->setCheckable(true);
    group->addAction(a);
  }
  // The checks are refreshed from the formula settings each time the menu opens, so they show the
  // current angle mode.
  connect(calc, &QMenu::aboutToShow, this, [this, radians, degrees] {
    const bool r = s_.formules->Settings().radians;
    radians->setChecked(r);
    degrees->setChecked(!r);
  });
  // The calculator, help and about entries call optional callbacks; an unset callback does
  // nothing.
  item(calc, "MenuCalculsCalculatrice", Tr("Kalkulačka"), [this] {
    if (s_.showCalculator) s_.showCalculator(this);
  });
  QMenu* help = menuBar_->addMenu(Tr("Nápověda"));
  item(help, "MenuAideMotilab", Tr("Nápověda Motilab"), [this] {
    if (s_.showHelp) s_.showHelp();
  });
  item(help, "MenuAideApropos", Tr("O programu"), [this] {
    if (s_.showAbout) s_.showAbout();
  });
}

// ---------------------------------------------------------------- help panes

void TBoiteFormules::BuildRightPane() {
  // The constants help does not depend on the data, so it is built once. Its examples pass through
  // Local so their separator matches the user's.
  QString html;
  html += Heading(Tr("Příklady konstant"));
  QStringList examples;
  for (const char* e :
       {"g = 9,81 m/s2", "m1 = 1,5 kg", "v_[1] = 0 m/s", "Ray = 0,009 m", "Vol = 4*Ray^3/3 m3"})
    examples << Html(Local(Tr(e)));
  html += Bullets(examples) + Empty();
  html += Heading(Tr("Název"));
  html += Line(Html(Tr("Název konstanty může obsahovat: ")));
  // QT_TRANSLATE_NOOP only marks these texts for translation; Tr translates them when the pane is
  // built.
  for (const char* l :
       {QT_TRANSLATE_NOOP("Motilab", "velká písmena"), QT_TRANSLATE_NOOP("Motilab", "malá písmena"),
        QT_TRANSLATE_NOOP("Motilab", "číslice, ale musí začínat písmenem"),
        QT_TRANSLATE_NOOP("Motilab", "celé číslo v uzavřených hranatých závorkách")})
    html += Line(Html(QStringLiteral("- ") + Tr(l)), 15);
  html += Empty() + Heading(Tr("Hodnota"));
  html += Line(Html(Tr("Příklady hodnot: ")));
  QStringList values;
  for (const char* v : {"9,81", "6,67e-11", "6,67E-11", "+1,6E-19", "-1,6E-19", "+6,023e+23"})
    values << Html(Local(Tr(v)));
  html += Bullets(values) + Empty();
  html += Heading(Tr("Zvláštní znaky"));
  html += Line(Html(Tr("Zadat z klávesnice:")));
  for (const char* l : {QT_TRANSLATE_NOOP("Motilab", "Alt 0181 : µ"),
                        QT_TRANSLATE_NOOP("Motilab", "Alt 0179 : ł"), "Alt Gr 5 : ["})
    html += Line(Html(Tr(l)), 15);
  // The pane's HTML is replaced as a whole.
  right_->setHtml(html);
}

// Lists example formulas, then the predefined names the formula set accepts, which depend on the
// mark count and on which quantities the settings allow.
void TBoiteFormules::BuildLeftPane() {
  // Examples: description, then the formula in red.
  static const char* const examples[][2] = {
      {QT_TRANSLATE_NOOP("Motilab",
                         "Závislost rychlosti na druhou na čase (v jako předdefinovaná proměnná)"),
       "v^2"},
      {QT_TRANSLATE_NOOP("Motilab",
                         "Vzdálenost mezi značkami a středem souřadnic (sqrt = odmocnina)"),
       "sqrt(x^2 + y^2)"},
      {QT_TRANSLATE_NOOP("Motilab", "Tíhová potenciální energie systému 1 (zadat konstanty m a g)"),
       "Ep = m*g*y"},
      {QT_TRANSLATE_NOOP("Motilab",
                         "Kinetická energie systému 1 (index 1 je přednastaven: v = v1)"),
       "Ec = 0,5*m*v^2"},
      {QT_TRANSLATE_NOOP("Motilab",
                         "Mechanická energie systému 1 (Ep a Ek dříve definované proměnné)"),
       "Em = Ec+Ep"},
      {QT_TRANSLATE_NOOP("Motilab",
                         "Kruhové souřadnice kyvadla (x a y jsou předdefinované proměnné)"),
       "Teta = ArcTan(y÷x)"},
      {QT_TRANSLATE_NOOP(
           "Motilab",
           "Kruhové souřadnice bodu konajícího pohyb po kružnici (výpočet ArcTan(y÷x) a umístění "
           "hodnoty do správného kvadrantu)"),
       "Teta = ArcTan(y;x)"},
      {QT_TRANSLATE_NOOP("Motilab",
                         "Souřadnice bodu klouzajícího po nakloněné rovině (B je úhel otočení "
                         "soustavy souřadné)"),
       "x_theo = 0,5*g*Sin(B)*t^2"},
      {QT_TRANSLATE_NOOP(
           "Motilab",
           "Pád koule v Newtonovské kapalině; model laminárního proudění (iterační metoda; zadat "
           "konstanty Rho, Nu, Ray, Vol=4*Pi*Ray^3÷3, m, g, Dt, v_lam[0] nebo v_lam[1] podle "
           "číslování)"),
       "v_lam[i+1] = v_lam[i] + (Dt÷m)*(m*g-Rho*Vol*g-6*Pi*Nu*Ray*v_lam[i])"},
      {QT_TRANSLATE_NOOP(
           "Motilab",
           "Pád koule v Newtonovské kapalině; model turbulentního proudění (jiný zápis indexů; "
           "zadat "
           "konstanty Rho, Nu, Ray, Vol=4*Pi*Ray^3÷3, m, g, Dt, v_tur[0] nebo v_tur[1])"),
       "v_tur[i] = v_tur[i-1] + (Dt÷m)*(m*g-Rho*Vol*g-0,22*Pi*Ray^2*Rho*v_tur[i-1]^2)"},
      {QT_TRANSLATE_NOOP("Motilab",
                         "Hybnost systému 1 a 2 (vyžaduje minimálně dvě značky na obrázek)"),
       "m1*v1 + m2*v2"},
      {QT_TRANSLATE_NOOP("Motilab", "Rychlost ve směru osy x (povoleny mezery)"),
       "vx_ = (x[i+1] - x[i-1]) ÷ (t[i+1] - t[i-1])"},
  };
  // Each example is its translated description followed by the formula in red, with the separator
  // adjusted by Local.
  QString html = Heading(Tr("Příklady vzorců"));
  QStringList items;
  for (const auto& e : examples)
    items << Html(Tr(e[0])) + QStringLiteral(" :  <span style=\"color:red\">") +
                 Html(Local(Tr(e[1]))) + QStringLiteral("</span>");
  html += Bullets(items);

  // The predefined names, as the formula set resolves them.
  html += Empty() + Heading(Tr("Předdefinované proměnné"));
  html += Line(Html(Tr("Číslo 1 je přednastaveno")));
  // The number of marks decides how many numbered forms of each per-mark name are listed.
  const int marks = s_.calc->CurrentCalcul().MarkCount();
  auto name = [&](const QString& symbols, const QString& description) {
    html += Line(QStringLiteral("<span style=\"color:blue\">") + Html(symbols) +
                     QStringLiteral("</span>&nbsp; : ") + Html(description),
                 15);
  };
  // Lists the bare name and the numbered forms up to mark 3, and adds ", ..." when there are more
  // marks: 2 marks give "x, x2", 5 give "x, x2, x3, ...", and 0 or 1 give "x".
  auto perMark = [&](const char* symbol, const QString& description) {
    const QString s = QString::fromUtf8(symbol);
    QStringList forms{s};
    for (int k = 2; k <= std::min(marks, 3); ++k) forms << s + QString::number(k);
    name(forms.join(QStringLiteral(", ")) + (marks > 3 ? QStringLiteral(", ...") : QString()),
         description);
  };
  name(QStringLiteral("B"), Tr("Úhle otočení souřadné soustavy"));
  name(QStringLiteral("t"), Tr("čas"));
  perMark("x", Tr("x-ová souřadnice"));
  perMark("y", Tr("Y-ová souřadnice"));
  // Speed, acceleration and polar names are listed only when the settings allow them.
  const TFormulaSettings& allowed = s_.formules->Settings();
  if (allowed.speedAllowed) {
    perMark("vx", Tr("X-ová složka rychlosti"));
    perMark("vy", Tr("Y-ová složka rychlosti"));
    perMark("v", Tr("Hodnota rychlosti"));
  }
  if (allowed.accelAllowed) {
    perMark("ax", Tr("X-ová složka zrychlení"));
    perMark("ay", Tr("Y-ová složka zrychlení"));
    perMark("a", Tr("Hodnota zrychlení"));
  }
  if (allowed.polarAllowed) {
    perMark("O", Tr("Úhlová souřadnice"));
    perMark("R", Tr("Radiální souřadnice"));
    perMark("w", Tr("Hodnota úhlové rychlosti (rad/s)"));
  }
  html += Empty() + Heading(Tr("Operátory"));
  // Spaces become &nbsp; after escaping, so HTML keeps the gaps between the operators instead of
  // folding them into one.
  html += Line(Html(QStringLiteral("+          -          /          *          ^ (umocnit na)"))
                   .replace(QLatin1Char(' '), QStringLiteral("&nbsp;")),
               15);
  html += Empty() + Heading(Tr("Známé funkce"));
  html += Line(Html(Tr("Sin, Cos, Tan, Ln, Exp, Sqrt (odmocnina)")), 15);
  html += Line(Html(Tr("arcSin, arcCos, arcTan, Log, Abs (absolutní hodnota)")), 15);
  left_->setHtml(html);
}

// ------------------------------------------------------------------- showing

void TBoiteFormules::Prepare() {
  // Constants are computed before formulas, and both grids are refilled afterwards, so the values
  // shown are current.
  BuildLeftPane();
  left_->verticalScrollBar()->setValue(0);
  right_->verticalScrollBar()->setValue(0);
  s_.formules->ComputeConstants();
  s_.formules->ComputeFormulas();
  RefillConstants();
  RefillFormulas();
  // The pad from s_.pad has its confirmation pointed at this dialog's ApplyPad each time the
  // dialog is prepared.
  if (s_.pad) s_.pad().OnConfirm = [this] { ApplyPad(); };
  // If the main tab is already current, this emits no signal, which is why showEvent calls
  // ShowMainPage itself.
  pages_->setCurrentIndex(0);
}

// Runs on every showing, so the data is recomputed and the columns resized each time.
void TBoiteFormules::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Prepare();
  ShowMainPage();
}

// Column 1 takes what the other two leave: with a 300 px viewport and column 0 at 60 px, it gets
// 300 - 60 - 60 - 2 = 178 px, and never less than 40 px.
void TBoiteFormules::ShowMainPage() {
  RefillFormulas();
  const int w = constants_->viewport()->width();
  constants_->setColumnWidth(0, kDefaultWidth - 40);
  constants_->setColumnWidth(2, 60);
  constants_->setColumnWidth(1, std::max(40, w - (kDefaultWidth - 40) - 60 - 3 + 1));
  // Focus goes to the first constant's name only when there is a row; the rows are built in
  // RefillConstants.
  if (constants_->rowCount() > 0) {
    constants_->setCurrentCell(0, 0);
    constants_->setFocus();
  }
}

// Status-tip events from child widgets travel up to the dialog; this shows them in its own status
// bar and stops them there.
bool TBoiteFormules::event(QEvent* e) {
  // The hints of the panes and grids go to the status bar.
  if (e->type() == QEvent::StatusTip) {
    status_->showMessage(static_cast<QStatusTipEvent*>(e)->tip());
    return true;
  }
  return QDialog::event(e);
}

void TBoiteFormules::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  // Minimising the window minimises the whole program.
  if (e->type() == QEvent::WindowStateChange && isMinimized() && parentWidget())
    parentWidget()->window()->showMinimized();
}

// The three display options are copied into the table settings before every refill; with no
// options object, the previous settings stay.
void TBoiteFormules::RefillFormulas() {
  const TOptions* o = s_.options;
  if (o) {
    table_->Settings.startByZero = o->Bool(QStringLiteral("CheckBox36StartByZero_Checked"));
    table_->Settings.hideEdgeV = o->Bool(QStringLiteral("CheckBox30HideEdgeV_Checked"));
    table_->Settings.hideEdgeA = o->Bool(QStringLiteral("CheckBox31HideEdgeA_Checked"));
  }
  grid_->Refill();
}

// Builds one row per constant plus an empty last row for typing a new constant. Every row starts
// showing its value rather than its expression. Existing items are reused, and filling_ keeps
// itemChanged from committing these texts.
void TBoiteFormules::RefillConstants() {
  filling_ = true;
  TFormules& f = *s_.formules;
  const int n = f.ConstantCount();
  constants_->setRowCount(n + 1);
  showingExpression_.assign(static_cast<std::size_t>(n + 1), false);
  auto set = [this](int row, int col, const QString& text) {
    QTableWidgetItem* it = constants_->item(row, col);
    if (!it) {
      it = new QTableWidgetItem;
      constants_->setItem(row, col, it);
    }
    it->setText(text);
  };
  for (int i = 0; i < n; ++i) {
    const TRec& c = f.Constant(i);
    set(i, 0, c.FIdentifier);
    set(i, 1, c.FValueText);
    set(i, 2, c.FUnit == TRec::kNoUnit ? QString() : c.FUnit);
  }
  for (int col = 0; col < 3; ++col) set(n, col, QString());
  filling_ = false;
}

// Constants come first because formulas may use them; both grids then show the new values.
void TBoiteFormules::RecomputeAll() {
  s_.formules->ComputeConstants();
  s_.formules->ComputeFormulas();
  RefillConstants();
  RefillFormulas();
}

// ------------------------------------------------------------ formula table

QString TBoiteFormules::HintAt(int c, int r) const {
  // Uses the same filters as HeaderPress, so a cell shows a hint exactly when a press on it does
  // something. The time column has a hint only in row 0, the entry column none in row 0, and a
  // hidden formula column only in row 0, where a press shows it again.
  const TFormulaTable& t = *table_;
  if (r < 0 || r >= kFixedRows || c < 1 || c >= t.ColCount()) return QString();
  if (c == 1 && r >= 1) return QString();
  if (t.IsEntryColumn(c) && r == 0) return QString();
  const int f = t.FormulaOf(c);
  if (f >= 0 && r >= 1 && !s_.formules->Formula(f).FCurve.FInTable) return QString();
  return r == 0 ? Tr("Levé tlačítko = skrýt nebo změnit sloupec; pravé tlačítko = odstranit")
                : Tr("Změnit vzorec, jeho komentář nebo jednotku");
}

// Clicks on header rows below row 0 open the pad. On row 0, a left press near the left or right
// edge changes the decimals and one in the middle hides the column; a right press deletes the
// formula.
void TBoiteFormules::HeaderPress(int c, int r, Qt::MouseButton button, int x) {
  TFormulaTable& t = *table_;
  if (r < 0 || r >= kFixedRows || c < 1 || c >= t.ColCount()) return;
  if ((c == 1 && r >= 1) || (t.IsEntryColumn(c) && r == 0)) return;
  const int f = t.FormulaOf(c);
  std::vector<int>& widths = grid_->Widths();
  // A hidden column reacts only to a left press on its top row, which shows it again at
  // kDefaultWidth.
  if (f >= 0 && !s_.formules->Formula(f).FCurve.FInTable && button == Qt::LeftButton) {
    if (r == 0) {
      s_.formules->Formula(f).FCurve.FInTable = true;
      widths[static_cast<std::size_t>(c)] = kDefaultWidth;
      RefillFormulas();
    }
    return;
  }
  // Stored for ApplyPad, which runs when the pad is confirmed and needs to know which cell opened
  // it.
  pressedCol_ = c, pressedRow_ = r;
  if (r >= 1) {
    if (f >= 0 || t.IsEntryColumn(c)) OpenPad(c, r);
    return;
  }
  if (button == Qt::LeftButton) {
    const QRect cell = grid_->CellRect(c, 0);
    // The edge zones are 12 px wide. The time column changes its decimals only when the cell is
    // wider than 24 px, and a press in its middle does nothing.
    const bool nearLeft = x - cell.left() < 12, nearRight = cell.right() - x < 12;
    if (c == 1) {
      if (cell.width() / 2 > 12 && nearLeft)
        t.SetTimeDecimals(t.TimeDecimals() - 1);
      else if (cell.width() / 2 > 12 && nearRight)
        t.SetTimeDecimals(t.TimeDecimals() + 1);
    } else if (f >= 0) {
      TCurve& curve = s_.formules->Formula(f).FCurve;
      if (nearLeft) {
        // Formula decimals stay between 0 and 8: a press on the right of a column at 8 leaves it
        // at 8.
        curve.FDecimals = std::max(0, curve.FDecimals - 1);
      } else if (nearRight) {
        curve.FDecimals = std::min(8, curve.FDecimals + 1);
      } else {
        curve.FInTable = false;
        widths[static_cast<std::size_t>(c)] = kHiddenWidth;
      }
    }
  } else if (button == Qt::RightButton && f >= 0) {
    // Deleted at once; the columns after it keep their widths.
    s_.formules->Remove(&s_.formules->Formula(f));
    // Erasing the width at c keeps the widths aligned with the columns, so the columns after it
    // keep their widths.
    widths.erase(widths.begin() + c);
    s_.formules->ComputeFormulas();
    Changed();
  }
  RefillFormulas();
}

// Loads the pad with the formula's display text, unit and comment (all empty for the entry column)
// and places it over the cell in screen coordinates. Row 1 and the entry column open the formula
// page; lower rows open the texts page.
void TBoiteFormules::OpenPad(int c, int r) {
  if (!s_.pad) return;
  TClavier& pad = s_.pad();
  TFormulaTable& t = *table_;
  const int f = t.FormulaOf(c);
  QString formula, unit, comment;
  if (f >= 0) {
    const TRec& rec = s_.formules->Formula(f);
    formula = s_.formules->DisplayText(f);
    unit = rec.FUnit;
    comment = rec.FComment;
  }
  pad.SetTexts(formula, unit, comment);
  const QRect cell = grid_->CellRect(c, r);
  pad.SetPositionFenetre(QRect(grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size()));
  pad.Prepare(r == 1 || f < 0 ? TClavier::pgFormula : TClavier::pgTexts,
              s_.options && s_.options->Bool(QStringLiteral("CheckBox5ChangeFormulae_Checked")));
  pad.OnConfirm = [this] { ApplyPad(); };
  // AnswerPad, when set, is called instead of the pad's own exec.
  if (AnswerPad)
    AnswerPad(pad);
  else
    pad.exec();
  // However the pad was closed (Esc, its close box), a formula there keeps
  // the unit and comment typed on it.
  const int after = c < t.ColCount() - 1 ? t.FormulaOf(c) : -1;
  if (after >= 0) {
    TRec& rec = s_.formules->Formula(after);
    const QString unit = pad.Unit().trimmed(), comment = pad.Comment().trimmed();
    const QString newUnit = unit.isEmpty() ? TRec::kNoUnit : unit;
    const QString newComment = comment.isEmpty() ? TRec::kNoComment : comment;
    if (rec.FUnit != newUnit || rec.FComment != newComment) {
      rec.FUnit = newUnit;
      rec.FComment = newComment;
      Changed();
    }
  }
  RefillFormulas();
}

// Columns 0 and 1 are excluded because only formula and entry columns hold formulas. All
// whitespace is removed from the formula before it is compared or stored.
void TBoiteFormules::ApplyPad() {
  if (!s_.pad) return;
  TClavier& pad = s_.pad();
  TFormulaTable& t = *table_;
  const int c = pressedCol_, r = pressedRow_;
  if (r < 0 || r >= kFixedRows || c < 2 || c >= t.ColCount()) return;
  const int f = t.FormulaOf(c);
  QString text = pad.Formula();
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  const QString unit = pad.Unit().trimmed(), comment = pad.Comment().trimmed();
  TFormules& set = *s_.formules;
  if (f >= 0) {
    TRec& rec = set.Formula(f);
    // The comparison ignores case, so "V^2" over "v^2" does not count as a changed formula.
    const bool changed = text.compare(set.DisplayText(f), Qt::CaseInsensitive) != 0;
    if (text.isEmpty()) {
      set.Remove(&rec);
      // Kept in step with the removed formula's column, as in HeaderPress.
      grid_->Widths().erase(grid_->Widths().begin() + c);
    } else {
      if (changed) {
        const TRec old = rec;
        TFormules::SetFormulaText(rec, text);
        // On a nonzero result from CheckInSet, the whole record, unit and comment included, goes
        // back to the copy taken before the change; the unit and comment are then set from the pad
        // anyway.
        if (set.CheckInSet(&rec) != 0) rec = old;  // the previous text back
      }
      rec.FUnit = unit.isEmpty() ? TRec::kNoUnit : unit;
      rec.FComment = comment.isEmpty() ? TRec::kNoComment : comment;
      // A changed formula is offered for the graphs again.
      if (changed) set.SetShown(f, true);
    }
  } else if (!text.isEmpty()) {
    // A new formula that fails the check is removed again; one that passes gets a default-width
    // column.
    TRec* rec = set.AddFormula(text, comment, unit);
    if (set.CheckInSet(rec, true) != 0)
      set.Remove(rec);
    else
      grid_->Widths()[static_cast<std::size_t>(c)] = kDefaultWidth;
    // What the new formula changes is computed: nothing else.
    RefillFormulas();
    Changed();
    return;
  } else {
    return;
  }
  set.ComputeFormulas();
  RefillFormulas();
  Changed();
}

// The owner is told through an optional callback; with none set, nothing happens.
void TBoiteFormules::Changed() {
  if (s_.changed) s_.changed();
}

void TBoiteFormules::RestoreColumns() {
  // Formula f is taken to sit in column f + 2, after the number and time columns.
  for (int f = 0; f < s_.formules->Count(); ++f) {
    TCurve& curve = s_.formules->Formula(f).FCurve;
    if (curve.FInTable) continue;
    curve.FInTable = true;
    grid_->Widths()[static_cast<std::size_t>(f + 2)] = kDefaultWidth;
  }
  RefillFormulas();
}

// Works on a copy of the settings, so only the angle mode changes; both grids are then refilled
// with the results.
void TBoiteFormules::SetRadians(bool radians) {
  TFormulaSettings settings = s_.formules->Settings();
  settings.radians = radians;
  s_.formules->ApplySettings(settings);  // recomputes when the mode changed
  RefillConstants();
  RefillFormulas();
}

// ----------------------------------------------------------- constants grid

QString TBoiteFormules::TypedConstantText(const QString& text, int col) {
  // '~' is dropped in every column. In the name and value columns, both '.' and ',' become the
  // current separator and '/' becomes the division sign: "4/3" gives "4÷3". The unit column keeps
  // them, so "m/s2" stays as typed.
  QString t = text;
  t.remove(QLatin1Char('~'));
  if (col != 2) {
    const QChar sep = DecimalSeparator();
    t.replace(QLatin1Char('.'), sep).replace(QLatin1Char(','), sep);
    t.replace(QLatin1Char('/'), kDivision);
  }
  return t;
}

// Only the value cell of an existing constant that has an expression changes: it shows "=" plus
// the expression, and the row is marked so that leaving the cell restores the value.
void TBoiteFormules::EnterConstantCell(int row, int col) {
  TFormules& f = *s_.formules;
  if (col != 1 || row < 0 || row >= f.ConstantCount()) return;
  const TRec& c = f.Constant(row);
  if (c.FPhrase.isEmpty()) return;
  showingExpression_[static_cast<std::size_t>(row)] = true;
  if (QTableWidgetItem* it = constants_->item(row, 1)) {
    filling_ = true;
    it->setText(QLatin1Char('=') + c.FPhrase);
    filling_ = false;
  }
}

// Works on a copy of the typed text with whitespace removed. The empty last row makes a new
// constant only from its name cell. Otherwise the name column renames or deletes, the value column
// sets a number or an expression, and the unit column only stores the unit.
void TBoiteFormules::CommitConstant(int row, int col, const QString& typed) {
  TFormules& f = *s_.formules;
  const QString text = TypedConstantText(typed, col);
  QString compact = text;
  compact.remove(QRegularExpression(QStringLiteral("\\s")));
  auto cell = [this](int r, int c) {
    QTableWidgetItem* it = constants_->item(r, c);
    return it ? it->text() : QString();
  };
  if (row < 0 || col < 0 || col > 2) return;
  if (row >= f.ConstantCount()) {
    // The empty last row: a name makes a new constant.
    if (col != 0 || compact.isEmpty()) return;
    // The value is read from the new row's own value cell: "=..." makes it an expression, and an
    // empty cell gives the value 0.
    QString value = cell(row, 1).trimmed();
    QString expression;
    if (value.startsWith(QLatin1Char('='))) {
      expression = value.mid(1);
      value.clear();
    } else if (value.isEmpty()) {
      value = QStringLiteral("0");
    }
    TRec* rec = f.AddConstant(compact, expression, cell(row, 2), value);
    // A constant that fails its check is removed straight away, so the empty row comes back blank
    // after the recompute.
    if (f.CheckAndCompute(rec) != 0) f.Remove(rec);
    RecomputeAll();
    Changed();
    return;
  }
  TRec& c = f.Constant(row);
  if (col == 0) {
    // Clearing the name deletes the constant; a name that differs only in case is treated as
    // unchanged.
    if (compact.isEmpty()) {
      f.Remove(&c);
    } else if (compact.compare(c.FIdentifier, Qt::CaseInsensitive) == 0) {
      RefillConstants();
      return;
    } else {
      const TRec old = c;
      c.SetIdentifier(NormalizeDecimalSeparators(compact));
      // If the new name is refused, the constant goes back to the copy taken before the rename.
      if (f.CheckAndCompute(&c) != 0) c = old;
    }
  } else if (col == 1) {
    double number = 0;
    if (compact.isEmpty()) {
      c.FPhrase.clear();  // the last computed value stays
    } else if (compact == c.FValueText ||
               (compact == QLatin1String("#Nombre!") && c.FValueText == compact)) {
      RefillConstants();
      return;
    } else {
      // A refused value removes the constant's defining expression; its
      // value stays (it is not lost to a mistyped expression).
      const TRec old = c;
      auto refused = [&c, &old] {
        c = old;
        c.FPhrase.clear();
      };
      // A number replaces the value and drops the expression. Anything else, with or without a
      // leading '=', is taken as an expression, and it is checked only if it differs from the
      // current one.
      if (TryParseFloat(compact, number)) {
        c.FValueText = NormalizeDecimalSeparators(compact);
        c.FValue = number;
        c.FPhrase.clear();
        if (f.CheckAndCompute(&c) != 0) refused();
      } else {
        const QString expression = NormalizeDecimalSeparators(
            compact.startsWith(QLatin1Char('=')) ? compact.mid(1) : compact);
        if (expression != c.FPhrase) {
          c.FPhrase = expression;
          if (f.CheckAndCompute(&c) != 0) refused();
        }
      }
    }
  } else {
    // A unit change needs no recompute; a blank unit is stored as kNoUnit.
    c.FUnit = text.trimmed().isEmpty() ? TRec::kNoUnit : text.trimmed();
    RefillConstants();
    Changed();
    return;
  }
  RecomputeAll();
  Changed();
}

// ------------------------------------------------------------------- exports

bool TBoiteFormules::CopierTableau() {
  // Without a server there is nothing to copy to, and false is returned.
  if (!s_.serveur) return false;
  s_.serveur->ViderLignes();
  // The lines are built from the table together with the program's path.
  s_.serveur->Lignes = table_->ExportLines(QCoreApplication::applicationFilePath());
  return s_.serveur->CopierLignes(true);
}

bool TBoiteFormules::CopierEtLancer(int target) {
  if (!s_.serveur) return false;
  // Target 2 is sent as text lines with the export column count; targets 0 and 1 are sent as a
  // matrix, and the flag tells 0 from 1.
  if (target == 2) {
    s_.serveur->ViderLignes();
    s_.serveur->Lignes = table_->ExportLines(QCoreApplication::applicationFilePath());
    return s_.serveur->LancerRegressi(table_->ExportColumnCount());
  }
  return s_.serveur->ExporterTableur(table_->ExportMatrix(), target == 0);
}

bool TBoiteFormules::Exporter() {
  if (!s_.serveur) return false;
  s_.serveur->ViderLignes();
  s_.serveur->Lignes = table_->ExportLines(QCoreApplication::applicationFilePath());
  // The suggested file name comes from proposeFile with the "txt" extension, or is empty when
  // there is no callback.
  return s_.serveur->ExporterTexte(s_.proposeFile ? s_.proposeFile(QStringLiteral("txt"))
                                                  : QString());
}

}  // namespace mlb::results
