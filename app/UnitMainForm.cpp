/*
 * Builds and drives the main window of a video measurement program. A black client area holds the
 * video view, a mode bar across the top, a tool bar on the left, a results bar on the right and a
 * navigation panel at the bottom, all placed by hand in LayoutControls. The constructor makes the
 * measurement data, the result calculators, the edit map and the project and recovery helpers
 * around the view. It then builds bars and menus, binds callbacks and applies settings, in an
 * order where later steps find earlier widgets by name through Impl's maps. Data and view
 * callbacks flow back into the Refresh methods, which keep the boxes, the pressed tool and enabled
 * states in step.
 */
#include "app/UnitMainForm.h"
#include "backends/UnitFrameSources.h"

#include <cmath>
#include <map>

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QSlider>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>

#include "app/UnitDialogKeys.h"
#include "app/UnitMainFormImpl.h"
#include "app/UnitMessageDialog.h"
#include "app/UnitRecovery.h"
#include "app/UnitResultsCheck.h"
#include "backends/UnitRecordMontage.h"
#include "capture/UnitCapture.h"
#include "capture/widgets/UnitCapturePreview.h"
#include "common/UnitGraphUtils.h"
#include "common/UnitIniFile.h"
#include "common/UnitLanguage.h"
#include "common/UnitNumberFormat.h"
#include "common/UnitOptions.h"
#include "common/UnitPaths.h"
#include "editing/widgets/UnitBoiteRecordMontage.h"
#include "kinematics/UnitFormules.h"
#include "kinematics/UnitGrid.h"
#include "kinematics/UnitResultats.h"
#include "measurement/UnitData.h"
#include "resources/UnitIcons.h"
#include "results/UnitResForm.h"
#include "results/UnitServeur.h"
#include "utility/UnitBoiteNomCouleur.h"
#include "utility/UnitBoiteProprietes.h"
#include "utility/UnitCalculatrice.h"
#include "video/UnitCaptureDevice.h"
#include "video/UnitFrameTiming.h"
#include "video/UnitVideo.h"

namespace mlb {

namespace {

// Pixel sizes that LayoutControls carves the client area with: the top bar's height, the width of
// each side bar and the bottom panel's height.
constexpr int kModeBarHeight = 45, kBarWidth = 42, kPanelHeight = 38;
const QString kOk = QStringLiteral("Ok");

}  // namespace

// A hint "short|long" puts the part before the bar in the tooltip and the part after it in the
// status tip. Without a bar both get the whole text. The view's hints start with "|", so their
// tooltip is empty and they show only in the status bar.
void SetHint(QWidget* w, const QString& hint) {
  const int bar = hint.indexOf(QLatin1Char('|'));
  w->setToolTip(bar < 0 ? hint : hint.left(bar));
  w->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

// The button is registered under `name` in `buttons`; a second button with the same name replaces
// the map entry. Button() finds buttons there later.
QToolButton* TMainForm::Impl::AddButton(QWidget* parent, const QString& name, const QString& icon,
                                        const QString& hint, bool checkable) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setIcon(ButtonIcon(icon));
  b->setIconSize(QSize(26, 26));
  b->setCheckable(checkable);
  b->setAutoRaise(true);
  // Tab reaches the tool and view buttons (Space presses them); a click
  // leaves the focus on the picture.
  b->setFocusPolicy(Qt::TabFocus);
  SetHint(b, hint);
  buttons[name] = b;
  return b;
}

// A null parent puts the menu on the menu bar. UpdateMenu runs just before the menu opens, so item
// states need only be right at that moment.
QMenu* TMainForm::Impl::AddMenu(QMenu* parent, const QString& name, const QString& caption) {
  QMenu* m = parent ? parent->addMenu(caption) : form->menuBar()->addMenu(caption);
  m->setObjectName(name);
  menus[name] = m;
  connect(m, &QMenu::aboutToShow, form, [f = form, m] { f->UpdateMenu(m); });
  return m;
}

// The action is kept under `name` so Set and Check can reach it. `act` is copied into the slot.
QAction* TMainForm::Impl::AddItem(QMenu* m, const QString& name, const QString& caption,
                                  std::function<void()> act) {
  QAction* a = m->addAction(caption);
  a->setObjectName(name);
  actions[name] = a;
  connect(a, &QAction::triggered, form, [act] { act(); });
  return a;
}

// Items are named prefix plus index ("prefix0", "prefix1", …) and share one exclusive group owned
// by the menu, so checking one unchecks the rest. `act` receives the item's index.
void TMainForm::Impl::AddRadios(QMenu* m, const QString& prefix, const QStringList& captions,
                                std::function<void(int)> act) {
  auto* group = new QActionGroup(m);
  for (int i = 0; i < captions.size(); ++i) {
    QAction* a = AddItem(m, prefix + QString::number(i), captions[i], [act, i] { act(i); });
    a->setCheckable(true);
    group->addAction(a);
  }
}

// Unknown names are ignored here and in Check and Sub, so a menu update can name items that were
// never built.
void TMainForm::Impl::Set(const QString& name, bool visible, bool enabled) {
  const auto it = actions.find(name);
  if (it == actions.end()) return;
  it->second->setVisible(visible);
  it->second->setEnabled(enabled);
}

void TMainForm::Impl::Check(const QString& name, bool on) {
  const auto it = actions.find(name);
  if (it != actions.end()) it->second->setChecked(on);
}

void TMainForm::Impl::Sub(const QString& name, bool visible, bool enabled) {
  const auto it = menus.find(name);
  if (it == menus.end()) return;
  // A submenu is hidden through its entry in the parent menu, while enabling is set on the menu
  // itself.
  it->second->menuAction()->setVisible(visible);
  it->second->setEnabled(enabled);
}

// An empty path means the default file from SettingsFile(); a null message box means the window's
// own Qt one.
TMainForm::TMainForm(const QString& settingsFile, QWidget* parent, TMessageBox* messages)
    : QMainWindow(parent),
      d_(std::make_unique<Impl>(this)),
      settingsFile_(settingsFile.isEmpty() ? SettingsFile() : settingsFile),
      options_(std::make_unique<TOptions>()),
      messageBox_(std::make_unique<TQtMessageBox>(this)) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Motilab"));
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(10);
  setFont(f);
  setMinimumSize(632, 452);
  // Every dialog shown while the window lives gets its accelerator letters.
  new TDialogKeys(this);
  InstallMessageBox(messages ? messages : messageBox_.get());
  // An empty path here means no settings file could be had: the user is warned and the options
  // keep their defaults.
  if (settingsFile_.isEmpty())
    TMessage(icWarning)
        .AddButton(kOk, btOk)
        .AddParagraph(Tr("Vytvoření souboru záchrany selhalo."))
        .AddParagraph(QString())
        .AddParagraph(Tr("Některé funkce programu nebudou fungovat."))
        .Execute();
  else
    options_->Load(settingsFile_);
  TIniFile ini;
  // Recent files and the point-names choice come only from a settings file that loads; otherwise
  // their defaults stay.
  if (!settingsFile_.isEmpty() && ini.LoadFromFile(settingsFile_)) {
    recent_.SetMaximum(options_->Int(QStringLiteral("EditMRU_Value")));
    recent_.Load(ini);
    // "Nezobrazovat tento dialog" of the point-names question, from earlier
    // runs.
    askObjectNames_ =
        ini.ReadBool(QStringLiteral("MainForm"), QStringLiteral("AskObjectNames"), true);
  }

