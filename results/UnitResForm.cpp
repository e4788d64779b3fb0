/*
 * Builds and runs the results window: a dialog that shows the measurement as a table or as graphs
 * (time, trajectory, vector and formula views), with graph tool buttons on the left, view buttons
 * on the right, choice boxes, a vector scale row and three status panels below. ApplySettings
 * copies stored options into flags and the tick list, then Invalidate marks every view for
 * rebuilding. PrepareResults must succeed before a view is built, because Inputs and Options read
 * the current calculation. Graphs sit in slots chosen by Index, one per view in normal and
 * transparent mode plus a shared slot 6. Keys pressed outside the current graph are forwarded to
 * it.
 */
#include "results/UnitResForm.h"

#include <cmath>
#include <numbers>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/UnitGraphUtils.h"
#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "common/UnitNumberFormat.h"
#include "common/UnitOptions.h"
#include "kinematics/UnitFormules.h"
#include "kinematics/UnitGrid.h"
#include "measurement/UnitData.h"
#include "resources/UnitCursors.h"
#include "resources/UnitGraphTools.h"
#include "resources/UnitIcons.h"
#include "results/UnitBoiteFormules.h"
#include "results/UnitImprimer.h"
#include "results/UnitResFormParts.h"
#include "results/UnitResTable.h"
#include "results/UnitServeur.h"

