/*
 * Lets the user calibrate a plane on a video frame: four rectangle corners and optional points
 * along straight edges are clicked on a scaled picture, then checked into a calibration.
 * TKalibraceView owns the picture and the clicked points, maps between widget and picture pixels,
 * draws the points, and reports each change through OnChange. TBoiteKalibrace surrounds the view
 * with mode buttons, size and k1 fields, and a status line. Refresh rewrites that status after
 * every change. Prepare must be called before each showing, because it resets all points and
 * fields. Apply orders the corners, may estimate k1 from the edges, and accepts only when
 * TPlaneMapping::Prepare succeeds.
 */
#include "app/UnitBoiteKalibrace.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "common/UnitNumberFormat.h"

namespace mlb {

namespace {

// Formats with up to 8 significant digits and a comma as decimal mark, so 0.5 becomes "0,5",
// matching the comma form the dialog shows.
QString Number(double v) {
  return QString::number(v, 'g', 8).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

// ---------------------------------------------------------------- view

TKalibraceView::TKalibraceView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("KalibraceView"));
  setMinimumSize(480, 300);
  // Tracking makes mouseMoveEvent run without a pressed button, which keeps the magnified inset
  // following the pointer.
  setMouseTracking(true);
  setCursor(Qt::CrossCursor);
}

void TKalibraceView::SetImage(const QImage& frame) {
  // A single RGB32 format is kept whatever the frame's format, so the drawing and the inset's copy
  // work the same way.
  image_ = frame.convertToFormat(QImage::Format_RGB32);
  update();
}

TPointD TKalibraceView::ToPicture(QPointF w) const {
  if (image_.isNull()) return {};
  // The picture is scaled uniformly to fit and centred. For an 800×300 widget and a 640×480
  // picture, s = min(1.25, 0.625) = 0.625, ox = (800 − 400) / 2 = 200 and oy = 0, so widget point
  // (200, 0) maps to picture point (−0.5, −0.5), the outer edge of the first pixel.
  const double s = std::min(width() / static_cast<double>(image_.width()),
                            height() / static_cast<double>(image_.height()));
  const double ox = (width() - image_.width() * s) / 2, oy = (height() - image_.height() * s) / 2;
  // Pixel centres at whole numbers.
  return {(w.x() - ox) / s - 0.5, (w.y() - oy) / s - 0.5};
}

// This is the exact inverse of ToPicture, with the same scale and offsets. Like ToPicture, it
// returns the origin when no picture is set.
QPointF TKalibraceView::ToWidget(TPointD p) const {
  if (image_.isNull()) return {};
  const double s = std::min(width() / static_cast<double>(image_.width()),
                            height() / static_cast<double>(image_.height()));
  const double ox = (width() - image_.width() * s) / 2, oy = (height() - image_.height() * s) / 2;
  return {ox + (p.x + 0.5) * s, oy + (p.y + 0.5) * s};
}

// Hit-tests within 8 widget pixels. Corners are searched before edge points and the first match
// wins. The returned pointer points into corners or lines, so it stays valid only while those
// vectors are not resized.
TPointD* TKalibraceView::PointNear(QPointF w) {
  for (TPointD& c : corners)
    if (QLineF(ToWidget(c), w).length() <= 8) return &c;
  for (auto& l : lines)
    for (TPointD& q : l)
      if (QLineF(ToWidget(q), w).length() <= 8) return &q;
  return nullptr;
}

void TKalibraceView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (image_.isNull()) return;
  const QPointF a = ToWidget({-0.5, -0.5}),
                b = ToWidget({image_.width() - 0.5, image_.height() - 0.5});
  p.drawImage(QRectF(a, b), image_);
  p.setRenderHint(QPainter::Antialiasing);
  // The rectangle: its sides once four corners are there.
  p.setPen(QPen(QColor(255, 220, 0), 2));
  // The polygon is drawn only when all four corners exist. Fewer corners show as numbered circles
  // only.
  if (corners.size() == 4) {
    // Joined around the rectangle, whatever the order of the clicks (a
    // crosswise order would draw a bow tie).
    TPointD m{0, 0};
    // The centroid serves as the pivot. Sorting the corners by angle around it gives a closed,
    // non-crossing outline.
    for (const TPointD& c : corners) m.x += c.x / 4, m.y += c.y / 4;
    std::array<TPointD, 4> around{corners[0], corners[1], corners[2], corners[3]};
    std::sort(around.begin(), around.end(), [&](TPointD a, TPointD b) {
      return std::atan2(a.y - m.y, a.x - m.x) < std::atan2(b.y - m.y, b.x - m.x);
    });
    QPolygonF poly;
    for (const TPointD& c : around) poly << ToWidget(c);
    p.drawPolygon(poly);
  }
  // Labels follow the click order (1 to 4), not the sorted order, so the user sees which point Esc
  // will take back.
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const QPointF w = ToWidget(corners[i]);
    p.drawEllipse(w, 5, 5);
    p.drawText(w + QPointF(7, -7), QString::number(i + 1));
  }
  // The straight edges' points, and the line each should lie on after the
  // lens correction.
  const TPointD centre{(image_.width() - 1) / 2.0, (image_.height() - 1) / 2.0};
  // norm is half the picture diagonal, at least 1, so k1 is measured against a radius normalised
  // to that half-diagonal.
  const double norm = std::max(1.0, std::hypot(image_.width(), image_.height()) / 2);
  for (const auto& l : lines) {
    p.setPen(QPen(QColor(0, 220, 255), 2));
    for (const TPointD& q : l) p.drawEllipse(ToWidget(q), 4, 4);
    // Correction needs at least two points, since the line runs from the first corrected point to
    // the last.
    if (!showCorrected || l.size() < 2) continue;
    // The corrected points' line, drawn bent back into the picture.
    std::vector<TPointD> u;
    for (const TPointD& q : l) {
      const double dx = q.x - centre.x, dy = q.y - centre.y;
      // Each point is pulled toward the centre by f = 1 + k1·r²/norm². For a 640×480 picture, norm
      // = 400; a point 200 px right of centre with k1 = 0.1 gives f = 1 + 0.1·0.25 = 1.025, and dx
      // becomes about 195.1.
      const double f = 1 + k1 * (dx * dx + dy * dy) / (norm * norm);
      u.push_back({centre.x + dx / f, centre.y + dy / f});
    }
    // Prepare gets a complete calibration: the view's k1 and picture size with a fixed unit
    // rectangle. Its Distort then carries the straight line back into picture pixels.
    TCalibration c;
    c.k1 = k1, c.pictureWidth = image_.width(), c.pictureHeight = image_.height();
    c.width = c.height = 1;
    c.corners = {TPointD{1, 1}, TPointD{2, 1}, TPointD{2, 2}, TPointD{1, 2}};
    TPlaneMapping bend;
    bend.Prepare(c);
    QPolygonF path;
    for (int k = 0; k <= 40; ++k) {
      const double t = -0.2 + 1.4 * k / 40.0;
      const TPointD s{u.front().x + (u.back().x - u.front().x) * t,
                      u.front().y + (u.back().y - u.front().y) * t};
      path << ToWidget(bend.Distort(s));
    }
    p.setPen(QPen(QColor(0, 255, 120), 1.5, Qt::DashLine));
    p.drawPolyline(path);
  }
  // The magnified inset under the pointer, for placing a point exactly.
  if (rect().contains(pointer_.toPoint())) {
    const TPointD at = ToPicture(pointer_);
    // A 31×31 pixel patch around the pointer is drawn into a 124×124 square at the top right, a
    // fourfold magnification. The red cross marks the patch centre.
    const QRect src(static_cast<int>(at.x) - 15, static_cast<int>(at.y) - 15, 31, 31);
    const QRect dst(width() - 134, 6, 124, 124);
    p.drawImage(dst, image_.copy(src));
    p.setPen(QPen(Qt::red, 1));
    p.drawRect(dst);
    p.drawLine(dst.center().x(), dst.top(), dst.center().x(), dst.bottom());
    p.drawLine(dst.left(), dst.center().y(), dst.right(), dst.center().y());
  }
}

