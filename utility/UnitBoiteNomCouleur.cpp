/*
 * Edits each mark's name and colour and the axes colour held in TData, as a four-column table
 * followed by a painted panel of examples. Fill builds the rows: a header with an arrow, one row
 * per mark (number, swatch, marker, editable name), a blank separator, and a last row for the axes
 * colour or, with a transparency, its second name. Pressing a swatch runs ChooseColour, which is
 * the colour dialog unless replaced, and writes the colour into TData at once. Names are written
 * only by Close, once per Fill, whether the dialog is closed or exec simply returns.
 */
#include "utility/UnitBoiteNomCouleur.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/UnitGraphUtils.h"
#include "common/UnitLanguage.h"
#include "measurement/UnitData.h"

namespace mlb {

namespace {

// The delegate paints from these roles, not from cell text, so swatch and marker cells carry no
// text.
constexpr int kColourRole = Qt::UserRole + 1;  // TColor of a swatch or marker
constexpr int kMarkRole = Qt::UserRole + 2;    // order number of a marker
constexpr int kArrowRole = Qt::UserRole + 3;   // the header's arrow into the marker column

// Swatches and markers painted in their cells.
class TCellPainter : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The default painting comes first; the header arrow cell then returns early, and cells without
  // a colour role keep only the default look.
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    QStyledItemDelegate::paint(p, o, i);
    if (i.data(kArrowRole).toBool()) {
      // From the right edge at mid-height - 2 to the centre, then down to a
      // filled head 8 pixels wide and 4 high at the bottom.
      const QRect r = o.rect;
      const int y = r.center().y() - 2, x = r.center().x();
      p->save();
      p->setRenderHint(QPainter::Antialiasing, false);
      p->setPen(Qt::red);
      p->drawLine(r.right(), y, x, y);
      p->drawLine(x, y, x, r.bottom() - 4);
      p->setBrush(QColor(0xCD, 0x5C, 0x5C));
      p->drawPolygon(QPolygon(
          {QPoint(x - 4, r.bottom() - 4), QPoint(x + 4, r.bottom() - 4), QPoint(x, r.bottom())}));
      p->restore();
      return;
    }
    const QVariant colour = i.data(kColourRole);
    if (!colour.isValid()) return;
    const TColor c = colour.toUInt();
    if (i.column() == 1) {
      // The swatch is inset inside its cell; in the 40-pixel column it is 20 pixels wide.
      const QRect r = o.rect.adjusted(10, 2, -10, -2);
      p->fillRect(r, ToQColor(c));
      p->setPen(QColor(0xA0, 0xA0, 0xA0));
      // The border rectangle is shrunk by one so its pen stays inside the filled area.
      p->drawRect(r.adjusted(0, 0, -1, -1));
    } else if (i.column() == 2) {
      // The marker's shape follows the mark's order number from kMarkRole.
      GraphUtils().DrawMark(*p, o.rect.center(), c, 0, i.data(kMarkRole).toInt());
    }
  }
};

// The examples: how a name reads inside the results' phrase.
class TExamples : public QWidget {
 public:
  using QWidget::QWidget;
  // White top and left edges with grey bottom and right edges give a raised frame; then a bold
  // title and three sample rows of marker, phrase and coloured name.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(1, 1, width() - 1, 1);
    p.drawLine(1, 1, 1, height() - 1);
    p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 2));
    p.drawLine(1, height() - 1, width() - 1, height() - 1);
    p.drawLine(width() - 1, 1, width() - 1, height() - 1);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(Qt::black);
    const QFontMetrics fm(font());
    p.drawText(8, 3 + fm.ascent(), Tr("Příklady"));
    p.setFont(font());
    const std::tuple<int, TColor, QString> rows[] = {{0, 0x0000FF, Tr("míč")},
                                                     {1, 0xFF0000, Tr("hrot oštěpu")},
                                                     {2, 0x008000, Tr("střed Země")}};
    // The first row starts one line height plus 8 pixels below the title.
    double y = 3 + fm.height() + 8;
    for (const auto& [k, c, name] : rows) {
      int x = 8;
      p.setPen(Qt::black);
      p.drawText(x, static_cast<int>(y) + fm.ascent(), Tr("značka"));
      x += fm.horizontalAdvance(Tr("značka")) + 10;
      GraphUtils().DrawMark(p, QPoint(x + 4, static_cast<int>(y) + fm.height() / 2), c, 0, k);
      // The marker was centred at x + 4, so 8 pixels cover it and 12 more leave a gap before the
      // phrase.
      x += 8 + 12;
      p.setPen(Qt::black);
      const QString phrase = Tr("označit polohy tělesa  ");
      p.drawText(x, static_cast<int>(y) + fm.ascent(), phrase);
      x += fm.horizontalAdvance(phrase);
      p.setPen(ToQColor(c));
      p.drawText(x, static_cast<int>(y) + fm.ascent(), name);
      // Rows are spaced 1.2 line heights apart.
      y += 1.2 * fm.height();
    }
  }
};

}  // namespace

