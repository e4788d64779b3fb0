// The results window: the table of values, quantities against time,
// trajectories, trajectories with velocity or acceleration vectors, and the
// user's formulas, for the current frame of reference; the graph tools on the
// left, the view buttons on the right, the choice boxes below.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>

#include <QComboBox>
#include <QDialog>
#include <QImage>

#include "graphs/UnitGraph.h"
#include "results/UnitResultsGraphs.h"

class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QStackedWidget;
class QToolButton;
class QAction;

namespace mlb {
class TIniFile;
class TClavier;
class TData;
class TResCalc;
class TResGrid;
class TResMem;
class TFormules;
class TOptions;
}  // namespace mlb

namespace mlb::results {

class TResTable;
class TBoiteFormules;
class TBoiteImprimer;

// A drop box whose items can be ticked (several at once); its caption is
// the ticked item, or `several` when more than one is ticked. Items whose
// data is -1 are headers that cannot be ticked.
class TCheckCombo : public QComboBox {
 public:
  explicit TCheckCombo(const QString& several, QWidget* parent = nullptr);
  void AddItem(const QString& text, bool checked, bool header = false);
  bool IsChecked(int i) const;
  void SetChecked(int i, bool on);
  TIntegerDynArray Checked() const;
  // The caption stays `several` whatever is ticked (a list of switches).
  void SetFixedCaption(bool on) { fixedCaption_ = on; }
  // The caption of one ticked item (its text when not set).
  std::function<QString(int item)> CaptionOf;
  // The text shown in the box.
  QString Caption() const;
  std::function<void()> OnChange;

 protected:
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 public:
  void showPopup() override;

 private:
  int pressedRow_ = -1;  // the item pressed in the open list
  QString several_;
  bool fixedCaption_ = false;
};

// A drop-down list opens wide enough for its longest entry plus 44 pixels.
void WidenPopup(QComboBox& box);

// What the window reads and calls of the rest of the program.
struct TResSources {
  TData* data = nullptr;
  TResCalc* calc = nullptr;
  TResGrid* grid = nullptr;
  TResMem* memory = nullptr;
  TFormules* formules = nullptr;
  TOptions* options = nullptr;
  std::function<bool()> transparent;  // the work mode is the transparent frame
  std::function<bool()> videoOpened;
  std::function<QImage()> currentFrame;
  std::function<int()> currentFrameIndex;
  std::function<void(int)> goToFrame;  // a double click on a data point
  std::function<bool()> editTimeBase;  // the time-base dialog; true when confirmed
  class TServeur* serveur = nullptr;   // the exports
  // The name proposed for an export file beside the video ("txt", "svg", ...).
  std::function<QString(const QString& extension)> proposeFile;
  // For the formula window: the entry pad, the calculator, help, about box.
  std::function<TClavier&()> pad;
  std::function<void(QWidget* over)> showCalculator;
  std::function<void()> showHelp, showAbout;
  // The formula window changed the project's formulas or constants.
  std::function<void()> formulasChanged;
};

class TBoiteModele;

class TResForm : public QDialog {
 public:
  explicit TResForm(const TResSources& sources, QWidget* parent = nullptr);
  ~TResForm() override;

  TResultsView Vue() const { return vue_; }
  // Selects a view and builds it from the current measurement.
  void SetVue(TResultsView v);
  // Data changed: every view is rebuilt from scratch when next shown.
  void Invalidate();
  // Re-reads the settings (offered quantities, smoothing, menu defaults).
  void ApplySettings();
  // Brings the calculation up to date; false when no video or no graph.
  bool PrepareResults();
  void Rebuild();