void TKalibraceView::mousePressEvent(QMouseEvent* e) {
  if (image_.isNull() || e->button() != Qt::LeftButton) return;
  const QPointF w = e->position();
  // Grabbing an existing point takes priority over adding one. The press then only starts a drag.
  if ((dragged_ = PointNear(w))) return;
  const TPointD p = ToPicture(w);
  // Clicks in the black margin outside the picture's pixel-centre range add nothing.
  if (p.x < 0 || p.y < 0 || p.x > image_.width() - 1 || p.y > image_.height() - 1) return;
  if (editingLines) {
    // Entering line mode normally creates an edge already; this covers lines being emptied some
    // other way.
    if (lines.empty()) lines.emplace_back();
    lines.back().push_back(p);
  } else if (corners.size() < 4) {
    corners.push_back(p);
  } else {
    // A fifth corner is refused. OnChange is not called, so the status and the changed flag stay
    // as they were.
    if (OnCornersFull) OnCornersFull();
    return;
  }
  if (OnChange) OnChange();
  update();
}

void TKalibraceView::mouseMoveEvent(QMouseEvent* e) {
  pointer_ = e->position();
  if (dragged_) {
    const TPointD p = ToPicture(pointer_);
    // While dragging, the point is clamped to the picture's pixel-centre range, so it cannot leave
    // the picture.
    dragged_->x = std::clamp(p.x, 0.0, image_.width() - 1.0);
    dragged_->y = std::clamp(p.y, 0.0, image_.height() - 1.0);
    if (OnChange) OnChange();
  }
  // Repainting happens on every move, even without a drag, because the inset follows the pointer.
  update();
}

