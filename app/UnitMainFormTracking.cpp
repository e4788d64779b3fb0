// The tracking mode of the main window: the controller bound to the view,
// the measurement and the window's messages; its buttons, menu items and
// their rules; the run's progress and its doubtful frames.
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>

#include "app/UnitMainForm.h"
#include "app/UnitMainFormImpl.h"
#include "common/UnitGraphUtils.h"
#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "common/UnitOptions.h"
#include "measurement/UnitData.h"
#include "tracking/UnitTracking.h"
#include "video/UnitVideo.h"

namespace mlb {

namespace {

const QString kOk = QStringLiteral("Ok");

// The controller's view of the window.
class TWindowTrackingHost : public TTrackingHost {
 public:
  // Only references are held, so the view and the data must outlive the host. CreateTracking
  // passes the window's own view and data.
  TWindowTrackingHost(TVideo& view, TData& data) : view_(view), data_(data) {}
  bool VideoOpened() const override { return view_.Opened(); }
  int VisibleCount() const override { return view_.VisibleCount(); }
  int VisibleIndex() const override { return view_.VisibleIndex(); }
  int RawPosition() const override { return view_.Position(); }
  // The view repaints at once only when the frame changes. Events are always processed, so during
  // a run clicks such as the run button's stop still reach the window.
  void GoToVisible(int v) override {
    if (v != view_.VisibleIndex()) {
      view_.GoTo(v);
      view_.repaint();
    }
    QApplication::processEvents();
  }
  // A failed grab gives a null image.
  QImage GrabFrame() override {
    QImage frame;
    return view_.GrabFrame(frame) ? frame : QImage();
  }
  int FrameWidth() const override { return view_.FrameWidth(); }
  int FrameHeight() const override { return view_.FrameHeight(); }
  // The view point is rounded to whole pixels first: (10.6, 3.4) becomes (11, 3).
  QPointF ToNormalized(QPointF v) const override {
    const TPointD p = view_.ScreenToImage(static_cast<int>(std::lround(v.x())),
                                          static_cast<int>(std::lround(v.y())));
    return {p.x, p.y};
  }
  QPointF ToView(QPointF n) const override {
    const TPoint p = view_.ImageToScreen({n.x(), n.y()});
    return QPointF(p.x, p.y);
  }
  int ObjectCount() const override { return data_.MarksNumberPerFrame(); }
  int FrameStep() const override { return data_.FramesNumberBetweenTwoMarks; }
  QColor MarkColour(int k) const override { return ToQColor(data_.MarkColor(k)); }
  QColor ElementColour() const override { return ToQColor(data_.ElementColor); }
  void ProcessEvents() override { QApplication::processEvents(); }
  void Repaint() override { view_.update(); }
  // The cursor's global position is mapped into view coordinates.
  QPointF MousePosition() const override { return view_.mapFromGlobal(QCursor::pos()); }
  void MovePointer(int dx, int dy) override { view_.MovePointer(dx, dy); }
  void Message(const QString& text) override {
    TMessage(icInformation).AddButton(kOk, btOk).AddParagraph(text).Execute();
  }
  // True only for Uložit, the first button.
  bool AskKeepMarks() override {
    TMessage m(icConfirmation);
    // The default (Enter) keeps what the run found.
    m.AddButton(Tr("Uložit"), btEnregistrer)
        .AddButton(Tr("Pokračovat"), btCustom)
        .AddParagraph(Tr("Označování je hotovo."))
        .AddParagraph(Tr("Přejete si zachovat tato data?"))
        .AddParagraph(Tr("Nové značky nahradí dříve umístěné značky."))
        .AddParagraph(Tr("„Uložit“ převezme nalezené polohy jako značky, "
                         "„Pokračovat“ ponechá dosavadní značky beze změny."));
    return m.Execute() == 0;
  }
  // The found positions and their frames go straight to the measurement data.
  void ImportMarks(const TMatricePointD& positions, const TMatriceI& frames) override {
    data_.ImportMarks(positions, frames);
  }

