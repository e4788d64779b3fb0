// The main window's menus: building them and their rules when they open.
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QSet>
#include <QSlider>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>
#include <cmath>
#include <map>
#include "app/UnitMainForm.h"
#include "app/UnitMainFormImpl.h"
#include "app/UnitMessageDialog.h"
#include "app/UnitRecovery.h"
#include "app/UnitResultsCheck.h"
#include "backends/UnitRecordMontage.h"
#include "capture/UnitCapture.h"
#include "capture/widgets/UnitCapturePreview.h"
#include "common/UnitElide.h"
#include "common/UnitGraphUtils.h"
#include "common/UnitIniFile.h"
#include "common/UnitLanguage.h"
#include "common/UnitNumberFormat.h"
#include "common/UnitOptions.h"
#include "common/UnitPaths.h"
#include "common/UnitText.h"
#include "editing/widgets/UnitBoiteRecordMontage.h"
#include "kinematics/UnitFormules.h"
#include "kinematics/UnitGrid.h"
#include "kinematics/UnitResultats.h"
#include "measurement/UnitData.h"
#include "resources/UnitIcons.h"
#include "results/UnitResForm.h"
#include "results/UnitServeur.h"
#include "utility/UnitBoiteAide.h"
#include "utility/UnitBoiteNomCouleur.h"
#include "utility/UnitBoiteProprietes.h"
#include "utility/UnitCalculatrice.h"
#include "video/UnitCaptureDevice.h"
#include "video/UnitFrameTiming.h"
#include "video/UnitVideo.h"

