#include "graphs/UnitGraph.h"

#include <QApplication>
#include <QPainter>
#include <QRadialGradient>

namespace mlb::graph {

TGraph::TGraph(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(10);
  setFont(f);
  colorAxe_ = QApplication::palette().color(QPalette::Button);
  axeX_.Band = axeY_.Band = colorAxe_;
  SetLimites(limites_, false);
}

void TGraph::ApplyFrame() {
  frame_.width = width();
  frame_.height = height();
  update();
}

void TGraph::SetAxeXFromBottom(int v) {
  frame_.fromBottom = v;
  ApplyFrame();
}
void TGraph::SetAxeXFromTop(int v) {
  frame_.fromTop = v;
  ApplyFrame();
}
void TGraph::SetAxeYFromLeft(int v) {
  frame_.fromLeft = v;
  ApplyFrame();
}
void TGraph::SetAxeYFromRight(int v) {
  frame_.fromRight = v;
  ApplyFrame();
}

void TGraph::SetColorAxe(const QColor& c) {
  colorAxe_ = c;
  axeX_.Band = axeY_.Band = c;
  update();
}
void TGraph::SetColorBegin(const QColor& c) {
  colorBegin_ = c;
  update();
}
void TGraph::SetColorEnd(const QColor& c) {
  colorEnd_ = c;
  update();
}
void TGraph::SetAxeXVisible(bool b) {
  axeX_.Visible = b;
  update();
}
void TGraph::SetAxeYVisible(bool b) {
  axeY_.Visible = b;
  update();
}
void TGraph::SetTitreAxeX(const QStringList& lines) {
  axeX_.Titles = lines.isEmpty() ? QStringList{QString()} : lines;
  update();
}
void TGraph::SetTitreAxeY(const QStringList& lines) {
  axeY_.Titles = lines.isEmpty() ? QStringList{QString()} : lines;
  update();
}
void TGraph::SetTitreAxeXFromEdge(int v) {
  axeX_.TitleFromEdge = v;
  update();
}
void TGraph::SetTitreAxeYFromEdge(int v) {
  axeY_.TitleFromEdge = v;
  update();
}

void TGraph::SetLimites(const TLimites& l, bool orthonorme) {
  zoomX_ = zoomY_ = 1;
  limites_ = l;
  orthonorme_ = orthonorme;
  axeX_.SetRange(l.XMin, l.XMax);
  axeY_.SetRange(l.YMin, l.YMax);
  update();
}

void TGraph::RefreshLayout() {
  frame_.width = width();
  frame_.height = height();
  SetLimites(limites_, orthonorme_);
}

QRect TGraph::PlotRect() const {
  return QRect(frame_.fromLeft, frame_.fromTop, frame_.PlotWidth(), frame_.PlotHeight());
}

TPlotMapping TGraph::Mapping() const {
  return {frame_.fromLeft, frame_.fromTop, frame_.PlotWidth(), frame_.PlotHeight(), limites_};
}

TPointD TGraph::PixelToValeur(int px, int py) const {
  return Mapping().PixelToValeur(px, py);
}

void TGraph::resizeEvent(QResizeEvent*) {
  if (!layout_) return;
  // In equal-scale mode the units per pixel and the centre are kept.
  const int oldW = frame_.PlotWidth(), oldH = frame_.PlotHeight();
  frame_.width = width();
  frame_.height = height();
  if (orthonorme_ && oldW > 0 && oldH > 0 && PlotWidth() > 0 && PlotHeight() > 0) {
    const double ux = (limites_.XMax - limites_.XMin) / oldW;
    const double uy = (limites_.YMax - limites_.YMin) / oldH;
    const double cx = (limites_.XMin + limites_.XMax) / 2;
    const double cy = (limites_.YMin + limites_.YMax) / 2;
    TLimites l{cx - ux * PlotWidth() / 2, cx + ux * PlotWidth() / 2, cy - uy * PlotHeight() / 2,
               cy + uy * PlotHeight() / 2};
    const double zx = zoomX_, zy = zoomY_;
    SetLimites(l, true);
    zoomX_ = zx;
    zoomY_ = zy;
  }
}

const QImage& TGraph::Background() {
  const QSize size(std::max(1, PlotWidth()), std::max(1, PlotHeight()));
  if (background_.isNull() || backgroundSize_ != size || backgroundBegin_ != colorBegin_ ||
      backgroundEnd_ != colorEnd_) {
    background_ = QImage(size, QImage::Format_RGB32);
    QPainter p(&background_);
    // A radial gradient from the first colour at the centre to the second.
    QRadialGradient g(QPointF(size.width() / 2.0, size.height() / 2.0),
                      std::hypot(size.width(), size.height()) / 2.0);
    g.setColorAt(0, colorBegin_);
    g.setColorAt(1, colorEnd_);
    p.fillRect(background_.rect(), g);
    backgroundSize_ = size;
    backgroundBegin_ = colorBegin_;
    backgroundEnd_ = colorEnd_;
  }
  return background_;
}

void TGraph::PaintTo(QPainter& p) {
  // A control that was never shown has had no resize event.
  if (layout_) {
    frame_.width = width();
    frame_.height = height();
  }
  p.save();
  p.setFont(font());
  // The plot background, then the bands above and right of the plot.
  if (PlotWidth() > 0 && PlotHeight() > 0)
    p.drawImage(frame_.fromLeft, frame_.fromTop, Background());
  p.fillRect(QRect(frame_.fromLeft, 0, width() - frame_.fromLeft, frame_.fromTop), colorAxe_);
  p.fillRect(QRect(width() - frame_.fromRight, 0, frame_.fromRight, height() - frame_.fromBottom),
             colorAxe_);
  // Bands of both axes (also when an axis draws nothing), then their
  // graduations.
  p.fillRect(axeX_.BandRect(frame_), colorAxe_);
  p.fillRect(axeY_.BandRect(frame_), colorAxe_);
  axeX_.Draw(p, frame_);
  axeY_.Draw(p, frame_);
  // A black frame around the plot and a sunken edge around the control.
  p.setPen(Qt::black);
  p.setBrush(Qt::NoBrush);
  p.drawRect(PlotRect().adjusted(-1, -1, 0, 0));
  p.setPen(Qt::white);
  p.drawLine(0, 0, width() - 1, 0);
  p.drawLine(0, 0, 0, height() - 1);
  p.setPen(QColor(0x80, 0x80, 0x80));
  p.drawLine(width() - 1, 0, width() - 1, height() - 1);
  p.drawLine(0, height() - 1, width() - 1, height() - 1);
  p.restore();
}

void TGraph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintTo(p);
}

QImage TGraph::GetGraphic() {
  QImage img(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
  img.fill(colorAxe_);
  QPainter p(&img);
  PaintTo(p);
  return img;
}

bool TGraph::SaveToFile(const QString& fileName) {
  return GetGraphic().save(fileName);
}

}  // namespace mlb::graph