TBoiteNomCouleur::TBoiteNomCouleur(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("BoiteNomCouleur"));
  setWindowTitle(Tr("Změnit jméno a barvu každé značky"));
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(10);
  setFont(f);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  grid_ = new QTableWidget(this);
  grid_->setColumnCount(4);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setItemDelegate(new TCellPainter(grid_));
  // Mouse tracking lets cellEntered fire without a button held, which the hover hints below need.
  grid_->setMouseTracking(true);
  grid_->setColumnWidth(0, 25);
  grid_->setColumnWidth(1, 40);
  grid_->setColumnWidth(2, 25);
  grid_->setColumnWidth(3, 412 - 78 - 4);
  // Any edit trigger applies, but only the cells flagged editable in Fill (the names) can actually
  // be edited.
  grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
  layout->addWidget(grid_);
  auto* examples = new TExamples(this);
  examples->setFixedHeight(105);
  examples->setToolTip(Tr("Jména se používají pro přehlednější výsledky"));
  layout->addWidget(examples);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("ButtonOk"));
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  status_ = new QLabel(this);
  status_->setTextFormat(Qt::PlainText);  // it may quote a name or a path
  layout->addWidget(status_);
  // OK goes through closeEvent, which calls Close.
  connect(ok, &QPushButton::clicked, this, [this] { close(); });
  // Only the swatch column reacts here; SwatchClicked rejects the rows that have no colour.
  connect(grid_, &QTableWidget::cellPressed, this, [this](int r, int c) {
    if (c == 1) SwatchClicked(r);
  });
  // With 3 marks, rows 1–3 are marks, row 4 is the separator and row 5 is the axes row (points_ +
  // 2).
  connect(grid_, &QTableWidget::cellEntered, this, [this](int r, int c) {
    const bool point = r >= 1 && r <= points_;
    QString hint = Tr("Jména se používají pro přehlednější výsledky");
    if (c == 0 && point) hint = Tr("Číslo značky");
    if (c == 1 && (point || r == points_ + 2))
      hint = Tr("Použijte číselnou klávesnici z hlavního okna");
    if (c == 3 && point) hint = Tr("Nezapomeňte člen před jménem");
    status_->setText(hint);
    grid_->viewport()->setCursor(c == 1 && (point || r == points_ + 2) ? Qt::PointingHandCursor
                                                                       : Qt::ArrowCursor);
  });
  // A cancelled colour dialog gives an invalid colour; false is returned then and c is left as it
  // was.
  ChooseColour = [this](QColor& c) {
    const QColor chosen = QColorDialog::getColor(c, this, QString());
    if (!chosen.isValid()) return false;
    c = chosen;
    return true;
  };
  setFixedWidth(412);
}