void TKalibraceView::mouseReleaseEvent(QMouseEvent*) {
  dragged_ = nullptr;
}

// ---------------------------------------------------------------- dialog

TBoiteKalibrace::TBoiteKalibrace(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("BoiteKalibrace"));
  setWindowTitle(Tr("Kalibrace roviny"));
  auto* layout = new QVBoxLayout(this);
  auto* intro =
      new QLabel(Tr("Klikněte na čtyři rohy obdélníku, který leží v rovině pohybu (list papíru, "
                    "deska stolu, rám dveří), v libovolném pořadí; body lze přetáhnout. Zadejte "
                    "jeho šířku a výšku v metrech. U objektivu, který ohýbá přímky, klikněte "
                    "body podél hran, které jsou ve skutečnosti rovné."),
                 this);
  intro->setWordWrap(true);
  layout->addWidget(intro);
  view_ = new TKalibraceView(this);
  layout->addWidget(view_, 1);
  auto* modes = new QHBoxLayout;
  cornersMode_ = new QRadioButton(Tr("Rohy obdélníku"), this);
  linesMode_ = new QRadioButton(Tr("Body rovné hrany"), this);
  cornersMode_->setChecked(true);
  newLine_ = new QPushButton(Tr("Další hrana"), this);
  modes->addWidget(cornersMode_);
  modes->addWidget(linesMode_);
  modes->addWidget(newLine_);
  auto* clear = new QPushButton(Tr("Smazat body"), this);
  modes->addWidget(clear);
  modes->addStretch(1);
  layout->addLayout(modes);
  auto* grid = new QGridLayout;
  width_ = new QLineEdit(this);
  width_->setObjectName(QStringLiteral("Width"));
  height_ = new QLineEdit(this);
  height_->setObjectName(QStringLiteral("Height"));
  swap_ = new QPushButton(Tr("Prohodit"), this);
  swap_->setToolTip(Tr("Prohodit šířku a výšku"));
  k1_ = new QLineEdit(QStringLiteral("0"), this);
  k1_->setObjectName(QStringLiteral("K1"));
  estimate_ = new QPushButton(Tr("Odhadnout z hran"), this);
  showCorrected_ = new QCheckBox(Tr("Ukázat opravené přímky"), this);
  // Each field's caption names it (its letter takes the keys there).
  const auto caption = [this](const QString& text, QWidget* field) {
    auto* label = new QLabel(text, this);
    label->setBuddy(field);
    return label;
  };
  grid->addWidget(caption(Tr("Šířka obdélníku (m):"), width_), 0, 0);
  grid->addWidget(width_, 0, 1);
  grid->addWidget(caption(Tr("Výška obdélníku (m):"), height_), 1, 0);
  grid->addWidget(height_, 1, 1);
  grid->addWidget(swap_, 0, 2, 2, 1);
  grid->addWidget(caption(Tr("Koeficient zkreslení objektivu k1:"), k1_), 2, 0);
  grid->addWidget(k1_, 2, 1);
  grid->addWidget(estimate_, 2, 2);
  grid->addWidget(showCorrected_, 3, 0, 1, 3);
  layout->addLayout(grid);
  status_ = new QLabel(this);
  status_->setTextFormat(Qt::PlainText);  // it may quote a name or a path
  status_->setObjectName(QStringLiteral("CalibrationStatus"));
  status_->setWordWrap(true);
  status_->setMinimumHeight(2 * status_->fontMetrics().height() + 4);
  problem_ = new QLabel(this);
  problem_->setTextFormat(Qt::PlainText);  // it may quote a name or a path
  problem_->setObjectName(QStringLiteral("Problem"));
  problem_->setWordWrap(true);
  problem_->setStyleSheet(QStringLiteral("color: #b00000"));
  layout->addWidget(status_);
  layout->addWidget(problem_);
  auto* buttons = new QHBoxLayout;
  remove_ = new QPushButton(Tr("Odstranit kalibraci"), this);
  apply_ = new QPushButton(Tr("Použít"), this);
  auto* cancel = new QPushButton(Tr("Zrušit"), this);
  // Turning off auto-default keeps Enter in a line edit from pressing one of these buttons, and so
  // from applying or closing by accident.
  for (QPushButton* b : {remove_, apply_, cancel, estimate_, swap_, newLine_, clear})
    b->setAutoDefault(false);
  buttons->addWidget(remove_);
  buttons->addStretch(1);
  buttons->addWidget(apply_);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  // Explains why the click did nothing and how to proceed: drag a corner, press Esc, or switch to
  // edges.
  view_->OnCornersFull = [this] {
    problem_->setText(
        Tr("Všechny čtyři rohy jsou zadány: roh přesunete tažením, Esc vezme "
           "poslední zpět; body rovných hran přidáte volbou hran."));
  };
  // Only view clicks and drags set changed_. Clear and Esc call Refresh directly and leave the
  // flag as it was.
  view_->OnChange = [this] {
    changed_ = true;
    problem_->clear();  // an old refusal goes when the points change
    Refresh();
  };
  connect(linesMode_, &QRadioButton::toggled, this, [this](bool on) {
    view_->editingLines = on;
    // Switching to line mode guarantees a last edge for clicks to extend.
    if (on && view_->lines.empty()) view_->lines.emplace_back();
  });
  connect(newLine_, &QPushButton::clicked, this, [this] {
    linesMode_->setChecked(true);
    // A new edge starts only when the last one has points, so repeated clicks do not pile up empty
    // edges.
    if (view_->lines.empty() || !view_->lines.back().empty()) view_->lines.emplace_back();
  });
  connect(clear, &QPushButton::clicked, this, [this] {
    if (view_->editingLines)
      view_->lines.clear();
    else
      view_->corners.clear();
    Refresh();
    view_->update();
  });
  connect(swap_, &QPushButton::clicked, this, [this] {
    const QString w = width_->text();
    width_->setText(height_->text());
    height_->setText(w);
  });
  connect(estimate_, &QPushButton::clicked, this, [this] {
    const double k = EstimateK1(view_->lines, view_->Image().width(), view_->Image().height());
    k1_->setText(Number(k));
    // Marking k1 as chosen stops Apply from re-estimating it over this value.
    k1Chosen_ = true;
  });
  connect(k1_, &QLineEdit::textChanged, this, [this] { Refresh(); });
  connect(width_, &QLineEdit::textChanged, this, [this] { Refresh(); });
  connect(height_, &QLineEdit::textChanged, this, [this] { Refresh(); });
  // textEdited fires only on user typing, not on setText, so a value filled in by Prepare or by
  // estimation is not counted here.
  connect(k1_, &QLineEdit::textEdited, this, [this] { k1Chosen_ = true; });
  connect(showCorrected_, &QCheckBox::toggled, this, [this](bool on) {
    view_->showCorrected = on;
    view_->update();
  });
  connect(apply_, &QPushButton::clicked, this, [this] { Apply(); });
  connect(remove_, &QPushButton::clicked, this, [this] {
    removed_ = true;
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(820, 720);
}

void TBoiteKalibrace::Prepare(const QImage& frame, const TCalibration* current) {
  // The result is reset first, so a dialog closed without applying reads as rejected even after an
  // earlier accept.
  setResult(QDialog::Rejected);
  removed_ = false;
  view_->SetImage(frame);
  view_->corners.clear();
  view_->lines.clear();
  width_->clear();
  height_->clear();
  k1_->setText(QStringLiteral("0"));
  // An existing calibration counts as a chosen k1, so re-applying keeps its stored coefficient
  // instead of estimating one from its edges.
  k1Chosen_ = current != nullptr;
  if (current) {
    view_->corners.assign(current->corners.begin(), current->corners.end());
    view_->lines = current->lines;
    width_->setText(Number(current->width));
    height_->setText(Number(current->height));
    k1_->setText(Number(current->k1));
  }
  remove_->setEnabled(current != nullptr);
  cornersMode_->setChecked(true);
  problem_->clear();
  // Cleared after the fields are filled. setText triggers Refresh but not OnChange, so a freshly
  // prepared dialog never asks before closing.
  changed_ = false;
  Refresh();
}

void TBoiteKalibrace::keyPressEvent(QKeyEvent* e) {
  if (e->key() != Qt::Key_Escape) {
    QDialog::keyPressEvent(e);
    return;
  }
  // The last point of the kind being clicked goes.
  if (view_->editingLines) {
    while (!view_->lines.empty() && view_->lines.back().empty()) view_->lines.pop_back();
    if (!view_->lines.empty()) {
      view_->lines.back().pop_back();
      view_->update();
      Refresh();
      return;
    }
  } else if (!view_->corners.empty()) {
    view_->corners.pop_back();
    view_->update();
    Refresh();
    return;
  }
  // Reached when the current mode has nothing left to remove. In line mode this closes even if
  // corners remain, since Esc does not fall back to them.
  reject();
}

void TBoiteKalibrace::reject() {
  // The confirmation appears only when points were clicked or dragged and some remain. Any Execute
  // result other than 0 keeps the dialog open.
  if (changed_ && (!view_->corners.empty() || !view_->lines.empty())) {
    TMessage m(icConfirmation);
    m.AddButton(Tr("Zavřít"), btOk)
        .AddButton(Tr("Zpět"), btAnnuler)
        .AddParagraph(Tr("Body kalibrace nebyly použity. Zavřít okno a zahodit je?"));
    if (m.Execute() != 0) return;
  }
  QDialog::reject();
}

std::array<TPointD, 4> TBoiteKalibrace::SortedCorners() const {
  std::array<TPointD, 4> c{};
  const auto& in = view_->corners;
  TPointD m{0, 0};
  // Requires exactly four corners (Apply checks this before calling). Each corner contributes a
  // quarter of its coordinates to the centroid.
  for (const TPointD& p : in) m.x += p.x / 4, m.y += p.y / 4;
  std::vector<TPointD> sorted(in.begin(), in.end());
  // Picture y grows downward, so ascending atan2 runs clockwise on screen.
  std::sort(sorted.begin(), sorted.end(), [m](TPointD a, TPointD b) {
    return std::atan2(a.y - m.y, a.x - m.x) < std::atan2(b.y - m.y, b.x - m.x);
  });
  // The side nearest the horizontal first: that is the width.
  int best = 0;
  double flattest = 1e300;
  for (int i = 0; i < 4; ++i) {
    const TPointD a = sorted[static_cast<std::size_t>(i)],
                  b = sorted[static_cast<std::size_t>((i + 1) % 4)];
    // The 1e-9 floor avoids dividing by zero on a vertical side. Example: sorted corners (0,0),
    // (100,10), (100,60), (0,50) give slopes 0.1, 5e10, 0.1, 5e10. The strict < keeps the first
    // flattest side, so corner (0,0) comes first.
    const double slope = std::abs(b.y - a.y) / std::max(1e-9, std::abs(b.x - a.x));
    if (slope < flattest) flattest = slope, best = i;
  }
  // Rotates the cyclic order without reversing it, so the flattest side runs from c[0] to c[1].
  for (int i = 0; i < 4; ++i)
    c[static_cast<std::size_t>(i)] = sorted[static_cast<std::size_t>((best + i) % 4)];
  return c;
}

void TBoiteKalibrace::Refresh() {
  double k = 0;
  // An unparsable k1 leaves the view's previous coefficient in place rather than resetting it to
  // 0.
  if (TryParseFloat(k1_->text().trimmed(), k)) view_->k1 = k;
  view_->update();
  // What comes next, step by step: the corners, the size, then straight
  // edges if the lens bends them, and "Použít".
  const std::size_t corners = view_->corners.size();
  const QString next =
      corners < 4
          ? Tr("Další krok: klikněte na %1. roh obdélníku (v libovolném pořadí).").arg(corners + 1)
      : width_->text().trimmed().isEmpty() || height_->text().trimmed().isEmpty()
          ? Tr("Další krok: zadejte šířku (strana nejbližší vodorovné) a výšku obdélníku "
               "v metrech.")
          : Tr("Další krok: body rovných hran přidejte, jen ohýbá-li objektiv přímky; pak "
               "stiskněte „Použít“.");
  // Only edges with at least three points are counted, the same filter Apply uses when copying
  // edges.
  status_->setText(Tr("Rohy: %1 ze 4, hrany: %2")
                       .arg(corners)
                       .arg(std::count_if(view_->lines.begin(), view_->lines.end(),
                                          [](const auto& l) { return l.size() >= 3; })) +
                   QLatin1Char('\n') + next);
}

void TBoiteKalibrace::Apply() {
  const auto fail = [this](const QString& why) { problem_->setText(why); };
  // Checks run in the order the status line asks for: corners, then size, then k1. The first
  // failure is shown and nothing is accepted.
  if (view_->corners.size() != 4) return fail(Tr("Klikněte na všechny čtyři rohy obdélníku."));
  TCalibration c;
  if (!TryParseFloat(width_->text().trimmed(), c.width) ||
      !TryParseFloat(height_->text().trimmed(), c.height))
    return fail(Tr("Šířka a výška obdélníku musí být čísla v metrech."));
  if (!TryParseFloat(k1_->text().trimmed(), c.k1))
    return fail(Tr("Koeficient zkreslení musí být číslo."));
  c.corners = SortedCorners();
  // Edges with fewer than three points are dropped silently.
  for (const auto& l : view_->lines)
    if (l.size() >= 3) c.lines.push_back(l);
  c.pictureWidth = view_->Image().width();
  c.pictureHeight = view_->Image().height();
  // Straight edges given and no coefficient chosen: they give it, as the
  // command line does (edges clicked for nothing would be a trap).
  if (!k1Chosen_ && !c.lines.empty()) {
    c.k1 = EstimateK1(c.lines, c.pictureWidth, c.pictureHeight);
    k1_->setText(Number(c.k1));
  }
  TPlaneMapping check;
  QString why;
  // Prepare decides whether the calibration is usable and supplies the refusal text. result_
  // changes only on success.
  if (!check.Prepare(c, &why)) return fail(why);
  result_ = c;
  accept();
}

}  // namespace mlb