  d_->client = new QWidget(this);
  d_->client->setAutoFillBackground(true);
  QPalette pal = d_->client->palette();
  pal.setColor(QPalette::Window, Qt::black);
  d_->client->setPalette(pal);
  setCentralWidget(d_->client);
  // Each of these takes references to the ones made before it (data to view, calculators to data),
  // so this order is required.
  view_ = new TVideo(MakeFrameSources(), d_->client);
  data_ = std::make_unique<TData>(view_);
  results_ = std::make_unique<TResCalc>(*data_);
  formules_ = std::make_unique<TFormules>(*results_);
  grid_ = std::make_unique<TResGrid>(*results_, *data_);
  // The memory asks the view for its mode at each call, so it follows later mode changes.
  memory_ = std::make_unique<TResMem>([this] { return view_->Mode() == mvTransparent; });
  view_->SetData(data_.get());
  view_->SetFrameMap(&montage_);
  // The edit's hooks: editing is allowed only with a video open in the editing mode. Leaving out a
  // frame erases its marks, and any change invalidates both result sets.
  montage_.CanEdit = [this] { return view_->Opened() && view_->Mode() == mvMontage; };
  montage_.DeleteMarksOn = [this](int raw) { data_->EraseFrame(raw); };
  montage_.Invalidate = [this] { results_->Invalidate(rcBoth); };
  montage_.Refuse = [](const QString& text) {
    TMessage m(icInformation);
    m.AddButton(QStringLiteral("Ok"), btOk).AddParagraph(text);
    m.Execute();
  };
  project_ = std::make_unique<TProjectFiles>(*data_, *this, *this);
  // The recovery copies go in the settings file's folder, or get an empty folder when there is no
  // settings file. The save hook fails while no video is open.
  recovery_ = std::make_unique<TRecovery>(
      settingsFile_.isEmpty() ? QString() : QFileInfo(settingsFile_).absolutePath(),
      [this](const QString& path, const std::function<void(TIniFile&)>& extra, QString* error) {
        // The copy is the pupil's work in progress: private to its owner.
        return view_->Opened() && project_->SaveProjectTo(path, error, extra, TFileAccess::Private);
      });
  // A failed recovery write is reported in the status bar only, without interrupting the user.
  recovery_->OnFailure = [this](const QString& reason) {
    statusBar()->showMessage(Tr("Záchrannou kopii práce nelze zapsat: %1").arg(reason));
  };
  statusBar()->setFixedHeight(22);
  // The writer of the edit and its progress, shown while a video is written.
  record_ = std::make_unique<TRecordMontage>();
  // The progress bar stays hidden until a video is being written; Progress receives the writer's
  // percentages.
  progressBar_ = new QProgressBar(statusBar());
  progressBar_->setRange(0, 100);
  progressBar_->setMaximumWidth(200);
  progressBar_->hide();
  statusBar()->addPermanentWidget(progressBar_);
  record_->OnProgress = [this](int p) { Progress(p); };
  view_->MontageBusy = [this] { return Writing(); };
  // Bars first: BindEvents, CreateTracking, CreateCapture and ApplySettings find buttons and boxes
  // by name. ApplySettings runs once here and again on each later options change.
  BuildBars();
  BuildMenus();
  BindEvents();
  CreateTracking();
  CreateCapture();
  ApplySettings();
  options_->OnChange = [this] { ApplySettings(); };
  ApplyVisibility();
  // Everything starts disabled, since no video is open yet.
  SetEnabledState(false);
  // The window fills the available area of the primary screen when there is one.
  if (const QScreen* s = QApplication::primaryScreen()) setGeometry(s->availableGeometry());
}

TMainForm::~TMainForm() {
  // Timers and activities stop first, so nothing runs while settings are written and members are
  // torn down.
  StopTimingCheck();
  StopActivities();
  // A normal end: the user saved or chose to leave the work.
  recovery_->Saved();
  // Without a settings file nothing is written back.
  if (!settingsFile_.isEmpty()) {
    if (capture_) {
      // The capture device is released before its settings are saved.
      capture_->Release();
      capture_->SaveSettings();
    }
    (void)UpdateSettingsFile(settingsFile_, [this](TIniFile& ini) {
      recent_.Save(ini);
      ini.WriteBool(QStringLiteral("MainForm"), QStringLiteral("AskObjectNames"), askObjectNames_);
      // The models section is written only when the results window exists and has user models.
      if (resForm_ && !resForm_->UserModels.isEmpty()) {
        const QStringList& models = resForm_->UserModels;
        ini.WriteInteger(QStringLiteral("Modeles"), QStringLiteral("Count"),
                         static_cast<int>(models.size()));
        for (int i = 0; i < models.size(); ++i)
          ini.WriteString(QStringLiteral("Modeles"), QStringLiteral("Model_%1").arg(i), models[i]);
      }
      // The writer's framework and codec are written only once recordSettingsRead_ has been set.
      if (recordSettingsRead_) {
        ini.WriteString(QStringLiteral("Montage"), QStringLiteral("Framework"),
                        record_->FrameworkName());
        ini.WriteString(QStringLiteral("Montage"), QStringLiteral("Codec"), record_->CodecName());
      }
    });
  }
  // The view's pointer to the data is cleared, and the message box uninstalled, before the members
  // they point to are destroyed after this body.
  view_->SetData(nullptr);
  InstallMessageBox(nullptr);
}

// ------------------------------------------------------------------ building

