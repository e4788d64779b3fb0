// The graph control of the results window: the plot area with its gradient
// background, the bands around it, the two axes with their graduations and
// titles, and the world window. The graph objects, their interaction and the
// model panel are drawn over this.
#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>

#include "common/UnitTypes.h"
#include "graphs/UnitAxe.h"
#include "graphs/UnitGraphAxis.h"

namespace mlb::graph {

class TGraph : public QWidget {
 public:
  explicit TGraph(QWidget* parent = nullptr);

  // The bands around the plot (pixels); each setter passes the value on to
  // both axes.
  int AxeXFromBottom() const { return frame_.fromBottom; }
  int AxeXFromTop() const { return frame_.fromTop; }
  int AxeYFromLeft() const { return frame_.fromLeft; }
  int AxeYFromRight() const { return frame_.fromRight; }
  void SetAxeXFromBottom(int v);
  void SetAxeXFromTop(int v);
  void SetAxeYFromLeft(int v);
  void SetAxeYFromRight(int v);

  // The bands' colour, and the two colours of the plot's background.
  QColor ColorAxe() const { return colorAxe_; }
  void SetColorAxe(const QColor& c);
  QColor ColorBegin() const { return colorBegin_; }
  QColor ColorEnd() const { return colorEnd_; }
  void SetColorBegin(const QColor& c);
  void SetColorEnd(const QColor& c);

  bool IsAxeXVisible() const { return axeX_.Visible; }
  bool IsAxeYVisible() const { return axeY_.Visible; }
  void SetAxeXVisible(bool b);
  void SetAxeYVisible(bool b);
  // Axis titles: line 0 is the title, further lines are sub-titles.
  const QStringList& TitreAxeX() const { return axeX_.Titles; }
  const QStringList& TitreAxeY() const { return axeY_.Titles; }
  void SetTitreAxeX(const QStringList& lines);
  void SetTitreAxeY(const QStringList& lines);
  void SetTitreAxeXFromEdge(int v);
  void SetTitreAxeYFromEdge(int v);

  // The world window, pushed to the axes; the zoom factors start again at 1.
  const TLimites& Limites() const { return limites_; }
  bool IsOrthonorme() const { return orthonorme_; }
  void SetLimites(const TLimites& l, bool orthonorme);
  double ZoomX() const { return zoomX_; }
  double ZoomY() const { return zoomY_; }

  // While the layout is off (between BeginLayout and EndLayout), a resize
  // changes nothing of the graph's content.
  void BeginLayout() { layout_ = false; }
  void EndLayout() { layout_ = true; }
  void RefreshLayout();

  int PlotWidth() const { return frame_.PlotWidth(); }
  int PlotHeight() const { return frame_.PlotHeight(); }
  QRect PlotRect() const;
  TPointD PixelToValeur(int px, int py) const;
  TPlotMapping Mapping() const;

  // The picture of the graph as painted, at the control's size.
  QImage GetGraphic();
  bool SaveToFile(const QString& fileName);
  // Paints the whole graph on any painter (the control, a picture, a page).
  void PaintTo(QPainter& p);
  // The plot background, rendered once per size and colours.
  const QImage& Background();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void ApplyFrame();

  TGraphFrame frame_;
  TAxe axeX_{true}, axeY_{false};
  QColor colorAxe_;
  QColor colorBegin_{0xFF, 0xFF, 0xFF}, colorEnd_{0xA6, 0xCA, 0xF0};
  TLimites limites_;
  bool orthonorme_ = false;
  double zoomX_ = 1, zoomY_ = 1;
  bool layout_ = true;
  QImage background_;
  QSize backgroundSize_;
  QColor backgroundBegin_, backgroundEnd_;
};

}  // namespace mlb::graph
