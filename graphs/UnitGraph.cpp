/*
 * Implements a plotting widget that owns every drawn element: the curves, the objects in objets_,
 * a scale record per vector family in params_, the selection and the undo history. Whenever the
 * window limits or the widget size change, PushLimites and PushPlotRect pass the new mapping to
 * the origin, the free curve, the rotation marker and every curve and object. PaintTo draws a
 * single path, used for the screen, for bitmaps and for SVG: background, bands, source image,
 * axes, objects, the highlight ring, tool previews, the scale arrow, the frame and the bubble.
 * AddCourbe builds each data curve's objects. ClearGraph and RestoreFigures carry the user's
 * figures across a rebuild. The last group of methods lets the undo history find, remove, restore
 * and refresh objects.
 */
#include "graphs/UnitGraph.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QMimeData>
#include <QPaintEngine>
#include <QPainter>
#include <QRadialGradient>
#include <QSaveFile>
#include <QSvgGenerator>

#include "common/UnitGraphUtils.h"
#include "common/UnitNumberFormat.h"
#include "graphs/UnitGFigureText.h"
#include "graphs/UnitModeleur.h"

namespace mlb::graph {

TGraph::TGraph(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(10);
  setFont(f);
  colorAxe_ = QApplication::palette().color(QPalette::Button);
  axeX_.Band = axeY_.Band = colorAxe_;
  objets_.reserve(3104);
  params_.reserve(8);
  courbes_.reserve(16);
  selection_.reserve(1024);
  origine_.Couleur = 0x808080;
  origine_.Motif = TGraphUtils::kOriginShape;
  origine_.SetVisible(false);
  // This passes the initial limits to the origin, the free curve and the rotation marker, since no
  // curves exist yet.
  SetLimites(limites_, false);
}

TGraph::~TGraph() {
  // The objects' panels are children of this widget and go with it.
  historique_.Clear();
}

// This only records the widget size and repaints. Elements receive a new plot rectangle through
// PushPlotRect, for example in RefreshLayout.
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
  // An empty list is replaced by one empty line, so Titles is never empty.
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
  // Zoom factors are reset and the equal-scale flag is set before the window is applied.
  zoomX_ = zoomY_ = 1;
  orthonorme_ = orthonorme;
  SetWindow(l);
}

void TGraph::SetWindow(const TLimites& l) {
  limites_ = l;
  axeX_.SetRange(l.XMin, l.XMax);
  axeY_.SetRange(l.YMin, l.YMax);
  PushLimites();
  update();
}

void TGraph::PushLimites() {
  origine_.SetLimites(limites_);
  libre_.SetLimites(limites_);
  rotation_.SetLimites(limites_);
  for (auto& c : courbes_) c->SetLimites(limites_);
  for (auto& o : objets_) o->SetLimites(limites_);
}

void TGraph::PushPlotRect() {
  const int l = frame_.fromLeft, t = frame_.fromTop, w = PlotWidth(), h = PlotHeight();
  // SetPlotRect takes the height before the width.
  origine_.SetPlotRect(l, t, h, w);
  libre_.SetPlotRect(l, t, h, w);
  rotation_.SetPlotRect(l, t, h, w);
  for (auto& c : courbes_) c->SetPlotRect(l, t, h, w);
  // Each family keeps its arrow's value when its factor allows it.
  for (auto& pc : params_) {
    pc->PlotWidth = w;
    if (w <= 0) continue;
    // The factor is the one under which the arrow's pixel length shows the family's value: c =
    // L/(w·V). For L=50, w=500 and V=0.1, this gives c=1.
    const double c = pc->LEchelleEnPixels / (w * pc->ValeurEchelle);
    if (std::isfinite(c) && c >= pc->FacteurMin && c <= pc->FacteurMax) {
      pc->Facteur = c;
    } else {
      // Outside the allowed range, the factor is clamped and the arrow's value recomputed from it.
      // For example, c=20 with FacteurMax=10 gives Facteur=10 and V=50/(500·10)=0.01. A non-finite
      // c falls back to FacteurMin.
      pc->Facteur = std::isfinite(c) && c > pc->FacteurMax ? pc->FacteurMax : pc->FacteurMin;
      pc->ValeurEchelle = pc->LEchelleEnPixels / (w * pc->Facteur);
    }
  }
  for (auto& o : objets_) o->SetPlotRect(l, t, h, w);
  if (TParamCom* pc = Param(famille_)) echelle_ = pc->ValeurEchelle;
}

void TGraph::RefreshLayout() {
  // The order matters: first the frame size, then the plot rectangle, then the limits, then the
  // arrow length. The last step recomputes each family's arrow value for the new width.
  frame_.width = width();
  frame_.height = height();
  PushPlotRect();
  SetWindow(limites_);
  SetLEchelleEnPixels(lEchelle_);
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
  SyncSize();
}