namespace mlb::results {

using graph::TGraph;
using namespace parts;

// ---------------------------------------------------------------------------
// Drop box with ticks

TCheckCombo::TCheckCombo(const QString& several, QWidget* parent)
    : QComboBox(parent), several_(several) {
  // AddItem, IsChecked and SetChecked cast model() to QStandardItemModel, so this model must stay
  // in place. The filter on the list's viewport takes every click inside the open list, which is
  // how a tick leaves the list open.
  setModel(new QStandardItemModel(this));
  view()->viewport()->installEventFilter(this);
}

// A header row is enabled but not checkable, drawn bold and marked with -1 under Qt::UserRole.
// IsChecked, SetChecked and the click filter test that mark, so a header can never be ticked.
void TCheckCombo::AddItem(const QString& text, bool checked, bool header) {
  auto* item = new QStandardItem(text);
  if (header) {
    item->setFlags(Qt::ItemIsEnabled);
    QFont f = font();
    f.setBold(true);
    item->setFont(f);
    item->setData(-1, Qt::UserRole);
  } else {
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
  }
  // Rows are appended, so a row's index is the order of its AddItem call. Options depends on this
  // when it reads rows 1, 2, 4, 5, 7 and 8 of the list ApplySettings fills.
  static_cast<QStandardItemModel*>(model())->appendRow(item);
}

// False for a row out of range (item is null), for a header, and for an unticked row.
bool TCheckCombo::IsChecked(int i) const {
  auto* item = static_cast<QStandardItemModel*>(model())->item(i);
  return item && item->data(Qt::UserRole) != -1 &&
         item->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// A header or a missing row is left as it is, but the box is repainted either way, because the
// caption is worked out from the ticks.
void TCheckCombo::SetChecked(int i, bool on) {
  if (auto* item = static_cast<QStandardItemModel*>(model())->item(i);
      item && item->data(Qt::UserRole) != -1)
    item->setData(on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
  update();
}

// Indices of ticked rows in ascending order; headers never appear, since IsChecked rejects them.
TIntegerDynArray TCheckCombo::Checked() const {
  TIntegerDynArray out;
  for (int i = 0; i < count(); ++i)
    if (IsChecked(i)) out.push_back(i);
  return out;
}

void TCheckCombo::showPopup() {
  // Forgets any press recorded before the list last closed, so that it cannot pair with the
  // release of the click that opens the list.
  pressedRow_ = -1;
  QComboBox::showPopup();
}

bool TCheckCombo::eventFilter(QObject* o, QEvent* e) {
  // A click ticks or unticks the item and leaves the list open. Only a
  // whole click inside the list counts: the release of the click that
  // opened the list (it opens under the pointer) ticks nothing.
  if (o == view()->viewport() &&
      (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)) {
    // The position is in viewport coordinates; away from any item the row is -1.
    const QModelIndex index = view()->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    const int row = index.isValid() ? index.row() : -1;
    if (e->type() == QEvent::MouseButtonPress) {
      pressedRow_ = row;
      // The press is consumed so the view neither selects the row nor closes the list.
      return true;
    }
    // A row toggles only when press and release land on the same non-header row. Example: press on
    // row 2 and release on row 4 toggles nothing, and the release of the opening click meets
    // pressedRow_ of -1.
    if (row >= 0 && row == pressedRow_ && index.data(Qt::UserRole) != -1) {
      SetChecked(row, !IsChecked(row));
      if (OnChange) OnChange();
    }
    pressedRow_ = -1;
    // The release is consumed too; otherwise the combo box would take it as a choice and close the
    // list.
    return true;
  }
  return QComboBox::eventFilter(o, e);
}

// With a fixed caption or two or more ticks the result is the several_ text; with none it is
// empty; with exactly one it comes from CaptionOf when set, else from that item's text. Example:
// rows 4 and 5 ticked gives several_.
QString TCheckCombo::Caption() const {
  const TIntegerDynArray on = Checked();
  if (fixedCaption_ || on.size() > 1) return several_;
  if (on.empty()) return {};
  return CaptionOf ? CaptionOf(on.front()) : itemText(on.front());
}

// Sets only the list's minimum width: the widest item text in the list's font plus a fixed 44
// pixels. The closed box keeps its own width.
void WidenPopup(QComboBox& box) {
  int widest = 0;
  const QFontMetrics fm(box.view()->font());
  for (int i = 0; i < box.count(); ++i)
    widest = std::max(widest, fm.horizontalAdvance(box.itemText(i)));
  box.view()->setMinimumWidth(widest + 44);
}

// Paints the box as the style would, except that the shown text is Caption() rather than the
// current item, so the closed box summarises the ticks.
void TCheckCombo::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  opt.currentText = Caption();
  p.drawComplexControl(QStyle::CC_ComboBox, opt);
  p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

// ---------------------------------------------------------------------------
// Construction

TResForm::TResForm(const TResSources& sources, QWidget* parent) : QDialog(parent), s_(sources) {
  setObjectName(QStringLiteral("ResForm"));
  setMinimumSize(612, 452);
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(10);
  setFont(f);
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  // ApplySettings fills dropCheckList_, configures graphs_ and looks up view buttons by name, so
  // it has to run after BuildControls has created them.
  BuildControls();
  BuildMenus();
  ApplySettings();
  resize(1000, 700);
  // When the program loses the focus, open drop-down lists close.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState st) {
    // Lists are closed only when the application stops being active, not when it becomes active.
    if (st == Qt::ApplicationActive) return;
    for (QComboBox* c : choices_) c->hidePopup();
    dropCheckList_->hidePopup();
  });
}

TResForm::~TResForm() = default;

// Searches all descendants by object name; null when none matches. ApplySettings relies on this
// for the view buttons.
QToolButton* TResForm::Tool(const QString& name) const {
  return findChild<QToolButton*>(name);
}

// Indices 0 to 7 follow the names array in BuildControls; anything else gives null.
QComboBox* TResForm::Choice(int index) const {
  return index >= 0 && index < 8 ? choices_[static_cast<std::size_t>(index)] : nullptr;
}

// Panels 0 to 2 only; other values give an empty string.
QString TResForm::StatusText(int panel) const {
  return panel >= 0 && panel < 3 ? status_[static_cast<std::size_t>(panel)]->text() : QString();
}

void TResForm::BuildControls() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  menuBar_ = new QMenuBar(this);
  root->setMenuBar(menuBar_);
  auto* middle = new QHBoxLayout;
  middle->setSpacing(0);
  root->addLayout(middle, 1);

