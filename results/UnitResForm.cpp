#include "results/UnitResForm.h"

#include <cmath>
#include <numbers>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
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
#include "common/UnitMessageBox.h"
#include "common/UnitNumberFormat.h"
#include "common/UnitOptions.h"
#include "kinematics/UnitFormules.h"
#include "kinematics/UnitGrid.h"
#include "measurement/UnitData.h"
#include "resources/UnitCursors.h"
#include "resources/UnitIcons.h"
#include "results/UnitBoiteFormules.h"
#include "results/UnitResTable.h"
#include "results/UnitImprimer.h"
#include "results/UnitServeur.h"

namespace mlb::results {

using graph::TGraph;

// ---------------------------------------------------------------------------
// Drop box with ticks

TCheckCombo::TCheckCombo(const QString& several, QWidget* parent)
    : QComboBox(parent), several_(several) {
  setModel(new QStandardItemModel(this));
  view()->viewport()->installEventFilter(this);
}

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
  static_cast<QStandardItemModel*>(model())->appendRow(item);
}

bool TCheckCombo::IsChecked(int i) const {
  auto* item = static_cast<QStandardItemModel*>(model())->item(i);
  return item && item->data(Qt::UserRole) != -1 &&
         item->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void TCheckCombo::SetChecked(int i, bool on) {
  if (auto* item = static_cast<QStandardItemModel*>(model())->item(i);
      item && item->data(Qt::UserRole) != -1)
    item->setData(on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
  update();
}

TIntegerDynArray TCheckCombo::Checked() const {
  TIntegerDynArray out;
  for (int i = 0; i < count(); ++i)
    if (IsChecked(i)) out.push_back(i);
  return out;
}

bool TCheckCombo::eventFilter(QObject* o, QEvent* e) {
  // A click ticks or unticks the item and leaves the list open.
  if (o == view()->viewport() && e->type() == QEvent::MouseButtonRelease) {
    const QModelIndex index = view()->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    if (index.isValid() && index.data(Qt::UserRole) != -1) {
      SetChecked(index.row(), !IsChecked(index.row()));
      if (OnChange) OnChange();
    }
    return true;
  }
  return QComboBox::eventFilter(o, e);
}

void TCheckCombo::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  const TIntegerDynArray on = Checked();
  opt.currentText = fixedCaption_   ? several_
                    : on.size() > 1   ? several_
                    : on.size() == 1 ? itemText(on.front())
                                     : QString();
  p.drawComplexControl(QStyle::CC_ComboBox, opt);
  p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

// ---------------------------------------------------------------------------
// Icons of the graph tools

namespace {

QIcon ToolIcon(const QString& name) {
  QImage img = ButtonImage(name, 24);
  if (img.isNull()) img = CursorImage(name, nullptr);
  if (!img.isNull()) return QIcon(QPixmap::fromImage(img));
  QImage pic(24, 24, QImage::Format_ARGB32_Premultiplied);
  pic.fill(Qt::transparent);
  QPainter p(&pic);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x20, 0x20, 0x80), 2));
  p.setBrush(Qt::NoBrush);
  const double pi = std::numbers::pi;
  auto curve = [&](auto f) {
    QPainterPath path;
    for (int x = 2; x <= 22; ++x) {
      const double y = f((x - 2) / 20.0);
      if (x == 2)
        path.moveTo(x, 21 - 18 * y);
      else
        path.lineTo(x, 21 - 18 * y);
    }
    p.drawPath(path);
  };
  if (name == QLatin1String("Angle")) {
    p.drawPolyline(QPolygon({QPoint(20, 4), QPoint(4, 20), QPoint(21, 20)}));
  } else if (name == QLatin1String("Arc")) {
    p.drawArc(QRect(3, 6, 18, 26), 16 * 20, 16 * 140);
  } else if (name == QLatin1String("Cercle")) {
    p.drawEllipse(QRect(3, 3, 18, 18));
  } else if (name == QLatin1String("Ellipse")) {
    p.drawEllipse(QRect(2, 6, 20, 12));
  } else if (name == QLatin1String("Segment")) {
    p.drawLine(3, 20, 21, 4);
  } else if (name == QLatin1String("Spline")) {
    curve([](double t) { return 0.5 + 0.4 * std::sin(2 * std::numbers::pi * t); });
  } else if (name == QLatin1String("VecteurOutil") || name == QLatin1String("Sens")) {
    p.drawLine(3, 20, 20, 5);
    p.drawLine(20, 5, 13, 6);
    p.drawLine(20, 5, 19, 12);
  } else if (name == QLatin1String("Selection")) {
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(6, 3), QPoint(6, 19), QPoint(10, 15), QPoint(14, 21),
                            QPoint(16, 20), QPoint(13, 14), QPoint(18, 14)}));
  } else if (name == QLatin1String("Mesurer")) {
    p.drawRect(2, 8, 20, 8);
    for (int x = 5; x < 22; x += 4) p.drawLine(x, 8, x, 12);
  } else if (name == QLatin1String("ModifierModele")) {
    curve([](double t) { return t * t; });
    p.drawEllipse(QPointF(14, 15), 2, 2);
  } else if (name == QLatin1String("ModeleConstant")) {
    curve([](double) { return 0.5; });
  } else if (name == QLatin1String("ModeleProportionnel")) {
    curve([](double t) { return t; });
  } else if (name == QLatin1String("ModeleAffine")) {
    curve([](double t) { return 0.3 + 0.6 * t; });
  } else if (name == QLatin1String("ModeleParabole")) {
    curve([](double t) { return 1 - 4 * (t - 0.5) * (t - 0.5); });
  } else if (name == QLatin1String("ModeleSinus")) {
    curve([pi](double t) { return 0.5 + 0.45 * std::sin(4 * pi * t); });
  } else if (name == QLatin1String("ModeleSinusAe")) {
    curve([pi](double t) { return 0.5 + 0.45 * std::exp(-2.5 * t) * std::sin(5 * pi * t); });
  } else if (name == QLatin1String("ModeleSinusAl")) {
    curve([pi](double t) { return 0.5 + 0.45 * (1 - t) * std::sin(5 * pi * t); });
  } else if (name == QLatin1String("ModeleExponentiel")) {
    curve([](double t) { return std::exp(-3 * t); });
  } else if (name == QLatin1String("Video")) {
    p.drawRect(3, 5, 18, 14);
    p.drawLine(3, 9, 21, 9);
  } else if (name == QLatin1String("Fermer")) {
    p.drawLine(5, 5, 19, 19);
    p.drawLine(19, 5, 5, 19);
  } else {
    p.drawText(pic.rect(), Qt::AlignCenter, name.left(2));
  }
  return QIcon(QPixmap::fromImage(pic));
}