void TGraph::SyncSize() {
  // Nothing happens until layout_ is set or while the recorded size already matches the widget.
  if (!layout_ || (frame_.width == width() && frame_.height == height())) return;
  // In equal-scale mode the units per pixel and the centre are kept.
  const int oldW = frame_.PlotWidth(), oldH = frame_.PlotHeight();
  frame_.width = width();
  frame_.height = height();
  PushPlotRect();
  if (orthonorme_ && oldW > 0 && oldH > 0 && PlotWidth() > 0 && PlotHeight() > 0) {
    // Units per pixel and the centre are kept. For example, a window from 0 to 10 over 500 pixels
    // gives ux=0.02, and a plot widened to 600 pixels then shows −1 to 11.
    const double ux = (limites_.XMax - limites_.XMin) / oldW;
    const double uy = (limites_.YMax - limites_.YMin) / oldH;
    const double cx = (limites_.XMin + limites_.XMax) / 2;
    const double cy = (limites_.YMin + limites_.YMax) / 2;
    SetWindow({cx - ux * PlotWidth() / 2, cx + ux * PlotWidth() / 2, cy - uy * PlotHeight() / 2,
               cy + uy * PlotHeight() / 2});
  } else {
    update();
  }
}

const QImage& TGraph::Background() {
  // The image is at least 1×1. It is rebuilt only when the plot size or one of the two colours has
  // changed since the last build.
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

// ---------------------------------------------------------------------------
// Painting

namespace {

// A marker drawn once per shape, colour and size, then copied: painting tens
// of thousands of points draws the same few pictures again and again.
class TMarkerSprites {
 public:
  const QImage& Get(int shape, TColor colour, int size) {
    // Colour, shape and size are packed into one key, with the colour shifted above the shape and
    // the size in the low bits.
    const quint64 key = (static_cast<quint64>(colour) << 16) | (shape << 4) | size;
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    QImage img(2 * kHalf + 1, 2 * kHalf + 1, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
      QPainter q(&img);
      GraphUtils().DrawShape(q, QPoint(kHalf, kHalf), colour, static_cast<std::uint8_t>(size),
                             shape);
    }
    // The cache is emptied whenever it has more than 256 entries. A returned reference stays valid
    // only until a later Get clears the cache, so callers use it at once.
    if (cache_.size() > 256) cache_.clear();
    return cache_.emplace(key, std::move(img)).first->second;
  }
  // Sprites are 33×33 pixels, and a marker must fit within 16 pixels of its centre.
  static constexpr int kHalf = 16;

 private:
  std::unordered_map<quint64, QImage> cache_;
};

}  // namespace

void TGraph::PaintObjects(QPainter& p) {
  // One static cache is shared by every graph.
  static TMarkerSprites sprites;
  p.save();
  p.setClipRect(PlotRect(), Qt::IntersectClip);
  if (IsOrigineVisible) {
    origine_.SetVisible(true);
    origine_.Draw(p);
  }
  const QFont font = p.font();
  // The visible area is widened by a sprite's half-size, so that markers whose centre lies just
  // outside the plot are still drawn.
  const QRect visible = PlotRect().adjusted(-TMarkerSprites::kHalf, -TMarkerSprites::kHalf,
                                            TMarkerSprites::kHalf, TMarkerSprites::kHalf);
  // Copies of markers only on bitmaps; a drawing for export keeps its shapes.
  const bool raster = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster;
  // On other paint engines, such as the SVG generator, markers are drawn as real shapes.
  const int size = DisplaySize();
  // Runs of unselected data segments of one colour go out as one call, and a
  // point drawn again at the pixel of the previous one is not drawn twice.
  std::vector<QLine> lines;
  TColor linesColour = 0;
  auto flush = [&]() {
    if (lines.empty()) return;
    p.setPen(QPen(ToQColor(linesColour), size + 1, Qt::SolidLine, Qt::SquareCap));
    p.drawLines(lines.data(), static_cast<int>(lines.size()));
    lines.clear();
  };
  const TGPoint* lastPoint = nullptr;
  // Numbers that would overlap the previous one of their curve are left out:
  // on dense curves they could not be read anyway.
  const QFont numberFont = TGPoint::NumeroFont(font);
  const QFontMetrics numberMetrics(numberFont, p.device());
  const QFontMetrics cornerMetrics(numberFont);
  QRect lastNumber;
  int lastNumberCurve = -2;
  for (auto& o : objets_) {
    TGElem* e = o.get();
    if (!e->IsVisible() || e->IsMasque()) continue;
    if (e->Genre == obSegment && !e->IsSelectionne) {
      auto* s = static_cast<TGSegment*>(e);
      if (!lines.empty() && s->Couleur != linesColour) flush();
      linesColour = s->Couleur;
      const QLine l(s->PixelAt(0), s->PixelAt(1));
      // A zero-length segment that starts where the previous one ended adds nothing visible, so it
      // is dropped.
      if (lines.empty() || l.p1() != l.p2() || lines.back().p2() != l.p1()) lines.push_back(l);
      continue;
    }
    // Any object other than an unselected segment flushes the pending lines first, which keeps the
    // drawing order of objets_.
    flush();
    if (e->Genre == obPoint) {
      auto* pt = static_cast<TGPoint*>(e);
      const bool same = lastPoint && lastPoint->Pixel() == pt->Pixel() &&
                        lastPoint->Couleur == pt->Couleur && lastPoint->Motif == pt->Motif;
      if (!same) {
        if (!raster) {
          GraphUtils().DrawShape(p, pt->Pixel(), pt->Couleur, static_cast<std::uint8_t>(size),
                                 pt->Motif);
        } else if (visible.contains(pt->Pixel()) && pt->Motif >= 0 &&
                   pt->Motif < TGraphUtils::kShapeCount) {
          p.drawImage(pt->Pixel() - QPoint(TMarkerSprites::kHalf, TMarkerSprites::kHalf),
                      sprites.Get(pt->Motif, pt->Couleur, size));
        }
        // lastPoint changes only when a marker is drawn, so a run of identical points is compared
        // against the first one.
        lastPoint = pt;
      }
      if (pt->HasNumero()) {
        // Cheap test first: a number whose corner falls inside the previous
        // one overlaps it, without measuring its text.
        const QPoint corner = pt->NumeroRect(cornerMetrics, false).topLeft();
        // Only the number is skipped here; the point itself has already been drawn.
        if (pt->IndexCourbe == lastNumberCurve && lastNumber.contains(corner)) continue;
        const QRect r = pt->NumeroRect(numberMetrics);
        if (pt->IndexCourbe != lastNumberCurve || !r.intersects(lastNumber)) {
          if (visible.intersects(r)) {
            p.setFont(numberFont);
            pt->DrawNumero(p, r);
          }
          // The last number is recorded even when it is off screen, so the overlap test follows
          // the curve without gaps.
          lastNumber = r;
          lastNumberCurve = pt->IndexCourbe;
        }
      }
      continue;
    }
    // Any other object breaks the run of identical points.
    lastPoint = nullptr;
    // The font is reset because drawing a number may have left the number font on the painter.
    p.setFont(font);
    e->Draw(p);
  }
  flush();
  p.restore();
}

void TGraph::PaintPreview(QPainter& p) {
  if (outil_ >= ogAngle && outil_ <= ogVecteur && nbClics_ != 0) {
    p.save();
    p.setClipRect(PlotRect(), Qt::IntersectClip);
    p.setBrush(Qt::NoBrush);
    // The pens are indexed by outil_ within the ogAngle to ogVecteur range. Entries 1 to 4 are the
    // same colours the angle, arc, circle and ellipse constructors give their figures.
    static constexpr TColor pens[] = {0,        0x8515C7, 0x0B86B8, 0x5D9DDC,
                                      0x507FFF, 0x006400, 0xE16941, 0xD30094};
    p.setPen(QPen(ToQColor(pens[outil_]), DisplaySize() + 1));
    // clics_ holds the clicks made so far, and mouse_ is the live end of the preview.
    const QPoint a = clics_[0], m = mouse_;
    switch (outil_) {
      case ogAngle:
        if (nbClics_ == 1) {
          p.drawLine(a, m);
        } else {
          const QPoint line[3] = {a, clics_[1], m};
          p.drawPolyline(line, 3);
        }
        break;
      case ogCercle: {
        const int r = static_cast<int>(std::lround(std::hypot(m.x() - a.x(), m.y() - a.y())));
        p.drawEllipse(a, r, r);
        break;
      }
      case ogEllipse:
        // The ellipse preview uses the first click as the centre and the mouse as a corner of the
        // box, as the TGEllipse constructor does.
        p.drawEllipse(a, std::abs(m.x() - a.x()), std::abs(m.y() - a.y()));
        break;
      case ogSpline:
        // The spline tool allows a negative click count, so its absolute value is used.
        if (std::abs(nbClics_) >= 2) {
          std::vector<QPoint> pts(clics_, clics_ + std::abs(nbClics_));
          const auto line = TGSpline::CatmullRom(pts);
          p.drawPolyline(line.data(), static_cast<int>(line.size()));
        }
        break;
      default:
        p.drawLine(a, m);
        break;
    }
    p.restore();
  }
  if (cadreActif_ && glisser_ == dgCadre) {
    p.save();
    p.setClipRect(PlotRect(), Qt::IntersectClip);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    p.drawRect(cadre_.normalized());
    p.restore();
  }
}

void TGraph::PaintEchelle(QPainter& p) {
  // The arrow starts at (20,20) and is L pixels long, with a 5-pixel head; the value and unit are
  // centred above it.
  const int L = lEchelle_;
  p.save();
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(20, 20, 20 + L, 20);
  p.drawLine(20 + L, 20, 15 + L, 15);
  p.drawLine(20 + L, 20, 15 + L, 25);
  QFont f = p.font();
  f.setPointSize(8);
  f.setBold(false);
  p.setFont(f);
  const TParamCom* pc = Param(famille_);
  const QString text =
      FormatGeneral(echelle_, 4, 3) + QLatin1Char(' ') + (pc ? pc->Unite : QString());
  const QFontMetrics fm(f);
  p.drawText(20 + (L - fm.horizontalAdvance(text)) / 2, 5 + fm.ascent(), text);
  p.restore();
}

void TGraph::PaintTo(QPainter& p, bool screen) {
  // The size is synchronised first so that every element has the current plot rectangle before
  // anything is drawn.
  SyncSize();
  p.save();
  p.setFont(font());
  // The plot background, then the bands above and right of the plot.
  if (PlotWidth() > 0 && PlotHeight() > 0)
    p.drawImage(frame_.fromLeft, frame_.fromTop, Background());
  p.fillRect(QRect(frame_.fromLeft, 0, width() - frame_.fromLeft, frame_.fromTop), colorAxe_);
  p.fillRect(QRect(width() - frame_.fromRight, 0, frame_.fromRight, height() - frame_.fromBottom),
             colorAxe_);
  if (IsSourceImgVisible) sourceImg_.Draw(p, Mapping());
  // Bands of both axes (also when an axis draws nothing), then their
  // graduations.
  p.fillRect(axeX_.BandRect(frame_), colorAxe_);
  p.fillRect(axeY_.BandRect(frame_), colorAxe_);
  axeX_.Draw(p, frame_);
  axeY_.Draw(p, frame_);
  PaintObjects(p);
  // Both indices are checked before use, so a stale ring left from a rebuilt graph is simply not
  // drawn.
  if (anneauCourbe_ >= 0 && anneauCourbe_ < CourbeCount()) {
    const auto& pts = courbes_[static_cast<std::size_t>(anneauCourbe_)]->Points;
    if (anneauPoint_ >= 0 && anneauPoint_ < static_cast<int>(pts.size())) {
      const TGPoint* pt = pts[static_cast<std::size_t>(anneauPoint_)];
      if (pt->IsVisible() && PlotRect().contains(pt->Pixel())) {
        p.save();
        p.setClipRect(PlotRect());
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xFF, 0x8C, 0x00), 2));
        p.drawEllipse(QPointF(pt->Pixel()), 9, 9);
        p.restore();
      }
    }
  }
  // The zoom frame is drawn without the plot clip, so it can be seen while it runs past the plot.
  if (outil_ == ogZoom && cadreActif_) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    p.drawRect(cadre_.normalized());
  }
  PaintPreview(p);
  if (IsDessinerEchelle) PaintEchelle(p);
  // The black plot frame and the sunken edges are drawn only when painting for the screen; GetSvg
  // asks for neither.
  if (screen) {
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
  }
  if (bulle_.Visible) bulle_.Draw(p);
  p.restore();
}