  // The graph tools.
  toolBar_ = new QWidget(this);
  toolBar_->setObjectName(QStringLiteral("ToolBarOutils"));
  auto* tl = new QVBoxLayout(toolBar_);
  tl->setContentsMargins(2, 2, 2, 2);
  tl->setSpacing(1);
  // Every button is made checkable; the keypad and close buttons switch that off afterwards. The
  // tool tip is the hint after its first '|', and the status tip is the whole hint. Example: "a|b"
  // gives tool tip "b"; a hint with no '|' gives indexOf -1, so mid(0) keeps the whole hint.
  auto makeButton = [&](QWidget* bar, QLayout* layout, const QString& name, const QString& icon,
                        const QString& hint) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setIcon(GraphToolIcon(icon));
    b->setIconSize(QSize(22, 22));
    b->setAutoRaise(true);
    b->setCheckable(true);
    b->setToolTip(hint.mid(hint.indexOf(QLatin1Char('|')) + 1));
    b->setStatusTip(hint);
    layout->addWidget(b);
    return b;
  };
  for (const TGraphToolDef& d : kGraphTools) {
    QToolButton* b =
        makeButton(toolBar_, tl, QLatin1String(d.name), QLatin1String(d.icon), Tr(d.hint));
    const graph::TOutilGraph tool = ToolOf(d.name);
    connect(b, &QToolButton::clicked, this, [this, b, tool] { ToolButton(b, tool); });
    tools_.push_back(b);
    // The model buttons are placed right after the model-editing tool, one per kModels entry. Each
    // carries its type in the "modelType" property, which ModelButton reads; its icon name is its
    // object name minus the first six characters.
    if (tool == graph::ogModifierModele) {
      for (const TModelDef& md : kModels) {
        QToolButton* m = makeButton(toolBar_, tl, QLatin1String(md.name),
                                    QString::fromLatin1(md.name).mid(6), Tr(md.hint));
        m->setProperty("modelType", md.type);
        connect(m, &QToolButton::clicked, this, [this, m] { ModelButton(m); });
        models_.push_back(m);
      }
    }
  }
  // The video button is not stored in tools_, so the tool buttons' handling does not reach it.
  QToolButton* video = makeButton(toolBar_, tl, QLatin1String(kVideoTool.name),
                                  QLatin1String(kVideoTool.icon), Tr(kVideoTool.hint));
  // The video frame behind the vectors: the window's own choice.
  connect(video, &QToolButton::clicked, this, [this, video] {
    IsImageVideo = video->isChecked();
    BuildCurrent(false);
  });
  tl->addStretch(1);
  middle->addWidget(toolBar_);

  // Graphs and table.
  stack_ = new QStackedWidget(this);
  panelGraphs_ = new QWidget(stack_);
  panelGraphs_->setObjectName(QStringLiteral("Panel"));
  auto* gl = new QVBoxLayout(panelGraphs_);
  gl->setContentsMargins(0, 0, 0, 0);
  // Slot i of graphs_ is the slot Index() returns for a view. Every graph starts hidden and sends
  // mouse moves, point double-clicks and object clicks back to this window.
  for (std::size_t i = 0; i < graphs_.size(); ++i) {
    auto* g = new TGraph(panelGraphs_);
    g->setObjectName(QStringLiteral("Graph%1").arg(i));
    g->hide();
    gl->addWidget(g);
    g->OnMouseMove = [this](TGraph& gr, QMouseEvent* e) { GraphMouseMove(gr, e); };
    g->OnPointDoubleClick = [this](TGraph&, int c, int p) { GoToPoint(c, p); };
    g->OnObjectClick = [this](TGraph& gr, Qt::MouseButton b, graph::TGObjectType k) {
      GraphClick(gr, b, k);
    };
    // Status panels 1 and 2 are shown only while the cross-hair tool is active.
    g->OnOptionChange = [this](TGraph& gr) {
      const bool cross = gr.Outil() == graph::ogReticule;
      status_[1]->setVisible(cross);
      status_[2]->setVisible(cross);
      gr.update();
    };
    graphs_[i] = g;
  }
  stack_->addWidget(panelGraphs_);
  // The stack's first page is the graph panel and its second is the table; a table change only
  // refreshes the menus.
  table_ = new TResTable(stack_);
  table_->OnChange = [this] { UpdateMenus(); };
  stack_->addWidget(table_);
  middle->addWidget(stack_, 1);

  // The view buttons.
  viewBar_ = new QWidget(this);
  viewBar_->setObjectName(QStringLiteral("ToolBarMenu"));
  auto* vl = new QVBoxLayout(viewBar_);
  vl->setContentsMargins(2, 2, 2, 2);
  // Each entry holds the object name, icon name, untranslated hint and the view the button
  // selects.
  const std::tuple<const char*, const char*, const char*, TResultsView> views[] = {
      {"ButtonMenuTableau", "Tableau", QT_TRANSLATE_NOOP("Motilab", "Tabulka hodnot"), vrTableau},
      {"ButtonMenuTemps", "Temps", QT_TRANSLATE_NOOP("Motilab", "Časové závislosti"), vrTemps},
      {"ButtonMenuReferentiel", "Referentiel", QT_TRANSLATE_NOOP("Motilab", "Trajektorie"),
       vrReferentiel},
      {"ButtonMenuVecteur", "Vecteur", QT_TRANSLATE_NOOP("Motilab", "Vektory"), vrVecteur},
      {"ButtonMenuFormule", "Formule", QT_TRANSLATE_NOOP("Motilab", "Osobní vzorce"), vrFormule},
  };
  for (const auto& [name, icon, hint, v] : views) {
    QToolButton* b = makeButton(viewBar_, vl, QLatin1String(name), QLatin1String(icon), Tr(hint));
    b->setIconSize(QSize(28, 28));
    // The view is copied into a plain local, which the lambda captures by value.
    const TResultsView view = v;
    connect(b, &QToolButton::clicked, this, [this, view] { SetVue(view); });
  }
  QToolButton* pad = makeButton(viewBar_, vl, QStringLiteral("ButtonMenuClavier"),
                                QStringLiteral("Clavier"), Tr("Vzorce a konstanty"));
  pad->setIconSize(QSize(28, 28));
  pad->setCheckable(false);
  connect(pad, &QToolButton::clicked, this, [this] { SaisirFormules(); });
  vl->addStretch(1);
  QToolButton* close = makeButton(viewBar_, vl, QStringLiteral("ButtonMenuFermer"),
                                  QStringLiteral("Fermer"), Tr("Zavřít"));
  close->setCheckable(false);
  connect(close, &QToolButton::clicked, this, &QDialog::accept);
  middle->addWidget(viewBar_);

  // Choices and vector scale.
  panelChoix_ = new QWidget(this);
  panelChoix_->setObjectName(QStringLiteral("PanelChoix"));
  panelChoix_->setFixedHeight(34);
  labelChoix1_ = new QLabel(panelChoix_);
  labelChoix1_->setTextFormat(Qt::PlainText);  // it may quote a name or a path
  labelChoix1_->setObjectName(QStringLiteral("LabelChoix1"));
  labelChoix2_ = new QLabel(panelChoix_);
  labelChoix2_->setTextFormat(Qt::PlainText);  // it may quote a name or a path
  labelChoix2_->setObjectName(QStringLiteral("LabelChoix2"));
  const char* names[8] = {"DropBoxTemps1",   "DropBoxTemps2",   "DropBoxRef1",
                          "DropBoxRef2",     "DropBoxVecteur1", "DropBoxVecteur2",
                          "DropBoxFormule1", "DropBoxFormule2"};
  for (int i = 0; i < 8; ++i) {
    // Boxes 1, 2, 5 and 6 are tick lists; box 6 uses the several-curves caption, the others the
    // several-points one.
    const bool multi = i == 1 || i == 2 || i == 5 || i == 6;
    QComboBox* box;
    if (multi) {
      auto* c = new TCheckCombo(i == 6 ? Tr("Znázornění několika křivek") : Tr("několika bodů"),
                                panelChoix_);
      // The marks of the vector view are all built; ticking only shows them.
      const bool curves = i != 5;
      // filling_ stops rebuilds while the boxes are being filled from code; only a user's change
      // rebuilds.
      c->OnChange = [this, curves] {
        if (!filling_) BuildCurrent(curves);
      };
      box = c;
    } else {
      box = new QComboBox(panelChoix_);
      // The vector family only changes what is drawn; other boxes choose
      // the curves themselves.
      const bool curves = i != 4;
      connect(box, &QComboBox::activated, this, [this, curves] {
        if (!filling_) BuildCurrent(curves);
      });
    }
    box->setObjectName(QLatin1String(names[i]));
    // Lets eventFilter send the graph's own keys to the graph while a box has focus.
    box->installEventFilter(this);
    box->hide();
    choices_[static_cast<std::size_t>(i)] = box;
  }
  root->addWidget(panelChoix_);

  panelEchelle_ = new QWidget(this);
  panelEchelle_->setObjectName(QStringLiteral("PanelEchelle"));
  auto* el = new QHBoxLayout(panelEchelle_);
  el->setContentsMargins(10, 2, 10, 2);
  dropCheckList_ = new TCheckCombo(Tr("Nakreslit..."), panelEchelle_);
  // With a fixed caption the closed box always shows the "several" text, whatever is ticked.
  dropCheckList_->SetFixedCaption(true);
  dropCheckList_->setObjectName(QStringLiteral("DropCheckList"));
  dropCheckList_->installEventFilter(this);
  dropCheckList_->setMinimumWidth(170);
  dropCheckList_->OnChange = [this] { BuildCurrent(false); };
  el->addWidget(dropCheckList_);
  el->addStretch(1);
  el->addWidget(new QLabel(Tr("Měřítko:"), panelEchelle_));
  auto* fleche = new QLabel(panelEchelle_);
  fleche->setObjectName(QStringLiteral("Fleche"));
  {
    // A 64 by 16 arrow: a line along y = 8 with two five-pixel barbs at its right end.
    QPixmap arrow(64, 16);
    arrow.fill(Qt::transparent);
    QPainter p(&arrow);
    p.drawLine(0, 8, 63, 8);
    p.drawLine(63, 8, 58, 3);
    p.drawLine(63, 8, 58, 13);
    fleche->setPixmap(arrow);
  }
  el->addSpacing(20);
  el->addWidget(fleche);
  el->addWidget(new QLabel(Tr("znázorňuje"), panelEchelle_));
  editEchelle_ = new QLineEdit(panelEchelle_);
  editEchelle_->setObjectName(QStringLiteral("EditEchelle"));
  editEchelle_->setReadOnly(true);
  editEchelle_->setFixedWidth(85);
  el->addWidget(editEchelle_);
  auto* up = new QToolButton(panelEchelle_);
  up->setObjectName(QStringLiteral("UpDownEchelleUp"));
  up->setArrowType(Qt::UpArrow);
  connect(up, &QToolButton::clicked, this, [this] { StepEchelle(true); });
  auto* down = new QToolButton(panelEchelle_);
  down->setObjectName(QStringLiteral("UpDownEchelleDown"));
  down->setArrowType(Qt::DownArrow);
  connect(down, &QToolButton::clicked, this, [this] { StepEchelle(false); });
  el->addWidget(up);
  el->addWidget(down);
  labelEchelle3_ = new QLabel(panelEchelle_);
  labelEchelle3_->setTextFormat(Qt::PlainText);  // it may quote a name or a path
  labelEchelle3_->setObjectName(QStringLiteral("LabelEchelle3"));
  el->addWidget(labelEchelle3_);
  el->addStretch(1);
  root->addWidget(panelEchelle_);

  auto* statusBar = new QWidget(this);
  statusBar->setObjectName(QStringLiteral("StatusBar"));
  auto* sl = new QHBoxLayout(statusBar);
  sl->setContentsMargins(4, 1, 4, 1);
  for (std::size_t i = 0; i < 3; ++i) {
    status_[i] = new QLabel(statusBar);
    status_[i]->setTextFormat(Qt::PlainText);  // it may quote a name or a path
    status_[i]->setFrameShape(QFrame::Panel);
    status_[i]->setFrameShadow(QFrame::Sunken);
    // Panel 0 takes the spare width; panels 1 and 2 are fixed at 150 pixels.
    if (i > 0) status_[i]->setFixedWidth(150);
    sl->addWidget(status_[i], i == 0 ? 1 : 0);
  }
  root->addWidget(statusBar);
}