struct TToolDef {
  const char* name;
  const char* icon;
  graph::TOutilGraph tool;
  const char* hint;
};

// The graph tools of the left bar, in their order, with the hints they set.
const TToolDef kTools[] = {
    {"ButtonZoom", "Zoom", graph::ogZoom,
     "|Levé tlačítko = zvětšit ; pravé tlačítko = zmenšit ; stlačit současně klávesu Ctrl pro "
     "zpomalení postupu"},
    {"ButtonPan", "Pan", graph::ogPan, "|Táhnout-pustit obrazec pomocí myši"},
    {"ButtonReticule", "Reticule", graph::ogReticule, "|Souřadnice kurzoru myši :"},
    {"ButtonModifierModele", "ModifierModele", graph::ogModifierModele, ""},
    {"ButtonSelection", "Selection", graph::ogSelection,
     "|Abyste vybrali více předmětů, podržte klávesu Shift stlačenou a označte postupně tyto "
     "předměty."},
    {"ButtonMesurer", "Mesurer", graph::ogMesurer,
     "|Změřit úhel nebo hodnotu za pomoci myši, jejíž ukazatel se změní na kříž"},
    {"ButtonVecteur", "VecteurOutil", graph::ogVecteur, "|Za pomoci myši nakreslit vektor"},
    {"ButtonSegment", "Segment", graph::ogSegment, "|Za pomoci myši nakreslit úsečku"},
    {"ButtonSpline", "Spline", graph::ogSpline,
     "|Levé tlačítko = přidat řídící bod ; dvojitý klik levého tlačítka = ukončit"},
    {"ButtonAngle", "Angle", graph::ogAngle,
     "|Za pomoci myši nakreslit ostrý úhel definovaný dvěma přímkami"},
    {"ButtonArc", "Arc", graph::ogArc, "|Za pomoci myši nakreslit oblouk kružnice"},
    {"ButtonCercle", "Cercle", graph::ogCercle, "|Nakreslit kružnici pomocí myši od jejího středu"},
    {"ButtonEllipse", "Ellipse", graph::ogEllipse, "|Nakreslit elipsu z jejího středu pomocí myši"},
    {"ButtonCurveArc", "Deformer", graph::ogCurveArc,
     "|Změnit tvar oblouku kružnice pomocí jeho poloměrů nebo obvodu"},
    {"ButtonSens", "Inverser", graph::ogSens,
     "|Klikněte na předmět nebo nakreslete vybranou oblast (pouze předměty, které celé leží v "
     "této oblasti budou vybrány)"},
    {"ButtonDupliquer", "Dupliquer", graph::ogDupliquer,
     "|Klikněte na předmět nebo nakreslete vybranou oblast (pouze předměty, které celé leží v "
     "této oblasti budou vybrány)"},
    {"ButtonSupprimer", "Gomme", graph::ogSupprimer,
     "|Klikněte na předmět nebo nakreslete vybranou oblast (pouze předměty, které celé leží v "
     "této oblasti budou vybrány)"},
};

// Model buttons and their model types, in the bar's order.
const std::pair<const char*, int> kModels[] = {
    {"ButtonModeleConstant", 1}, {"ButtonModeleProportionnel", 5}, {"ButtonModeleAffine", 0},
    {"ButtonModeleParabole", 4}, {"ButtonModeleSinus", 6},         {"ButtonModeleSinusAe", 7},
    {"ButtonModeleSinusAl", 8},  {"ButtonModeleExponentiel", 2},
};

const char* const kModelHint = "|Parametry modelu jsou přístupné, jestliže umístíte ukazatel myši nad křivku";

// The key part of a tool setting: "ToolButton" + view + tool + "_Down".
QString ViewKey(TResultsView v) {
  switch (v) {
    case vrTemps:
      return QStringLiteral("Temps");
    case vrReferentiel:
      return QStringLiteral("Referentiel");
    case vrVecteur:
      return QStringLiteral("Vecteur");
    default:
      return QStringLiteral("Formule");
  }
}

bool IsDrawingTool(graph::TOutilGraph t) {
  return (t >= graph::ogAngle && t <= graph::ogSupprimer && t != graph::ogModifierModele &&
          t != graph::ogPan && t != graph::ogReticule && t != graph::ogModele) ||
         t == graph::ogMesurer;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

TResForm::TResForm(const TResSources& sources, QWidget* parent) : QDialog(parent), s_(sources) {
  setObjectName(QStringLiteral("ResForm"));
  setMinimumSize(612, 452);
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(10);
  setFont(f);
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  BuildControls();
  BuildMenus();
  ApplySettings();
  resize(1000, 700);
  // When the program loses the focus, open drop-down lists close.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState st) {
    if (st == Qt::ApplicationActive) return;
    for (QComboBox* c : choices_) c->hidePopup();
    dropCheckList_->hidePopup();
  });
}

TResForm::~TResForm() = default;

QToolButton* TResForm::Tool(const QString& name) const {
  return findChild<QToolButton*>(name);
}