void TGraph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintTo(p);
}

QImage TGraph::GetGraphic(double scale) {
  // The scale is clamped to [0.1, 8]. The painter is scaled as well, so PaintTo keeps drawing in
  // widget coordinates.
  scale = std::clamp(scale, 0.1, 8.0);
  QImage img(std::max(1, static_cast<int>(width() * scale)),
             std::max(1, static_cast<int>(height() * scale)), QImage::Format_RGB32);
  // The image is filled with the axis colour first, so any area PaintTo leaves unpainted has the
  // band colour.
  img.fill(colorAxe_);
  QPainter p(&img);
  p.scale(scale, scale);
  PaintTo(p);
  return img;
}

QByteArray TGraph::GetSvg() {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator gen;
  gen.setOutputDevice(&buffer);
  gen.setSize(size());
  gen.setViewBox(QRect(QPoint(0, 0), size()));
  gen.setTitle(windowTitle());
  {
    // The painter is scoped so that it finishes the SVG before the buffer is read.
    QPainter p(&gen);
    PaintTo(p, false);
  }
  return buffer.data();
}

bool TGraph::SaveToFile(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toLower();
  QSaveFile f(fileName);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so any early
  // return leaves the existing file untouched.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  // An svg extension always gives SVG. With IsMetafile, so does any extension other than png, bmp
  // and jpg; for example, graph.emf then receives SVG data, and otherwise it receives a PNG.
  if (ext == QLatin1String("svg") || (IsMetafile && ext != QLatin1String("png") &&
                                      ext != QLatin1String("bmp") && ext != QLatin1String("jpg"))) {
    const QByteArray svg = GetSvg();
    if (f.write(svg) != svg.size()) return false;
  } else {
    const QByteArray format = ext == QLatin1String("bmp")                                   ? "BMP"
                              : ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") ? "JPG"
                                                                                            : "PNG";
    if (!GetGraphic().save(&f, format.constData())) return false;
  }
  return f.commit();
}