namespace mlb {

namespace {

// Caption of the single button in both message boxes this file shows: the "more than one mark with
// the transparent sheet" notice and the about box.
const QString kOk = QStringLiteral("Ok");

}  // namespace

// Builds the menu bar's File, View, Measures and Help menus, the tracking items and the context
// menu, then the keyboard bindings. The names given to AddMenu and AddItem are the keys that
// UpdateMenu and the Set, Check and Sub helpers look items up by, so renaming one here needs the
// same change there.
void TMainForm::BuildMenus() {
  Impl& d = *d_;
  // These lambdas only shorten the calls into Impl; each returns what Impl returns, so callers can
  // keep configuring the item, as with setCheckable below.
  const auto menu = [&](QMenu* parent, const QString& name, const QString& caption) {
    return d.AddMenu(parent, name, caption);
  };
  const auto item = [&](QMenu* m, const QString& name, const QString& caption,
                        std::function<void()> act) { return d.AddItem(m, name, caption, act); };
  QMenu* file = menu(nullptr, QStringLiteral("MenuFichier"), Tr("Soubor"));
  QMenu* open = menu(file, QStringLiteral("MenuFichierOuvrir"), Tr("Otevřít"));
  item(open, QStringLiteral("MenuFichierOuvrirVideo"), Tr("videosekvenci"),
       [this] { ShowOpenDialog(false); });
  item(open, QStringLiteral("MenuFichierOuvrirMlb"), Tr("soubor MLB"),
       [this] { ShowOpenDialog(true); });
  // Created empty; UpdateMenu clears and refills it from recent_ each time the File menu opens.
  menu(file, QStringLiteral("MenuFichierRecent"), Tr("Otevřít předchozí soubor"));
  item(file, QStringLiteral("MenuFichierRechercher"), Tr("Vyhledat"), [this] { ShowFileSearch(); });
  item(file, QStringLiteral("MenuFichierFermerVideo"), Tr("Zavřít video"),
       [this] { CloseVideoFile(); });
  item(file, QStringLiteral("MenuFichierEnregistrer"), Tr("Uložit"), [this] { SaveProjectFile(); });
  // Does nothing without an opened video. The framework index is clamped into the table's three
  // entries, so Framework() 5 shows "FFmpeg" and -1 shows the first entry rather than reading
  // outside the array.
  item(file, QStringLiteral("MenuFichierProprietes"), Tr("Vlastnosti videosekvence"), [this] {
    if (!view_->Opened()) return;
    static const char* frameworks[] = {QT_TRANSLATE_NOOP("Motilab", "AVI (vlastní čtečka)"),
                                       "GStreamer", "FFmpeg"};
    TVideoProperties p;
    p.fileName = view_->FileName();
    p.frameRate = view_->FrameRate();
    p.frameDuration = view_->FrameDuration();
    p.frameWidth = view_->FrameWidth();
    p.frameHeight = view_->FrameHeight();
    p.frameCount = view_->Frames();
    p.framework = QString::fromUtf8(frameworks[std::clamp<int>(view_->Framework(), 0, 2)]);
    p.codec = view_->CodecName();
    TBoiteProprietes::Execute(p, this);
  });
  file->addSeparator();
  item(file, QStringLiteral("MenuFichierQuitter"), Tr("Konec"), [this] { close(); });

  QMenu* view = menu(nullptr, QStringLiteral("MenuAffichage"), Tr("Zobrazení"));
  // After the undo, the picture, cursor and mark box are refreshed because the undone step can
  // change any of them. UpdateMenu replaces the caption with the data's undo caption; the "(Ctrl
  // A)" suffix is caption text only, since this file sets no shortcut for it.
  item(view, QStringLiteral("MenuAffichageAnnuler"), Tr("Zrušit  (Ctrl A)"), [this] {
    data_->Undo();
    Repaint();
    view_->RefreshCursor();
    RefreshMarkBox();
  });
  item(view, QStringLiteral("MenuAffichageCouleur"), Tr("Barvy"), [this] { EditNames(); });
  // Toggles the loupe's visibility; UpdateMenu sets the check mark from that visibility, not from
  // the item's own toggled state.
  item(view, QStringLiteral("MenuAffichageLoupe"), Tr("Lupa"), [this] {
    view_->Loupe()->setVisible(!view_->Loupe()->isVisible());
    Repaint();
  })->setCheckable(true);
  item(view, QStringLiteral("MenuAffichageCacherImage"), Tr("Skrýt snímek"), [this] {
    view_->SetHideImage(!view_->HideImage());
  })->setCheckable(true);
  QMenu* go = menu(view, QStringLiteral("MenuAffichageAller"), Tr("Jít na"));
  item(go, QStringLiteral("MenuAffichageAllerDerniereImagePointee"),
       Tr("poslední označovaný snímek"), [this] { view_->GoToLastPointed(); });
  // Ask returns true only when the value box is confirmed; otherwise the frame stays as it is.
  item(go, QStringLiteral("MenuAffichageAllerImageNumero"), Tr("snímek č. ..."), [this] {
    valueBox_.SetTypeSaisie(tsNumImg, Context());
    if (Ask(valueBox_)) view_->GoTo(valueBox_.IntValue);
  });
  const auto radios = [&](QMenu* m, const QString& prefix, const QStringList& captions,
                          std::function<void(int)> act) { d.AddRadios(m, prefix, captions, act); };
  // The radio items are named MenuAffichageTaille0 to MenuAffichageTaille2, and the index is
  // stored as the PenSize_Value option. UpdateMenu draws the check mark from data_->ElementSize(),
  // not from this option.
  QMenu* size = menu(view, QStringLiteral("MenuAffichageTaille"), Tr("Velikost"));
  radios(size, QStringLiteral("MenuAffichageTaille"), {Tr("malá"), Tr("střední"), Tr("velká")},
         [this](int i) {
           options_->SetInt(QStringLiteral("PenSize_Value"), i);
           ApplySettings();
           Repaint();
         });
  QMenu* numbers = menu(view, QStringLiteral("MenuAffichageNumeroter"), Tr("Číslování"));
  radios(numbers, QStringLiteral("MenuAffichageNumeroter"),
         {Tr("pod značkou"), Tr("vpravo od značky"), Tr("žádné")}, [this](int i) {
           // The item order differs from the stored code. Item 0 (below the mark) stores 1, item 1
           // (right of it) stores 2, and item 2 (none) stores 0. UpdateMenu maps back: 2 gives
           // item 1, 0 gives item 2, and any other value gives item 0.
           data_->SetMarksNumberPosition(static_cast<std::uint8_t>(i == 0 ? 1 : i == 1 ? 2 : 0));
           Repaint();
         });
  QMenu* draw = menu(view, QStringLiteral("MenuAffichageDessiner"), Tr("Nakreslit"));
  // Item 0 draws only the last mark (count 1). Item 2 turns off drawing all marks before asking,
  // so cancelling keeps the previous count. UpdateMenu checks item 0 whenever the count is 1, so
  // entering 1 here shows "last mark" as checked.
  radios(draw, QStringLiteral("MenuAffichageDessiner"),
         {Tr("poslední značku"), Tr("všechny značky"), Tr("jiné ...")}, [this](int i) {
           if (i == 0) {
             data_->SetMarksIsAllDrawn(false);
             data_->SetMarksNumberToDraw(1);
           } else if (i == 1) {
             data_->SetMarksIsAllDrawn(true);
           } else {
             data_->SetMarksIsAllDrawn(false);
             valueBox_.SetTypeSaisie(tsNbMqDrawn, Context());
             if (Ask(valueBox_)) data_->SetMarksNumberToDraw(valueBox_.IntValue);
           }
           Repaint();
         });
  QMenu* erase = menu(view, QStringLiteral("MenuAffichageEffacer"), Tr("Smazat"));
  // Wraps an erase action so every Erase item repaints and refreshes the mark and angle boxes in
  // the same way after it runs.
  const auto then = [this](std::function<void()> f) {
    return [this, f] {
      f();
      Repaint();
      RefreshMarkBox();
      RefreshAngleBox();
    };
  };
  // Tracking mode gets the first chance to erase. The data's marks are erased only when
  // TrackingErase returns false.
  item(erase, QStringLiteral("MenuAffichageEffacerMarques"), Tr("značky"), then([this] {
         if (!TrackingErase(false)) data_->EraseAllMarks();
       }));
  item(erase, QStringLiteral("MenuAffichageEffacerTransparent"), Tr("průsvitka"),
       then([this] { data_->EraseAllMarks(); }));
  item(erase, QStringLiteral("MenuAffichageEffacerRepere"), Tr("soustava souřadnic"),
       then([this] { data_->EraseOrigin(); }));
  // NavigationRule runs after the scale is erased here, and again after erasing everything.
  item(erase, QStringLiteral("MenuAffichageEffacerEchelle"), Tr("měřítko"), then([this] {
         data_->EraseScale();
         NavigationRule();
       }));
  // The early return leaves only the inner function, so the wrapper from `then` still repaints and
  // refreshes the boxes.
  item(erase, QStringLiteral("MenuAffichageEffacerTout"), Tr("všechno"), then([this] {
         if (TrackingErase(true)) return;
         data_->EraseAll();
         NavigationRule();
       }));

  item(view, QStringLiteral("MenuAffichageOptions"), Tr("Nastavení"), [this] { ShowSettings(); });

  QMenu* measure = menu(nullptr, QStringLiteral("MenuMesures"), Tr("Měření"));
  item(measure, QStringLiteral("MenuMesuresKalibrace"), Tr("Kalibrace roviny..."),
       [this] { CalibrationCommand(); });
  // The dialog's callbacks are set anew before each run. CaptureRate is 0 without an opened video.
  // The period is applied only when the dialog reports Confirmed, while OnApplyVideoPeriod can set
  // the duration from inside the dialog.
  item(measure, QStringLiteral("MenuMesuresTemps"), Tr("Interval mezi dvěma snímky"), [this] {
    timeBox_.OnApplyVideoPeriod = [this](double s) { data_->SetRequiredDuration(s); };
    timeBox_.OnCalculator = [this](QWidget* dialog) { ShowCalculator(dialog); };
    timeBox_.CaptureRate =
        view_->Opened() ? SlowMotionRate(view_->Source().CaptureRate, view_->FrameRate()) : 0;
    timeBox_.Execute(view_->Opened(), view_->FrameDuration(), data_->RequiredDuration(), this);
    if (timeBox_.Confirmed) data_->SetRequiredDuration(timeBox_.Period);
  });
  QMenu* perFrame = menu(measure, QStringLiteral("MenuMesuresNbMarqueParImage"),
                         Tr("Počet značek na jeden snímek"));
  // Refused while the transparent-sheet tool is pressed. The radio mark the click moved is
  // corrected the next time the menu opens, because UpdateMenu recomputes it from the data.
  radios(perFrame, QStringLiteral("MenuMesuresNbMarqueParImage"),
         {Tr("jedna"), Tr("dvě"), Tr("tři"), Tr("jiné ...")}, [this](int i) {
           if (Button(QStringLiteral("ButtonOutilTsp"))->isChecked()) {
             TMessage(icInformation)
                 .AddButton(kOk, btOk)
                 .AddParagraph(Tr("Kvůli přehlednosti nelze umístit více než jednu "
                                  "značku na snímek a průsvitku."))
                 .Execute();
             return;
           }
           // Items 0 to 2 set 1 to 3 marks per frame; item 3 asks for the number. Entering 2 there
           // leaves item 1 checked on the next opening.
           if (i < 3) {
             data_->SetMarksNumberPerFrame(i + 1);
           } else {
             valueBox_.SetTypeSaisie(tsNbMqParImg, Context());
             if (Ask(valueBox_)) data_->SetMarksNumberPerFrame(valueBox_.IntValue);
           }
           view_->RefreshCursor();
           Repaint();
         });
  QMenu* advance =
      menu(measure, QStringLiteral("MenuMesuresNbImagesEntreMarques"), Tr("Automaticky posunout"));
  // Item 0 advances one frame after marking; item 1 asks for the step and keeps the old step when
  // cancelled.
  radios(advance, QStringLiteral("MenuMesuresNbImagesEntreMarques"),
         {Tr("o jeden snímek"), Tr("jiné ...")}, [this](int i) {
           if (i == 0) {
             data_->SetFramesNumberBetweenTwoMarks(1);
           } else {
             valueBox_.SetTypeSaisie(tsNbImgStep, Context());
             if (Ask(valueBox_)) data_->SetFramesNumberBetweenTwoMarks(valueBox_.IntValue);
           }
         });
  // UpdateMenu shows either this single-scale item or the horizontal and vertical pair, depending
  // on the CheckBox41HorizAndVertScale_Checked option. Each is enabled only when its scale kind
  // has exactly two points.
  item(measure, QStringLiteral("MenuMesuresValeurEchelle"), Tr("Měřítka"),
       [this] { AskLength(skSingle); });
  item(measure, QStringLiteral("MenuMesuresValeurEchelleHoriz"), Tr("Délka vodorovného měřítka"),
       [this] { AskLength(skHoriz); });
  item(measure, QStringLiteral("MenuMesuresValeurEchelleVert"), Tr("Délka svislého měřítka"),
       [this] { AskLength(skVert); });
  // The angle is taken as a real number and repainted only on confirmation. UpdateMenu shows the
  // item only in fixed-frame mode with exactly one origin placed.
  item(measure, QStringLiteral("MenuMesuresAngleRotation"), Tr("Úhel otočení soustavy souřadnic"),
       [this] {
         valueBox_.SetTypeSaisie(tsAngle, Context());
         if (Ask(valueBox_)) {
           data_->SetAxisAngle(valueBox_.RealValue);
           Repaint();
         }
       });
  // Checkable, but UpdateMenu sets the check mark from the data, checked when the axis is reversed
  // (DirectX false).
  item(measure, QStringLiteral("MenuMesuresInverserAxeX"), Tr("Změnit směr osy x"), [this] {
    data_->SetDirectX(!data_->DirectX());
    Repaint();
  })->setCheckable(true);
  item(measure, QStringLiteral("MenuMesuresInverserAxeY"), Tr("Změnit směr osy y"), [this] {
    data_->SetDirectY(!data_->DirectY());
    Repaint();
  })->setCheckable(true);
  item(measure, QStringLiteral("MenuMesuresCalculatrice"), Tr("Kalkulačka"),
       [this] { ShowCalculator(); });
  // The tracking mode adds its items to the Measures and Erase menus. This happens before the
  // context menu and BindKeyboard, so those items also receive accelerator letters.
  BuildTrackingMenus(measure, erase);

  QMenu* help = menu(nullptr, QStringLiteral("MenuAide"), Tr("Nápověda"));
  // These lambdas capture nothing: ShowHelp and ShowAbout are called without the window object.
  item(help, QStringLiteral("MenuAideMotilab"), Tr("Nápověda Motilab"), [] { ShowHelp(); });
  item(help, QStringLiteral("MenuAideApropos"), Tr("O programu"), [] { ShowAbout(); });

  // The context menu: each item presses the tool button of the same name.
  d.popup = new QMenu(this);
  // UpdateMenu recognises the context menu by this object name.
  d.popup->setObjectName(QStringLiteral("PopupMenu"));
  // Each entry gives the item name, its caption and the name of the tool button it presses.
  for (const auto& [name, caption, target] :
       {std::tuple(QStringLiteral("PopupMenuZoom"), Tr("Zvětšit"),
                   QStringLiteral("ButtonOutilZoom")),
        std::tuple(QStringLiteral("PopupMenuPan"), Tr("Přemístit obrázek v jeho rámu"),
                   QStringLiteral("ButtonOutilPan")),
        std::tuple(QStringLiteral("PopupMenuMarque"), Tr("Umístit značky"),
                   QStringLiteral("ButtonOutilMarque")),
        std::tuple(QStringLiteral("PopupMenuEchelle"), Tr("Zadat měřítko"),
                   QStringLiteral("ButtonOutilEchelle")),
        std::tuple(QStringLiteral("PopupMenuEchelleVert"), Tr("Zadat svislé měřítko"),
                   QStringLiteral("ButtonOutilEchelleVert")),
        std::tuple(QStringLiteral("PopupMenuEchelleHoriz"), Tr("Zadat vodorovné měřítko"),
                   QStringLiteral("ButtonOutilEchelleHoriz")),
        std::tuple(QStringLiteral("PopupMenuOrigine"), Tr("Vybrat soustavu souřadnou"),
                   QStringLiteral("ButtonOutilOrigine")),
        std::tuple(QStringLiteral("PopupMenuTsp"), Tr("Použít průsvitku"),
                   QStringLiteral("ButtonOutilTsp")),
        std::tuple(QStringLiteral("PopupMenuDeplacer"), Tr("Přemístit značku"),
                   QStringLiteral("ButtonOutilDeplacer")),
        std::tuple(QStringLiteral("PopupMenuEffacer"), Tr("Smazat značky"),
                   QStringLiteral("ButtonOutilEffacer")),
        std::tuple(QStringLiteral("PopupMenuTrackContour"), Tr("Nakreslit obrys předmětu"),
                   QStringLiteral("ButtonTrackContour")),
        std::tuple(QStringLiteral("PopupMenuTrackBanZone"), Tr("Nakreslit oblast k ignorování"),
                   QStringLiteral("ButtonTrackBanZone")),
        std::tuple(QStringLiteral("PopupMenuTrackOprava"), Tr("Opravit polohu"),
                   QStringLiteral("ButtonTrackOprava"))}) {
    // The target is copied into a QString held by the lambda, because the structured binding
    // refers to an element of the initializer list, which is gone once the loop ends.
    const QString t = target;
    item(d.popup, name, caption, [this, t] {
      // The button is looked up when the item is triggered, so buttons made after this menu still
      // work, and a missing button is skipped. Pending events are processed before and after the
      // click.
      QToolButton* b = Button(t);
      QCoreApplication::processEvents();
      if (b) b->click();
      QCoreApplication::processEvents();
    });
  }
  // Refreshes the items on every opening; ShowContextMenu also refreshes them itself before
  // popping up.
  connect(d.popup, &QMenu::aboutToShow, this, [this] { UpdateMenu(d_->popup); });
  // Runs last because it assigns accelerator letters across the finished menu bar.
  BindKeyboard();
}

namespace {

// Each menu's items get an accelerator letter (Alt+letter on the menu bar,
// the letter in an open menu): the first letter of the caption not taken by
// an item before it in the same menu. The captions keep their text.
void AssignAccelerators(const QList<QAction*>& actions) {
  // Letters taken so far in this one menu. Each submenu gets its own set through the recursive
  // call, so the same letter can recur in different menus.
  QSet<QChar> used;
  // The letters items already have are kept first.
  for (QAction* a : actions)
    if (a->text().contains(QLatin1Char('&'))) WithAccelerator(a->text(), used);
  // Second pass: every non-separator item's text is replaced by WithAccelerator's result, then its
  // submenu is handled the same way. The first pass only fills `used`, discarding the returned
  // text.
  for (QAction* a : actions) {
    if (a->isSeparator()) continue;
    a->setText(WithAccelerator(a->text(), used));
    if (QMenu* sub = a->menu()) AssignAccelerators(sub->actions());
  }
}

}  // namespace

void TMainForm::BindKeyboard() {
  Impl& d = *d_;
  // The menu bar's actions are those of its top-level menus; their submenus are reached through
  // the recursion.
  AssignAccelerators(menuBar()->actions());
  // The usual shortcuts where the program leaves them free; the menus name
  // them beside their items.
  const std::pair<const char*, QKeySequence> shortcuts[] = {
      {"MenuFichierOuvrirVideo", QKeySequence(Qt::CTRL | Qt::Key_O)},
      {"MenuFichierEnregistrer", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"MenuAideMotilab", QKeySequence(Qt::Key_F1)},
  };
  // `operator[]` adds a null entry for a name it does not find, and the check then skips that
  // entry.
  for (const auto& [name, keys] : shortcuts)
    if (QAction* a = d.actions[QLatin1String(name)]) a->setShortcut(keys);
  // Frames stepped with the keyboard, as the buttons below the picture do
  // (the arrows move the pointer over the picture).
  const std::pair<Qt::Key, const char*> steps[] = {{Qt::Key_PageDown, "ButtonVideoSucc"},
                                                   {Qt::Key_PageUp, "ButtonVideoPred"},
                                                   {Qt::Key_Home, "ButtonVideoRetour"},
                                                   {Qt::Key_End, "ButtonVideoAvance"}};
  // Each key gets a window-wide action added to the main window, so it works whichever child has
  // focus. Its object name is "Key" followed by the button name, for example KeyButtonVideoSucc.
  // The button is found when the key is pressed, and nothing happens if it is missing.
  for (const auto& [key, button] : steps) {
    auto* a = new QAction(this);
    a->setObjectName(QStringLiteral("Key") + QLatin1String(button));
    a->setShortcut(QKeySequence(key));
    a->setShortcutContext(Qt::WindowShortcut);
    const QString name = QLatin1String(button);
    connect(a, &QAction::triggered, this, [this, name] {
      if (QToolButton* b = Button(name)) b->click();
    });
    addAction(a);
  }
}

// Sets visibility, enabled and check state for the menu about to open, chosen by its object name.
// The state comes from the video mode, whether a video is open, the options and the data. Pointing
// means the fixed-frame or transparent-sheet mode. UpdateTrackingMenu always runs last with the
// same name, including for menus matched by no branch here.
void TMainForm::UpdateMenu(QMenu* menu) {
  const bool open = view_->Opened();
  const TModeVideo mode = view_->Mode();
  const bool pointing = mode == mvRepereFixe || mode == mvTransparent;
  // True when the scale is given as separate horizontal and vertical lengths instead of a single
  // one.
  const bool separate = options_->Bool(QStringLiteral("CheckBox41HorizAndVertScale_Checked"));
  const bool scaleTool = data_->Tool() == otEchelle;
  const TEchelle& e = data_->Echelle();
  auto& a = d_->actions;
  const auto set = [&](const char* name, bool visible, bool enabled) {
    d_->Set(QLatin1String(name), visible, enabled);
  };
  const auto check = [&](const char* name, bool on) { d_->Check(QLatin1String(name), on); };
  const auto sub = [&](const char* name, bool visible, bool enabled) {
    d_->Sub(QLatin1String(name), visible, enabled);
  };
  const QString name = menu->objectName();
  if (name == QLatin1String("MenuFichier")) {
    // Capture mode hides the file commands; closing is enabled only with an opened video.
    sub("MenuFichierOuvrir", mode != mvCapture, true);
    set("MenuFichierEnregistrer", mode != mvCapture, true);
    set("MenuFichierFermerVideo", mode != mvCapture, open);
    set("MenuFichierRechercher", mode != mvCapture, true);
    // The recent files, numbered, the full path as hint.
    QMenu* recent = Menu(QStringLiteral("MenuFichierRecent"));
    // The submenu is rebuilt on every opening. Entries are numbered from 1 with '&', so "&1 name"
    // takes the digit as its accelerator. The file name is capped at 80 characters, and the full
    // path is the hint. Each entry opens its own copy of the path.
    recent->clear();
    for (int i = 0; i < recent_.Files.size(); ++i) {
      const QString path = recent_.Files[i];
      QAction* act = recent->addAction(
          QStringLiteral("&%1 %2").arg(i + 1).arg(CapLength(QFileInfo(path).fileName(), 80)));
      act->setStatusTip(path);
      act->setToolTip(PlainToolTip(path));
      connect(act, &QAction::triggered, this, [this, path] { OpenFile(path); });
    }
    recent->menuAction()->setVisible(mode != mvCapture);
    // The submenu stays visible but disabled when there are no recent files.
    recent->setEnabled(!recent_.Files.isEmpty());
  } else if (name == QLatin1String("MenuAffichage")) {
    // The undo caption is queried only with a video open. With no caption, the default UndoText is
    // shown and the item is disabled.
    const QString undo = open ? data_->UndoCaption() : QString();
    a[QStringLiteral("MenuAffichageAnnuler")]->setText((undo.isEmpty() ? UndoText() : undo) +
                                                       QStringLiteral("  (Ctrl A)"));
    set("MenuAffichageAnnuler", pointing, !undo.isEmpty());
    set("MenuAffichageLoupe", pointing, open);
    check("MenuAffichageLoupe", view_->Loupe()->isVisible());
    set("MenuAffichageCacherImage", pointing || mode == mvTracking, open);
    check("MenuAffichageCacherImage", view_->HideImage());
    sub("MenuAffichageAller", mode != mvCapture, open);
    sub("MenuAffichageTaille", pointing, open);
    // Numbering and drawing choices are disabled while the scale tool is selected.
    sub("MenuAffichageNumeroter", pointing, open && !scaleTool);
    sub("MenuAffichageDessiner", pointing, open && !scaleTool);
    sub("MenuAffichageEffacer", pointing || mode == mvTracking, open);
  } else if (name == QLatin1String("MenuAffichageAller")) {
    set("MenuAffichageAllerDerniereImagePointee", pointing,
        open && !scaleTool && data_->MarkCount() > 0);
  } else if (name == QLatin1String("MenuAffichageTaille")) {
    for (int i = 0; i < 3; ++i)
      check(QStringLiteral("MenuAffichageTaille%1").arg(i).toLatin1().constData(),
            data_->ElementSize() == i);
  } else if (name == QLatin1String("MenuAffichageNumeroter")) {
    // With no video, position 1 is assumed, which checks "below the mark".
    const int pos = open ? data_->MarksNumberPosition() : 1;
    check("MenuAffichageNumeroter0", pos != 0 && pos != 2);
    check("MenuAffichageNumeroter1", pos == 2);
    check("MenuAffichageNumeroter2", pos == 0);
  } else if (name == QLatin1String("MenuAffichageDessiner")) {
    // With no video, none of the three items is checked.
    const bool all = data_->MarksIsAllDrawn();
    check("MenuAffichageDessiner1", open && all);
    check("MenuAffichageDessiner0", open && !all && data_->MarksNumberToDraw() == 1);
    check("MenuAffichageDessiner2", open && !all && data_->MarksNumberToDraw() != 1);
  } else if (name == QLatin1String("MenuAffichageEffacer")) {
    // anyScale counts points of all three scale kinds. The origin only counts toward "erase all"
    // in fixed-frame mode.
    const bool anyScale = e.PointsNumber[0] + e.PointsNumber[1] + e.PointsNumber[2] > 0;
    set("MenuAffichageEffacerMarques", mode == mvRepereFixe,
        open && pointing && data_->MarkCount() > 0);
    set("MenuAffichageEffacerTransparent", mode == mvTransparent, open && data_->MarkCount() > 0);
    set("MenuAffichageEffacerRepere", mode == mvRepereFixe, open && data_->OriginPlaced() > 0);
    set("MenuAffichageEffacerEchelle", pointing, open && e.PointsNumber[e.ActiveKind] > 0);
    set("MenuAffichageEffacerTout", pointing,
        open && ((mode == mvRepereFixe &&
                  (anyScale || data_->MarkCount() > 0 || data_->OriginPlaced() > 0)) ||
                 (mode == mvTransparent && (anyScale || data_->MarkCount() > 0))));
  } else if (name == QLatin1String("MenuMesures")) {
    set("MenuMesuresTemps", pointing, open);
    set("MenuMesuresKalibrace", pointing, open);
    // The per-frame and step choices are also visible in tracking mode.
    sub("MenuMesuresNbMarqueParImage", pointing || mode == mvTracking, open);
    sub("MenuMesuresNbImagesEntreMarques", pointing || mode == mvTracking, open);
    set("MenuMesuresValeurEchelle", pointing && !separate, open && e.PointsNumber[skSingle] == 2);
    set("MenuMesuresValeurEchelleHoriz", pointing && separate,
        open && e.PointsNumber[skHoriz] == 2);
    set("MenuMesuresValeurEchelleVert", pointing && separate, open && e.PointsNumber[skVert] == 2);
    set("MenuMesuresAngleRotation", mode == mvRepereFixe, open && data_->OriginPlaced() == 1);
    set("MenuMesuresInverserAxeX", pointing, open && data_->OriginPlaced() == 1);
    set("MenuMesuresInverserAxeY", pointing, open && data_->OriginPlaced() == 1);
    check("MenuMesuresInverserAxeX", open && !data_->DirectX());
    check("MenuMesuresInverserAxeY", open && !data_->DirectY());
  } else if (name == QLatin1String("MenuMesuresNbMarqueParImage")) {
    const int n = data_->MarksNumberPerFrame();
    // Items 0 to 2 match counts 1 to 3, and item 3 matches any count above 3. For example, 5 marks
    // per frame checks item 3, and 0 checks none.
    for (int i = 0; i < 4; ++i)
      check(QStringLiteral("MenuMesuresNbMarqueParImage%1").arg(i).toLatin1().constData(),
            i < 3 ? n == i + 1 : n > 3);
  } else if (name == QLatin1String("MenuMesuresNbImagesEntreMarques")) {
    // Exactly one of the two items is checked: the one-frame step when the value is 1, "other" for
    // any other value.
    check("MenuMesuresNbImagesEntreMarques0", data_->FramesNumberBetweenTwoMarks == 1);
    check("MenuMesuresNbImagesEntreMarques1", data_->FramesNumberBetweenTwoMarks != 1);
  } else if (name == QLatin1String("PopupMenu")) {
    set("PopupMenuZoom", mode != mvCapture, true);
    set("PopupMenuPan", mode != mvCapture, true);
    set("PopupMenuMarque", mode == mvRepereFixe, true);
    set("PopupMenuEchelle", pointing && !separate, true);
    set("PopupMenuEchelleVert", pointing && separate, true);
    set("PopupMenuEchelleHoriz", pointing && separate, true);
    set("PopupMenuOrigine", mode == mvRepereFixe, true);
    set("PopupMenuTsp", mode == mvTransparent, true);
    set("PopupMenuDeplacer", pointing, true);
    set("PopupMenuEffacer", pointing, true);
  }
  UpdateTrackingMenu(name);
}

// Refreshes the context menu and opens it at the mouse pointer's screen position.
void TMainForm::ShowContextMenu() {
  UpdateMenu(d_->popup);
  d_->popup->popup(QCursor::pos());
}

// Opens the help window with the currently active window as its parent.
void TMainForm::ShowHelp() {
  // Inside the program: no browser needed.
  ShowHelpWindow(QApplication::activeWindow());
}

// Shows the program name with the application's version and a one-line description.
void TMainForm::ShowAbout() {
  TMessage(icInformation)
      .AddButton(kOk, btOk)
      .AddParagraph(QStringLiteral("Motilab ") + QCoreApplication::applicationVersion())
      .AddParagraph(Tr("Měření pohybu z videa pro hodiny fyziky."))
      .Execute();
}

}  // namespace mlb