QComboBox* TResForm::Choice(int index) const {
  return index >= 0 && index < 8 ? choices_[static_cast<std::size_t>(index)] : nullptr;
}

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
  auto makeButton = [&](QWidget* bar, QLayout* layout, const QString& name, const QString& icon,
                        const QString& hint) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setIcon(ToolIcon(icon));
    b->setIconSize(QSize(22, 22));
    b->setAutoRaise(true);
    b->setCheckable(true);
    b->setToolTip(hint.mid(hint.indexOf(QLatin1Char('|')) + 1));
    b->setStatusTip(hint);
    layout->addWidget(b);
    return b;
  };
  for (const TToolDef& d : kTools) {
    QToolButton* b = makeButton(toolBar_, tl, QLatin1String(d.name), QLatin1String(d.icon),
                                QString::fromUtf8(d.hint));
    const graph::TOutilGraph tool = d.tool;
    connect(b, &QToolButton::clicked, this, [this, b, tool] { ToolButton(b, tool); });
    tools_.push_back(b);
    if (tool == graph::ogModifierModele) {
      for (const auto& [name, type] : kModels) {
        QToolButton* m = makeButton(toolBar_, tl, QLatin1String(name),
                                    QString::fromLatin1(name).mid(6), QString::fromUtf8(kModelHint));
        m->setProperty("modelType", type);
        connect(m, &QToolButton::clicked, this, [this, m] { ModelButton(m); });
        models_.push_back(m);
      }
    }
  }
  QToolButton* video =
      makeButton(toolBar_, tl, QStringLiteral("ButtonVideo"), QStringLiteral("Video"),
                 QStringLiteral("|Nakreslit obrázek videosekvence"));
  connect(video, &QToolButton::clicked, this, [this, video] {
    s_.options->SetBool(QStringLiteral("CheckBox46VectorVideoImage_Checked"), video->isChecked());
    reconstruire_[static_cast<std::size_t>(Index(vrVecteur, Transparent()))] |= 1;
    BuildCurrent(true);
  });
  tl->addStretch(1);
  middle->addWidget(toolBar_);

  // Graphs and table.
  stack_ = new QStackedWidget(this);
  panelGraphs_ = new QWidget(stack_);
  panelGraphs_->setObjectName(QStringLiteral("Panel"));
  auto* gl = new QVBoxLayout(panelGraphs_);
  gl->setContentsMargins(0, 0, 0, 0);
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
    g->OnOptionChange = [this](TGraph& gr) {
      const bool cross = gr.Outil() == graph::ogReticule;
      status_[1]->setVisible(cross);
      status_[2]->setVisible(cross);
      gr.update();
    };
    graphs_[i] = g;
  }
  stack_->addWidget(panelGraphs_);
  table_ = new TResTable(stack_);
  table_->OnChange = [this] { UpdateMenus(); };
  stack_->addWidget(table_);
  middle->addWidget(stack_, 1);

  // The view buttons.
  viewBar_ = new QWidget(this);
  viewBar_->setObjectName(QStringLiteral("ToolBarMenu"));
  auto* vl = new QVBoxLayout(viewBar_);
  vl->setContentsMargins(2, 2, 2, 2);
  const std::tuple<const char*, const char*, const char*, TResultsView> views[] = {
      {"ButtonMenuTableau", "Tableau", "Tabulka hodnot", vrTableau},
      {"ButtonMenuTemps", "Temps", "Časové závislosti", vrTemps},
      {"ButtonMenuReferentiel", "Referentiel", "Trajektorie", vrReferentiel},
      {"ButtonMenuVecteur", "Vecteur", "Vektory", vrVecteur},
      {"ButtonMenuFormule", "Formule", "Osobní vzorce", vrFormule},
  };
  for (const auto& [name, icon, hint, v] : views) {
    QToolButton* b = makeButton(viewBar_, vl, QLatin1String(name), QLatin1String(icon),
                                QString::fromUtf8(hint));
    b->setIconSize(QSize(28, 28));
    const TResultsView view = v;
    connect(b, &QToolButton::clicked, this, [this, view] { SetVue(view); });
  }
  QToolButton* pad = makeButton(viewBar_, vl, QStringLiteral("ButtonMenuClavier"),
                                QStringLiteral("Clavier"), QStringLiteral("Vzorce a konstanty"));
  pad->setIconSize(QSize(28, 28));
  pad->setCheckable(false);
  connect(pad, &QToolButton::clicked, this, [this] { SaisirFormules(); });
  vl->addStretch(1);
  QToolButton* close = makeButton(viewBar_, vl, QStringLiteral("ButtonMenuFermer"),
                                  QStringLiteral("Fermer"), QStringLiteral("Zavřít"));
  close->setCheckable(false);
  connect(close, &QToolButton::clicked, this, &QDialog::accept);
  middle->addWidget(viewBar_);

  // Choices and vector scale.
  panelChoix_ = new QWidget(this);
  panelChoix_->setObjectName(QStringLiteral("PanelChoix"));
  panelChoix_->setFixedHeight(34);
  labelChoix1_ = new QLabel(panelChoix_);
  labelChoix1_->setObjectName(QStringLiteral("LabelChoix1"));
  labelChoix2_ = new QLabel(panelChoix_);
  labelChoix2_->setObjectName(QStringLiteral("LabelChoix2"));
  const char* names[8] = {"DropBoxTemps1",   "DropBoxTemps2",   "DropBoxRef1",
                          "DropBoxRef2",     "DropBoxVecteur1", "DropBoxVecteur2",
                          "DropBoxFormule1", "DropBoxFormule2"};
  for (int i = 0; i < 8; ++i) {
    const bool multi = i == 1 || i == 2 || i == 5 || i == 6;
    QComboBox* box;
    if (multi) {
      auto* c = new TCheckCombo(i == 6 ? QStringLiteral("Znázornění několika křivek")
                                       : QStringLiteral("několika bodů"),
                                panelChoix_);
      c->OnChange = [this] {
        if (!filling_) BuildCurrent(true);
      };
      box = c;
    } else {
      box = new QComboBox(panelChoix_);
      connect(box, &QComboBox::activated, this, [this] {
        if (!filling_) BuildCurrent(true);
      });
    }
    box->setObjectName(QLatin1String(names[i]));
    box->hide();
    choices_[static_cast<std::size_t>(i)] = box;
  }
  root->addWidget(panelChoix_);

  panelEchelle_ = new QWidget(this);
  panelEchelle_->setObjectName(QStringLiteral("PanelEchelle"));
  auto* el = new QHBoxLayout(panelEchelle_);
  el->setContentsMargins(10, 2, 10, 2);
  dropCheckList_ = new TCheckCombo(QStringLiteral("Nakreslit..."), panelEchelle_);
  dropCheckList_->SetFixedCaption(true);
  dropCheckList_->setObjectName(QStringLiteral("DropCheckList"));
  dropCheckList_->setMinimumWidth(170);
  dropCheckList_->OnChange = [this] { BuildCurrent(false); };
  el->addWidget(dropCheckList_);
  el->addStretch(1);
  el->addWidget(new QLabel(QStringLiteral("Měřítko:"), panelEchelle_));
  auto* fleche = new QLabel(panelEchelle_);
  fleche->setObjectName(QStringLiteral("Fleche"));
  {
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
  el->addWidget(new QLabel(QStringLiteral("znázorňuje"), panelEchelle_));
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
    status_[i]->setFrameShape(QFrame::Panel);
    status_[i]->setFrameShadow(QFrame::Sunken);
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
  Lissage = (o.Bool(QStringLiteral("CheckBox54SmoothSpeed_Checked")) ? smoothSpeed : 0) |
            (o.Bool(QStringLiteral("CheckBox7SmoothAcceleration_Checked")) ? smoothAcceleration : 0);
  const bool bubble = o.Bool(QStringLiteral("CheckBox51DeformationBubble_Checked"));
  for (auto* g : graphs_) g->SetBullePlace(bubble ? graph::bpUpRight : graph::bpNone);
  graph::SetDisplaySize(std::clamp(o.Int(QStringLiteral("PenSize4Graph_Value")), 0, 2));
  dropCheckList_->clear();
  dropCheckList_->AddItem(QStringLiteral("Nakreslit vektory :"), false, true);
  dropCheckList_->AddItem(QStringLiteral("počáteční"), o.Bool(QStringLiteral("CheckBox20VectorDraw_Checked")));
  dropCheckList_->AddItem(QStringLiteral("přidané"), true);
  dropCheckList_->AddItem(QStringLiteral("Nakreslit křivky :"), false, true);
  dropCheckList_->AddItem(QStringLiteral("počáteční"), o.Bool(QStringLiteral("CheckBox50VectorSpline_Checked")));
  dropCheckList_->AddItem(QStringLiteral("přidané"), true);
  dropCheckList_->AddItem(QStringLiteral("Nakreslit úsečky :"), false, true);
  dropCheckList_->AddItem(QStringLiteral("počáteční"), o.Bool(QStringLiteral("CheckBox21VectorPolyline_Checked")));
  dropCheckList_->AddItem(QStringLiteral("přidané"), true);
  const std::pair<const char*, TResultsView> buttons[] = {
      {"ButtonMenuTableau", vrTableau}, {"ButtonMenuTemps", vrTemps},
      {"ButtonMenuReferentiel", vrReferentiel}, {"ButtonMenuVecteur", vrVecteur},
      {"ButtonMenuFormule", vrFormule}};
  const char* keys[] = {"CheckBox37GridShowItem_Checked", "CheckBox15TimeShowItem_Checked",
                        "CheckBox18TrajectoryShowItem_Checked", "CheckBox22VectorShowItem_Checked",
                        "CheckBox28FormulaShowItem_Checked"};
  for (int i = 0; i < 5; ++i)
    if (QToolButton* b = Tool(QLatin1String(buttons[i].first)))
      b->setVisible(!o.IsKnownKey(QLatin1String(keys[i])) || o.Bool(QLatin1String(keys[i])));
  Invalidate();
}