// ---------------------------------------------------------------------------
// Settings and preparation

void TResForm::ApplySettings() {
  const TOptions& o = *s_.options;
  IsVitesse = o.Bool(QStringLiteral("CheckBox9Speed_Checked"));
  IsAcceleration = o.Bool(QStringLiteral("CheckBox8Acceleration_Checked"));
  IsPolaire = o.Bool(QStringLiteral("CheckBox53PolarQuantities_Checked"));
  // Lissage is a bit mask: smoothSpeed and smoothAcceleration are each present only when their
  // option is on.
  Lissage =
      (o.Bool(QStringLiteral("CheckBox54SmoothSpeed_Checked")) ? smoothSpeed : 0) |
      (o.Bool(QStringLiteral("CheckBox7SmoothAcceleration_Checked")) ? smoothAcceleration : 0);
  IsImageVideo = o.Bool(QStringLiteral("CheckBox46VectorVideoImage_Checked"));
  for (const TCheckDef& c : kChecks) checks_[QLatin1String(c.item)] = o.Bool(QLatin1String(c.key));
  // The fixed and transparent memories receive the same origin and numbering settings.
  for (TMemory* m : {&s_.memory->Fixed(), &s_.memory->Transparent()})
    m->ReadOptions(o.Bool(QStringLiteral("CheckBox33VectorOrigin_Checked")),
                   o.Bool(QStringLiteral("CheckBox19VectorNumber_Checked")),
                   o.Bool(QStringLiteral("CheckBox16TrajectoryNumber_Checked")));
  const bool bubble = o.Bool(QStringLiteral("CheckBox51DeformationBubble_Checked"));
  for (auto* g : graphs_) g->SetBullePlace(bubble ? graph::bpUpRight : graph::bpNone);
  // The stored pen size is clamped to 0..2; a stored 5 becomes 2 and -1 becomes 0.
  graph::SetDisplaySize(std::clamp(o.Int(QStringLiteral("PenSize4Graph_Value")), 0, 2));
  // The list is rebuilt from scratch on each call, giving headers at rows 0, 3 and 6, "initial" at
  // 1, 4 and 7, and "added" at 2, 5 and 8. The "added" rows always start ticked.
  dropCheckList_->clear();
  dropCheckList_->AddItem(Tr("Nakreslit vektory :"), false, true);
  dropCheckList_->AddItem(Tr("počáteční"), o.Bool(QStringLiteral("CheckBox20VectorDraw_Checked")));
  dropCheckList_->AddItem(Tr("přidané"), true);
  dropCheckList_->AddItem(Tr("Nakreslit křivky :"), false, true);
  dropCheckList_->AddItem(Tr("počáteční"),
                          o.Bool(QStringLiteral("CheckBox50VectorSpline_Checked")));
  dropCheckList_->AddItem(Tr("přidané"), true);
  dropCheckList_->AddItem(Tr("Nakreslit úsečky :"), false, true);
  dropCheckList_->AddItem(Tr("počáteční"),
                          o.Bool(QStringLiteral("CheckBox21VectorPolyline_Checked")));
  dropCheckList_->AddItem(Tr("přidané"), true);
  const std::pair<const char*, TResultsView> buttons[] = {{"ButtonMenuTableau", vrTableau},
                                                          {"ButtonMenuTemps", vrTemps},
                                                          {"ButtonMenuReferentiel", vrReferentiel},
                                                          {"ButtonMenuVecteur", vrVecteur},
                                                          {"ButtonMenuFormule", vrFormule}};
  const char* keys[] = {"CheckBox37GridShowItem_Checked", "CheckBox15TimeShowItem_Checked",
                        "CheckBox18TrajectoryShowItem_Checked", "CheckBox22VectorShowItem_Checked",
                        "CheckBox28FormulaShowItem_Checked"};
  // A view button is hidden only when its key is known to the options and false; a key missing
  // from the options leaves it visible.
  for (int i = 0; i < 5; ++i)
    if (QToolButton* b = Tool(QLatin1String(buttons[i].first)))
      b->setVisible(!o.IsKnownKey(QLatin1String(keys[i])) || o.Bool(QLatin1String(keys[i])));
  Invalidate();
}