 private:
  TVideo& view_;
  TData& data_;
};

// The buttons a run disables. The run button stays to stop it, and so does
// "Zastavit automatické označování", which stops it and drops what it found.
const char* const kRunLocked[] = {"ButtonTrackBanZone",   "ButtonTrackEffacerBanZone",
                                  "ButtonTrackContour",   "ButtonTrackEffacerContour",
                                  "ButtonTrackNumMarque", "ButtonTrackSequence",
                                  "ButtonTrackOprava"};

}  // namespace

// The host is made first because the controller is built from it. The view's tracking callbacks
// all forward to the controller.
void TMainForm::CreateTracking() {
  trackingHost_ = std::make_unique<TWindowTrackingHost>(*view_, *data_);
  tracking_ = std::make_unique<TTracking>(*trackingHost_);
  TTracking& t = *tracking_;
  // Choosing a tool clears the view's own tool. Every tool other than the ban zone and Oprava
  // presses the contour button.
  t.OnTrackingToolActivate = [this](TOutilTrack tool) {
    view_->SetTool(ovAucun);
    PressTool(Button(tool == trBanZone  ? QStringLiteral("ButtonTrackBanZone")
                     : tool == trOprava ? QStringLiteral("ButtonTrackOprava")
                                        : QStringLiteral("ButtonTrackContour")));
    SetHint(view_, tracking_->ToolHint());
    view_->RefreshCursor();
  };
  // Locked while a run goes and unlocked at its end. The run button and the abort button are not
  // in the list.
  t.OnTrackingStart = [this] {
    for (const char* name : kRunLocked) Button(QLatin1String(name))->setEnabled(false);
  };
  t.OnTrackingEnd = [this] {
    for (const char* name : kRunLocked) Button(QLatin1String(name))->setEnabled(true);
    statusBar()->clearMessage();
    // Frames the run left without a mark. None means no message.
    const std::vector<int> lost = tracking_->LostFrames();
    if (lost.empty()) return;
    // The frames without a mark, as the window numbers them: to mark by hand
    // or to track again from there.
    TMessage(icInformation)
        .AddButton(kOk, btOk)
        .AddParagraph(LostFramesText(
            lost, options_->Bool(QStringLiteral("CheckBox36StartByZero_Checked")) ? 0 : 1))
        .AddParagraph(Tr("Na těchto snímcích se obraz předmětu neshodoval s jeho "
                         "obrysem nebo neodpovídal jeho pohybu, a proto nedostaly "
                         "značku. Označte je ručně, nebo nakreslete obrys znovu."))
        .AddParagraph(Tr("Nástrojem „Opravit polohu“ klepněte na předmět na takovém snímku: "
                         "snímek dostane značku a sledování pokračuje od něj."))
        .Execute();
  };
  // The status line shows the frame k of n and the match with two decimals. k 12, n 80 and 0.934
  // give "snímek 12 z 80, shoda 0.93". Lost frames follow after three spaces, numbered from 0 or 1
  // according to the option.
  t.OnProgress = [this](int k, int n, double similarity) {
    const QString lost =
        LostFramesText(tracking_->LostFrames(),
                       options_->Bool(QStringLiteral("CheckBox36StartByZero_Checked")) ? 0 : 1);
    statusBar()->showMessage(
        Tr("Sledování: snímek %1 z %2, shoda %3").arg(k).arg(n).arg(similarity, 0, 'f', 2) +
        (lost.isEmpty() ? QString() : QStringLiteral("   ") + lost));
  };
  view_->Tracking.mouseDown = [this](int button, int x, int y, bool dbl) {
    tracking_->MouseDown(button, QPointF(x, y), dbl);
  };
  view_->Tracking.mouseMove = [this](int x, int y) { tracking_->MouseMove(QPointF(x, y)); };
  view_->Tracking.mouseUp = [this](int button, int x, int y) {
    tracking_->MouseUp(button, QPointF(x, y));
  };
  // Of the modifier keys, only Ctrl reaches the controller.
  view_->Tracking.key = [this](int key, TShiftState shift) {
    return tracking_->Key(key, shift & ssCtrl);
  };
  view_->Tracking.draw = [this](QPainter& p) { tracking_->DrawOverlay(p); };
  view_->Tracking.cursor = [this] { return tracking_->CursorName(); };
  // The settings are the initial values only: the radius, shape and search
  // zone chosen in the menus stay when the mode is entered again.
  view_->Tracking.enter = [this] {
    tracking_->ResetTracking();
    tracking_->SetTrackingTool(trContour);
  };
  // The run is stopped first so that its marks can be offered. Then the tool and the view's tips
  // are cleared.
  view_->Tracking.leave = [this] {
    if (tracking_->Running()) tracking_->RunTracking();  // stops it
    tracking_->OfferMarks();
    tracking_->SetTrackingTool(trAucun);
    view_->setStatusTip(QString());
    view_->setToolTip(QString());
  };
}

// The radius, shape number and search-zone flag are read from the options.
void TMainForm::ApplyTrackingSettings() {
  tracking_->ApplySettings(options_->Int(QStringLiteral("TrackingRadius_Value")),
                           options_->Int(QStringLiteral("ShapeNumber_Value")),
                           options_->Bool(QStringLiteral("CheckBox52ShowRadiusSearch_Checked")));
}

// Ignored unless a video is open in the tracking mode.
void TMainForm::TrackingTool(TOutilTrack tool) {
  if (view_->Opened() && view_->Mode() == mvTracking) tracking_->SetTrackingTool(tool);
}

// Each button's action runs only with a video open in the tracking mode and is followed by a
// repaint. The hint strings hold a title and a detail separated by "|".
void TMainForm::BuildTrackingButtons() {
  Impl& d = *d_;
  const auto add = [&](const QString& name, const QString& icon, const QString& hint,
                       std::function<void()> act) {
    QToolButton* b = d.AddButton(d.toolBar, name, icon, hint, false);
    connect(b, &QToolButton::clicked, this, [this, act] {
      if (!view_->Opened() || view_->Mode() != mvTracking) return;
      act();
      Repaint();
    });
  };
  add(QStringLiteral("ButtonTrackNumMarque"), QStringLiteral("TrackNumMarque"),
      Tr("Číslo předmětu|Sledování a automatické označování lze provádět pouze na "
         "jednom předmětu"),
      [this] {
        // The value box starts from the current object, and a cancelled box keeps it.
        TValueContext c = Context();
        c.trackerCurrentObject = tracking_->CurrentObject();
        valueBox_.SetTypeSaisie(tsNumOrdre, c);
        if (Ask(valueBox_)) tracking_->SetCurrentObject(valueBox_.IntValue);
        view_->RefreshCursor();
      });
  add(QStringLiteral("ButtonTrackSequence"), QStringLiteral("TrackSequence"),
      Tr("Vybrat sekvenci|První snímek sekvence ukazuje obrys předmětu. vyberte "
         "poslední snímek"),
      [this] {
        // A sequence needs a drawn contour: without one, nothing is asked.
        if (!tracking_->CheckContour()) return;
        TValueContext c = Context();
        c.trackerFirstFrame = tracking_->FirstFrame(tracking_->CurrentObject());
        c.trackerLastFrame = tracking_->LastFrame();
        valueBox_.SetTypeSaisie(tsLastImg, c);
        if (Ask(valueBox_)) tracking_->SetLastFrame(valueBox_.IntValue);
      });
  add(QStringLiteral("ButtonTrackSuivi"), QStringLiteral("TrackSuivi"),
      Tr("Spustit/ukončit automatické označování|Sledování předmětu a automatické "
         "označování po sobě jdoucích poloh"),
      [this] {
        // The same button stops a running run, and starts one only when the controller allows it.
        if (tracking_->Running() || tracking_->CanTrack()) tracking_->RunTracking();
      });
  add(QStringLiteral("ButtonTrackEffacerContour"), QStringLiteral("TrackEffacerContour"),
      Tr("Smazat obrys a značky|Smazat pouze obrys a viditelné značky"),
      // As its hint says: the contour and the marks found from it.
      [this] {
        // The marks found are cleared before the contour they came from.
        tracking_->ClearResults();
        tracking_->ClearContour();
        Repaint();
      });
  add(QStringLiteral("ButtonTrackEffacerTrack"), QStringLiteral("TrackEffacerTrack"),
      Tr("Zastavit automatické označování|Zastavit automatické označování, aniž "
         "bychom měnili dříve nakreslený obrys tělesa. "),
      [this] { tracking_->AbortTracking(); });
  add(QStringLiteral("ButtonTrackEffacerBanZone"), QStringLiteral("TrackEffacerBanZone"),
      Tr("Smazat poslední oblast k ignorování|Smazat oblasti v obráceném pořadí "
         "než při jejich vytváření"),
      [this] { tracking_->ClearLastZone(); });
}

// then wraps each menu action in the same guard and repaint as the buttons.
void TMainForm::BuildTrackingMenus(QMenu* measure, QMenu* erase) {
  Impl& d = *d_;
  const auto then = [this](std::function<void()> f) {
    return [this, f] {
      if (!view_->Opened() || view_->Mode() != mvTracking) return;
      f();
      Repaint();
    };
  };
  d.AddItem(erase, QStringLiteral("MenuAffichageEffacerContour"), Tr("obrys předmětu"),
            then([this] { tracking_->ClearContour(); }));
  d.AddItem(erase, QStringLiteral("MenuAffichageEffacerBanZones"), Tr("nezpracovávané oblasti"),
            then([this] { tracking_->ClearZones(); }));
  QMenu* shape = d.AddMenu(measure, QStringLiteral("MenuMesuresForme"), Tr("Tvar obrysu"));
  // The radio's index is cast to the shape. The hint is refreshed only while the contour tool is
  // active, because that is the hint it changes.
  d.AddRadios(shape, QStringLiteral("MenuMesuresForme"),
              {Tr("volný"), Tr("lomená čára"), Tr("kruh")}, [this](int i) {
                tracking_->SetShape(static_cast<TFormeContour>(i));
                if (Button(QStringLiteral("ButtonTrackContour"))->isChecked())
                  SetHint(view_, tracking_->ToolHint());
                Repaint();
              });
  QMenu* radius = d.AddMenu(measure, QStringLiteral("MenuMesuresEspace"), Tr("Poloměr hledání"));
  d.AddRadios(radius, QStringLiteral("MenuMesuresEspaceChoix"),
              {Tr("20 pixelů"), Tr("40 pixelů"), Tr("60 pixelů"), Tr("jiné ...")}, [this](int i) {
                // The first three choices give 20, 40 and 60 pixels. The fourth asks for a value,
                // and a cancel keeps the old radius.
                if (i < 3) {
                  tracking_->SetSearchRadius(20 * (i + 1));
                  return;
                }
                TValueContext c = Context();
                c.searchRadius = tracking_->SearchRadius();
                valueBox_.SetTypeSaisie(tsDMax, c);
                if (Ask(valueBox_)) tracking_->SetSearchRadius(valueBox_.IntValue);
              });
  // Each click flips the zone's display and repaints.
  d.AddItem(measure, QStringLiteral("MenuMesuresZone"), Tr("Ukázat oblast hledání"), [this] {
     tracking_->ShowSearchZone = !tracking_->ShowSearchZone;
     Repaint();
   })->setCheckable(true);
}

// Sets the state of a menu's items by the menu's name before it opens.
void TMainForm::UpdateTrackingMenu(const QString& name) {
  Impl& d = *d_;
  const bool tracking = view_->Opened() && view_->Mode() == mvTracking;
  const int k = tracking_->CurrentObject();
  if (name == QLatin1String("MenuAffichageEffacer")) {
    bool anyResult = false, currentResult = false, anyModelOrZone = false;
    // At least one object is scanned even when no marks per frame are set. Results of any object
    // count for erasing everything, and those of the current object count for erasing marks.
    for (int o = 0; o < std::max(1, data_->MarksNumberPerFrame()); ++o)
      for (int v = 0; v < view_->VisibleCount(); ++v)
        if (tracking_->ResultFrame(o, v) >= 0) {
          anyResult = true;
          currentResult |= o == k;
        }
    for (int o = 0; o < std::max(1, data_->MarksNumberPerFrame()); ++o)
      anyModelOrZone |= tracking_->ModelValid(o) || tracking_->ZoneCount(o) > 0;
    // The item's first flag follows the mode alone. The second also needs a video and something to
    // erase for the current object.
    d.Set(QStringLiteral("MenuAffichageEffacerContour"), view_->Mode() == mvTracking,
          tracking && tracking_->ModelValid(k));
    d.Set(QStringLiteral("MenuAffichageEffacerBanZones"), view_->Mode() == mvTracking,
          tracking && tracking_->ZoneCount(k) > 0);
    if (view_->Mode() == mvTracking) {
      d.Set(QStringLiteral("MenuAffichageEffacerMarques"), true, tracking && currentResult);
      d.Set(QStringLiteral("MenuAffichageEffacerTout"), true,
            tracking && (anyModelOrZone || anyResult));
    }
  } else if (name == QLatin1String("MenuMesures")) {
    d.Sub(QStringLiteral("MenuMesuresForme"), view_->Mode() == mvTracking, true);
    d.Sub(QStringLiteral("MenuMesuresEspace"), view_->Mode() == mvTracking, true);
    d.Set(QStringLiteral("MenuMesuresZone"), view_->Mode() == mvTracking, true);
    d.Check(QStringLiteral("MenuMesuresZone"), tracking_->ShowSearchZone);
  } else if (name == QLatin1String("MenuMesuresForme")) {
    for (int i = 0; i < 3; ++i)
      d.Check(QStringLiteral("MenuMesuresForme%1").arg(i), tracking_->Shape() == i);
  } else if (name == QLatin1String("MenuMesuresEspace")) {
    const int r = tracking_->SearchRadius();
    for (int i = 0; i < 3; ++i)
      d.Check(QStringLiteral("MenuMesuresEspaceChoix%1").arg(i), r == 20 * (i + 1));
    // "jiné" is checked for any other radius, for example 35.
    d.Check(QStringLiteral("MenuMesuresEspaceChoix3"), r != 20 && r != 40 && r != 60);
  } else if (name == QLatin1String("PopupMenu")) {
    d.Set(QStringLiteral("PopupMenuTrackContour"), view_->Mode() == mvTracking, true);
    d.Set(QStringLiteral("PopupMenuTrackBanZone"), view_->Mode() == mvTracking, true);
    d.Set(QStringLiteral("PopupMenuTrackOprava"), view_->Mode() == mvTracking, true);
  }
}

// "značky" and "všechno" of the erase menu in the tracking mode.
bool TMainForm::TrackingErase(bool all) {
  // Outside the tracking mode, false tells the caller that nothing was erased.
  if (view_->Mode() != mvTracking) return false;
  if (all)
    tracking_->ClearAll();
  else
    tracking_->ClearResults();
  Repaint();
  return true;
}

// Buttons are shown only in the tracking mode. The object-number button also needs more than one
// mark per frame, and the mode button depends on the option alone.
void TMainForm::ApplyTrackingVisibility() {
  const bool tracking = view_->Mode() == mvTracking;
  for (const char* name : {"ButtonTrackContour", "ButtonTrackBanZone", "ButtonTrackOprava",
                           "ButtonTrackSequence", "ButtonTrackSuivi", "ButtonTrackEffacerContour",
                           "ButtonTrackEffacerTrack", "ButtonTrackEffacerBanZone"})
    Button(QLatin1String(name))->setVisible(tracking);
  Button(QStringLiteral("ButtonTrackNumMarque"))
      ->setVisible(tracking && data_->MarksNumberPerFrame() > 1);
  Button(QStringLiteral("ButtonModeTracking"))
      ->setVisible(options_->Bool(QStringLiteral("CheckBox47AllowTracking_Checked")));
}

}  // namespace mlb