void TGraph::CopyToClipboard() {
  // The clipboard takes ownership of this object once setMimeData is called.
  auto* data = new QMimeData;
  data->setImageData(GetGraphic());
  if (IsMetafile) data->setData(QStringLiteral("image/svg+xml"), GetSvg());
  QApplication::clipboard()->setMimeData(data);
}

// ---------------------------------------------------------------------------
// Curves and objects

TCourbe& TGraph::Courbe(int i) {
  // An index out of range or a null entry falls back to the free curve. Objects with IndexCourbe
  // -1 therefore land there.
  if (i >= 0 && i < CourbeCount() && courbes_[static_cast<std::size_t>(i)])
    return *courbes_[static_cast<std::size_t>(i)];
  return libre_;
}

TParamCom* TGraph::Param(int i) {
  // Returns null for any index outside the family list.
  return i >= 0 && i < FamilleCount() ? params_[static_cast<std::size_t>(i)].get() : nullptr;
}

void TGraph::AddCourbe(const TPointDDynArray& points, int n, const TIntegerDynArray& numeros,
                       const TIntegerDynArray& masques, const QStringList& unites,
                       const TIntegerDynArray& cles, const TMatricePointD& vecteurs) {
  SyncSize();
  const int l = frame_.fromLeft, t = frame_.fromTop, w = PlotWidth(), h = PlotHeight();
  auto place = [&](TGElem& o) {
    o.SetPlotRect(l, t, h, w);
    o.SetLimites(limites_);
  };
  // A family key not yet known gets its scale record.
  std::vector<TParamCom*> familyParams;
  // Records are shared by key: a family already known from an earlier curve keeps its record, with
  // its factor, so new vectors are drawn at the same scale.
  for (std::size_t k = 0; k < cles.size(); ++k) {
    TParamCom* found = nullptr;
    for (auto& pc : params_)
      if (pc->Cle == cles[k]) found = pc.get();
    if (!found) {
      auto pc = std::make_unique<TParamCom>();
      pc->Cle = cles[k];
      pc->Unite =
          k < static_cast<std::size_t>(unites.size()) ? unites[static_cast<int>(k)] : QString();
      pc->LEchelleEnPixels = lEchelle_;
      pc->PlotWidth = w;
      found = pc.get();
      params_.push_back(std::move(pc));
    }
    familyParams.push_back(found);
  }
  auto courbe = std::make_unique<TCourbe>();
  place(*courbe);
  const int c = CourbeCount();
  TCourbe& cv = *courbe;
  courbes_.push_back(std::move(courbe));

  // N is the last point index, and n points are masked at each end. For 10 points and n=2, points
  // 0, 1, 8 and 9 are masked.
  const int N = static_cast<int>(points.size()) - 1;
  std::vector<std::unique_ptr<TGElem>> made;
  made.reserve(static_cast<std::size_t>(2 * (N + 1) + 2));
  // Values that are not finite (a missing mark, a failed formula) never
  // reach the window: such points are masked.
  auto usable = [](TPointD q) { return std::isfinite(q.x) && std::isfinite(q.y); };
  for (int i = 0; i <= N; ++i) {
    const TPointD q = points[static_cast<std::size_t>(i)];
    // An unusable value is replaced by a default point and masked below, so point indices still
    // match the input.
    auto pt = std::make_unique<TGPoint>(usable(q) ? q : TPointD{});
    pt->Numero =
        i < static_cast<int>(numeros.size()) ? numeros[static_cast<std::size_t>(i)] : i + 1;
    pt->IndexCourbe = c;
    place(*pt);
    cv.Ajoute(pt.get(), true);
    pt->SetMasque(i < n || i > N - n || !usable(q));
    made.push_back(std::move(pt));
  }
  for (int i = 0; i < N; ++i) {
    const TPointD a = points[static_cast<std::size_t>(i)],
                  b = points[static_cast<std::size_t>(i + 1)];
    auto sg = std::make_unique<TGSegment>(usable(a) ? a : TPointD{}, usable(b) ? b : TPointD{});
    sg->IndexCourbe = c;
    place(*sg);
    cv.Ajoute(sg.get(), true);
    // A segment is masked whenever either of its ends is. In the 10-point example, segments 0, 1,
    // 7 and 8 are masked, while segment 6, which joins points 6 and 7, is not.
    sg->SetMasque(i < n || i > N - n - 1 || !usable(a) || !usable(b));
    made.push_back(std::move(sg));
  }
  {
    std::vector<TPointD> given;
    given.reserve(points.size());
    // The spline receives only finite points, so its knots can be fewer than the curve's points.
    for (const TPointD& q : points)
      if (usable(q)) given.push_back(q);
    auto sp = std::make_unique<TGSpline>(given);
    sp->IndexCourbe = c;
    place(*sp);
    cv.Ajoute(sp.get(), true);
    made.push_back(std::move(sp));
  }
  for (std::size_t k = 0; k < vecteurs.size() && k < familyParams.size(); ++k) {
    const TPointDDynArray& comps = vecteurs[k];
    // A family's vectors stop at whichever is shorter, its component list or the curve.
    const int last = std::min(static_cast<int>(comps.size()) - 1, N);
    const int m = k < masques.size() ? masques[k] : 0;
    for (int j = 0; j <= last; ++j) {
      const TPointD q = points[static_cast<std::size_t>(j)];
      const TPointD v = comps[static_cast<std::size_t>(j)];
      const bool ok = usable(q) && usable(v);
      auto vc = std::make_unique<TGVecteur>(ok ? q : TPointD{}, cles[k], familyParams[k],
                                            ok ? v.x : 0, ok ? v.y : 0);
      vc->IndexCourbe = c;
      place(*vc);
      cv.Ajoute(vc.get(), true);
      vc->SetMasque((k < masques.size() && (j < m || j > last - m)) || !ok);
      made.push_back(std::move(vc));
    }
  }
  {
    auto md = std::make_unique<TGModele>();
    md->ShowEqua = IsShowModeleurEqua;
    md->ShowStat = IsShowModeleurStat;
    md->IndexCourbe = c;
    std::vector<TPointD> data;
    // Every point goes to the model, with unusable ones replaced, so that its indices line up with
    // the curve.
    for (const TPointD& q : points) data.push_back(usable(q) ? q : TPointD{});
    md->Construire(data, n);
    auto* panel = new TModeleur(this);
    panel->hide();
    // The place the user dragged the panel to is where it opens next time.
    panel->OnDragEnd = [this](TModeleur& dragged) { panneauPos_ = dragged.pos(); };
    md->SetPanneau(panel);
    place(*md);
    cv.Ajoute(md.get());
    made.push_back(std::move(md));
  }
  // The objects are appended only at the end, so each curve's objects sit together in objets_ in
  // the order points, segments, spline, vectors, model, and the model is drawn last.
  for (auto& o : made) objets_.push_back(std::move(o));
  update();
}