void TMainForm::BuildBars() {
  Impl& d = *d_;
  // The bars are drawn in the button face colour over the black client.
  QPalette face = QApplication::palette();
  // The bars take the palette's button colour as their window colour, so they stand out from the
  // black client.
  face.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
  const auto button = [&](QWidget* parent, const QString& name, const QString& icon,
                          const QString& hint, bool checkable) {
    return d.AddButton(parent, name, icon, hint, checkable);
  };
  d.modeBar = new QWidget(d.client);
  d.modeBar->setAutoFillBackground(true);
  d.modeBar->setPalette(face);
  // Mode buttons go left to right from x = 12, 41 px apart: 12, 53, 94 and 135, then the capture
  // button at 176.
  int x = 12;
  for (const auto& [name, icon, hint, mode] :
       {std::tuple(QStringLiteral("ButtonModeRepereFixe"), QStringLiteral("ModeRepereFixe"),
                   Tr("Ruční označování|Umístit jednu nebo více značek a video se "
                      "posune automaticky o jeden nebo více snímků"),
                   mvRepereFixe),
        std::tuple(QStringLiteral("ButtonModeTransparent"), QStringLiteral("ModeTransparent"),
                   Tr("Průsvitka|Průsvitka nahrazuje průhledný papír, na kterém jsou "
                      "dvě navzájem kolmé osy tvořící soustavu souřadnic"),
                   mvTransparent),
        std::tuple(QStringLiteral("ButtonModeMontage"), QStringLiteral("ModeMontage"),
                   Tr("Střih videa|Střih videa umožňuje odebrat opakující se obrázky "
                      "nebo změnit dobu mezi dvěma snímky, které sousedí s chybějícím "
                      "snínkem"),
                   mvMontage),
        std::tuple(QStringLiteral("ButtonModeTracking"), QStringLiteral("ModeTracking"),
                   Tr("Automatické označování|Nakreslit ručně obrys předmětu a "
                      "program tento obrys vyhledá na následujících snímcích"),
                   mvTracking)}) {
    QToolButton* b = button(d.modeBar, name, icon, hint, true);
    b->setGeometry(x, 3, 39, 39);
    x += 41;
    // A lambda cannot capture a structured binding before C++20, so the mode is copied into `m`
    // first. The same is done for `click` and `a` below.
    const TModeVideo m = mode;
    connect(b, &QToolButton::clicked, this, [this, m] {
      // Leaving the editing mode on a left-out frame: the nearest kept one.
      if (view_->Mode() == mvMontage && m != mvMontage && view_->Opened())
        view_->GoToPhysicalFrame(montage_.LeaveTarget(view_->Position()));
      // SetMode is called only on a real change; the view may still refuse it.
      if (view_->Mode() != m) view_->SetMode(m);
      // The checked state is rebuilt from the view's actual mode. A refused change, or a click on
      // the current mode's button, thus still leaves only the real mode pressed.
      ModeRefused();  // the buttons follow the mode whatever happened
    });
  }

  QToolButton* capture =
      button(d.modeBar, QStringLiteral("ButtonModeCapture"), QStringLiteral("ModeCapture"),
             Tr("Nahrávání videa|Nahrávání z kamery připojené k počítači"), true);
  capture->setGeometry(x, 3, 39, 39);
  connect(capture, &QToolButton::clicked, this, [this] { CaptureModeCommand(); });

  d.toolBar = new QWidget(d.client);
  d.toolBar->setAutoFillBackground(true);
  d.toolBar->setPalette(face);
  struct Tool {
    QString name, icon, hint;
    std::function<void()> click;
  };
  // Each tool: object name, icon, hint and the action run on a click with a video open.
  const std::vector<Tool> tools = {
      {QStringLiteral("ButtonOutilZoom"), QStringLiteral("Zoom"),
       Tr("Zvětšit nebo zmenšit snímek|Umístit kurzor myši nad oblast, kterou chcete "
          "zvětšit nebo zmenšit"),
       [this] { view_->SetTool(ovZoom); }},
      {QStringLiteral("ButtonOutilPan"), QStringLiteral("Pan"),
       Tr("Posunutí|Zvětšení snímku musí být větší než 100%"),
       [this] {
         // At 100% zoom the user is told panning needs a larger picture, but the pan tool is still
         // selected.
         if (view_->Zoom() == 100)
           TMessage(icInformation)
               .AddButton(kOk, btOk)
               .AddParagraph(Tr("Přesouvání snímku ve svém rámu je možné pouze "
                                "tehdy, je-li zvětšení větší než 100%."))
               .Execute();
         view_->SetTool(ovPan);
       }},
      {QStringLiteral("ButtonOutilEchelle"), QStringLiteral("Echelle"),
       Tr("Definovat měřítko|Kalibrovat rozměry obrazu zadáním vzdálenosti dvou bodů"),
       [this] {
         // The kind is set before the tool. If the scale tool is already active, OnScaleKindChange
         // presses the matching button; otherwise ToolChanged does so when the tool changes.
         data_->SetScaleKind(skSingle);
         data_->SetTool(otEchelle);
       }},
      {QStringLiteral("ButtonOutilEchelleVert"), QStringLiteral("EchelleVert"),
       Tr("Definovat svislé měřítko| Kalibrovat rozměry obrazu zadáním vzdálenosti "
          "dvou bodů "),
       [this] {
         data_->SetScaleKind(skVert);
         data_->SetTool(otEchelle);
         Repaint();
       }},
      {QStringLiteral("ButtonOutilEchelleHoriz"), QStringLiteral("EchelleHoriz"),
       Tr("Definovat vodorovné měřítko| Kalibrovat rozměry obrazu zadáním "
          "vzdálenosti dvou bodů "),
       [this] {
         data_->SetScaleKind(skHoriz);
         data_->SetTool(otEchelle);
         Repaint();
       }},
      {QStringLiteral("ButtonOutilMarque"), QStringLiteral("Marque"),
       Tr("Umístit značky na trajektorii|Zatrhnout postupné polohy projektilu. "
          "Animace postoupí automaticky"),
       [this] { data_->SetTool(otMarque); }},
      {QStringLiteral("ButtonOutilOrigine"), QStringLiteral("Origine"),
       Tr("Vybrat, přemístit nebo otočit soustavu souřadnou|Definovat počátek "
          "kartézské souřadné soustavy. Hodnoty souřadnic budou záviset na této volbě"),
       [this] { data_->SetTool(otOrigine); }},
      {QStringLiteral("ButtonOutilTsp"), QStringLiteral("Tsp"),
       Tr("Použít průsvitku|Použít průsvitku k vysvětlení relativnosti pohybů"),
       [this] { data_->SetTool(otTsp); }},
      {QStringLiteral("ButtonTrackContour"), QStringLiteral("TrackContour"),
       Tr("Nakreslit obrys|Nakreslit na snímku obrysy sledovaného předmětu. Tento "
          "obrázek bude prvním snímkem sekvence"),
       [this] { TrackingTool(trContour); }},
      {QStringLiteral("ButtonTrackBanZone"), QStringLiteral("TrackBanZone"),
       Tr("Nakreslit oblast k ignorování|Obdélníková oblast pozadí, která bude "
          "ignorována, protože je stejné barvy jako sledovaný předmět"),
       [this] { TrackingTool(trBanZone); }},
      {QStringLiteral("ButtonTrackOprava"), QStringLiteral("TrackOprava"),
       Tr("Opravit polohu|Po sledování: přejít na snímek, kde předmět nebyl nalezen nebo byl "
          "označen jinde, a klepnout na předmět; sledování pokračuje od tohoto snímku"),
       [this] { TrackingTool(trOprava); }},
      {QStringLiteral("ButtonOutilDeplacer"), QStringLiteral("Deplacer"),
       Tr("Přemístit značku|Přemístit značku na obrázku pomocí myši"),
       [this] { data_->SetTool(otDeplacer); }},
      {QStringLiteral("ButtonOutilEffacer"), QStringLiteral("Effacer"),
       Tr("Smazat značky|Smazat jednu značku; smazat více značek v obdélníkové "
          "oblasti; smazat značky na obrázku"),
       [this] { data_->SetTool(otEffacer); }},
  };
  // Every tool button joins toolGroup, where PressTool keeps one pressed at a time.
  for (const Tool& t : tools) {
    QToolButton* b = button(d.toolBar, t.name, t.icon, t.hint, true);
    d.toolGroup.push_back(b);
    const auto click = t.click;
    connect(b, &QToolButton::clicked, this, [this, b, click] {
      // With no video open, the click only undoes the check the click itself made.
      if (!view_->Opened()) {
        b->setChecked(false);
        return;
      }
      click();
      // A click on a checked checkable button unchecks it, so it is checked again: the tool stays
      // chosen.
      if (!b->isChecked()) b->setChecked(true);  // pressing the pressed tool keeps it
    });
  }
  // Not checkable and not in toolGroup: it opens the names dialog without changing the tool.
  QToolButton* names = button(d.toolBar, QStringLiteral("ButtonOutilNom"), QStringLiteral("Nom"),
                              Tr("Pojmenovat předměty|Zadat studovaným předmětům jména"), false);
  connect(names, &QToolButton::clicked, this, [this] { EditNames(); });
  connect(button(d.toolBar, QStringLiteral("ButtonKalibrace"), QStringLiteral("Kalibrace"),
                 Tr("Kalibrace roviny|Kamera se na rovinu pohybu nedívá kolmo nebo "
                    "objektiv ohýbá přímky: klikněte na rohy obdélníku v rovině "
                    "pohybu a zadejte jeho rozměry"),
                 false),
          &QToolButton::clicked, this, [this] { CalibrationCommand(); });
  // The editing mode's buttons.
  connect(
      button(d.toolBar, QStringLiteral("ButtonMontageBasculer"), QStringLiteral("MontageBasculer"),
             Tr("Skrýt/zobrazit snímek|Snímek, který je zobrazen inverzně nebude "
                "ve výstupu střihu zobrazen"),
             false),
      &QToolButton::clicked, this, [this] { ToggleCurrentFrame(); });
  connect(button(d.toolBar, QStringLiteral("ButtonMontageBasculerMult"),
                 QStringLiteral("MontageBasculerMult"),
                 Tr("Skrýt/zobrazit řadu snímků|Snímky, které jsou zobrazeny "
                    "inverzně nebudou ve výstupu střihu zobrazeny"),
                 false),
          &QToolButton::clicked, this, [this] { ToggleFrameSet(); });
  connect(
      button(d.toolBar, QStringLiteral("ButtonMontageInstant"), QStringLiteral("MontageInstant"),
             Tr("Změnit časový okamžik přiřazený snímku|Ve videosekvenci chybí "
                "snímek a je nutné změnit dobu mezi dvěma snímky, které jej "
                "obklopují"),
             false),
      &QToolButton::clicked, this, [this] { ShiftTimeDialog(); });
  connect(
      button(d.toolBar, QStringLiteral("ButtonMontageEnregistrer"), QStringLiteral("Enregistrer"),
             Tr("Uložit střih|Exportovat střih do videosouboru"), false),
      &QToolButton::clicked, this, [this] { SaveEditedVideo(); });
  BuildTrackingButtons();
  BuildCaptureButtons();

  d.resultsBar = new QWidget(d.client);
  d.resultsBar->setAutoFillBackground(true);
  d.resultsBar->setPalette(face);
  // Views are numbered 0 to 4 in listing order, which is the order of ResultsCommand's `views`
  // table.
  int view = 0;
  for (const auto& [name, icon, hint] :
       {std::tuple(QStringLiteral("ButtonMenuTableau"), QStringLiteral("Tableau"),
                   Tr("Tabulka hodnot")),
        std::tuple(QStringLiteral("ButtonMenuTemps"), QStringLiteral("Temps"),
                   Tr("Časové závislosti")),
        std::tuple(QStringLiteral("ButtonMenuReferentiel"), QStringLiteral("Referentiel"),
                   Tr("Trajektorie")),
        std::tuple(QStringLiteral("ButtonMenuVecteur"), QStringLiteral("Vecteur"), Tr("Vektory")),
        std::tuple(QStringLiteral("ButtonMenuFormule"), QStringLiteral("Formule"),
                   Tr("Osobní vzorce"))}) {
    // The hint is repeated around the bar, so the tooltip and the status tip both show it.
    QToolButton* b = button(d.resultsBar, name, icon, hint + QLatin1Char('|') + hint, false);
    const int v = view++;
    connect(b, &QToolButton::clicked, this, [this, v] { ResultsCommand(v); });
  }
  // In the editing mode: the video to pictures and back.
  connect(button(d.resultsBar, QStringLiteral("ButtonMontageV2p"), QStringLiteral("V2p"),
                 Tr("Konvertovat video na obrázky"), false),
          &QToolButton::clicked, this, [this] { VideoToPictures(); });
  connect(button(d.resultsBar, QStringLiteral("ButtonMontageP2v"), QStringLiteral("P2v"),
                 Tr("Konvertovat obrázky na video"), false),
          &QToolButton::clicked, this, [this] { PicturesToVideo(); });

  d.panel = new QWidget(d.client);
  d.panel->setAutoFillBackground(true);
  d.panel->setPalette(face);
  const std::vector<std::tuple<QString, QString, QString, std::function<void()>>> nav = {
      {QStringLiteral("ButtonVideoLecture"), QStringLiteral("Lecture"), Tr("Přehrát"),
       [this] { view_->Play(view_->VisibleIndex(), view_->VisibleCount() - 1); }},
      {QStringLiteral("ButtonVideoPause"), QStringLiteral("Pause"), Tr("Zastavit"),
       [this] { view_->Stop(); }},
      {QStringLiteral("ButtonVideoRetour"), QStringLiteral("Retour"), Tr("První snímek"),
       [this] { view_->GoTo(0); }},
      {QStringLiteral("ButtonVideoPred"), QStringLiteral("Pred"), Tr("Předchozí snímek"),
       [this] { view_->GoTo(view_->VisibleIndex() - 1); }},
      {QStringLiteral("ButtonVideoSucc"), QStringLiteral("Succ"), Tr("Následující snímek"),
       [this] {
         // Next stops at the last visible frame instead of passing the index on.
         if (view_->VisibleIndex() + 1 < view_->VisibleCount())
           view_->GoTo(view_->VisibleIndex() + 1);
       }},
      {QStringLiteral("ButtonVideoAvance"), QStringLiteral("Avance"), Tr("Poslední snímek"),
       [this] { view_->GoTo(view_->VisibleCount() - 1); }},
  };
  // Panel buttons are not auto-raised and have smaller icons. Each does nothing while no video is
  // open.
  for (const auto& [name, icon, hint, act] : nav) {
    QToolButton* b = button(d.panel, name, icon, hint, false);
    b->setAutoRaise(false);
    b->setIconSize(QSize(18, 18));
    const auto a = act;
    connect(b, &QToolButton::clicked, this, [this, a] {
      if (view_->Opened()) a();
    });
  }
  trackBar_ = new QSlider(Qt::Horizontal, d.panel);
  trackBar_->setObjectName(QStringLiteral("TrackBar"));
  trackBar_->setPageStep(5);
  // The track bar takes no focus, so keys keep going to the window and the view.
  trackBar_->setFocusPolicy(Qt::NoFocus);
  SetHint(trackBar_, Tr("Vyhledat"));
  // Moving the slider jumps the view. RefreshFrameBox sets the value under a QSignalBlocker, so
  // the jump does not feed back.
  connect(trackBar_, &QSlider::valueChanged, this, [this](int v) {
    if (view_->Opened()) view_->GoTo(v);
  });
  for (const auto& [name, hint] :
       {std::pair(QStringLiteral("EditImage"),
                  Tr("Číslo snímku a jejich celkový počet|Levé tlačítko = zadat číslo "
                     "nového snímku pomocí klávesnice")),
        std::pair(QStringLiteral("EditMarque"), Tr("Počet značek|Celkový počet umístěných značek")),
        std::pair(QStringLiteral("EditZoom"),
                  Tr("Zvětšení snímku|Zvětšení snímku; levé tlačítko = vrátit na 100%")),
        std::pair(QStringLiteral("EditAngle"),
                  Tr("Úhel otočení soustavy souřadnic|Levé tlačítko = zadat úhel "
                     "otočení soustavy souřadnic pomocí klávesnice"))}) {
    // The boxes are read-only and take no focus. Presses on EditImage, EditZoom and EditAngle are
    // handled in eventFilter.
    auto* e = new QLineEdit(d.panel);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, ToQColor(0x009BDFC4));
    e->setPalette(p);
    SetHint(e, hint);
    e->installEventFilter(this);
    d.boxes[name] = e;
  }
  // The view's own hint follows the tool.
  view_->setMouseTracking(true);
}

