// The graph control of the results window: the plot area with its gradient
// background, the bands around it, the two axes with their graduations and
// titles, the world window, the curves and figures drawn over it, the video
// frame behind a trajectory, the vectors' scale arrow, the value bubble and
// the mouse and keyboard tools.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QImage>
#include <QStringList>
#include <QWidget>

#include "common/UnitTypes.h"
#include "graphs/UnitAxe.h"
#include "graphs/UnitCourbe.h"
#include "graphs/UnitGraphAxis.h"
#include "graphs/UnitHistorique.h"
#include "graphs/UnitSourceImg.h"

class QKeyEvent;
class QMimeData;

namespace mlb::graph {

enum TOutilGraph {
  ogAucun,
  ogAngle,
  ogArc,
  ogCercle,
  ogEllipse,
  ogSegment,
  ogSpline,
  ogVecteur,
  ogCurveArc,
  ogDupliquer,
  ogSens,
  ogModifierModele,
  ogPan,
  ogReticule,
  ogSelection,
  ogModele,
  ogMesurer,
  ogSupprimer,
  ogZoom
};

enum TGlisserGraph {
  dgAucun,
  dgPoignee,
  dgDeformer,
  dgPan,
  dgVecteurs,
  dgDeplacer,
  dgRotation,
  dgCadre
};

enum TBullePlace { bpNone, bpUpLeft, bpUpRight, bpDownLeft, bpDownRight };

// The value bubble: a few lines in a corner of the graph.
struct TBulle {
  QStringList Lines;
  TBullePlace Place = bpUpRight;
  bool Visible = false;
  QRect Rect;
  // Sizes and places it in a client area of w x h with the font's metrics.
  void Arrange(const QFontMetrics& fm, int w, int h);
  void Draw(QPainter& p) const;
};

class TGraph : public QWidget, public THistHost {
 public:
  explicit TGraph(QWidget* parent = nullptr);
  ~TGraph() override;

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

  // The picture of the graph as painted, at the control's size (times
  // `scale` for print).
  QImage GetGraphic(double scale = 1);
  // The graph as SVG (the picture for export when IsMetafile).
  QByteArray GetSvg();
  bool IsMetafile = false;
  // PNG, BMP or JPEG by the extension; ".svg" writes the drawing as SVG.
  bool SaveToFile(const QString& fileName);
  void CopyToClipboard();
  // Paints the whole graph on any painter (the control, a picture, a page).
  // `screen` adds the frames drawn only on the control's bitmap.
  void PaintTo(QPainter& p, bool screen = true);
  // The plot background, rendered once per size and colours.
  const QImage& Background();

  // ---- Curves and objects
  // One data curve: points (the first and last n masked), their numbers,
  // per family of vectors its masked count, unit, key and components.
  void AddCourbe(const TPointDDynArray& points, int n, const TIntegerDynArray& numeros,
                 const TIntegerDynArray& masques, const QStringList& unites,
                 const TIntegerDynArray& cles, const TMatricePointD& vecteurs);
  // Empties the graph; with `keepFigures` the figures drawn by the user and
  // the undo history stay, to be put back by RestoreFigures once the new
  // curves are added (on the same curve indices).
  void ClearGraph(bool keepFigures = false);
  void RestoreFigures();
  // The figures drawn by the user now on the graph.
  int FigureCount() const;
  // The figures as lines of text (a project file), and figures read from
  // such lines added to the graph (damaged lines are skipped).
  QStringList FiguresText() const;
  void AddFigures(const QStringList& lines);
  // Where the user dragged the model panel ((-1, -1): its default place).
  QPoint PanneauPos() const { return panneauPos_; }
  void SetPanneauPos(QPoint p) { panneauPos_ = p; }
  int CourbeCount() const { return static_cast<int>(courbes_.size()); }
  // Curve i, or the free curve when i is not a curve index.
  TCourbe& Courbe(int i);
  TCourbe& CourbeLibre() { return libre_; }
  int ObjetCount() const { return static_cast<int>(objets_.size()); }
  TGElem& Objet(int i) { return *objets_[static_cast<std::size_t>(i)]; }
  // Appends (or, with `front`, inserts first) an object drawn on the graph.
  TGElem& AjouteObjet(std::unique_ptr<TGElem> o, bool front = false);
  const std::vector<TGElem*>& Selection() const { return selection_; }
  int SelectionCount() const { return static_cast<int>(selection_.size()); }
  int SelectionKinds() const;
  void Selectionner(TGElem* o, bool add);
  void ViderSelection();
  std::vector<int> GetVisibleCourbes() const;
  int VisibleCourbeCount() const { return static_cast<int>(GetVisibleCourbes().size()); }
  int ModeleCount() const;
  TGPoint& PointOrigine() { return origine_; }
  TSourceImg& SourceImg() { return sourceImg_; }

  // Curve options (visibility 0..9, `which` 1 user, 2 curve objects).
  void SetCourbeOption(int courbe, int option, bool value, int which);
  void SetCourbesOption(int option, int which, bool value);
  void SetCourbeValeur(int courbe, int option, const QVariant& value, int which, int kind);

  // ---- Vector families and their scale
  int FamilleVecteurs() const { return famille_; }
  int FamilleCount() const { return static_cast<int>(params_.size()); }
  TParamCom* Param(int i);
  void SetFamilleVecteurs(int i);
  double EchelleVecteurs() const { return echelle_; }
  bool SetEchelleVecteurs(double v);
  void AutoEchelleVecteurs();
  void UpdateVecteurs();
  int LEchelleEnPixels() const { return lEchelle_; }
  void SetLEchelleEnPixels(int v);
  bool IsDessinerEchelle = false;