void TGraph::SetAnneau(int courbe, int point) {
  if (anneauCourbe_ == courbe && anneauPoint_ == point) return;
  anneauCourbe_ = courbe;
  anneauPoint_ = point;
  update();
}

void TGraph::ClearGraph(bool keepFigures) {
  // The figures the student drew may outlive the curves: they wait, with
  // their undo history, until the new curves are there (RestoreFigures).
  if (keepFigures) {
    // Moving figures out leaves null entries in objets_, which is why the loop below checks each
    // pointer.
    for (auto& o : objets_)
      if (o->IsUtilisateur && dynamic_cast<TGPolyPoint*>(o.get())) figures_.push_back(std::move(o));
    historique_.GarderFigures();
  } else {
    historique_.Clear();
    figures_.clear();
  }
  selection_.clear();
  libre_ = TCourbe();
  libre_.SetPlotRect(frame_.fromLeft, frame_.fromTop, PlotHeight(), PlotWidth());
  libre_.SetLimites(limites_);
  // Model panels are children of this widget and would otherwise live on. deleteLater defers their
  // destruction until control returns to the event loop.
  for (auto& o : objets_)
    if (o)
      if (auto* m = dynamic_cast<TGModele*>(o.get()); m && m->Panneau())
        m->Panneau()->deleteLater();
  objets_.clear();
  // Kept vectors lose their family record here. AjouteObjet links them to the new records through
  // ResolveParam.
  params_.clear();
  courbes_.clear();
  famille_ = 0;
  nbClics_ = 0;
  glisser_ = dgAucun;
  update();
}