void TResForm::Invalidate() {
  for (int& r : reconstruire_) r |= 1;
  computed_ = false;
}

bool TResForm::Transparent() const {
  return s_.transparent && s_.transparent();
}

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
  if (!s_.calc || (s_.videoOpened && !s_.videoOpened())) return false;
  TResCalc& calc = *s_.calc;
  if (calc.NeedsBuild(rcCurrent)) {
    if (calc.BuildPositions(rcCurrent) != 0) return false;
    for (TResultsView v : {vrTemps, vrReferentiel, vrVecteur})
      reconstruire_[static_cast<std::size_t>(Index(v, Transparent()))] |= 1;
    reconstruire_[6] |= 1;
    computed_ = false;
  }
  // Derived quantities and formulas are computed once per change of the data.
  if (computed_ && computedTransparent_ == Transparent()) return true;
  if ((IsVitesse || IsAcceleration || IsPolaire) && !calc.Compute(rcCurrent, Lissage)) {
    // Derived quantities that cannot be computed are not offered at all.
    IsVitesse = IsAcceleration = IsPolaire = false;
  }
  if (s_.formules) s_.formules->ComputeFormulas();
  computed_ = true;
  computedTransparent_ = Transparent();
  return true;
}

TGraphInputs TResForm::Inputs() const {
  TGraphInputs in;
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
  TGraphOptions o = TGraphOptions::FromOptions(*s_.options);
  o.displaySize = graph::DisplaySize();
  o.bulle = current_ ? current_->BullePlace() : o.bulle;
  if (vue_ == vrFormule) {
    o.showEquation = s_.options->Bool(QStringLiteral("CheckBox44FormulaEquation_Checked"));
    o.showStatistics = s_.options->Bool(QStringLiteral("CheckBox45FormulaStatistics_Checked"));
  }
  o.vectorsCurve = dropCheckList_->IsChecked(1);
  o.vectorsUser = dropCheckList_->IsChecked(2);
  o.splineCurve = dropCheckList_->IsChecked(4);
  o.splineUser = dropCheckList_->IsChecked(5);
  o.polylineCurve = dropCheckList_->IsChecked(7);
  o.polylineUser = dropCheckList_->IsChecked(8);
  if (!IsVitesse && !IsAcceleration) o.vectorsCurve = o.vectorsUser = false;
  return o;
}

// ---------------------------------------------------------------------------
// Views

void TResForm::FillChoices() {
  filling_ = true;
  TMemory& mem = s_.memory->Current();
  const int marks = s_.calc->CurrentCalcul().MarkCount();
  auto names = [&](TCheckCombo* box, TIntegerDynArray& chosen) {
    box->clear();
    std::erase_if(chosen, [marks](int k) { return k < 0 || k >= marks; });
    if (chosen.empty() && marks > 0) chosen.push_back(0);
    for (int k = 0; k < marks; ++k)
      box->AddItem(s_.data->PointName(k),
                   std::find(chosen.begin(), chosen.end(), k) != chosen.end());
  };
  // Time: quantities offered, then marks.
  QComboBox* q = choices_[0];
  q->clear();
  const std::pair<int, bool> quantities[] = {
      {grX, true},          {grY, true},          {grVx, IsVitesse},      {grVy, IsVitesse},
      {grV, IsVitesse},     {grAx, IsAcceleration}, {grAy, IsAcceleration}, {grA, IsAcceleration},
      {grTheta, IsPolaire}, {grR, IsPolaire},     {grOmega, IsPolaire}};
  for (const auto& [code, offered] : quantities)
    if (offered) q->addItem(QuantityLongName(code), code);
  int qi = q->findData(mem.quantity);
  q->setCurrentIndex(qi < 0 ? 0 : qi);
  names(static_cast<TCheckCombo*>(choices_[1]), mem.timeMarks);
  names(static_cast<TCheckCombo*>(choices_[2]), mem.trajectoryMarks);
  QComboBox* ref = choices_[3];
  ref->clear();
  const QStringList& tsp = s_.data->TransparentStore().Names;
  ref->addItem(!Transparent()      ? QStringLiteral("kamery")
               : tsp.size() > 1    ? tsp[1]
                                   : QStringLiteral("průsvitky"));
  for (int k = 0; k < marks; ++k) ref->addItem(s_.data->PointName(k));
  ref->setCurrentIndex(std::clamp(mem.reference, 0, marks));
  QComboBox* fam = choices_[4];
  fam->clear();
  if (IsVitesse) fam->addItem(QStringLiteral("rychlost"), 0);
  if (IsAcceleration) fam->addItem(QStringLiteral("zrychlení"), 1);
  const int fi = fam->findData(mem.vectorKind);
  fam->setCurrentIndex(fi < 0 ? 0 : fi);
  names(static_cast<TCheckCombo*>(choices_[5]), mem.vectorMarks);
  if (s_.formules) {
    auto* f1 = static_cast<TCheckCombo*>(choices_[6]);
    f1->clear();
    TFormules& f = *s_.formules;
    for (int i = 0; i < f.Count(); ++i) {
      const QString unit = f.Formula(i).FUnit;
      f1->AddItem(f.DisplayText(i) + QStringLiteral("  ") + f.Formula(i).FName +
                      (unit != TRec::kNoUnit ? QStringLiteral(" (") + unit + ')' : QString()),
                  f.IsShown(i));
    }
    QComboBox* f2 = choices_[7];
    f2->clear();
    f2->addItem(QStringLiteral("t"));
    for (int i = 0; i < f.Count(); ++i) f2->addItem(f.Formula(i).FName);
    f2->setCurrentIndex(f.Abscissa() + 1);
  }
  filling_ = false;
}