void TResForm::Invalidate() {
  // Sets bit 1 in every rebuild flag without clearing other bits, and forces PrepareResults to
  // compute again.
  for (int& r : reconstruire_) r |= 1;
  computed_ = false;
}

bool TResForm::Transparent() const {
  // False when no transparent callback was supplied.
  return s_.transparent && s_.transparent();
}

// Time maps to 0 or 3, trajectory to 1 or 4 and vector to 2 or 5, transparent giving the higher
// one; any other view maps to 6 in both modes. Example: vrVecteur in transparent mode gives 5.
int TResForm::Index(TResultsView v, bool transparent) const {
  switch (v) {
    case vrTemps:
      return transparent ? 3 : 0;
    case vrReferentiel:
      return transparent ? 4 : 1;
    case vrVecteur:
      return transparent ? 5 : 2;
    default:
      return 6;
  }
}

TGraph& TResForm::Graph(TResultsView v, bool transparent) {
  return *graphs_[static_cast<std::size_t>(Index(v, transparent))];
}

bool TResForm::PrepareResults() {
  // Fails with no calculator, when a video-open check exists and says no, or when a needed
  // position build returns non-zero.
  if (!s_.calc || (s_.videoOpened && !s_.videoOpened())) return false;
  TResCalc& calc = *s_.calc;
  if (calc.NeedsBuild(rcCurrent) && calc.BuildPositions(rcCurrent) != 0) return false;
  // Positions built again since the views were built: their curves are
  // stale. Derived quantities computed by someone else (the checks before
  // the window opens compute them without smoothing) are computed again.
  const TCalcul& c = calc.CurrentCalcul();
  // Separate counters are kept for normal and transparent mode, so a change seen in one mode is
  // still noticed in the other.
  const std::size_t t = Transparent() ? 1 : 0;
  // Marks the time, trajectory and vector slots of the current mode and slot 6, then forces
  // derived quantities to be computed again.
  if (c.PositionsBuilt() != seenPositions_[t]) {
    seenPositions_[t] = c.PositionsBuilt();
    for (TResultsView v : {vrTemps, vrReferentiel, vrVecteur})
      reconstruire_[static_cast<std::size_t>(Index(v, Transparent()))] |= 1;
    reconstruire_[6] |= 1;
    computed_ = false;
  }
  // Derived quantities recomputed since this window last computed them make it compute again,
  // whatever their settings were.
  if (c.DerivedComputed() != seenDerived_[t]) computed_ = false;
  // Returns early only when nothing changed and the mode matches the one last computed.
  if (computed_ && computedTransparent_ == Transparent()) return true;
  // Compute runs only if speed, acceleration or polar quantities are wanted; if it fails, all
  // three flags are switched off.
  if ((IsVitesse || IsAcceleration || IsPolaire) && !calc.Compute(rcCurrent, Lissage)) {
    // Derived quantities that cannot be computed are not offered at all.
    IsVitesse = IsAcceleration = IsPolaire = false;
  }
  // Recorded after this window's own Compute, so that computation is not taken for someone else's
  // on the next call.
  seenDerived_[t] = c.DerivedComputed();
  // Formulas are computed after the derived quantities and positions are ready.
  if (s_.formules) s_.formules->ComputeFormulas();
  computed_ = true;
  computedTransparent_ = Transparent();
  return true;
}