void TGraph::RestoreFigures() {
  // The figures are moved out first, so figures_ is empty while they are added back.
  std::vector<std::unique_ptr<TGElem>> figures = std::move(figures_);
  figures_.clear();
  std::unordered_set<const TGElem*> kept;
  for (auto& o : figures) kept.insert(o.get());
  for (auto& o : figures) {
    o->IsSelectionne = false;
    // A figure whose curve no longer exists moves to the free curve.
    if (o->IndexCourbe >= CourbeCount()) o->IndexCourbe = -1;
    if (o->Genre == obVecteur) {
      auto* v = static_cast<TGVecteur*>(o.get());
      // Links to the vectors of the old curves are gone with them.
      std::erase_if(v->Enfants, [&kept](const TGVecteur* c) { return !kept.contains(c); });
      bool parentKept = false;
      for (const auto& f : figures) parentKept = parentKept || f->IdObjet == v->Parent;
      if (!parentKept) v->Parent = -1;
    }
    const bool visible = o->IsVisible();
    // The figure's visibility is read before it is added and set again afterwards.
    AjouteObjet(std::move(o)).SetVisible(visible);
  }
  // A vector whose family no longer exists cannot be drawn.
  for (int i = ObjetCount() - 1; i >= 0; --i)
    if (Objet(i).Genre == obVecteur && !static_cast<TGVecteur&>(Objet(i)).Param)
      SupprimerObjet(&Objet(i));
  update();
}

int TGraph::FigureCount() const {
  int n = 0;
  for (const auto& o : objets_)
    n += o->IsUtilisateur && dynamic_cast<TGPolyPoint*>(o.get()) ? 1 : 0;
  return n;
}

QStringList TGraph::FiguresText() const {
  QStringList out;
  for (const auto& o : objets_)
    if (o->IsUtilisateur && dynamic_cast<TGPolyPoint*>(o.get())) out << FigureText(*o);
  return out;
}

void TGraph::AddFigures(const QStringList& lines) {
  for (const QString& line : lines)
    if (std::unique_ptr<TGElem> o = FigureFromText(line)) figures_.push_back(std::move(o));
  RestoreFigures();
}

void TGraph::ResolveParam(TGElem& o) {
  // Vectors take the scale record of their family as it is now: records are
  // made again when the curves are rebuilt. The caller places the vector.
  if (o.Genre != obVecteur) return;
  auto& v = static_cast<TGVecteur&>(o);
  v.Param = nullptr;
  for (auto& pc : params_)
    if (pc->Cle == v.Famille) v.Param = pc.get();
}

TGElem& TGraph::AjouteObjet(std::unique_ptr<TGElem> o, bool front) {
  TGElem& ref = *o;
  // First the family record as it is now: placing a vector computes its tip.
  if (ref.IsUtilisateur) ResolveParam(ref);
  ref.SetPlotRect(frame_.fromLeft, frame_.fromTop, PlotHeight(), PlotWidth());
  ref.SetLimites(limites_);
  // Inserting at the front puts the object first in objets_, so it is painted beneath everything
  // else.
  if (front)
    objets_.insert(objets_.begin(), std::move(o));
  else
    objets_.push_back(std::move(o));
  Courbe(ref.IndexCourbe).Ajoute(&ref);
  return ref;
}

int TGraph::SelectionKinds() const {
  int bits = 0;
  // Each selected kind sets bit Genre; for example, an object with Genre 3 sets 8.
  for (const TGElem* o : selection_) bits |= 1 << o->Genre;
  return bits;
}

void TGraph::Selectionner(TGElem* o, bool add) {
  if (!o) return;
  if (add) {
    // An object already in the selection is not added twice.
    if (std::find(selection_.begin(), selection_.end(), o) == selection_.end())
      selection_.push_back(o);
    o->IsSelectionne = true;
  } else {
    std::erase(selection_, o);
    o->IsSelectionne = false;
  }
}

void TGraph::ViderSelection() {
  for (TGElem* o : selection_) o->IsSelectionne = false;
  selection_.clear();
}