  graph::TGraph* GraphCourant() const { return current_; }
  graph::TGraph& Graph(TResultsView v, bool transparent);
  TResTable* Table() const { return table_; }
  QToolButton* Tool(const QString& name) const;
  QComboBox* Choice(
      int index) const;  // 0 Temps1, 1 Temps2, 2 Ref1, 3 Ref2, 4 Vec1, 5 Vec2, 6 For1, 7 For2
  QString StatusText(int panel) const;
  QLineEdit* EditEchelle() const { return editEchelle_; }
  // Up (true) or down the vector scale by 10 %; false when refused.
  bool StepEchelle(bool up);
  bool IsVitesse = true, IsAcceleration = true, IsPolaire = true;
  // The video frame behind the vector view ("ButtonVideo").
  bool IsImageVideo = false;
  int Lissage = smoothSpeed | smoothAcceleration;
  // The picture of the whole window (for --screenshot).
  QImage Picture();
  // A double click on a data point: the video goes to its frame.
  void GoToPoint(int courbe, int point);
  // "Exportovat": the table as text, a graph as a picture file.
  bool Exporter();
  // "Kopírovat a spustit": 0 Excel, 1 OpenOffice, 2 Regressi.
  bool CopierEtLancer(int target);
  bool CopierTableau();
  // "Kopírovat obrázek do schránky": the current graph as a drawing and a
  // bitmap (the vector view with its scale).
  bool CopierImage();
  // "Tisk": the graph on white in the print layout window.
  void Imprimer();
  // The print layout window (created once, kept).
  TBoiteImprimer& PrintWindow();
  // What the student left in the window, in the project's section
  // [Resultats]; what is read is shown when each view is built next.
  void SaveState(TIniFile& ini) const;
  void LoadState(const TIniFile& ini);
  // Another measurement: the graphs, figures and models start empty.
  void Reset();
  // Triggers a menu item by its caption path ("Zobrazení/Číslovat body",
  // "&" ignored), as a click would; false (the path in `error`) for an item
  // that does not exist or is not offered in this view.
  bool TriggerMenu(const QString& path, QString* error = nullptr);
  // The formula window (created once, kept).
  TBoiteFormules& FormulaWindow();
  // "Vzorce a konstanty": the formula window, modal; then the formula
  // choices and the formula view are rebuilt.
  void SaisirFormules();
  // The user's model window before its model is fitted: tests answer it
  // (true for "Proložit") instead of it being shown.
  std::function<bool(TBoiteModele&)> AnswerUserModel;
  // The equations of the user's models used before, newest first.
  QStringList UserModels;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void BuildControls();
  void BuildMenus();
  void FillChoices();
  void ApplyViewControls();
  void LayoutChoices();
  void BuildCurrent(bool rebuild);
  void BuildTable();
  int ModelType() const;
  void ModelButton(QToolButton* b);
  // The user's model window; false when cancelled.
  bool AskUserModel();
  TBoiteModele* userBox_ = nullptr;
  void ToolButton(QToolButton* b, graph::TOutilGraph tool);
  void ReleaseTools(QToolButton* except = nullptr);
  void GraphMouseMove(graph::TGraph& g, QMouseEvent* e);
  void GraphClick(graph::TGraph& g, Qt::MouseButton b, graph::TGObjectType k);
  void UpdateMenus();
  // The formula entry is offered (formula view, setting, pad present).
  bool FormulaEntryOffered() const;
  void UpdateEchelle();
  // The ring around the point of the video's current frame.
  void UpdateRing();
  // The sample of point `point` of curve `courbe` of the current view; -1.
  int SampleOfPoint(int courbe, int point) const;
  TIntegerDynArray CurveMarks() const;
  TGraphInputs Inputs() const;
  TGraphOptions Options() const;
  bool Transparent() const;
  int Index(TResultsView v, bool transparent) const;

  // Read from a project, waiting for its view to be built.
  struct TPendingState {
    std::array<std::optional<graph::TLimites>, 7> window;
    std::array<QStringList, 7> figures;
    std::array<QPoint, 7> panel{QPoint(-1, -1), QPoint(-1, -1), QPoint(-1, -1), QPoint(-1, -1),
                                QPoint(-1, -1), QPoint(-1, -1), QPoint(-1, -1)};
    int modelGraph = -1, modelType = 9;
    TDoubleDynArray modelParams;
    // The user's model: its equation and start values.
    QString userEquation;
    std::vector<double> userStart;
    bool userByHand = false;
  };
  bool restoringModel_ = false;  // a model read from the project: no window
  void ApplyPending(std::size_t graph);
  bool ApplyPendingModel();

  TResSources s_;
  TPendingState pending_;
  TResultsView vue_ = vrTableau;
  // Graphs: time, trajectory, vector for the fixed then the transparent
  // frame, and the formula graph.
  std::array<graph::TGraph*, 7> graphs_{};
  std::array<int, 7> reconstruire_{};  // bit 1 data changed, bit 2 mark colours changed
  graph::TGraph* current_ = nullptr;
  TResTable* table_ = nullptr;
  TBoiteFormules* formulas_ = nullptr;
  TBoiteImprimer* printBox_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QWidget* panelGraphs_ = nullptr;
  QWidget* toolBar_ = nullptr;
  QWidget* viewBar_ = nullptr;
  QWidget* panelChoix_ = nullptr;
  QWidget* panelEchelle_ = nullptr;
  QLabel* labelChoix1_ = nullptr;
  QLabel* labelChoix2_ = nullptr;
  std::array<QComboBox*, 8> choices_{};
  TCheckCombo* dropCheckList_ = nullptr;
  QLineEdit* editEchelle_ = nullptr;
  QLabel* labelEchelle3_ = nullptr;
  std::array<QLabel*, 3> status_{};
  QMenuBar* menuBar_ = nullptr;
  std::vector<QToolButton*> tools_;
  std::vector<QToolButton*> models_;
  QToolButton* topTool_ = nullptr;  // the zoom, pan or crosshair tool last down
  bool filling_ = false;
  // Menu items by name.
  std::map<QString, QAction*> items_;
  // Per graph: built at least once, the marks and mark count it was built
  // for, its size then; a build while the window was hidden.
  std::array<int, 7> built_{};
  std::array<TIntegerDynArray, 7> builtMarks_{};
  std::array<int, 7> builtMarkCount_{};
  std::array<QSize, 7> builtSize_{};
  bool builtHidden_ = false;
  // The calculation's counters when the views last took it.
  std::array<unsigned, 2> seenPositions_{}, seenDerived_{};
  // The check items of the "Zobrazení" menu (the window's own memory).
  std::map<QString, bool> checks_;
  int numberSide_ = 1;  // the side numbers take when numbering is switched on
  bool Checked(const char* item) const;
  bool computed_ = false, computedTransparent_ = false;
};

}  // namespace mlb::results