void TResForm::ApplyViewControls() {
  const bool graphView = vue_ != vrTableau;
  const QString view = ViewKey(vue_);
  auto hidden = [this, &view](const char* tool) {
    return s_.options->Bool(QStringLiteral("ToolButton") + view + QLatin1String(tool) +
                            QStringLiteral("_Down"));
  };
  const bool drawing = vue_ == vrReferentiel || vue_ == vrVecteur;
  const bool modelView = vue_ == vrTemps || vue_ == vrFormule;
  for (QToolButton* b : tools_) {
    const QString tool = b->objectName().mid(6);
    bool on = false;
    if (tool == QLatin1String("Zoom") || tool == QLatin1String("Pan") ||
        tool == QLatin1String("Reticule"))
      on = graphView;
    else if (tool == QLatin1String("ModifierModele"))
      on = modelView;
    else if (tool == QLatin1String("Sens") || tool == QLatin1String("Vecteur"))
      on = vue_ == vrVecteur && (IsVitesse || IsAcceleration);
    else
      on = drawing;
    b->setVisible(on && !hidden(tool.toLatin1().constData()));
  }
  for (QToolButton* m : models_)
    m->setVisible(modelView && !hidden(m->objectName().mid(6).toLatin1().constData()));
  if (QToolButton* v = Tool(QStringLiteral("ButtonVideo"))) {
    v->setVisible(vue_ == vrVecteur && !Transparent());
    v->setChecked(s_.options->Bool(QStringLiteral("CheckBox46VectorVideoImage_Checked")));
  }
  toolBar_->setVisible(graphView);
  panelChoix_->setVisible(graphView);
  panelEchelle_->setVisible(vue_ == vrVecteur);
  for (std::size_t i = 0; i < 8; ++i) {
    const bool on = (vue_ == vrTemps && i < 2) || (vue_ == vrReferentiel && (i == 2 || i == 3)) ||
                    (vue_ == vrVecteur && (i == 4 || i == 5)) || (vue_ == vrFormule && i >= 6);
    choices_[i]->setVisible(on);
  }
  const std::pair<const char*, TResultsView> buttons[] = {
      {"ButtonMenuTableau", vrTableau}, {"ButtonMenuTemps", vrTemps},
      {"ButtonMenuReferentiel", vrReferentiel}, {"ButtonMenuVecteur", vrVecteur},
      {"ButtonMenuFormule", vrFormule}};
  for (const auto& [name, v] : buttons)
    if (QToolButton* b = Tool(QLatin1String(name))) b->setChecked(v == vue_);
  if (QToolButton* b = Tool(QStringLiteral("ButtonMenuClavier")))
    b->setVisible(FormulaEntryOffered());
}

bool TResForm::FormulaEntryOffered() const {
  return vue_ == vrFormule && s_.formules && s_.pad &&
         s_.options->Bool(QStringLiteral("CheckBox27ProfShowItem_Checked"));
}

TBoiteFormules& TResForm::FormulaWindow() {
  if (!formulas_) {
    TFormulaSources f;
    f.formules = s_.formules;
    f.calc = s_.calc;
    f.options = s_.options;
    f.serveur = s_.serveur;
    f.pad = s_.pad;
    f.showCalculator = s_.showCalculator;
    f.showHelp = s_.showHelp;
    f.showAbout = s_.showAbout;
    f.proposeFile = s_.proposeFile;
    f.changed = s_.formulasChanged;
    formulas_ = new TBoiteFormules(std::move(f), this);
  }
  return *formulas_;
}

void TResForm::SaisirFormules() {
  if (!s_.formules || !PrepareResults()) return;
  FormulaWindow().exec();
  FillChoices();
  if (vue_ == vrFormule) BuildCurrent(true);
}

void TResForm::LayoutChoices() {
  const int widths[4][2] = {{275, 170}, {160, 170}, {150, 170}, {280, 120}};
  int pair = 0, first = 0;
  switch (vue_) {
    case vrTemps:
      pair = 0, first = 0;
      break;
    case vrReferentiel:
      pair = 1, first = 2;
      break;
    case vrVecteur:
      pair = 2, first = 4;
      break;
    case vrFormule:
      pair = 3, first = 6;
      break;
    default:
      return;
  }
  QLabel* l1 = labelChoix1_;
  QLabel* l2 = labelChoix2_;
  QComboBox* b1 = choices_[static_cast<std::size_t>(first)];
  QComboBox* b2 = choices_[static_cast<std::size_t>(first + 1)];
  const int w1 = l1->text().isEmpty() ? 0 : l1->sizeHint().width() + 12;
  const int w2 = l2->text().isEmpty() ? 0 : l2->sizeHint().width() + 12;
  const int total = w1 + widths[pair][0] + 12 + w2 + widths[pair][1];
  int x = std::max(4, (panelChoix_->width() - total) / 2);
  const int h = 24, y = (panelChoix_->height() - h) / 2;
  l1->setVisible(w1 > 0);
  l1->setGeometry(x, y, w1, h);
  x += w1;
  b1->setGeometry(x, y, widths[pair][0], h);
  x += widths[pair][0] + 12;
  l2->setVisible(w2 > 0);
  l2->setGeometry(x, y, w2, h);
  x += w2;
  b2->setGeometry(x, y, widths[pair][1], h);
}