std::vector<int> TGraph::GetVisibleCourbes() const {
  std::vector<int> out;
  for (int i = 0; i < CourbeCount(); ++i)
    if (courbes_[static_cast<std::size_t>(i)]->VisCourbe) out.push_back(i);
  return out;
}

int TGraph::ModeleCount() const {
  int n = 0;
  for (const auto& c : courbes_) n += c->Modele ? 1 : 0;
  return n;
}

void TGraph::SetCourbeOption(int courbe, int option, bool value, int which) {
  // Angles always belong to the free curve.
  TCourbe& c = option == 0 ? libre_ : Courbe(courbe);
  c.SetOption(option, value, which);
  // Option 4 on a curve that has a model also refreshes the model's equation and statistics flags.
  // Its panel is shown only while the model-editing tool is active.
  if (option == 4 && c.Modele) {
    c.Modele->ShowEqua = IsShowModeleurEqua;
    c.Modele->ShowStat = IsShowModeleurStat;
    c.Modele->MontrerPanneau(outil_ == ogModifierModele);
  }
  update();
}

void TGraph::SetCourbesOption(int option, int which, bool value) {
  for (int i = 0; i < CourbeCount(); ++i) SetCourbeOption(i, option, value, which);
  // The free curve receives the option too, since it is not among the indexed curves.
  libre_.SetOption(option, value, which);
  update();
}

void TGraph::SetCourbeValeur(int courbe, int option, const QVariant& value, int which, int kind) {
  // A value the curve rejects only produces a beep; the display is repainted either way.
  if (!Courbe(courbe).SetValeur(option, value, which, kind)) QApplication::beep();
  update();
}

// ---------------------------------------------------------------------------
// Vector families

void TGraph::SetFamilleVecteurs(int i) {
  if (i < 0 || i >= FamilleCount()) return;
  famille_ = i;
  const int key = params_[static_cast<std::size_t>(i)]->Cle;
  for (auto& c : courbes_) c->FamilleVecteurs = key;
  libre_.FamilleVecteurs = key;
  for (auto& o : objets_)
    if (o->Genre == obVecteur) {
      auto* v = static_cast<TGVecteur*>(o.get());
      const TCourbe& c = Courbe(v->IndexCourbe);
      // A vector is shown only if it belongs to the chosen family and its curve shows that kind of
      // vector, the user's own or the data's.
      v->SetVisible(v->Famille == key &&
                    (v->IsUtilisateur ? c.VisVecteursUser : c.VisVecteursData));
    }
  echelle_ = params_[static_cast<std::size_t>(i)]->ValeurEchelle;
  update();
}

void TGraph::UpdateVecteurs() {
  const TParamCom* pc = Param(famille_);
  if (!pc) return;
  for (auto& o : objets_)
    if (o->Genre == obVecteur) {
      auto* v = static_cast<TGVecteur*>(o.get());
      // Only vectors linked to the current family's record recompute their tips.
      if (v->Param == pc) v->CalculePointe();
    }
  update();
}

void TGraph::AutoEchelleVecteurs() {
  TParamCom* pc = Param(famille_);
  if (!pc) return;
  // The starting value is very negative, so a family with no usable vector leaves m ≤ 0 and the
  // function returns unchanged.
  double m = -1e100;
  for (auto& o : objets_)
    if (o->Genre == obVecteur) {
      auto* v = static_cast<TGVecteur*>(o.get());
      // Masked vectors (edge values) are never drawn and do not set the scale.
      if (v->Param == pc && !v->IsMasque() && std::isfinite(v->Norme()))
        m = std::max(m, v->Norme());
    }
  const int w = PlotWidth();
  if (w <= 0 || m == 0 || !std::isfinite(m) || m <= 0) return;
  // From V = L/(F·w), a value m spans F·m·w pixels, so the largest vector becomes a tenth of the
  // plot width. The range allowed for later changes runs from 0.2 to 10 times that factor. For
  // example, m=5, w=500 and L=50 give F=0.02 and V=5.
  pc->Facteur = 0.1 / m;
  pc->FacteurMax = 10 * pc->Facteur;
  pc->FacteurMin = 0.2 * pc->Facteur;
  pc->PlotWidth = w;
  // Tips are recomputed with the new factor before the arrow's value is derived from it.
  UpdateVecteurs();
  pc->ValeurEchelle = lEchelle_ / (pc->Facteur * w);
  echelle_ = pc->ValeurEchelle;
}

bool TGraph::SetEchelleVecteurs(double v) {
  TParamCom* pc = Param(famille_);
  const int w = PlotWidth();
  if (!pc || w < 1 || v == 0 || !std::isfinite(v)) return false;
  // The value is refused when the factor it needs lies outside the family's range. For example,
  // L=50, w=500 and v=0.1 need a=1, which FacteurMin must not exceed.
  const double a = lEchelle_ / (v * w);
  if (!std::isfinite(a) || a < pc->FacteurMin || a > pc->FacteurMax) return false;
  pc->Facteur = a;
  UpdateVecteurs();
  pc->ValeurEchelle = v;
  echelle_ = v;
  return true;
}

void TGraph::SetLEchelleEnPixels(int v) {
  lEchelle_ = v;
  const int w = PlotWidth();
  for (auto& pc : params_) {
    pc->LEchelleEnPixels = v;
    // Each family keeps its factor while the arrow's value follows the new length: 100 pixels at
    // w=500 and F=1 give 0.2.
    if (w > 0 && pc->Facteur != 0) pc->ValeurEchelle = v / (w * pc->Facteur);
  }
  if (TParamCom* pc = Param(famille_)) echelle_ = pc->ValeurEchelle;
  update();
}