void TMainForm::BindEvents() {
  TData& data = *data_;
  // Each change in the data refreshes the box that shows it and marks the work as changed.
  data.OnMarksChange = [this](TData&) {
    RefreshMarkBox();
    WorkChanged();
  };
  data.OnRepereChange = [this](TData&) {
    RefreshAngleBox();
    WorkChanged();
  };
  data.OnScaleDefine = [this](TData&) {
    ScaleDefined();
    WorkChanged();
  };
  data.OnMarksPerFrameChange = [this](TData&) {
    // In tracking mode, a new number of marks per frame resizes the tracked objects and rechecks
    // which buttons show.
    if (view_->Opened() && view_->Mode() == mvTracking) {
      tracking_->ResizeObjects();
      ApplyVisibility();
    }
    Repaint();
    WorkChanged();
  };
  data.OnToolChange = [this](TData&) { ToolChanged(); };
  data.OnScaleKindChange = [this](TData& dt) {
    // This only matters while the scale tool is active. Single kind presses the single-scale
    // button, horizontal the horizontal one, anything else the vertical one.
    if (dt.Tool() != otEchelle) return;
    const TScaleKind k = dt.Echelle().ActiveKind;
    PressTool(Button(k == skSingle  ? QStringLiteral("ButtonOutilEchelle")
                     : k == skHoriz ? QStringLiteral("ButtonOutilEchelleHoriz")
                                    : QStringLiteral("ButtonOutilEchelleVert")));
  };
  data.OnMarkColorChange = [this](TData&) {
    Repaint();
    WorkChanged();
  };
  view_->OnInvalidateResults = [this](TRefChoice which) { results_->Invalidate(which); };
  // After every paint, the frame box, the navigation state and the editing buttons follow the
  // view.
  view_->OnAfterPaint = [this](TVideo&) {
    RefreshFrameBox();
    // A scale point removed by a right press, Esc or an undo repaints the
    // view: navigation comes back as soon as the scale is no longer half done.
    NavigationRule();
    RefreshMontageButtons();
  };
  view_->OnZoomChange = [this](TVideo&) { RefreshZoomBox(); };
  view_->OnSourceClose = [this](TVideo&) {
    // The slider goes back to 0 with its signal blocked, so no GoTo is sent to the closing source.
    const QSignalBlocker block(trackBar_);
    trackBar_->setValue(0);
    view_->RefreshCursor();
  };
  view_->OnViewToolChange = [this](TVideo&) { ViewToolChanged(); };
  // A new source resets results, marks and the edit for its frames. The project name is cleared
  // and the frame duration handed to the data. Layout fits the new frame size before the view is
  // shown.
  view_->OnSourceOpen = [this](TVideo& v) {
    if (recordBox_) recordBox_->VideoOpened(v.FrameWidth(), v.FrameHeight());
    results_->Invalidate(rcBoth);
    data_->Reset();
    montage_.ResetMontage(v.Frames());
    // A new measurement: the previous one was saved or left by the user.
    project_->SetFileName(QString());
    WorkSafe();
    data_->SetRequiredDuration(v.FrameDuration());
    LayoutControls();
    v.RefreshCursor();
    RefreshZoomBox();
    v.show();
  };
  view_->OnModeChange = [this](TVideo&) { ModeChanged(); };
  view_->OnModeRefused = [this](TVideo&) { ModeRefused(); };
}

