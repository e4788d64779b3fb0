/*
 * Floating panel for a model: a five-by-four grid of tool buttons, created once and shown or
 * hidden by Layout, plus text lines and a drag picture. Each click runs Step, which scales one
 * parameter by StepFactor and reports it through OnParamChange. Every setter stores its data and
 * calls Layout, which places the buttons, sizes the panel from its text, clamps it inside the
 * parent and repaints. paintEvent uses the same geometry (RowsTop, kPitch), so Layout and painting
 * must change together. Dragging the picture at the top moves the panel, and OnDragEnd fires on
 * release.
 */
#include "graphs/UnitModeleur.h"
#include "common/UnitLanguage.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace mlb::graph {

namespace {

// Pixel sizes: buttons are 16 square and set 18 apart in both directions.
constexpr int kButton = 16, kPitch = 18, kLeft = 12, kTop = 14, kGap = 14, kBottom = 16;
// 12 + 4 × 18 = 84.
constexpr int kButtonsWidth = kLeft + 4 * kPitch;  // right edge of the button block
constexpr int kTextBeside = 8;                     // parameter lines after the buttons
constexpr int kRoomBeyond = 28;                    // room kept right of the button block
constexpr int kStatsGap = 4;                       // between the rows and the statistics

// Tooltips in button column order, the same order StepFactor uses.
const char* const kHints[4] = {
    QT_TRANSLATE_NOOP("Motilab", "Rychle zmenšit hodnotu"),
    QT_TRANSLATE_NOOP("Motilab",
                      "Zmenšit hodnotu ; stisknout současně klávesu Ctrl pro zpomalení postupu"),
    QT_TRANSLATE_NOOP("Motilab",
                      "Zvětšit hodnotu ; stisknout současně klávesu Ctrl pro zpomalení postupu"),
    QT_TRANSLATE_NOOP("Motilab", "Rychle zvětšit hodnotu")};
const char* const kGlyphs[4] = {"«", "‹", "›", "»"};

QFont PanelFont() {
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(8);
  return f;
}

}  // namespace

double TModeleur::StepFactor(int column, double v, bool ctrl) {
  // Example: v = 2 in column 2 gives 2.04; v = −2 in column 2 gives −2 / 1.02 ≈ −1.96, which is
  // higher; column 0 on −2 gives −2.2. Ctrl changes only the slow factor. Zero stays zero, and any
  // other column gives 1.
  const double fast = 1.1, slow = ctrl ? 1.002 : 1.02;
  const double up = column == 3 ? fast : column == 2 ? slow : 0;
  const double down = column == 0 ? fast : column == 1 ? slow : 0;
  if (up > 0) return v > 0 ? up : 1 / up;
  if (down > 0) return v > 0 ? 1 / down : down;
  return 1;
}

TModeleur::TModeleur(QWidget* parent) : QWidget(parent) {
  setFont(PanelFont());
  setAutoFillBackground(true);
  // All twenty buttons exist from the start, hidden until Layout shows the rows that have a
  // parameter.
  for (int r = 0; r < kMaxParams; ++r)
    for (int c = 0; c < 4; ++c) {
      auto* b = new QToolButton(this);
      b->setAutoRaise(true);
      b->setText(QString::fromUtf8(kGlyphs[c]));
      b->setToolTip(Tr(kHints[c]));
      b->setFixedSize(kButton, kButton);
      b->setFocusPolicy(Qt::NoFocus);
      b->hide();
      // Row and column are captured so each button steps its own parameter.
      connect(b, &QToolButton::clicked, this, [this, r, c] { Step(r, c); });
      buttons_[r][c] = b;
    }
  Layout();
}

QToolButton* TModeleur::Button(int row, int column) const {
  return row >= 0 && row < kMaxParams && column >= 0 && column < 4 ? buttons_[row][column]
                                                                   : nullptr;
}

void TModeleur::Step(int row, int column) {
  // Clicks are ignored while disabled or for a row with no parameter.
  if (!enabled_ || row >= static_cast<int>(params_.size())) return;
  // Ctrl is read at the moment of the click.
  const bool ctrl = QApplication::keyboardModifiers() & Qt::ControlModifier;
  double& v = params_[static_cast<std::size_t>(row)];
  v *= StepFactor(column, v, ctrl);
  update();
  if (OnParamChange) OnParamChange(*this, row, v);
}

void TModeleur::SetParams(const TDoubleDynArray& values) {
  params_ = values;
  // Values beyond the fifth are dropped.
  if (params_.size() > kMaxParams) params_.resize(kMaxParams);
  Layout();
}

void TModeleur::SetEquation(const QStringList& lines) {
  equation_ = lines;
  Layout();
}

void TModeleur::SetStatistics(const QStringList& lines) {
  statistics_ = lines;
  Layout();
}

void TModeleur::ShowButtons(bool on) {
  shown_ = on;
  Layout();
}

void TModeleur::EnableButtons(bool on) {
  enabled_ = on;
  for (auto& row : buttons_)
    for (QToolButton* b : row) b->setEnabled(on);
}

QRect TModeleur::DragRect() const {
  return QRect((width() - kButton) / 2, kTop, kButton, kButton);
}

