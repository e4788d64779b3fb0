// The print layout of a graph: the picture placed on an A4 page (lengths in
// hundredths of a millimetre), moved and resized by its handles keeping its
// proportions, a title in the page header, two quick layouts and a "double"
// mode with two copies on one page; the window that shows it, prints it on
// any printer and writes it as PDF.
#pragma once

#include <functional>

#include <QDialog>
#include <QImage>
#include <QRect>

class QCheckBox;
class QPrinter;
class QScrollArea;
class QFontComboBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;

namespace mlb::results {

// The placed picture.
class TContGraphic {
 public:
  static constexpr int DemiPoignee = 600;  // half side of a handle (6 mm)
  QPoint Position;                          // top-left corner on the page
  double EchelleImage = 1.0;
  int Largeur = 0, Hauteur = 0;
  double RapportLH = 1, RapportHL = 1;
  int CoinActif = 0, BordActif = 0;
  QSize Pixels;       // the picture's pixel size
  double Ppi = 96;    // screen pixels per inch

  void SetPixels(QSize size);
  void SetEchelleImage(double s);
  void SetLargeur(int l);
  void SetHauteur(int h);
  // Corner (1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left) and side
  // (1 top, 2 right, 3 bottom, 4 left) handles.
  QRect Coin(int i) const;
  QRect Bord(int i) const;
  QRect Rect() const { return QRect(Position, QSize(Largeur, Hauteur)); }
  // Finds the handle under a page point (corner 1, side 1, corner 2, ...);
  // true when one was hit (CoinActif / BordActif set).
  bool TrouvePoignee(QPoint p);
  // The frame while the active handle is dragged to p, keeping proportions.
  QRect Cadre(QPoint p) const;
};

class TPrintLayout {
 public:
  TPrintLayout();
  // Page size (portrait A4 or landscape) and margins, hundredths of a mm.
  int PageWidth() const { return landscape_ ? 29700 : 21000; }
  int PageHeight() const { return landscape_ ? 21000 : 29700; }
  static constexpr int MargeHaut = 2500, MargeBas = 2500, MargeGauche = 2000, MargeDroite = 2000;
  static constexpr int HeaderHeight = 1000, FooterHeight = 1000;
  int DecalageHaut() const;
  bool Landscape() const { return landscape_; }
  void SetLandscape(bool on) { landscape_ = on; }

  QString Titre;
  QString Police = QStringLiteral("Arial");
  int HauteurTitre = 30;  // points
  bool Double = false;
  TContGraphic Picture;
  QImage Image;

  // A new graphic: applies "Nahoru" when there was none or its size changed.
  void SetGraphic(const QImage& image);
  void Nahoru();       // portrait, full width below the title
  void CelaStranka();  // landscape, as large as the page allows
  // The two copies' positions in double mode (the first may be made smaller).
  std::vector<QPoint> Copies();
  // Paints the page at 1 unit = 1/100 mm (the painter scales to its device).
  void Paint(QPainter& p, bool frame);
  // Writes the page as a one-page PDF; `error` says why it could not.
  bool WritePdf(const QString& path, QString* error = nullptr);

 private:
  bool landscape_ = false;
};

// The page on screen: the layout painted at the zoom, the picture moved and
// resized with the mouse.
class TPageView : public QWidget {
 public:
  TPageView(TPrintLayout& layout, QWidget* parent = nullptr);
  void SetZoom(int percent);
  int Zoom() const { return zoom_; }
  QPointF ToPage(QPointF widget) const;
  QPointF ToWidget(QPointF page) const;
  std::function<void()> OnChange;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  double Scale() const;
  TPrintLayout& layout_;
  int zoom_ = 30;
  bool moving_ = false, resizing_ = false;
  QPoint grip_, outline_;
  QRect cadre_;
};

class TBoiteImprimer : public QDialog {
 public:
  explicit TBoiteImprimer(QWidget* parent = nullptr);
  TPrintLayout& Layout() { return layout_; }
  TPageView* Page() const { return page_; }
  void SetGraphic(const QImage& image);
  // Prints after the standard print dialog; false when cancelled.
  bool Imprimer();
  // The page on a printer already set up (from the paper's corner).
  bool PrintOn(QPrinter& printer);
  // "Uložit jako PDF"; a file that cannot be written is said in a message.
  bool ExporterPdf();
  int Zoom() const;
  // The PDF file dialog (a path, empty when cancelled).
  std::function<QString()> ChoosePdfFile;

 private:
  void Refresh();
  TPrintLayout layout_;
  TPageView* page_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLineEdit* title_ = nullptr;
  QFontComboBox* font_ = nullptr;
  QSpinBox* height_ = nullptr;
  QSlider* zoom_ = nullptr;
  QCheckBox* double_ = nullptr;
  std::vector<QWidget*> lockable_;
};

}  // namespace mlb::results