void TMainForm::ApplySettings() {
  TMeasureSettings s;
  s.separateScales = options_->Bool(QStringLiteral("CheckBox41HorizAndVertScale_Checked"));
  // The pen size is clamped to 0..2: 5 becomes 2 and -1 becomes 0.
  s.elementSize =
      static_cast<std::uint8_t>(std::clamp(options_->Int(QStringLiteral("PenSize_Value")), 0, 2));
  s.numberFromZero = options_->Bool(QStringLiteral("CheckBox36StartByZero_Checked"));
  data_->ApplySettings(s);
  // Tracking settings apply only once the tracking part exists.
  if (tracking_) ApplyTrackingSettings();
  results_->SetStartByZero(s.numberFromZero);
  TFormulaSettings f;
  f.speedAllowed = options_->Bool(QStringLiteral("CheckBox9Speed_Checked"));
  f.accelAllowed = options_->Bool(QStringLiteral("CheckBox8Acceleration_Checked"));
  f.polarAllowed = options_->Bool(QStringLiteral("CheckBox53PolarQuantities_Checked"));
  f.radians = options_->Bool(QStringLiteral("CheckBox32AngleRadian_Checked"));
  // Results and formulas number their frames from the same start.
  f.startByZero = s.numberFromZero;
  formules_->ApplySettings(f);
  recent_.SetMaximum(options_->Int(QStringLiteral("EditMRU_Value")));
  // The results window shows the new choices at once.
  if (resForm_) resForm_->ApplySettings();
  ApplyVisibility();
  Repaint();
}

// ------------------------------------------------------------- control state

QToolButton* TMainForm::Button(const QString& name) const {
  // Button, Box and Menu return null for names never registered.
  const auto it = d_->buttons.find(name);
  return it == d_->buttons.end() ? nullptr : it->second;
}

QLineEdit* TMainForm::Box(const QString& name) const {
  const auto it = d_->boxes.find(name);
  return it == d_->boxes.end() ? nullptr : it->second;
}

QMenu* TMainForm::Menu(const QString& name) const {
  // "PopupMenu" is the context menu, kept apart from the menus map.
  if (name == QLatin1String("PopupMenu")) return d_->popup;
  const auto it = d_->menus.find(name);
  return it == d_->menus.end() ? nullptr : it->second;
}

void TMainForm::ApplyVisibility() {
  const TModeVideo mode = view_->Mode();
  // "Pointing" modes are fixed-frame marking and transparency; most measuring tools show only in
  // them.
  const bool pointing = mode == mvRepereFixe || mode == mvTransparent;
  const bool separate = options_->Bool(QStringLiteral("CheckBox41HorizAndVertScale_Checked"));
  const auto show = [this](const QString& name, bool on) {
    if (QToolButton* b = Button(name)) b->setVisible(on);
  };
  show(QStringLiteral("ButtonOutilZoom"), mode != mvCapture);
  show(QStringLiteral("ButtonOutilPan"), mode != mvCapture);
  show(QStringLiteral("ButtonOutilDeplacer"), pointing);
  show(QStringLiteral("ButtonOutilEffacer"), pointing);
  show(QStringLiteral("ButtonOutilNom"), pointing);
  show(QStringLiteral("ButtonKalibrace"), pointing);
  show(QStringLiteral("ButtonOutilMarque"), mode == mvRepereFixe);
  show(QStringLiteral("ButtonOutilOrigine"), mode == mvRepereFixe);
  show(QStringLiteral("ButtonOutilTsp"), mode == mvTransparent);
  // Either one scale button or the separate horizontal and vertical pair shows, as the option
  // chooses, never both.
  show(QStringLiteral("ButtonOutilEchelle"), pointing && !separate);
  show(QStringLiteral("ButtonOutilEchelleHoriz"), pointing && separate);
  show(QStringLiteral("ButtonOutilEchelleVert"), pointing && separate);
  // The editing mode's button shows only when the option allows editing.
  show(QStringLiteral("ButtonModeMontage"),
       options_->Bool(QStringLiteral("CheckBox48AllowMontage_Checked")));
  for (const char* b : {"ButtonMontageBasculer", "ButtonMontageBasculerMult",
                        "ButtonMontageInstant", "ButtonMontageEnregistrer"})
    show(QLatin1String(b), mode == mvMontage);
  show(
      QStringLiteral("ButtonMontageV2p"),
      mode == mvMontage && options_->Bool(QStringLiteral("CheckBox55ShowVideoToPictures_Checked")));
  show(
      QStringLiteral("ButtonMontageP2v"),
      mode == mvMontage && options_->Bool(QStringLiteral("CheckBox56ShowPicturesToVideo_Checked")));
  show(QStringLiteral("ButtonMenuTableau"),
       pointing && options_->Bool(QStringLiteral("CheckBox37GridShowItem_Checked")));
  show(QStringLiteral("ButtonMenuTemps"),
       pointing && options_->Bool(QStringLiteral("CheckBox15TimeShowItem_Checked")));
  show(QStringLiteral("ButtonMenuReferentiel"),
       pointing && options_->Bool(QStringLiteral("CheckBox18TrajectoryShowItem_Checked")));
  show(QStringLiteral("ButtonMenuVecteur"),
       pointing && options_->Bool(QStringLiteral("CheckBox22VectorShowItem_Checked")));
  show(QStringLiteral("ButtonMenuFormule"),
       pointing && options_->Bool(QStringLiteral("CheckBox28FormulaShowItem_Checked")));
  ApplyTrackingVisibility();
  ApplyCaptureVisibility();
  // Layout runs last, since it stacks only the buttons that are not hidden.
  LayoutControls();
}

void TMainForm::SetEnabledState(bool a) {
  // `a` true still enables only with a video open.
  const bool on = a && view_->Opened();
  for (const QString& m :
       {QStringLiteral("ButtonModeRepereFixe"), QStringLiteral("ButtonModeTransparent"),
        QStringLiteral("ButtonModeMontage"), QStringLiteral("ButtonModeTracking")}) {
    QToolButton* b = Button(m);
    b->setEnabled(on);
  }
  ModeRefused();  // the pressed state of the mode buttons
  for (QWidget* bar : {d_->toolBar, d_->resultsBar})
    for (QToolButton* b : bar->findChildren<QToolButton*>()) {
      b->setEnabled(on);
      // Disabling also unchecks every tool and results button, so no tool stays pressed without a
      // video.
      if (!on) b->setChecked(false);
    }
  NavigationRule();
  if (capture_) RefreshCaptureButtons();
  // The title shows the video's file name while enabled.
  setWindowTitle(on ? view_->FileName() : QStringLiteral("Motilab"));
  // All panel boxes are emptied when disabling.
  if (!a)
    for (auto& [name, box] : d_->boxes) box->clear();
}

void TMainForm::NavigationRule() {
  // Navigation is off with no video, in capture mode, or while the active scale has exactly one of
  // its two points.
  const bool scaleHalf =
      data_->Tool() == otEchelle && data_->Echelle().PointsNumber[data_->Echelle().ActiveKind] == 1;
  const bool on = view_->Opened() && view_->Mode() != mvCapture && !scaleHalf;
  for (const char* name : {"ButtonVideoLecture", "ButtonVideoPause", "ButtonVideoRetour",
                           "ButtonVideoPred", "ButtonVideoSucc", "ButtonVideoAvance"})
    Button(QLatin1String(name))->setEnabled(on);
  trackBar_->setEnabled(on);
}