void TResForm::SetVue(TResultsView v) {
  vue_ = v;
  if (!s_.calc || !s_.data) return;
  const bool ok = PrepareResults();
  current_ = v == vrTableau ? nullptr : &Graph(v, Transparent());
  for (auto* g : graphs_) {
    g->BeginLayout();
    g->ReleaseHint();
    g->hide();
  }
  ApplyViewControls();
  ReleaseTools();
  status_[1]->hide();
  status_[2]->hide();
  status_[0]->clear();
  static const char* captions[] = {"Osobní vzorce", "Trajektorie", "Tabulka hodnot",
                                   "Časové závislosti", "Vektory"};
  setWindowTitle(QString::fromUtf8(captions[v]));
  const QString frameHint =
      Transparent()
          ? QStringLiteral("|Rychlost a zrychlení jsou vypočítány v soustavě souřadné spojené s průsvitkou")
          : QStringLiteral("|Rychlost a zrychlení jsou vypočítané v soustavě souřadné spojené s kamerou");
  switch (v) {
    case vrTemps:
      labelChoix1_->clear();
      labelChoix2_->setText(QStringLiteral("v závislosti na čase"));
      panelChoix_->setStatusTip(frameHint);
      break;
    case vrReferentiel:
      labelChoix1_->setText(QStringLiteral("Trajektorie"));
      labelChoix2_->setText(QStringLiteral("v soustavě souřadné"));
      panelChoix_->setStatusTip(
          QStringLiteral("|Soustavy souřadné jsou vzhledem k sobě v posuvném pohybu"));
      break;
    case vrVecteur:
      labelChoix1_->setText(QStringLiteral("Znázornění vektoru"));
      labelChoix2_->clear();
      panelChoix_->setStatusTip(frameHint);
      status_[0]->setText(QString::fromUtf8(kTools[4].hint).mid(1));
      break;
    case vrFormule:
      labelChoix1_->clear();
      labelChoix2_->setText(QStringLiteral("v závislosti na"));
      panelChoix_->setStatusTip(QString());
      break;
    default:
      break;
  }
  if (ok) FillChoices();
  LayoutChoices();
  if (v == vrTableau) {
    stack_->setCurrentWidget(table_);
    BuildTable();
  } else {
    stack_->setCurrentWidget(panelGraphs_);
    current_->EndLayout();
    current_->show();
    // The graph takes its size before it is built: equal-scale windows keep
    // their units per pixel through later resizes.
    if (layout()) layout()->activate();
    if (QLayout* l = panelGraphs_->layout()) l->activate();
    if (v == vrVecteur && !Tool(QStringLiteral("ButtonSelection"))->isHidden()) {
      Tool(QStringLiteral("ButtonSelection"))->setChecked(true);
      current_->SetOutil(graph::ogSelection, true);
    }
    if (ok) BuildCurrent(false);
  }
  UpdateMenus();
}

void TResForm::BuildTable() {
  if (!s_.grid) return;
  PrepareResults();
  TGrid& grid = s_.grid->Current();
  grid.ResetColumns();  // sized for the marks of the current measurement
  const TOptions& o = *s_.options;
  grid.SetGroupVisible(o.Bool(QStringLiteral("CheckBox29GridShowCoordinates_Checked")), {grX, grY});
  grid.SetGroupVisible(IsVitesse && o.Bool(QStringLiteral("CheckBox10GridShowSpeed_Checked")),
                       {grVx, grVy, grV});
  grid.SetGroupVisible(
      IsAcceleration && o.Bool(QStringLiteral("CheckBox11GridShowAcceleration_Checked")),
      {grAx, grAy, grA});
  grid.SetGroupVisible(
      IsPolaire && o.Bool(QStringLiteral("CheckBox57GridShowPolarQuantities_Checked")),
      {grTheta, grR, grOmega});
  table_->SetGrid(&grid);
}

int TResForm::ModelType() const {
  for (int type : {8, 7, 6, 5, 4, 2, 1, 0})
    for (QToolButton* m : models_)
      if (m->isChecked() && m->property("modelType").toInt() == type) return type;
  return 9;
}

void TResForm::BuildCurrent(bool rebuild) {
  if (!current_ || !s_.calc || filling_) return;
  TMemory& mem = s_.memory->Current();
  const std::size_t idx = static_cast<std::size_t>(Index(vue_, Transparent()));
  // A view whose data and choices did not change keeps its curves.
  if (!rebuild && reconstruire_[idx] == 0 && current_->CourbeCount() > 0 &&
      current_->size() == builtSize_) {
    UpdateRing();
    if (vue_ == vrVecteur) UpdateEchelle();
    current_->update();
    return;
  }
  reconstruire_[idx] = 0;
  const TGraphInputs in = Inputs();
  TGraphOptions o = Options();
  switch (vue_) {
    case vrTemps: {
      const int code = choices_[0]->currentData().toInt();
      mem.quantity = code;
      mem.timeMarks = static_cast<TCheckCombo*>(choices_[1])->Checked();
      if (mem.timeMarks.size() > 1)
        for (QToolButton* m : models_) m->setChecked(false);
      o.showEquation = s_.options->Bool(QStringLiteral("CheckBox42TempsEquation_Checked"));
      o.showStatistics = s_.options->Bool(QStringLiteral("CheckBox43TempsStatistics_Checked"));
      BuildTimeGraph(*current_, in, code, mem.timeMarks, o, ModelType());
      o.timeZoomX = s_.options->Bool(QStringLiteral("CheckBox12TimeZoomX_Checked"));
      o.timeZoomY = s_.options->Bool(QStringLiteral("CheckBox13TimeZoomY_Checked"));
      current_->SetZoomAxes(o.timeZoomX, o.timeZoomY);
      break;
    }
    case vrReferentiel:
      mem.trajectoryMarks = static_cast<TCheckCombo*>(choices_[2])->Checked();
      mem.reference = choices_[3]->currentIndex();
      BuildTrajectoryGraph(*current_, in, mem.trajectoryMarks, mem.reference, o);
      break;
    case vrVecteur: {
      mem.vectorMarks = static_cast<TCheckCombo*>(choices_[5])->Checked();
      mem.vectorKind = choices_[4]->currentData().toInt();
      if (o.imageVideo && s_.currentFrame) in.frame.isNull();
      TGraphInputs withFrame = in;
      if (o.imageVideo && s_.currentFrame) withFrame.frame = s_.currentFrame();
      BuildVectorGraph(*current_, withFrame, mem.vectorMarks, mem.vectorKind, o);
      lastVectorMarks_ = mem.vectorMarks;
      UpdateEchelle();
      break;
    }
    case vrFormule: {
      if (!s_.formules) break;
      TFormules& f = *s_.formules;
      auto* f1 = static_cast<TCheckCombo*>(choices_[6]);
      for (int i = 0; i < f.Count() && i < f1->count(); ++i) f.SetShown(i, f1->IsChecked(i));
      f.SelectAbscissa(choices_[7]->currentIndex() - 1);
      if (f.ShownCount() > 1)
        for (QToolButton* m : models_) m->setChecked(false);
      BuildFormulaGraph(*current_, f, o,
                        s_.options->Bool(QStringLiteral("CheckBox34FormulaOriginX_Checked")),
                        s_.options->Bool(QStringLiteral("CheckBox25FormulaOriginY_Checked")),
                        s_.options->Bool(QStringLiteral("CheckBox26FormulaPolyline_Checked")),
                        ModelType());
      current_->SetZoomAxes(s_.options->Bool(QStringLiteral("CheckBox23FormulaZoomX_Checked")),
                            s_.options->Bool(QStringLiteral("CheckBox24FormulaZoomY_Checked")));
      break;
    }
    default:
      break;
  }
  if (ModelType() != 9 && current_->Outil() == graph::ogAucun)
    current_->SetOutil(graph::ogModele, true);
  builtSize_ = current_->size();
  UpdateRing();
  current_->update();
}