  // ---- Background frame, origin marker, bubble, options
  void LoadSourceImg(TPointD origine, TPointD taille, const QImage& frame, bool mirrorVertical,
                     bool mirrorHorizontal, double angle);
  bool IsSourceImgVisible = false;
  bool IsOrigineVisible = false;
  // Passed to every model when it is shown or the tool changes.
  bool IsShowModeleurEqua = false, IsShowModeleurStat = false;
  bool IsZoomX() const { return zoomXOn_; }
  bool IsZoomY() const { return zoomYOn_; }
  void SetZoomAxes(bool x, bool y);
  TBullePlace BullePlace() const { return bulle_.Place; }
  void SetBullePlace(TBullePlace b);
  void MontrerBulle(const QStringList& lines);
  void CacherBulle();
  const TBulle& Bulle() const { return bulle_; }

  // ---- Tools and interaction
  TOutilGraph Outil() const { return outil_; }
  TGlisserGraph Glisser() const { return glisser_; }
  void SetOutil(TOutilGraph o, bool on);
  int NbClics() const { return nbClics_; }
  TPointD ValeurReticule() const { return reticule_; }
  void ReleaseHint();
  QString HintText() const { return hint_; }
  // Deletes / duplicates / recolours / reverses the selection (kind 0: all
  // kinds), each one undo group.
  void SupprimerSelection(int kind = 0);
  void DupliquerSelection(int kind = 0);
  void ColorierSelection(TColor c, int kind = 0);
  void InverserSelection();
  void SupprimerObjetsLibres();
  TGElem* Dupliquer(TGElem& o);
  void Supprimer(TGElem& o);
  bool Annuler();
  QString AnnulerCaption() { return historique_.Caption(); }
  THistorique& Historique() { return historique_; }
  // Zoom and pan steps (as the mouse does them).
  void ZoomClic(QPoint p, bool in, bool fine);
  bool ZoomRect(const QRect& r);
  void PanBy(int dx, int dy);

  // A ring around point `point` of curve `courbe` (the video's current
  // frame); -1 for none.
  void SetAnneau(int courbe, int point);
  int AnneauCourbe() const { return anneauCourbe_; }
  int AnneauPoint() const { return anneauPoint_; }
  // The graph's keys (Space, arrows, Insert/Delete, Ctrl+A); false for a key
  // it has no use for.
  bool HandleKey(QKeyEvent* e);
  // A double click on a data point (outside the smooth-curve tool).
  std::function<void(TGraph&, int courbe, int point)> OnPointDoubleClick;

  std::function<void(TGraph&, Qt::MouseButton, TGObjectType)> OnObjectClick;
  std::function<void(TGraph&)> OnOptionChange;
  std::function<void(TGraph&, QMouseEvent*)> OnMouseDown, OnMouseMove, OnMouseUp;

  // THistHost
  TGElem* FindObjet(int id) override;
  void SupprimerObjet(TGElem* object) override;
  void RemettreObjet(std::unique_ptr<TGElem> object) override;
  void Rafraichir(TGElem& object) override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void ApplyFrame();
  void ResolveParam(TGElem& o);
  void SyncSize();
  void PushLimites();
  void PushPlotRect();
  void SetWindow(const TLimites& l);
  void PaintObjects(QPainter& p);
  void PaintPreview(QPainter& p);
  void PaintEchelle(QPainter& p);
  void ShowHint(const QString& text, QPoint at);
  void SetCursorName(const QString& name);
  void ToolCursor();
  // Interaction helpers.
  TGElem* ObjetSous(QPoint p, bool onlyArcs);
  QPoint Accroche(QPoint p, bool origin = true);
  bool AccrochePointe(QPoint p, QPoint& tip, TGVecteur** owner = nullptr);
  void LierVecteur(TGVecteur& v);
  void FinCreation(QPoint p);
  void FinCadre(QRect r);
  void AccrocheObjet(TGPolyPoint& o);
  int IndexNouvelObjet() const;
  void MouseDown(Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p, bool dbl);
  void MouseMove(Qt::KeyboardModifiers m, QPoint p);
  void MouseUp(Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p);
  void Survol(QPoint p);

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

  std::vector<std::unique_ptr<TCourbe>> courbes_;
  std::vector<std::unique_ptr<TGElem>> objets_;
  std::vector<std::unique_ptr<TParamCom>> params_;
  std::vector<TGElem*> selection_;
  std::vector<std::unique_ptr<TGElem>> figures_;  // kept through ClearGraph(true)
  QPoint panneauPos_{-1, -1};                      // where the user dragged the model panel
  TCourbe libre_;
  TGPoint origine_;
  TSourceImg sourceImg_;
  TRotation rotation_;
  THistorique historique_{*this};
  TBulle bulle_;
  int famille_ = 0;
  double echelle_ = -1;
  int lEchelle_ = 64;
  bool zoomXOn_ = false, zoomYOn_ = false;

  TOutilGraph outil_ = ogAucun;
  TGlisserGraph glisser_ = dgAucun;
  QPoint clics_[64];
  int nbClics_ = 0;
  QRect cadre_;
  bool cadreActif_ = false;
  QPoint last_, mouse_;
  TPointD reticule_;
  QString hint_;
  QString cursorName_;
  int anneauCourbe_ = -1, anneauPoint_ = -1;
};

}  // namespace mlb::graph