void TMainForm::ModeChanged() {
  const TModeVideo mode = view_->Mode();
  const bool pointing = mode == mvRepereFixe || mode == mvTransparent;
  // The display menu is off in capture mode. The measures menu is on in the pointing, editing and
  // tracking modes.
  d_->menus[QStringLiteral("MenuAffichage")]->setEnabled(mode != mvCapture);
  d_->menus[QStringLiteral("MenuMesures")]->setEnabled(pointing || mode == mvMontage ||
                                                       mode == mvTracking);
  // The angle box works only in fixed-frame mode, and the mark box everywhere but tracking.
  Box(QStringLiteral("EditAngle"))->setEnabled(mode == mvRepereFixe);
  Box(QStringLiteral("EditMarque"))->setEnabled(mode != mvTracking);
  ApplyVisibility();
  NavigationRule();
  RefreshFrameBox();
  // The tool was set before the mode changed, so the count shown then was
  // the other store's.
  RefreshMarkBox();
  RefreshAngleBox();
  // In transparency mode the angle box shows a fixed 0°, in place of what RefreshAngleBox wrote.
  if (mode == mvTransparent && view_->Opened())
    Box(QStringLiteral("EditAngle"))->setText(Tr(" 0°"));
  ModeRefused();
  view_->RefreshCursor();
  Repaint();
}

void TMainForm::ModeRefused() {
  const bool open = view_->Opened();
  Button(QStringLiteral("ButtonModeRepereFixe"))->setChecked(open && view_->Mode() == mvRepereFixe);
  Button(QStringLiteral("ButtonModeTransparent"))
      ->setChecked(open && view_->Mode() == mvTransparent);
  Button(QStringLiteral("ButtonModeMontage"))->setChecked(open && view_->Mode() == mvMontage);
  Button(QStringLiteral("ButtonModeTracking"))->setChecked(open && view_->Mode() == mvTracking);
  // The capture button follows the mode alone: capture needs no open video.
  Button(QStringLiteral("ButtonModeCapture"))->setChecked(view_->Mode() == mvCapture);
}

void TMainForm::PressTool(QToolButton* b) {
  // Checks only `b` among the tool buttons; a null `b` unchecks them all.
  for (QToolButton* t : d_->toolGroup) t->setChecked(t == b);
}

void TMainForm::ToolChanged() {
  const TOutil t = data_->Tool();
  // No tool leaves everything as it is. Otherwise the view's zoom or pan tool is dropped, so a
  // measuring tool and a view tool are never both active.
  if (t == otAucun) return;
  view_->SetTool(ovAucun);
  switch (t) {
    case otEchelle: {
      const TScaleKind k = data_->Echelle().ActiveKind;
      PressTool(Button(k == skSingle  ? QStringLiteral("ButtonOutilEchelle")
                       : k == skHoriz ? QStringLiteral("ButtonOutilEchelleHoriz")
                                      : QStringLiteral("ButtonOutilEchelleVert")));
      ScaleHint();
      // The mark box is blanked while the scale tool is active.
      Box(QStringLiteral("EditMarque"))->setText(QStringLiteral(" "));
      RefreshAngleBox();
      break;
    }
    case otMarque:
      PressTool(Button(QStringLiteral("ButtonOutilMarque")));
      SetHint(view_, Tr("|Levé tlačítko (nebo klávesa Enter) = umístit značku ; pravé "
                        "tlačítko (nebo klávesa Esc) = zrušit ; klávesa Ctrl + šipka "
                        "směru = přesunout ukazatel myši"));
      break;
    case otDeplacer:
      PressTool(Button(QStringLiteral("ButtonOutilDeplacer")));
      SetHint(view_, Tr("|Levé tlačítko = táhnout-pustit"));
      break;
    case otOrigine:
      PressTool(Button(QStringLiteral("ButtonOutilOrigine")));
      SetHint(view_, Tr("|Levé tlačítko (nebo klávesa Enter) = umístit počátek ; "
                        "pravé tlačítko (nebo klávesa Esc) = zrušit ; klávesa Ctrl + "
                        "šipka směru = přesunout ukazatel myši"));
      break;
    case otEffacer:
      PressTool(Button(QStringLiteral("ButtonOutilEffacer")));
      SetHint(view_, Tr("|Levé tlačítko = smazat značku pod kurzorem myši; pravé "
                        "tlačítko = smazat značky na obrázku"));
      break;
    case otTsp:
      PressTool(Button(QStringLiteral("ButtonOutilTsp")));
      SetHint(view_, Tr("|Levé tlačítko = táhnout-pustit ; pravé tlačítko nebo Esc = "
                        "zrušit; klávesy + a - = velikost průsvitky"));
      Box(QStringLiteral("EditAngle"))->clear();
      break;
    default:
      break;
  }
  // Other tools show the mark count. The angle box is refreshed too, except for the transparency
  // tool, which cleared it above.
  if (t != otEchelle) {
    RefreshMarkBox();
    if (t != otTsp) RefreshAngleBox();
  }
  NavigationRule();
  view_->RefreshCursor();
  Repaint();
}

void TMainForm::ViewToolChanged() {
  // Any drag in progress in the data or the tracking is cancelled before the view tool takes over.
  data_->CancelDrags();
  if (tracking_) tracking_->CancelDrag();
  if (view_->Tool() == ovZoom) {
    PressTool(Button(QStringLiteral("ButtonOutilZoom")));
    SetHint(view_, Tr("|Levé tlačítko = zvětšit ; pravé tlačítko = zmenšit ; stlačit "
                      "současně klávesu Ctrl pro zpomalení postupu"));
  } else if (view_->Tool() == ovPan) {
    PressTool(Button(QStringLiteral("ButtonOutilPan")));
    SetHint(view_, Tr("|Posunutí snímku"));
  }
  view_->RefreshCursor();
}

void TMainForm::RefreshFrameBox() {
  QLineEdit* box = Box(QStringLiteral("EditImage"));
  if (!view_->Opened()) {
    box->clear();
    return;
  }
  const QSignalBlocker block(trackBar_);
  // The slider's maximum is the visible count minus one, floored at 0. The box shows a one-based
  // "index/count": index 4 of 10 gives " 5/10".
  trackBar_->setMaximum(std::max(0, view_->VisibleCount() - 1));
  trackBar_->setValue(view_->VisibleIndex());
  box->setText(QStringLiteral(" %1/%2").arg(view_->VisibleIndex() + 1).arg(view_->VisibleCount()));
}

void TMainForm::RefreshMarkBox() {
  QLineEdit* box = Box(QStringLiteral("EditMarque"));
  if (!view_->Opened())
    box->clear();
  else if (data_->Tool() == otEchelle)
    box->setText(QStringLiteral(" "));
  else
    box->setText(QStringLiteral(" ") + QString::number(data_->MarkCount()));
}

void TMainForm::RefreshAngleBox() {
  QLineEdit* box = Box(QStringLiteral("EditAngle"));
  // The angle shows only when OriginPlaced() is 1, converted from radians to degrees: 0.5236 gives
  // about 30°.
  if (view_->Opened() && data_->OriginPlaced() == 1)
    box->setText(QStringLiteral(" ") +
                 FormatTable(data_->GetAxisAngle() * 57.295779513082320877, -1) + Tr("°"));
  else
    box->clear();
}

void TMainForm::RefreshZoomBox() {
  QLineEdit* box = Box(QStringLiteral("EditZoom"));
  if (view_->Opened())
    box->setText(QStringLiteral(" %1 %").arg(view_->Zoom()));
  else
    box->clear();
}

void TMainForm::Repaint() {
  view_->update();
}

// ------------------------------------------------------------------- values

TValueContext TMainForm::Context() const {
  // A snapshot of the measurement's state, handed to the value dialog so it can check and present
  // what it asks.
  TValueContext c;
  c.videoOpened = view_->Opened();
  c.axisAngle = data_->GetAxisAngle();
  const TEchelle& e = data_->Echelle();
  // The lengths go in horizontal, single, vertical order.
  c.scaleLength = {e.Length[skHoriz], e.Length[skSingle], e.Length[skVert]};
  c.marksToDraw = data_->MarksNumberToDraw();
  c.marksPerFrame = data_->MarksNumberPerFrame();
  c.visibleCount = view_->VisibleCount();
  c.visibleIndex = view_->VisibleIndex();
  c.framesBetweenMarks = data_->FramesNumberBetweenTwoMarks;
  return c;
}