bool TResForm::Checked(const char* item) const {
  // An item absent from the map counts as unticked.
  const auto it = checks_.find(QLatin1String(item));
  return it != checks_.end() && it->second;
}

TGraphInputs TResForm::Inputs() const {
  TGraphInputs in;
  // s_.calc is dereferenced, so this needs a calculator, as PrepareResults checks. Names and
  // colours get one entry per mark, in mark order.
  in.calc = &s_.calc->CurrentCalcul();
  const int n = in.calc->MarkCount();
  for (int k = 0; k < n; ++k) {
    in.names << s_.data->PointName(k);
    in.colours.push_back(s_.data->MarkColor(k));
  }
  in.frameWorld = s_.calc->ScaleFactors();
  in.originFraction = s_.data->GetOrigin();
  in.axisAngle = s_.data->GetAxisAngle();
  in.directX = s_.data->DirectX();
  in.directY = s_.data->DirectY();
  in.transparent = Transparent();
  return in;
}

TGraphOptions TResForm::Options() const {
  // Starts from the stored options and overrides them with the window's current state: the bubble
  // place of the current graph, menu ticks, memory settings and the drawing list.
  TGraphOptions o = TGraphOptions::FromOptions(*s_.options);
  const TMemory& mem = s_.memory->Current();
  o.displaySize = graph::DisplaySize();
  o.bulle = current_ ? current_->BullePlace() : o.bulle;
  o.polylineTime = Checked("MenuAffichageDessinerPolyligneTemps");
  o.polylineTrajectory = Checked("MenuAffichageDessinerPolyligneReferentiel");
  o.trajectoryInAxes = !Checked("MenuAffichageTrajectoireCommeVideo");
  o.imageVideo = IsImageVideo;
  o.drawOrigin = mem.drawOrigin;
  o.numberTrajectory = mem.numberTrajectory;
  o.numberVectors = mem.numberVectors;
  const bool formula = vue_ == vrFormule;
  // The formula view reads its own menu items; every other view reads the time-graph ones.
  o.showEquation = Checked(formula ? "MenuAffichageEquationFormule" : "MenuAffichageEquationTemps");
  o.showStatistics =
      Checked(formula ? "MenuAffichageStatistiquesFormule" : "MenuAffichageStatistiquesTemps");
  o.timeZoomX = Checked(formula ? "MenuAffichageZoomXFormule" : "MenuAffichageZoomXTemps");
  o.timeZoomY = Checked(formula ? "MenuAffichageZoomYFormule" : "MenuAffichageZoomYTemps");
  // Rows 1, 2, 4, 5, 7 and 8 are the "initial" and "added" rows of the list ApplySettings fills;
  // the header rows are skipped.
  o.vectorsCurve = dropCheckList_->IsChecked(1);
  o.vectorsUser = dropCheckList_->IsChecked(2);
  o.splineCurve = dropCheckList_->IsChecked(4);
  o.splineUser = dropCheckList_->IsChecked(5);
  o.polylineCurve = dropCheckList_->IsChecked(7);
  o.polylineUser = dropCheckList_->IsChecked(8);
  // Vectors are never drawn unless speed or acceleration is computed.
  if (!IsVitesse && !IsAcceleration) o.vectorsCurve = o.vectorsUser = false;
  return o;
}

