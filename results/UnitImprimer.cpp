/*
 * Places a graph image on a page measured in 1/100 mm (2540 per inch), previews it and prints it
 * or writes it to PDF. TContGraphic turns the image's pixel size and a scale into the printed
 * size, finds the corner and edge handles and computes the frame of a resize that keeps the aspect
 * ratio. TPrintLayout holds the margins, the title and the placement, quick layouts and the
 * two-copy mode, and paints the page on any painter scaled to page units. TPageView draws the
 * layout at a zoom and turns mouse drags into moves and resizes; TBoiteImprimer binds the controls
 * to the layout and drives printing. A picture has no size until SetGraphic gets a non-empty
 * image.
 */
#include "results/UnitImprimer.h"

#include <cmath>

#include <QCheckBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"

namespace mlb::results {

namespace {
int Round(double v) {
  // std::lround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
  return static_cast<int>(std::lround(v));
}
}  // namespace

// ---------------------------------------------------------------------------

void TContGraphic::SetPixels(QSize size) {
  Pixels = size;
  // A zero side gives ratio 1 instead of a division by zero.
  RapportLH = size.height() > 0 ? static_cast<double>(size.width()) / size.height() : 1;
  RapportHL = size.width() > 0 ? static_cast<double>(size.height()) / size.width() : 1;
  // Re-applying the current scale makes the printed size follow the new pixel size.
  SetEchelleImage(EchelleImage);
}

void TContGraphic::SetEchelleImage(double s) {
  EchelleImage = s;
  // Pixels / Ppi gives inches, times 2540 gives 1/100 mm: 800 pixels at Ppi 96 and scale 1 give
  // Round(21166.67) = 21167.
  Largeur = Round(Pixels.width() * s * 2540 / Ppi);
  Hauteur = Round(Pixels.height() * s * 2540 / Ppi);
}

void TContGraphic::SetLargeur(int l) {
  // The wanted width fixes the scale and SetEchelleImage recomputes both sides from it, so the
  // height follows and the ratio is kept; a zero pixel width changes nothing.
  if (Pixels.width() > 0) SetEchelleImage(l / (Pixels.width() * 2540 / Ppi));
}

void TContGraphic::SetHauteur(int h) {
  if (Pixels.height() > 0) SetEchelleImage(h / (Pixels.height() * 2540 / Ppi));
}

QRect TContGraphic::Coin(int i) const {
  // Handle i is a square of 2 * DemiPoignee around corner i: 1 top left, 2 top right, 3 bottom
  // right, 4 bottom left; other indices are clamped into 1 to 4.
  const int x = Position.x(), y = Position.y(), w = Largeur, h = Hauteur, d = DemiPoignee;
  const QPoint c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  const QPoint at = c[std::clamp(i, 1, 4) - 1];
  return QRect(QPoint(at.x() - d, at.y() - d), QPoint(at.x() + d, at.y() + d));
}

QRect TContGraphic::Bord(int i) const {
  const int x = Position.x(), y = Position.y(), w = Largeur, h = Hauteur, d = DemiPoignee;
  // Edges are 1 top, 2 right, 3 bottom and 4 left for any other index, each running between the
  // two corner squares.
  switch (i) {
    case 1:
      return QRect(QPoint(x + d, y - d), QPoint(x + w - d, y + d));
    case 2:
      return QRect(QPoint(x + w - d, y + d), QPoint(x + w + d, y + h - d));
    case 3:
      return QRect(QPoint(x + d, y + h - d), QPoint(x + w - d, y + h + d));
    default:
      return QRect(QPoint(x - d, y + d), QPoint(x + d, y + h - d));
  }
}

bool TContGraphic::TrouvePoignee(QPoint p) {
  // Strict comparisons: a point on a handle's outline is not inside it.
  auto inside = [p](const QRect& r) {
    return p.x() > r.left() && p.x() < r.right() && p.y() > r.top() && p.y() < r.bottom();
  };
  // Both are reset on each call, and at most one of them is non-zero afterwards.
  CoinActif = BordActif = 0;
  for (int i = 1; i <= 4; ++i) {
    if (inside(Coin(i))) {
      CoinActif = i;
      return true;
    }
    if (inside(Bord(i))) {
      BordActif = i;
      return true;
    }
  }
  return false;
}

QRect TContGraphic::Cadre(QPoint P) const {
  const int x = Position.x(), y = Position.y(), w = Largeur, h = Hauteur;
  const int X = P.x(), Y = P.y();
  const double rho = RapportLH, sigma = RapportHL;
  int l = x, t = y, r = x + w, b = y + h;
  // For a corner, the opposite corner stays and the larger of the two drags, converted through the
  // ratio, sets the size. Picture at (1000, 1000), 2000 × 1000, rho 2, P = (600, 900): 400 > 100 *
  // 2, so l = 600 and t = 1000 - 200 = 800, a 2400 × 1200 frame.
  switch (CoinActif) {
    case 1:
      if (x - X > (y - Y) * rho)
        l = X, t = y - Round((x - X) * sigma);
      else
        l = x - Round((y - Y) * rho), t = Y;
      break;
    case 2:
      if ((y - Y) * rho < X - x - w)
        t = y - Round((X - x - w) * sigma), r = X;
      else
        t = Y, r = x + w + Round((y - Y) * rho);
      break;
    case 3:
      if (X - x - w > (Y - y - h) * rho)
        r = X, b = y + h + Round((X - x - w) * sigma);
      else
        r = x + w + Round((Y - y - h) * rho), b = Y;
      break;
    case 4:
      if (x - X > (Y - y - h) * rho)
        l = X, b = y + h + Round((x - X) * sigma);
      else
        l = x - Round((Y - y - h) * rho), b = Y;
      break;
    default:
      switch (BordActif) {
        case 1: {
          // An edge moves to P and the two sides beside it grow by half the matching change each,
          // so the picture grows about its middle: top dragged from 1000 to 800 with rho 2 gives e
          // = 200, 400 wider and 200 taller.
          const int e = Round((y - Y) * rho / 2);
          l = x - e, t = Y, r = x + w + e;
          break;
        }
        case 2: {
          const int e = Round((X - x - w) * sigma / 2);
          t = y - e, r = X, b = y + h + e;
          break;
        }
        case 3: {
          const int e = Round((Y - y - h) * rho / 2);
          l = x - e, r = x + w + e, b = Y;
          break;
        }
        case 4: {
          const int e = Round((x - X) * sigma / 2);
          l = X, t = y - e, b = y + h + e;
          break;
        }
        default:
          // With no active handle the frame is the picture's current one.
          break;
      }
  }
  return QRect(QPoint(l, t), QPoint(r, b));
}

// ---------------------------------------------------------------------------

TPrintLayout::TPrintLayout() = default;

int TPrintLayout::DecalageHaut() const {
  // The picture starts 5% below the title band and top margin: 1500 + 2000 gives Round(3675) =
  // 3675.
  return Round((HeaderHeight + MargeHaut) * 1.05);
}

void TPrintLayout::SetGraphic(const QImage& image) {
  // An empty image is ignored and the previous one is kept.
  if (image.width() == 0 || image.height() == 0) return;
  const bool empty = Image.isNull();
  const bool resized = image.size() != Image.size();
  Image = image;
  Picture.SetPixels(image.size());
  // Placement is reset only for the first image or a new size; an image of the same size keeps the
  // user's position and size.
  if (empty || resized) Nahoru();
}

void TPrintLayout::Nahoru() {
  landscape_ = false;
  // Portrait, as wide as the space between the margins, centred, just below the title.
  Picture.SetLargeur(PageWidth() - MargeGauche - MargeDroite);
  Picture.Position = QPoint((PageWidth() - Picture.Largeur) / 2, DecalageHaut());
}

void TPrintLayout::CelaStranka() {
  landscape_ = true;
  // landscape_ is set before the page sizes are read; the smaller of the width-fitting and
  // height-fitting scales is kept, so the picture fits both ways.
  Picture.SetLargeur(PageWidth() - MargeGauche - MargeDroite);
  const double s1 = Picture.EchelleImage;
  Picture.SetHauteur(PageHeight() - DecalageHaut() - MargeBas - FooterHeight);
  Picture.SetEchelleImage(std::min(s1, Picture.EchelleImage));
  Picture.Position = QPoint((PageWidth() - Picture.Largeur) / 2, DecalageHaut());
}

std::vector<QPoint> TPrintLayout::Copies() {
  // A single copy is drawn where the user placed it.
  if (!Double) return {Picture.Position};
  const int P = PageHeight();
  // g is the room left after two copies, each with its top offset; the second copy starts Hauteur
  // + g below the first. With P 29700, Hauteur 10000 and offset 3675: g = 2350, second copy at
  // 16025.
  int g = P - 2 * (Picture.Hauteur + DecalageHaut());
  if (g < 0) {
    // The copy does not fit twice: made smaller.
    Picture.SetHauteur(P / 2 - DecalageHaut());
    Picture.Position = QPoint((PageWidth() - Picture.Largeur) / 2, DecalageHaut());
    g = P - 2 * (Picture.Hauteur + DecalageHaut());
  }
  return {Picture.Position, Picture.Position + QPoint(0, Picture.Hauteur + g)};
}

void TPrintLayout::Paint(QPainter& p, bool frame) {
  p.save();
  // The whole page is white first, under the title and the picture.
  p.fillRect(QRect(0, 0, PageWidth(), PageHeight()), Qt::white);
  // The margins, dotted: on the screen only, never on paper.
  p.setBrush(Qt::NoBrush);
  if (frame) {
    // Pen width 0 draws a one-pixel line whatever the scale.
    p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 0, Qt::DotLine));
    p.drawRect(QRect(QPoint(MargeGauche, MargeHaut),
                     QPoint(PageWidth() - MargeDroite, PageHeight() - MargeBas)));
  }
  QFont f(Police);
  // The title's height in screen pixels, as on the window (96 per inch).
  f.setPixelSize(Round(HauteurTitre * 2540.0 / 96));
  p.setFont(f);
  p.setPen(Qt::black);
  // The title band ends at the top margin.
  const QRect header(0, MargeHaut - HeaderHeight, PageWidth(), HeaderHeight);
  p.drawText(header, Qt::AlignCenter, Titre);
  // Copies can shrink the picture in double mode, so painting may change Picture's size.
  const std::vector<QPoint> copies = Copies();
  for (const QPoint& at : copies) {
    const QRect target(at, QSize(Picture.Largeur, Picture.Hauteur));
    p.drawImage(target, Image);
    // The picture's dotted outline is drawn only for a single copy on the screen.
    if (frame && !Double) {
      p.setPen(QPen(Qt::black, 0, Qt::DotLine));
      p.drawRect(target);
    }
  }
  if (Double) {
    // In double mode the title is repeated below the bottom margin, for the second copy.
    const QRect footer(0, PageHeight() - MargeBas, PageWidth(), FooterHeight);
    p.drawText(footer, Qt::AlignCenter, Titre);
  }
  p.restore();
}