bool TMainForm::Ask(TBoiteValeur& box) {
  // When AskValue is set it replaces the dialog. Confirmed is cleared first, so the answer counts
  // only if the hook returns true and sets Confirmed itself.
  if (AskValue) {
    box.Confirmed = false;
    return AskValue(box) && box.Confirmed;
  }
  box.Execute(this);
  return box.Confirmed;
}

bool TMainForm::AskLength(int which) {
  const auto kind = static_cast<TScaleKind>(which);
  // A length is asked only when the kind has both its points. A cancelled dialog leaves the length
  // as it was and returns false.
  if (!view_->Opened() || data_->Echelle().PointsNumber[kind] != 2) return false;
  valueBox_.SetTypeSaisie(tsLongueur, Context());
  valueBox_.SetTypeSaisieLongueur(kind == skSingle  ? slLongueurN
                                  : kind == skHoriz ? slLongueurH
                                                    : slLongueurV);
  if (!Ask(valueBox_)) return false;
  data_->Echelle().SetLength(kind, valueBox_.RealValue);
  Repaint();
  return true;
}

void TMainForm::ScaleDefined() {
  if (!view_->Opened()) return;
  NavigationRule();
  const TEchelle& e = data_->Echelle();
  // Defining the second point asks for the length at once; the hint then switches to dragging the
  // ends.
  if (e.PointsNumber[e.ActiveKind] == 2) AskLength(e.ActiveKind);
  if (data_->Tool() == otEchelle) ScaleHint();
}

void TMainForm::ScaleHint() {
  // A scale already set is dragged (an end, or the whole segment), not
  // defined again: the hint says so.
  const TEchelle& e = data_->Echelle();
  if (e.PointsNumber[e.ActiveKind] == 2)
    SetHint(view_, Tr("|Levé tlačítko = táhnout-pustit konec měřítka nebo celé "
                      "měřítko ; pravé tlačítko (nebo klávesa Esc) = odebrat konec "
                      "měřítka"));
  else
    SetHint(view_, Tr("|Levé tlačítko (nebo klávesa Enter) = definovat konec ; "
                      "pravé tlačítko (nebo klávesa Esc) = zrušit ; klavesa Ctrl + "
                      "šipka směru = přesunout ukazatel myši"));
}

void TMainForm::EditNames() {
  if (!view_->Opened()) return;
  // The names dialog is made once, on first use, and reused after.
  if (!namesBox_) namesBox_ = new TBoiteNomCouleur(this);
  namesBox_->Execute(*data_, view_->Mode() == mvTransparent);
  if (resForm_) resForm_->Invalidate();
  Repaint();
}

// The analysis program's path: key "Regressi" of section "ResultsForm".
QString TMainForm::RegressiPath() const {
  // The path is read from the file at each call. It is empty when there is no settings file or the
  // file does not load.
  TIniFile ini;
  return settingsFile_.isEmpty() || !ini.LoadFromFile(settingsFile_)
             ? QString()
             : ini.ReadString(QStringLiteral("ResultsForm"), QStringLiteral("Regressi"), QString());
}

void TMainForm::SetRegressiPath(const QString& path) {
  if (settingsFile_.isEmpty()) return;
  (void)UpdateSettingsFile(settingsFile_, [&path](TIniFile& ini) {
    ini.WriteString(QStringLiteral("ResultsForm"), QStringLiteral("Regressi"), path);
  });
}

bool TMainForm::ResultsCommand(int view, bool modal) {
  if (!view_->Opened()) return false;
  // The check may send the user to the names dialog, draw an icon into the message box, or build
  // and compute the current results. If it fails, nothing opens.
  TResultsCheck check;
  check.changeDefaultNames =
      options_->Bool(QStringLiteral("CheckBox38ChangeDefaultObjectsName_Checked"));
  check.askObjectNames = &askObjectNames_;
  check.openNames = [this] { EditNames(); };
  check.drawIcon = [this](int picture) {
    // The composed icon: a 28 x 27 picture on the button face with the
    // button picture of the check drawn at (3, 2).
    static const char* names[] = {"Echelle", "EchelleHoriz", "EchelleVert",   "Origine",
                                  "Marque",  "Tsp",          "ModeRepereFixe"};
    QImage icon = messageBox_->CustomIcon();
    if (icon.isNull()) {
      icon = QImage(28, 27, QImage::Format_ARGB32_Premultiplied);
      icon.fill(palette().color(QPalette::Button));
    }
    QPainter p(&icon);
    // Picture numbers 6 to 12 pick names 0 to 6 (picture 9 gives "Origine"); other numbers are
    // clamped to the first or last.
    p.drawImage(3, 2, ButtonImage(QLatin1String(names[std::clamp(picture - 6, 0, 6)]), 22));
    messageBox_->SetCustomIcon(icon);
  };
  check.prepare = [this] {
    // Ready when the positions need no build or build with result 0, and the computation succeeds.
    return (!results_->NeedsBuild(rcCurrent) || results_->BuildPositions(rcCurrent) == 0) &&
           results_->Compute(rcCurrent, 0);
  };
  if (!CheckResultsReady(*data_, view_->Mode(), check)) return false;
  // The results window is built once and kept, since it is not deleted on close; later calls reuse
  // it.
  if (!resForm_) {
    results::TResSources s;
    s.data = data_.get();
    s.calc = results_.get();
    s.grid = grid_.get();
    s.memory = memory_.get();
    s.formules = formules_.get();
    s.options = options_.get();
    s.transparent = [this] { return view_->Mode() == mvTransparent; };
    s.videoOpened = [this] { return view_->Opened(); };
    s.currentFrame = [this] {
      QImage frame;
      return view_->GrabFrame(frame) ? frame : QImage();
    };
    // Marks keep the video's own frame numbers.
    s.currentFrameIndex = [this] { return view_->PhysicalFrame(); };
    s.goToFrame = [this](int frame) {
      view_->GoToPhysicalFrame(frame);
      RefreshMarkBox();
    };
    s.editTimeBase = [this] {
      timeBox_.OnApplyVideoPeriod = [this](double p) { data_->SetRequiredDuration(p); };
      timeBox_.CaptureRate =
          view_->Opened() ? SlowMotionRate(view_->Source().CaptureRate, view_->FrameRate()) : 0;
      timeBox_.Execute(view_->Opened(), view_->FrameDuration(), data_->RequiredDuration(), this);
      if (timeBox_.Confirmed) data_->SetRequiredDuration(timeBox_.Period);
      return timeBox_.Confirmed;
    };
    if (!serveur_) {
      serveur_ = std::make_unique<results::TServeur>();
      serveur_->ReadRegressiPath = [this] { return RegressiPath(); };
      serveur_->WriteRegressiPath = [this](const QString& path) { SetRegressiPath(path); };
      serveur_->SearchRegressi = [this] { SearchRegressi(); };
    }
    s.serveur = serveur_.get();
    s.proposeFile = [this](const QString& ext) {
      return ProposeFileNameBeside(view_->FileName(), ext, true);
    };
    s.pad = [this]() -> TClavier& { return Pad(); };
    s.showCalculator = [this](QWidget* over) { ShowCalculator(over); };
    s.showHelp = &TMainForm::ShowHelp;
    s.showAbout = &TMainForm::ShowAbout;
    s.formulasChanged = [this] { WorkChanged(); };
    resForm_ = new results::TResForm(s, this);
    resForm_->setAttribute(Qt::WA_DeleteOnClose, false);
    // The user's models used in earlier runs (section "Modeles").
    if (!settingsFile_.isEmpty()) {
      TIniFile ini;
      if (ini.LoadFromFile(settingsFile_)) {
        // At most 10 models are read; empty entries are skipped.
        const int count = std::clamp(
            ini.ReadInteger(QStringLiteral("Modeles"), QStringLiteral("Count"), 0), 0, 10);
        for (int i = 0; i < count; ++i) {
          const QString e =
              ini.ReadString(QStringLiteral("Modeles"), QStringLiteral("Model_%1").arg(i), {});
          if (!e.isEmpty()) resForm_->UserModels << e;
        }
      }
    }
    // The state held in pendingResults_ is loaded once the window is built.
    resForm_->LoadState(pendingResults_);
  }
  // Brought up to date with the current measurement; what the student drew
  // and zoomed stays while the marks shown are the same.
  static const results::TResultsView views[] = {results::vrTableau, results::vrTemps,
                                                results::vrReferentiel, results::vrVecteur,
                                                results::vrFormule};
  // An out-of-range view is clamped: -1 gives the table, 7 the formulas.
  resForm_->SetVue(views[std::clamp(view, 0, 4)]);
  // Modal, the call returns once the window closes and the video is repainted. Otherwise the
  // window opens beside the main one.
  if (modal) {
    resForm_->exec();
    Repaint();
  } else {
    resForm_->show();
  }
  return true;
}