TIntegerDynArray TResForm::CurveMarks() const {
  const TMemory& mem = s_.memory->Current();
  switch (vue_) {
    case vrTemps:
      return mem.timeMarks;
    case vrReferentiel:
      return mem.trajectoryMarks;
    case vrVecteur: {
      TIntegerDynArray all;
      for (int k = 0; k < s_.calc->CurrentCalcul().MarkCount(); ++k) all.push_back(k);
      return all;
    }
    default:
      return {};
  }
}

int TResForm::SampleOfPoint(int courbe, int point) const {
  const TIntegerDynArray marks = CurveMarks();
  if (courbe < 0 || courbe >= static_cast<int>(marks.size())) return -1;
  const TCalcul& c = s_.calc->CurrentCalcul();
  const int k = marks[static_cast<std::size_t>(courbe)];
  const int ref = vue_ == vrReferentiel ? s_.memory->Current().reference - 1 : -1;
  // The curve's points are the samples where the mark (and the reference
  // mark) is present, in order.
  int p = 0;
  for (int j = 0; j < c.SampleCount(); ++j) {
    if (!c.Present(k, j) || (ref >= 0 && ref != k && !c.Present(ref, j))) continue;
    if (p++ == point) return j;
  }
  return -1;
}

void TResForm::UpdateRing() {
  if (!current_) return;
  current_->SetAnneau(-1, -1);
  if (!s_.currentFrameIndex || (vue_ != vrTemps && vue_ != vrReferentiel && vue_ != vrVecteur))
    return;
  const int frame = s_.currentFrameIndex();
  const TIntegerDynArray marks = CurveMarks();
  for (int c = 0; c < static_cast<int>(marks.size()) && c < current_->CourbeCount(); ++c) {
    const int n = static_cast<int>(current_->Courbe(c).Points.size());
    for (int p = 0; p < n; ++p) {
      const int j = SampleOfPoint(c, p);
      if (j >= 0 && s_.calc->FrameOf(marks[static_cast<std::size_t>(c)], j) == frame) {
        current_->SetAnneau(c, p);
        return;
      }
    }
  }
}

void TResForm::GoToPoint(int courbe, int point) {
  const int j = SampleOfPoint(courbe, point);
  const TIntegerDynArray marks = CurveMarks();
  if (j < 0 || !s_.goToFrame) return;
  s_.goToFrame(s_.calc->FrameOf(marks[static_cast<std::size_t>(courbe)], j));
  UpdateRing();
}

void TResForm::UpdateEchelle() {
  const bool offered = IsVitesse || IsAcceleration;
  editEchelle_->setText(offered && current_ ? FormatGeneral(current_->EchelleVecteurs(), 3, 2)
                                            : QString());
  const int kind = choices_[4]->currentData().toInt();
  labelEchelle3_->setText(!offered ? QString() : kind == 1 ? QStringLiteral("m/s2")
                                                           : QStringLiteral("m/s"));
}

bool TResForm::StepEchelle(bool up) {
  if (!current_ || vue_ != vrVecteur) return false;
  const bool ok = current_->SetEchelleVecteurs(current_->EchelleVecteurs() * (up ? 1.1 : 0.9));
  UpdateEchelle();
  current_->update();
  return ok;
}

// ---------------------------------------------------------------------------
// Tools and model buttons

void TResForm::ReleaseTools(QToolButton* except) {
  for (QToolButton* b : tools_)
    if (b != except) b->setChecked(false);
  if (current_ && !except) current_->SetOutil(ModelType() != 9 ? graph::ogModele : graph::ogAucun, true);
}

void TResForm::ToolButton(QToolButton* b, graph::TOutilGraph tool) {
  if (!current_) return;
  const bool on = b->isChecked();
  const bool top = tool == graph::ogZoom || tool == graph::ogPan || tool == graph::ogReticule ||
                   tool == graph::ogModifierModele;
  if (tool == graph::ogModifierModele && on && ModelType() == 9) {
    // Adjusting needs a model first.
    b->setChecked(false);
    TMessage m(icInformation);
    m.AddButton(QStringLiteral("Ok"), btOk)
        .AddParagraph(QStringLiteral("Vyberte nejprve model (přímka, parabola, sinus, ˙)."));
    m.Execute();
    if (topTool_) topTool_->setChecked(true);
    return;
  }
  for (QToolButton* other : tools_)
    if (other != b) other->setChecked(false);
  if (on) {
    current_->SetOutil(tool, true);
    if (top && tool != graph::ogModifierModele) topTool_ = b;
    QString hint = b->statusTip();
    if (tool == graph::ogModifierModele)
      hint = ModelType() >= 6 && ModelType() <= 8
                 ? QStringLiteral("|Poloha kurzoru nad křivkou určuje měněný parametr  ; Ctrl nebo "
                                  "Alt pro zpomalení deformace")
                 : QStringLiteral("|Poloha kurzoru nad křivkou určuje měněný parametr ; stiskněte "
                                  "současně klávesu Ctrl (nebo Alt) pro zpomalení deformace");
    status_[0]->setText(hint.mid(1));
  } else {
    // Releasing a tool while a model button is down returns to the model tool.
    current_->SetOutil(ModelType() != 9 ? graph::ogModele : graph::ogAucun, true);
    status_[0]->clear();
    if (top) topTool_ = nullptr;
  }
  (void)IsDrawingTool;
}