bool TPrintLayout::WritePdf(const QString& path, QString* error) {
  // Written beside the target and renamed, so a failure never leaves half a
  // file over a good one.
  QSaveFile file(path);
  // When the file cannot be opened, its error text is reported and nothing is written.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    if (error) *error = file.errorString();
    return false;
  }
  {
    // The writer lives in this block, so it is gone before the file is committed.
    QPdfWriter pdf(&file);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(landscape_ ? QPageLayout::Landscape : QPageLayout::Portrait);
    // No margins: the page is drawn from the paper's corner, like the printer path.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(600);
    pdf.setTitle(Titre);
    QPainter p;
    if (!p.begin(&pdf)) {
      if (error) *error = file.errorString();
      // cancelWriting makes sure nothing replaces the target.
      file.cancelWriting();
      return false;
    }
    // The painter is scaled from page units to the writer's pixels, by width.
    const double s = pdf.width() / static_cast<double>(PageWidth());
    p.scale(s, s);
    Paint(p, false);
    p.end();
  }
  // A write error during painting also fails; commit is the rename over the target.
  if (file.error() != QFileDevice::NoError || !file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------

TPageView::TPageView(TPrintLayout& layout, QWidget* parent) : QWidget(parent), layout_(layout) {
  setObjectName(QStringLiteral("Preview"));
  setMouseTracking(true);
  setToolTip(Tr("Přemístěte obrázek a upravte jeho rozměry pomocí levého tlačítka myši"));
  SetZoom(30);
}

double TPageView::Scale() const {
  // Screen pixels per 1/100 mm at the zoom.
  return zoom_ / 100.0 * logicalDpiX() / 2540.0;
}

void TPageView::SetZoom(int percent) {
  // The zoom is kept in 10 to 100%, like the slider; the minimum size is the page at that zoom
  // plus a 20-pixel grey border on each side.
  zoom_ = std::clamp(percent, 10, 100);
  setMinimumSize(Round(layout_.PageWidth() * Scale()) + 40,
                 Round(layout_.PageHeight() * Scale()) + 40);
  update();
}

QPointF TPageView::ToPage(QPointF w) const {
  // The inverse of ToWidget, so mouse points land in page units.
  return (w - QPointF(20, 20)) / Scale();
}

QPointF TPageView::ToWidget(QPointF p) const {
  return p * Scale() + QPointF(20, 20);
}

void TPageView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
  p.translate(20, 20);
  p.scale(Scale(), Scale());
  // The margins and outline are hidden while a drag is shown.
  layout_.Paint(p, !moving_ && !resizing_);
  p.setPen(QPen(Qt::black, 0, Qt::DotLine));
  p.setBrush(Qt::NoBrush);
  // During a move only the outline follows the mouse; the picture moves at release.
  if (moving_) p.drawRect(QRect(outline_, QSize(layout_.Picture.Largeur, layout_.Picture.Hauteur)));
  if (resizing_) p.drawRect(cadre_.normalized());
}