// ------------------------------------------------------------------- layout

void TMainForm::LayoutControls() {
  Impl& d = *d_;
  // Layout can be requested before the client or the view exists; it does nothing then.
  if (!d.client || !view_) return;
  const int cw = d.client->width(), ch = d.client->height();
  const int hm = kModeBarHeight, hp = kPanelHeight, hs = 0;
  const int wt = kBarWidth, wr = kBarWidth;
  d.modeBar->setGeometry(0, 0, cw, hm);
  d.toolBar->setGeometry(0, hm, wt, ch - hm - hp);
  d.resultsBar->setGeometry(cw - wr, hm, wr, ch - hm - hp);
  d.panel->setGeometry(0, ch - hp, cw, hp);
  int y = 4;
  // Tool bar buttons are stacked in child order at a 38 px pitch, skipping hidden ones. The
  // results bar uses its own fixed order.
  for (QToolButton* b : d.toolBar->findChildren<QToolButton*>())
    if (!b->isHidden()) {
      b->setGeometry(3, y, 36, 36);
      y += 38;
    }
  y = 4;
  for (const char* name :
       {"ButtonMenuTableau", "ButtonMenuTemps", "ButtonMenuReferentiel", "ButtonMenuVecteur",
        "ButtonMenuFormule", "ButtonMontageV2p", "ButtonMontageP2v"})
    if (QToolButton* b = Button(QLatin1String(name)); !b->isHidden()) {
      b->setGeometry(3, y, 36, 36);
      y += 38;
    }
  if (view_->Opened() && view_->FrameWidth() > 0 && view_->FrameHeight() > 0) {
    const double w = view_->FrameWidth(), h = view_->FrameHeight();
    // The frame is scaled to fit between the bars. Client 1000 x 700 and frame 640 x 480 give
    // min(916/640, 616/480) ≈ 1.283, so the view is about 821 x 616 at (89, 45).
    const double x = std::min((cw - wt - wr) / w, (ch - hm - hs - hp - 1) / h);
    const int vw = static_cast<int>(w * x), vh = static_cast<int>(h * x);
    view_->setGeometry((cw - vw) / 2, (ch + hm - hs - hp - vh) / 2, std::max(1, vw),
                       std::max(1, vh));
  } else {
    view_->setGeometry(wt, hm, std::max(1, cw - wt - wr), std::max(1, ch - hs - hp - hm));
  }
  // The title area is the whole space between the bars, whatever size the frame takes.
  view_->SetTitleArea(cw - wt - wr, ch - hs - hp - hm);
  if (preview_)
    preview_->setGeometry(wt, hm, std::max(1, cw - wt - wr), std::max(1, ch - hs - hp - hm));
  // The panel: the boxes from the right, the buttons and the track bar centred.
  const int p = d.panel->width(), hpanel = d.panel->height();
  // Boxes are placed from the right edge: angle 50 px, zoom 50, marks 35, frame number 80.
  QLineEdit* angle = Box(QStringLiteral("EditAngle"));
  angle->setGeometry(p - 50, 8, 50, hpanel - 14);
  Box(QStringLiteral("EditZoom"))->setGeometry(p - 100, 8, 50, hpanel - 14);
  Box(QStringLiteral("EditMarque"))->setGeometry(p - 135, 8, 35, hpanel - 14);
  QLineEdit* image = Box(QStringLiteral("EditImage"));
  image->setGeometry(p - 215, 8, 80, hpanel - 14);
  const int b = 45;
  // The slider takes the width left of the frame box after six 45 px buttons and a 12 px margin,
  // clamped to 20..200. With a 1000 px panel: box at 785, slider 200, spare 315, first button at
  // (315 - 12) / 2 = 151.
  const int track = std::max(20, std::min(200, image->x() - 6 * b - 12));
  const int m = image->x() - track - 6 * b;
  int x = std::max(0, (m - 12) / 2);
  for (const char* name :
       {"ButtonVideoLecture", "ButtonVideoPause", "ButtonVideoRetour", "ButtonVideoPred"}) {
    Button(QLatin1String(name))->setGeometry(x, 4, b, hpanel - 6);
    x += b;
  }
  trackBar_->setGeometry(x + 2, 4, track, hpanel - 6);
  x += 2 + track + 2;
  Button(QStringLiteral("ButtonVideoSucc"))->setGeometry(x, 4, b, hpanel - 6);
  Button(QStringLiteral("ButtonVideoAvance"))->setGeometry(x + b, 4, b, hpanel - 6);
}

void TMainForm::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  LayoutControls();
}

void TMainForm::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  LayoutControls();
}

// -------------------------------------------------------------------- menus

// ------------------------------------------------------------ quit, events

void TMainForm::closeEvent(QCloseEvent* e) {
  // A recording in progress ends and is offered for saving before anything.
  if (!quitting_ && capture_ && (capture_->IsRecording() || capture_->ClockRunning()))
    capture_->StopRecording();
  // quitting_ latches on the first accepted close, so a later close is accepted without asking
  // again.
  if (quitting_ || Quit()) {
    quitting_ = true;
    e->accept();
  } else {
    e->ignore();
  }
}

void TMainForm::keyPressEvent(QKeyEvent* e) {
  // With no video open, keys get the main window's default handling.
  if (!view_->Opened()) return QMainWindow::keyPressEvent(e);
  if (e->key() == Qt::Key_Space) {
    const QRect r(view_->mapToGlobal(QPoint(0, 0)), view_->size());
    // Space over the view opens the context menu, then still goes on to the view as code 32.
    if (r.adjusted(0, 0, 1, 1).contains(QCursor::pos())) ShowContextMenu();
  }
  // MeasureKeyCode gives 0 for keys the view does not use; those are accepted and dropped.
  const int key = e->key() == Qt::Key_Space ? 32 : MeasureKeyCode(*e);
  if (key) {
    TShiftState s = 0;
    if (e->modifiers() & Qt::ShiftModifier) s |= ssShift;
    if (e->modifiers() & Qt::AltModifier) s |= ssAlt;
    if (e->modifiers() & Qt::ControlModifier) s |= ssCtrl;
    view_->HandleKey(key, s);
    RefreshMarkBox();
  }
  // With a video open every key is accepted here and not passed on.
  e->accept();
}

void TMainForm::wheelEvent(QWheelEvent* e) {
  // One scroll step per wheel event, in the direction of the delta's sign, whatever the delta's
  // size.
  if (view_->Opened() && e->angleDelta().y() != 0) view_->ScrollStep(e->angleDelta().y() > 0);
  e->accept();
}

bool TMainForm::eventFilter(QObject* o, QEvent* e) {
  // With a video open, a press on a panel box acts and is consumed. EditImage asks for a frame
  // number and EditZoom resets the zoom. EditAngle asks for an angle only outside transparency
  // with the origin placed. Presses on other widgets go on.
  if (e->type() == QEvent::MouseButtonPress && view_->Opened()) {
    if (o == Box(QStringLiteral("EditImage"))) {
      valueBox_.SetTypeSaisie(tsNumImg, Context());
      if (Ask(valueBox_)) view_->GoTo(valueBox_.IntValue);
      return true;
    }
    if (o == Box(QStringLiteral("EditZoom"))) {
      view_->ResetZoom();
      Repaint();
      return true;
    }
    if (o == Box(QStringLiteral("EditAngle"))) {
      if (view_->Mode() != mvTransparent && data_->OriginPlaced() == 1) {
        valueBox_.SetTypeSaisie(tsAngle, Context());
        if (Ask(valueBox_)) {
          data_->SetAxisAngle(valueBox_.RealValue);
          Repaint();
        }
      }
      return true;
    }
  }
  return QMainWindow::eventFilter(o, e);
}

}  // namespace mlb