// ---------------------------------------------------------------------------
// Window events

void TResForm::keyPressEvent(QKeyEvent* e) {
  // Keys pressed on the window or a choice box go to the graph of the view,
  // once, and are consumed. A key the graph itself had no use for comes up
  // here from it and is only consumed.
  if (current_ && e->key() != Qt::Key_Escape) {
    QWidget* focus = QApplication::focusWidget();
    // A key whose focus lies inside the current graph already came up from that graph, so it is
    // not sent back to it; Escape falls through to the dialog.
    if (focus != current_ && !current_->isAncestorOf(focus)) current_->HandleKey(e);
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool TResForm::eventFilter(QObject* o, QEvent* e) {
  // The graph's own keys pressed on a choice box (which would take Ctrl+A
  // and Delete for a search) go to the graph, once.
  if (e->type() == QEvent::KeyPress && current_ && o != current_) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Only Delete, Insert and Ctrl+A are taken from the box; every other key still reaches the box
    // itself.
    const bool graphKey = k->key() == Qt::Key_Delete || k->key() == Qt::Key_Insert ||
                          (k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier));
    if (graphKey) {
      current_->HandleKey(k);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TResForm::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // The choice boxes are laid out again each time the window's size changes.
  LayoutChoices();
}

void TResForm::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  // Minimising the window minimises the whole program.
  if (e->type() == QEvent::WindowStateChange && isMinimized() && parentWidget())
    parentWidget()->window()->showMinimized();
}

void TResForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  LayoutChoices();
  // Built while hidden, before the window had its size: built again at the
  // size shown (nothing of the user's can be on it yet). A graph shown
  // before keeps its zoom and figures through any resize.
  if (current_ && builtHidden_ &&
      current_->size() != builtSize_[static_cast<std::size_t>(Index(vue_, Transparent()))]) {
    reconstruire_[static_cast<std::size_t>(Index(vue_, Transparent()))] |= 1;
    BuildCurrent(false);
  }
  builtHidden_ = false;
  if (current_) {
    // Pending settings for the current slot and for the model are applied once the window is
    // visible.
    ApplyPending(static_cast<std::size_t>(Index(vue_, Transparent())));
    ApplyPendingModel();
  }
  if (vue_ == vrVecteur) UpdateEchelle();
}

void TResForm::Rebuild() {
  // Marks every view stale and then selects the same view again, which builds it afresh.
  Invalidate();
  SetVue(vue_);
}

QImage TResForm::Picture() {
  QImage img(size(), QImage::Format_RGB32);
  // A new RGB32 image holds undefined pixels, so it is filled with the window colour before render
  // draws the dialog and its children at the dialog's size.
  img.fill(palette().color(QPalette::Window));
  render(&img);
  return img;
}

}  // namespace mlb::results