void TPageView::mousePressEvent(QMouseEvent* e) {
  // In double mode the picture cannot be moved or resized; only the left button acts.
  if (layout_.Double || e->button() != Qt::LeftButton) return;
  const QPoint at = ToPage(e->position()).toPoint();
  TContGraphic& g = layout_.Picture;
  if (g.TrouvePoignee(at)) {
    resizing_ = true;
    cadre_ = g.Rect();
  } else if (g.Rect().contains(at)) {
    moving_ = true;
    // The grip offset keeps the picture from jumping so that its corner sits under the cursor.
    grip_ = at - g.Position;
    outline_ = g.Position;
  }
}

void TPageView::mouseMoveEvent(QMouseEvent* e) {
  if (layout_.Double) return;
  const QPoint at = ToPage(e->position()).toPoint();
  TContGraphic& g = layout_.Picture;
  if (moving_) {
    outline_ = at - grip_;
    update();
    return;
  }
  if (resizing_) {
    cadre_ = g.Cadre(at);
    update();
    return;
  }
  if (g.TrouvePoignee(at)) {
    const int c = g.CoinActif, b = g.BordActif;
    // Corners 1 and 3 get the falling diagonal, 2 and 4 the rising one, the top and bottom edges
    // vertical and the side edges horizontal arrows.
    setCursor(c == 1 || c == 3   ? Qt::SizeFDiagCursor
              : c == 2 || c == 4 ? Qt::SizeBDiagCursor
              : b == 1 || b == 3 ? Qt::SizeVerCursor
                                 : Qt::SizeHorCursor);
  } else {
    setCursor(g.Rect().contains(at) ? Qt::SizeAllCursor : Qt::ArrowCursor);
  }
}