void TResForm::ModelButton(QToolButton* b) {
  if (!current_) return;
  const bool on = b->isChecked();
  for (QToolButton* m : models_)
    if (m != b) m->setChecked(false);
  int curves = 0;
  if (vue_ == vrTemps) curves = static_cast<int>(static_cast<TCheckCombo*>(choices_[1])->Checked().size());
  if (vue_ == vrFormule && s_.formules) curves = s_.formules->ShownCount();
  if (on && curves != 1) {
    b->setChecked(false);
    TMessage m(icInformation);
    m.AddButton(QStringLiteral("Ok"), btOk)
        .AddParagraph(QStringLiteral("Modelizace je dostupná najednou pouze pro jednu křivku."));
    m.Execute();
    return;
  }
  if (on) {
    for (const char* name : {"ButtonZoom", "ButtonPan", "ButtonReticule", "ButtonModifierModele"})
      if (QToolButton* t = Tool(QLatin1String(name))) t->setChecked(false);
    current_->SetOutil(graph::ogModele, true);
    status_[0]->setText(QString::fromUtf8(kModelHint).mid(1));
    BuildCurrent(true);
  } else {
    if (QToolButton* t = Tool(QStringLiteral("ButtonModifierModele"))) t->setChecked(false);
    current_->SetOutil(graph::ogAucun, true);
    if (topTool_) {
      topTool_->setChecked(true);
      for (const TToolDef& d : kTools)
        if (topTool_->objectName() == QLatin1String(d.name)) current_->SetOutil(d.tool, true);
    }
    status_[0]->clear();
    for (int i = 0; i < current_->CourbeCount(); ++i) current_->SetCourbeOption(i, 4, false, 3);
    current_->update();
  }
}

// ---------------------------------------------------------------------------
// Graph events

void TResForm::GraphMouseMove(TGraph& g, QMouseEvent* e) {
  if (g.Outil() != graph::ogReticule) return;
  const QPoint p = e->position().toPoint();
  if (!g.PlotRect().contains(p)) {
    status_[1]->clear();
    status_[2]->clear();
    return;
  }
  QString lx, ly, ux, uy;
  switch (vue_) {
    case vrTemps: {
      const int code = choices_[0]->currentData().toInt();
      lx = QStringLiteral("t"), ux = QStringLiteral(" s");
      ly = QuantityTitle(code), uy = QLatin1Char(' ') + QuantityUnitText(code);
      break;
    }
    case vrReferentiel:
      lx = QStringLiteral("X"), ly = QStringLiteral("Y");
      ux = uy = QStringLiteral(" m");
      break;
    case vrVecteur:
      lx = QStringLiteral("x-ová souřadnice"), ly = QStringLiteral("Y-ová souřadnice");
      ux = uy = QStringLiteral(" m");
      break;
    default:
      lx = QStringLiteral("x-ová souřadnice"), ly = QStringLiteral("Y-ová souřadnice");
      break;
  }
  const TPointD v = g.ValeurReticule();
  status_[1]->setText(lx + QStringLiteral(" = ") + FormatTable(v.x, 0) + ux);
  status_[2]->setText(ly + QStringLiteral(" = ") + FormatTable(v.y, 0) + uy);
}

void TResForm::GraphClick(TGraph& g, Qt::MouseButton b, graph::TGObjectType k) {
  if (b != Qt::RightButton) return;
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("PopupMenu"));
  auto toolItem = [&](const char* button, const QString& text) {
    QToolButton* t = Tool(QLatin1String(button));
    if (!t || t->isHidden()) return;
    menu.addAction(text, this, [t] { t->click(); });
  };
  if (k == graph::obNone) {
    if (vue_ == vrReferentiel || vue_ == vrVecteur) {
      toolItem("ButtonSegment", QStringLiteral("Úsečka"));
      toolItem("ButtonSpline", QStringLiteral("Křivka"));
      toolItem("ButtonAngle", QStringLiteral("Úhel"));
      toolItem("ButtonArc", QStringLiteral("Oblouk"));
      toolItem("ButtonCercle", QStringLiteral("Kružnice"));
      toolItem("ButtonEllipse", QStringLiteral("Elipsa"));
      toolItem("ButtonSelection", QStringLiteral("Výběr"));
      toolItem("ButtonMesurer", QStringLiteral("Měřit"));
      toolItem("ButtonDupliquer", QStringLiteral("Kopírovat výběrem"));
      toolItem("ButtonSupprimer", QStringLiteral("Odstranit výběrem"));
      toolItem("ButtonCurveArc", QStringLiteral("Ohnout oblouk"));
      menu.addSeparator();
    }
    toolItem("ButtonZoom", QStringLiteral("Lupa"));
    toolItem("ButtonPan", QStringLiteral("Posunout"));
    toolItem("ButtonReticule", QStringLiteral("Souřadnice kurzoru"));
    if (vue_ == vrTemps || vue_ == vrFormule)
      toolItem("ButtonModifierModele", QStringLiteral("Upravit model"));
    if (vue_ == vrVecteur) {
      toolItem("ButtonVecteur", QStringLiteral("Vektor"));
      toolItem("ButtonSens", QStringLiteral("Změnit směr"));
    }
  } else {
    menu.addAction(QStringLiteral("Barva..."), this, [this, &g] {
      const QColor c = QColorDialog::getColor(Qt::black, this);
      if (c.isValid()) g.ColorierSelection(FromQColor(c));
    });
    menu.addAction(QStringLiteral("Kopírovat"), this, [&g] { g.DupliquerSelection(); });
    menu.addAction(QStringLiteral("Odstranit"), this, [&g] { g.SupprimerSelection(); });
    if (g.SelectionCount() == 1 && (k == graph::obArc || k == graph::obCercle || k == graph::obEllipse))
      toolItem("ButtonCurveArc", QStringLiteral("Ohnout"));
    if (k == graph::obVecteur)
      menu.addAction(QStringLiteral("Změnit směr"), this, [&g] { g.InverserSelection(); });
  }
  if (!menu.isEmpty() && isVisible()) menu.exec(QCursor::pos());
}

// ---------------------------------------------------------------------------
// Window events

void TResForm::keyPressEvent(QKeyEvent* e) {
  // Keys go to the graph of the view.
  if (current_ && e->key() != Qt::Key_Escape) {
    QApplication::sendEvent(current_, e);
    return;
  }
  QDialog::keyPressEvent(e);
}

void TResForm::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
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
  // Built before the window had its size: built again at the size shown.
  if (current_ && current_->size() != builtSize_) BuildCurrent(true);
  if (vue_ == vrVecteur) UpdateEchelle();
}

void TResForm::Rebuild() {
  Invalidate();
  SetVue(vue_);
}

QImage TResForm::Picture() {
  QImage img(size(), QImage::Format_RGB32);
  img.fill(palette().color(QPalette::Window));
  render(&img);
  return img;
}

}  // namespace mlb::results