int TModeleur::RowsTop() const {
  // Under the drag picture: one text line (the model's equation), then the rows.
  return kTop + kButton + fontMetrics().height() + kGap;
}

void TModeleur::Layout() {
  const QFontMetrics fm = fontMetrics();
  const int rows = static_cast<int>(params_.size());
  const bool buttons = shown_;
  for (int r = 0; r < kMaxParams; ++r)
    for (int c = 0; c < 4; ++c) {
      QToolButton* b = buttons_[r][c];
      b->setVisible(buttons && r < rows);
      b->move(kLeft + kPitch * c, RowsTop() + kPitch * r);
    }
  // The width of the widest line: the equation's first line, the parameter
  // lines beside the buttons (with room beyond them), the statistics.
  const int textLeft = buttons ? kButtonsWidth + kTextBeside : kLeft;
  // The narrowest panel fits the drag picture: 12 + 16 + 12 = 40.
  int w = kLeft + kButton + kLeft;
  if (!equation_.isEmpty()) w = std::max(w, kLeft + fm.horizontalAdvance(equation_[0]) + kLeft);
  for (int k = 1; k < equation_.size(); ++k)
    w = std::max(w, textLeft + fm.horizontalAdvance(equation_[k]) + kRoomBeyond);
  // With buttons shown, the panel is at least 84 + 28 = 112 wide, even without text.
  if (buttons && rows > 0) w = std::max(w, kButtonsWidth + kRoomBeyond);
  for (const QString& s : statistics_) w = std::max(w, kLeft + fm.horizontalAdvance(s) + kLeft);
  // Row count is the larger of the parameter count and the equation lines after the first: 3
  // parameters and 5 equation lines give 4 rows.
  const int paramLines = std::max(rows, static_cast<int>(equation_.size()) - 1);
  const int h = RowsTop() + kPitch * paramLines + kStatsGap +
                fm.height() * static_cast<int>(statistics_.size()) + kBottom;
  resize(w, h);
  // The panel is clamped again because a larger size may push it past the parent's edge.
  PlaceAt(x(), y());
  update();
}

void TModeleur::PlaceAt(int left, int top) {
  if (QWidget* p = parentWidget()) {
    // max(1, …) keeps the clamp's upper bound at least 1, so a panel larger than its parent sits
    // at 1.
    left = std::clamp(left, 1, std::max(1, p->width() - width() - 1));
    top = std::clamp(top, 1, std::max(1, p->height() - height() - 1));
  }
  move(left, top);
}

void TModeleur::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0xFF, 0xFF, 0xE1));
  p.setPen(QColor(0x80, 0x80, 0x80));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  // The drag picture: four arrows from the centre.
  const QRect d = DragRect();
  p.setPen(Qt::black);
  const QPoint c = d.center();
  p.drawLine(c.x() - 6, c.y(), c.x() + 6, c.y());
  p.drawLine(c.x(), c.y() - 6, c.x(), c.y() + 6);
  for (const QPoint tip : {QPoint(-6, 0), QPoint(6, 0), QPoint(0, -6), QPoint(0, 6)}) {
    const QPoint t = c + tip;
    // Each barb runs a third of the arrow length back toward the centre and a third to one side:
    // for tip (6, 0), back is (−2, 0) and side (0, 2).
    const QPoint side(tip.y() / 3, tip.x() / 3), back(-tip.x() / 3, -tip.y() / 3);
    p.drawLine(t, t + back + side);
    p.drawLine(t, t + back - side);
  }
  const QFontMetrics fm = fontMetrics();
  p.setPen(Qt::black);
  if (!equation_.isEmpty()) p.drawText(kLeft, kTop + kButton + fm.ascent(), equation_[0]);
  const int textLeft = shown_ ? kButtonsWidth + kTextBeside : kLeft;
  for (int k = 1; k < equation_.size(); ++k)
    p.drawText(textLeft, RowsTop() + kPitch * (k - 1) + (kButton + fm.ascent() - fm.descent()) / 2,
               equation_[k]);
  const int paramLines =
      std::max(static_cast<int>(params_.size()), static_cast<int>(equation_.size()) - 1);
  // Statistics begin below the same row count Layout reserved.
  int y = RowsTop() + kPitch * paramLines + kStatsGap + fm.ascent();
  for (const QString& s : statistics_) {
    p.drawText(kLeft, y, s);
    y += fm.height();
  }
}

void TModeleur::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && DragRect().contains(e->position().toPoint())) {
    dragging_ = true;
    // Global positions are used because the panel moves under the cursor, which would shift local
    // coordinates.
    dragFrom_ = e->globalPosition().toPoint();
  }
}

void TModeleur::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_) return;
  const QPoint now = e->globalPosition().toPoint();
  // Moves by the change since the last event, then makes this point the new reference.
  PlaceAt(x() + now.x() - dragFrom_.x(), y() + now.y() - dragFrom_.y());
  dragFrom_ = now;
}

void TModeleur::mouseReleaseEvent(QMouseEvent* e) {
  // Only releasing the left button ends a drag.
  if (!dragging_ || e->button() != Qt::LeftButton) return;
  dragging_ = false;
  if (OnDragEnd) OnDragEnd(*this);
}

}  // namespace mlb::graph