void TPageView::mouseReleaseEvent(QMouseEvent*) {
  TContGraphic& g = layout_.Picture;
  if (moving_) g.Position = outline_;
  if (resizing_) {
    const QRect r = cadre_.normalized();
    // Frames no wider than two handles are dropped; the normalized frame's top left is used, since
    // a drag past the opposite corner flips it; the height follows the width.
    if (r.width() > 2 * TContGraphic::DemiPoignee) {
      g.SetLargeur(r.width());
      g.Position = r.topLeft();
    }
  }
  moving_ = resizing_ = false;
  update();
  // OnChange runs after every release, even without a drag.
  if (OnChange) OnChange();
}

// ---------------------------------------------------------------------------

TBoiteImprimer::TBoiteImprimer(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("BoiteImprimer"));
  setWindowTitle(Tr("Tisk"));
  setMinimumSize(612, 452);
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(10);
  setFont(f);
  auto* root = new QHBoxLayout(this);
  auto* side = new QVBoxLayout;
  root->addLayout(side);

  auto* titleBox = new QGroupBox(Tr("Nadpis"), this);
  titleBox->setStatusTip(Tr("|Přidat nadpis"));
  auto* tl = new QVBoxLayout(titleBox);
  title_ = new QLineEdit(titleBox);
  title_->setObjectName(QStringLiteral("EditTitre"));
  title_->setToolTip(Tr("Přidat nadpis"));
  font_ = new QFontComboBox(titleBox);
  font_->setCurrentFont(QFont(QStringLiteral("Arial")));
  font_->setToolTip(Tr("Vybrat font písma pro nadpis"));
  height_ = new QSpinBox(titleBox);
  height_->setRange(10, 80);
  height_->setSingleStep(2);
  height_->setValue(30);
  height_->setToolTip(Tr("Velikost fontu nadpisu"));
  tl->addWidget(title_);
  tl->addWidget(font_);
  tl->addWidget(height_);
  side->addWidget(titleBox);
  connect(title_, &QLineEdit::textChanged, this, [this](const QString& t) {
    layout_.Titre = t;
    Refresh();
  });
  connect(font_, &QFontComboBox::currentFontChanged, this, [this](const QFont& ff) {
    layout_.Police = ff.family();
    Refresh();
  });
  connect(height_, &QSpinBox::valueChanged, this, [this](int v) {
    layout_.HauteurTitre = v;
    Refresh();
  });

  side->addWidget(new QLabel(Tr("Zvětšení:"), this));
  zoom_ = new QSlider(Qt::Horizontal, this);
  zoom_->setRange(10, 100);
  zoom_->setTickInterval(10);
  zoom_->setTickPosition(QSlider::TicksBelow);
  zoom_->setValue(30);
  side->addWidget(zoom_);

  auto* orient = new QGroupBox(Tr("Orientace"), this);
  orient->setToolTip(Tr("Na šířku otočí graf o 90° vzhledem ke vstupní orientaci papíru"));
  auto* ol = new QHBoxLayout(orient);
  auto* portrait = new QPushButton(Tr("Na výšku"), orient);
  auto* landscape = new QPushButton(Tr("Na šířku"), orient);
  ol->addWidget(portrait);
  ol->addWidget(landscape);
  side->addWidget(orient);
  connect(portrait, &QPushButton::clicked, this, [this] {
    layout_.SetLandscape(false);
    Refresh();
  });
  connect(landscape, &QPushButton::clicked, this, [this] {
    layout_.SetLandscape(true);
    Refresh();
  });

  auto* quick = new QGroupBox(Tr("Rychlý formát stránky"), this);
  quick->setToolTip(Tr("Vybrat formát stránky"));
  auto* ql = new QHBoxLayout(quick);
  auto* up = new QPushButton(Tr("Nahoru"), quick);
  up->setObjectName(QStringLiteral("ButtonNahoru"));
  auto* full = new QPushButton(Tr("Celá stránka"), quick);
  full->setObjectName(QStringLiteral("ButtonCelaStranka"));
  ql->addWidget(up);
  ql->addWidget(full);
  side->addWidget(quick);
  connect(up, &QPushButton::clicked, this, [this] {
    layout_.Nahoru();
    Refresh();
  });
  connect(full, &QPushButton::clicked, this, [this] {
    layout_.CelaStranka();
    Refresh();
  });

  auto* print = new QGroupBox(Tr("Tisk"), this);
  print->setToolTip(Tr("Jednoduchý osobní tisk nebo dvojitý automatický"));
  auto* pl = new QVBoxLayout(print);
  auto* printButton = new QPushButton(Tr("Tisk"), print);
  printButton->setObjectName(QStringLiteral("ButtonTisk"));
  auto* pdfButton = new QPushButton(Tr("Uložit jako PDF"), print);
  pdfButton->setObjectName(QStringLiteral("ButtonPdf"));
  double_ = new QCheckBox(Tr("Dvojitý"), print);
  double_->setObjectName(QStringLiteral("CheckDouble"));
  pl->addWidget(printButton);
  pl->addWidget(pdfButton);
  pl->addWidget(double_);
  side->addWidget(print);
  side->addStretch(1);
  connect(printButton, &QPushButton::clicked, this, [this] { Imprimer(); });
  connect(pdfButton, &QPushButton::clicked, this, [this] { ExporterPdf(); });
  // These controls are disabled while double mode is on.
  lockable_ = {portrait, landscape, up, full, title_, font_, height_};
  connect(double_, &QCheckBox::toggled, this, [this](bool on) {
    // Turning double on first resets the placement with Nahoru; turning it off keeps the placement
    // as it is.
    if (on) layout_.Nahoru();
    layout_.Double = on;
    for (QWidget* w : lockable_) w->setEnabled(!on);
    Refresh();
  });

  auto* scroll = new QScrollArea(this);
  scroll_ = scroll;
  page_ = new TPageView(layout_, scroll);
  scroll->setWidget(page_);
  // The page view keeps its zoom-derived size, and the scroll area scrolls it.
  scroll->setWidgetResizable(false);
  root->addWidget(scroll, 1);
  connect(zoom_, &QSlider::valueChanged, this, [this](int v) {
    page_->SetZoom(v);
    page_->adjustSize();
  });
  page_->OnChange = [this] { Refresh(); };
  // The file chooser sits in a replaceable function, so ExporterPdf can run without a dialog.
  ChoosePdfFile = [this] {
    return QFileDialog::getSaveFileName(this, Tr("Uložit jako PDF"), QString(),
                                        QStringLiteral("PDF (*.pdf)"));
  };
  resize(1000, 700);
}