// ---------------------------------------------------------------------------
// Background frame, bubble

void TGraph::LoadSourceImg(TPointD origine, TPointD taille, const QImage& frame,
                           bool mirrorVertical, bool mirrorHorizontal, double angle) {
  sourceImg_.Load(origine, taille, frame, mirrorVertical, mirrorHorizontal, angle);
  update();
}

void TGraph::SetZoomAxes(bool x, bool y) {
  zoomXOn_ = x;
  zoomYOn_ = y;
  // The cursor is refreshed only while the zoom tool is active.
  if (outil_ == ogZoom) ToolCursor();
}

void TBulle::Arrange(const QFontMetrics& fm, int w, int h) {
  int widest = 0;
  for (const QString& l : Lines) widest = std::max(widest, fm.horizontalAdvance(l));
  // The bubble is 20 pixels wider than its widest line and 4 pixels taller than its lines. For
  // example, with h=300 and three 16-pixel lines, bpDownLeft puts its top at 300−48−6=246.
  const int width = widest + 20, height = static_cast<int>(Lines.size()) * fm.height() + 4;
  const int textH = height;
  QPoint at;
  switch (Place) {
    case bpUpLeft:
      at = QPoint(1, 1);
      break;
    case bpDownLeft:
      at = QPoint(1, h - textH - 6);
      break;
    case bpDownRight:
      at = QPoint(w - width - 2, h - textH - 6);
      break;
    default:
      // Any other place, including the default, puts the bubble at the top right.
      at = QPoint(w - width - 2, 1);
      break;
  }
  Rect = QRect(at, QSize(width, height));
}

void TBulle::Draw(QPainter& p) const {
  p.save();
  p.fillRect(Rect, QColor(0xFF, 0xFF, 0xE1));
  // A light top and left edge with a darker bottom and right edge gives the bubble a raised look.
  p.setPen(QColor(0xF0, 0xF0, 0xF0));
  p.drawLine(Rect.topLeft(), Rect.topRight());
  p.drawLine(Rect.topLeft(), Rect.bottomLeft());
  p.setPen(QColor(0xA0, 0xA0, 0xA0));
  p.drawLine(Rect.bottomLeft(), Rect.bottomRight());
  p.drawLine(Rect.topRight(), Rect.bottomRight());
  p.setPen(Qt::black);
  const QFontMetrics fm = p.fontMetrics();
  int y = Rect.top() + 2;
  for (const QString& l : Lines) {
    p.drawText(Rect.left() + 4, y + fm.ascent(), l);
    y += fm.height();
  }
  p.restore();
}

void TGraph::SetBullePlace(TBullePlace b) {
  bulle_.Place = b;
  if (b == bpNone) bulle_.Visible = false;
  update();
}

void TGraph::MontrerBulle(const QStringList& lines) {
  const QFontMetrics fm(font());
  int widest = 0;
  for (const QString& l : lines) widest = std::max(widest, fm.horizontalAdvance(l));
  // Changing the lines only re-places the bubble when they no longer fit.
  const bool replace = !bulle_.Visible || widest + 8 > bulle_.Rect.width() - 12 ||
                       lines.size() != bulle_.Lines.size();
  bulle_.Lines = lines;
  if (replace) bulle_.Arrange(fm, width(), height());
  // With bpNone the lines are stored but the bubble stays hidden.
  bulle_.Visible = bulle_.Place != bpNone;
  update();
}

void TGraph::CacherBulle() {
  bulle_.Visible = false;
  update();
}

// ---------------------------------------------------------------------------
// Undo host

TGElem* TGraph::FindObjet(int id) {
  for (auto& o : objets_)
    if (o->IdObjet == id) return o.get();
  return nullptr;
}

void TGraph::SupprimerObjet(TGElem* object) {
  if (!object) return;
  // The object is removed from the selection, from its curve and from the free curve. Every vector
  // then forgets it as a child, and erasing it from objets_ destroys it.
  std::erase(selection_, object);
  Courbe(object->IndexCourbe).Retire(object);
  libre_.Retire(object);
  if (object->Genre == obVecteur)
    for (auto& o : objets_)
      if (o->Genre == obVecteur)
        static_cast<TGVecteur*>(o.get())->OublieEnfant(static_cast<const TGVecteur*>(object));
  std::erase_if(objets_, [object](const std::unique_ptr<TGElem>& o) { return o.get() == object; });
  update();
}

void TGraph::RemettreObjet(std::unique_ptr<TGElem> object) {
  object->IsSelectionne = false;
  const bool visible = object->IsVisible();
  // The object comes back through AjouteObjet, so it is linked again to its curve and family
  // record, placed on the current plot, and keeps the visibility it had.
  AjouteObjet(std::move(object)).SetVisible(visible);
  update();
}

void TGraph::Rafraichir(TGElem& object) {
  // An undone vector comes back with the record of its family as it was.
  if (object.IsUtilisateur) ResolveParam(object);
  // The current plot rectangle and limits are passed again, since they may have changed while the
  // object was in the history.
  object.SetPlotRect(frame_.fromLeft, frame_.fromTop, PlotHeight(), PlotWidth());
  object.SetLimites(limites_);
  update();
}

}  // namespace mlb::graph