// Resets written_, so the next Close writes these rows again; a transparency shows a single mark
// row.
void TBoiteNomCouleur::Fill(TData& data, bool transparent) {
  data_ = &data;
  transparent_ = transparent;
  written_ = false;
  points_ = transparent ? 1 : data.MarksNumberPerFrame();
  // Header, marks, separator and last row; for example, 2 marks give 5 rows.
  const int rows = points_ + 3;
  grid_->clearContents();
  grid_->setRowCount(rows);
  auto fixed = [this](int r, int c, const QString& text, const QColor& fg = Qt::black) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(palette().color(QPalette::Button));
    item->setForeground(fg);
    grid_->setItem(r, c, item);
    return item;
  };
  for (int c = 0; c < 3; ++c) fixed(0, c, QString(), Qt::red);
  // The arrow sits in the header's marker column.
  grid_->item(0, 2)->setData(kArrowRole, true);
  fixed(0, 3, Tr("značka označit polohy tělesa ..."), Qt::red);
  for (int i = 0; i < points_; ++i) {
    const int r = i + 1;
    fixed(r, 0, QString::number(i + 1));
    QTableWidgetItem* swatch = fixed(r, 1, QString());
    swatch->setData(kColourRole, static_cast<uint>(data.MarkColor(i)));
    QTableWidgetItem* mark = fixed(r, 2, QString());
    mark->setData(kColourRole, static_cast<uint>(data.MarkColor(i)));
    mark->setData(kMarkRole, i);
    auto* name = new QTableWidgetItem(data.PointName(i));
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    grid_->setItem(r, 3, name);
  }
  const int sep = points_ + 1, last = points_ + 2;
  for (int c = 0; c < 3; ++c) fixed(sep, c, QString());
  fixed(sep, 3, transparent ? Tr("Střed průsvitky následuje souřadnice") : QString());
  fixed(last, 0, QString());
  QTableWidgetItem* axes = fixed(last, 1, QString());
  axes->setData(kColourRole, static_cast<uint>(data.ElementColor));
  fixed(last, 2, QString());
  // The axes swatch above is set in both cases; with a transparency, this row's name edits point 1
  // while its swatch still edits ElementColor.
  if (transparent) {
    auto* name = new QTableWidgetItem(data.PointName(1));
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    grid_->setItem(last, 3, name);
  } else {
    fixed(last, 3, Tr("Barva souřadných os a měřítka"));
  }
  const int rowH = grid_->verticalHeader()->defaultSectionSize();
  // Row height times rows plus 4 for the frame, capped at 600; for example, 30-pixel rows and 5
  // rows give 154.
  grid_->setFixedHeight(std::min(600, rowH * rows + 4));
}

void TBoiteNomCouleur::SwatchClicked(int row) {
  // Rejects the header (row 0), the separator (points_ + 1) and rows past the axes row.
  if (!data_ || row < 1 || row == points_ + 1 || row > points_ + 2) return;
  const bool axes = row == points_ + 2;
  // Row r holds mark r − 1.
  QColor c = ToQColor(axes ? data_->ElementColor : data_->MarkColor(row - 1));
  if (!ChooseColour || !ChooseColour(c)) return;  // cancelled: nothing changes
  const TColor chosen = FromQColor(c);
  if (axes) {
    data_->ElementColor = chosen;
  } else {
    data_->SetMarkColor(row - 1, chosen);
    // A mark's marker cell is recoloured too; the axes row's marker cell has no colour role.
    grid_->item(row, 2)->setData(kColourRole, static_cast<uint>(chosen));
  }
  grid_->item(row, 1)->setData(kColourRole, static_cast<uint>(chosen));
  // The viewport is repainted so the new colour shows in the delegate-drawn cells right away.
  grid_->viewport()->update();
}

void TBoiteNomCouleur::Close() {
  // closeEvent and Execute both call this, so written_ lets only the first call after each Fill
  // store the names.
  if (!data_ || written_) return;
  written_ = true;
  // Leaving the current cell commits a name being typed.
  grid_->setCurrentIndex(QModelIndex());
  // There is no cancel: whatever was typed is stored, without the blanks.
  for (int i = 0; i < points_; ++i)
    if (QTableWidgetItem* it = grid_->item(i + 1, 3)) data_->SetPointName(i, it->text().trimmed());
  // With a transparency, the last row's name cell holds point 1's name.
  if (transparent_)
    if (QTableWidgetItem* it = grid_->item(points_ + 2, 3))
      data_->SetPointName(1, it->text().trimmed());
}

void TBoiteNomCouleur::closeEvent(QCloseEvent* e) {
  Close();
  QDialog::closeEvent(e);
}

void TBoiteNomCouleur::Execute(TData& data, bool transparent) {
  Fill(data, transparent);
  exec();
  // exec can return without a close event, for example when Escape hides the dialog, so Close runs
  // here as well; written_ keeps the names to one write.
  Close();
}

}  // namespace mlb