void TBoiteImprimer::Refresh() {
  // Re-applying the same zoom recomputes the minimum size after the page's size may have changed.
  page_->SetZoom(page_->Zoom());
  page_->adjustSize();
  page_->update();
}

void TBoiteImprimer::SetGraphic(const QImage& image) {
  if (image.width() == 0 || image.height() == 0) return;
  const bool resized = image.size() != layout_.Image.size();
  layout_.SetGraphic(image);
  if (resized) {
    // The zoom that shows the whole picture in the preview.
    if (QLayout* l = layout()) l->activate();
    const QSize view = scroll_->contentsRect().size();
    const double px = layout_.Picture.Largeur * page_->logicalDpiX() / 2540.0;
    const double py = layout_.Picture.Hauteur * page_->logicalDpiY() / 2540.0;
    if (px > 0 && py > 0)
      zoom_->setValue(static_cast<int>(
          std::lround(100 * std::min((view.height() - 120) / py, (view.width() - 120) / px))));
  }
  Refresh();
}

bool TBoiteImprimer::Imprimer() {
  QPrinter printer(QPrinter::HighResolution);
  // The printer dialog opens with the layout's orientation and duplex off.
  printer.setPageOrientation(layout_.Landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setDuplex(QPrinter::DuplexNone);
  QPrintDialog dialog(&printer, this);
  // A cancelled dialog returns false and prints nothing.
  if (dialog.exec() != QDialog::Accepted) return false;
  return PrintOn(printer);
}

int TBoiteImprimer::Zoom() const {
  return zoom_->value();
}

bool TBoiteImprimer::PrintOn(QPrinter& printer) {
  // The page is laid out from the paper's corner: the painter starts there
  // too, not at the printable area's corner.
  printer.setFullPage(true);
  QPainter p;
  if (!p.begin(&printer)) return false;
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  // Page units to device pixels, by the paper's width.
  const double s = paper.width() / layout_.PageWidth();
  p.scale(s, s);
  layout_.Paint(p, false);
  return p.end();
}

bool TBoiteImprimer::ExporterPdf() {
  const QString path = ChoosePdfFile ? ChoosePdfFile() : QString();
  if (path.isEmpty()) return false;
  // ".pdf" is added only when missing, in any case: "graf.PDF" stays and "graf" becomes
  // "graf.pdf".
  const QString file = path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                           ? path
                           : path + QStringLiteral(".pdf");
  QString error;
  if (layout_.WritePdf(file, &error)) return true;
  // A failed write is shown with the file name and the reason, and false is returned.
  TMessage m(icError);
  m.AddButton(QStringLiteral("Ok"), btOk)
      .AddParagraph(Tr("Soubor PDF „%1“ nelze uložit.").arg(file))
      .AddParagraph(Tr("Důvod: %1").arg(error));
  m.Execute();
  return false;
}

}  // namespace mlb::results
