// The capture mode of the main window: the camera and its controller bound
// to the window's messages, save dialog and settings; the live picture in
// the view's place; the mode button and the capture buttons.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "app/UnitMainForm.h"
#include "app/UnitMainFormImpl.h"
#include "backends/gstreamer/UnitDSCapture.h"
#include "capture/UnitCapture.h"
#include "capture/widgets/UnitBoiteCapture.h"
#include "capture/widgets/UnitBoiteControles.h"
#include "capture/widgets/UnitCapturePreview.h"
#include "common/UnitIniFile.h"
#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "common/UnitOptions.h"
#include "common/UnitPaths.h"
#include "resources/UnitIcons.h"
#include "video/UnitVideo.h"

namespace mlb {

namespace {

// The five settings buttons that RefreshCaptureButtons locks together while recording and
// ApplyCaptureVisibility shows only in capture mode; the record and camera-settings buttons are
// handled apart from them.
const char* const kCaptureSettings[] = {"ButtonCapDevice", "ButtonCapCompression",
                                        "ButtonCapFormat", "ButtonCapVitesse", "ButtonCapTimer"};
// Shared by BuildCaptureButtons and RefreshCaptureButtons, so the hint put back once the device
// offers settings matches the one the button was created with.
QString kConfigurerHint() {
  return Tr("Vlastnosti zařízení pro zachytávání|Rychlost závěrky, jas, kontrast, ...");
}

}  // namespace

// Must run before any other capture method, since they all dereference camera_ and capture_; it
// fills the controller's callbacks with this window's dialogs and settings, and hooks the view's
// entering and leaving of capture mode.
void TMainForm::CreateCapture() {
  camera_ = std::make_unique<TDSCapture>();
  // Empty when there is no settings file, which sends recordings to the private temporary folder
  // below.
  const QString folder =
      settingsFile_.isEmpty() ? QString() : QFileInfo(settingsFile_).absolutePath();
  // Recordings wait in the settings folder (the owner's alone), else in the
  // user's private temporary folder.
  capture_ = std::make_unique<TCapture>(*camera_, folder.isEmpty() ? PrivateTempFolder() : folder);
  TCapture& c = *capture_;
  // pathFirst places the path before or after the paragraphs; an empty path is left out
  // altogether.
  c.Message = [](bool warning, const QStringList& text, const QString& path, bool pathFirst) {
    TMessage m(warning ? icWarning : icInformation);
    m.AddButton(QStringLiteral("Ok"), btOk);
    if (pathFirst && !path.isEmpty()) m.AddPath(path);
    for (const QString& t : text) m.AddParagraph(t);
    if (!pathFirst && !path.isEmpty()) m.AddPath(path);
    m.Execute();
  };
  c.AskSaveName = [this](const QString& proposed) {
    return dialogs_->SaveFileName(Tr("Uložit videosoubor"), proposed,
                                  Tr("Videosoubor (*.avi)|*.avi"), QStringLiteral("avi"));
  };
  c.AskSaveKept = [](const QString& file) {
    TMessage m(icConfirmation);
    m.AddButton(Tr("Později"), btCustom)
        .AddButton(Tr("Uložit"), btEnregistrer)
        .AddParagraph(Tr("Tato nahrávka nebyla uložena:"))
        .AddPath(file)
        .AddParagraph(Tr("Přejete si ji uložit nyní?"));
    // Buttons count from 0 in the order added, so only "Uložit" (1) returns true; "Později" or
    // closing the box returns false.
    return m.Execute() == 1;
  };
  c.Beep = [] { QApplication::beep(); };
  c.LastFolder = &recent_.Directory;
  // Reloads the settings file on each call; a missing or unreadable file gives an empty string, as
  // does a missing key in the "Capture" section.
  c.ReadSetting = [this](const QString& key) {
    TIniFile ini;
    return settingsFile_.isEmpty() || !ini.LoadFromFile(settingsFile_)
               ? QString()
               : ini.ReadString(QStringLiteral("Capture"), key, QString());
  };
  c.WriteSetting = [this](const QString& key, const QString& value) {
    // Without a settings file the value is not kept anywhere; a failed update is ignored.
    if (settingsFile_.isEmpty()) return;
    (void)UpdateSettingsFile(settingsFile_, [&key, &value](TIniFile& ini) {
      ini.WriteString(QStringLiteral("Capture"), key, value);
    });
  };
  c.OnRecordingChange = [this] { RefreshCaptureButtons(); };
  c.OnTick = [this] { statusBar()->showMessage(capture_->StatusText()); };
  c.OnSaved = [this] {
    TMessage(icInformation)
        .AddButton(QStringLiteral("Ok"), btOk)
        .AddParagraph(Tr("Soubor byl úspěšně uložen:"))
        .AddParagraph(QString())
        .AddPath(capture_->OutputFile)
        .Execute();
    // The preview restarts only if the user is still in capture mode when the message is closed.
    if (view_->Mode() == mvCapture) capture_->StartPreview();
  };
  c.OnReconnected = [this] {
    // After a reconnection the preview runs only in capture mode, and the buttons follow the
    // device's new state.
    preview_->SetActive(view_->Mode() == mvCapture);
    RefreshCaptureButtons();
  };
  c.OnNotSaved = [this] {
    if (view_->Mode() == mvCapture) capture_->StartPreview();
  };
  // The preview sits in the client area but stays hidden until showPreview(true) activates it.
  preview_ = new TCapturePreview(c, d_->client);
  preview_->hide();
  view_->Capture.enter = [this] {
    capture_->ApplyPendingSettings();
    // With no device the device page of the settings opens, so the user may choose one before the
    // check below.
    if (!capture_->HasDevice()) CaptureSettings(TBoiteCapture::pgDevice);
    const bool device = capture_->HasDevice();
    const bool ok = device && capture_->StartPreview();
    // Either no device or a preview that would not start: the hook returns false after the
    // warning.
    if (!ok) {
      // Nothing happens without a camera: the user learns why and what to
      // check.
      TMessage(icWarning)
          .AddButton(QStringLiteral("Ok"), btOk)
          .AddParagraph(device ? Tr("Kameru nelze spustit.")
                               : Tr("Nebyla nalezena ani vybrána žádná kamera."))
          .AddParagraph(Tr("Ověřte, že je kamera připojena, že ji právě nepoužívá jiný program "
                           "a že máte oprávnění ji používat (skupina „video“); potom ji zvolte "
                           "v nastavení záznamu."))
          .Execute();
    }
    return ok;
  };
  view_->Capture.leave = [this] {
    // Recording is stopped before the camera is released.
    if (capture_->IsRecording()) capture_->StopRecording();
    capture_->Release();
    statusBar()->clearMessage();
  };
  view_->Capture.showPreview = [this](bool on) {
    preview_->SetActive(on);
    if (on) {
      LayoutControls();
      // Recordings of earlier runs that were not saved.
      QTimer::singleShot(0, this, [this] {
        if (view_->Mode() == mvCapture && !capture_->IsRecording()) capture_->OfferKept();
      });
    }
  };
}

void TMainForm::CaptureSettings(int page) {
  // The box is created once and reused; a failed Prepare leaves without showing it, and
  // AnswerCaptureSettings, when set, takes the place of the modal exec.
  if (!capturesBox_) capturesBox_ = new TBoiteCapture(*capture_, this);
  if (!capturesBox_->Prepare(static_cast<TBoiteCapture::TPage>(page))) return;
  if (AnswerCaptureSettings)
    AnswerCaptureSettings(*capturesBox_);
  else
    capturesBox_->exec();
  // Once the box closes, the preview is started again if still in capture mode.
  if (view_->Mode() == mvCapture) capture_->StartPreview();
}

void TMainForm::CaptureControls() {
  if (!controlsBox_) controlsBox_ = new TBoiteControles(*camera_, this);
  // When Prepare fails the buttons are refreshed, which disables the configure button if the
  // device offers no controls.
  if (!controlsBox_->Prepare()) {
    RefreshCaptureButtons();
    return;
  }
  if (AnswerCaptureControls)
    AnswerCaptureControls(*controlsBox_);
  else
    controlsBox_->exec();
}

void TMainForm::BuildCaptureButtons() {
  Impl& d = *d_;
  QToolButton* record = d.AddButton(
      d.toolBar, QStringLiteral("ButtonCapEnregistrer"), QStringLiteral("CapEnregistrer"),
      Tr("Spustit nebo zastavit nahrávání|Komprese za běhu spotřebovává přídavné "
         "materiální zdroje"),
      false);
  connect(record, &QToolButton::clicked, this, [this] {
    // Clicks outside capture mode do nothing; after toggling, icon and status text are updated at
    // once.
    if (view_->Mode() != mvCapture) return;
    capture_->ToggleRecording();
    RefreshCaptureButtons();
    statusBar()->showMessage(capture_->StatusText());
  });
  // The last field is the settings page: format and frame rate both open page 2.
  for (const auto& [name, icon, hint, page] :
       {std::tuple(QStringLiteral("ButtonCapDevice"), QStringLiteral("CapDevice"),
                   Tr("Vybrat zařízení pro zachytávání"), 0),
        std::tuple(QStringLiteral("ButtonCapCompression"), QStringLiteral("CapCompression"),
                   Tr("Vybrat si kodek pro kompresi"), 1),
        std::tuple(QStringLiteral("ButtonCapFormat"), QStringLiteral("CapFormat"),
                   Tr("Formát nahrávání|Šířka a výška obrazu v pixelech"), 2),
        std::tuple(QStringLiteral("ButtonCapVitesse"), QStringLiteral("CapVitesse"),
                   Tr("Snímková frekvence obrázků|počet obrázků za sekundu"), 2),
        std::tuple(QStringLiteral("ButtonCapTimer"), QStringLiteral("CapTimer"),
                   Tr("Doba nahrávání a jeho zpoždění"), 3)}) {
    // Copied into a plain int so the lambda holds its own value of the page.
    const int p = page;
    connect(d.AddButton(d.toolBar, name, icon, hint, false), &QToolButton::clicked, this,
            [this, p] {
              if (view_->Mode() == mvCapture) CaptureSettings(p);
            });
  }
  connect(d.AddButton(d.toolBar, QStringLiteral("ButtonCapConfigurer"),
                      QStringLiteral("CapConfigurer"), kConfigurerHint(), false),
          &QToolButton::clicked, this, [this] {
            if (view_->Mode() == mvCapture && !capture_->IsRecording()) CaptureControls();
          });
}

void TMainForm::RefreshCaptureButtons() {
  // False while capture_ does not exist yet; a running clock counts as recording, so the settings
  // stay locked then too.
  const bool recording = capture_ && (capture_->IsRecording() || capture_->ClockRunning());
  QToolButton* record = Button(QStringLiteral("ButtonCapEnregistrer"));
  record->setIcon(
      ButtonIcon(recording ? QStringLiteral("CapStop") : QStringLiteral("CapEnregistrer")));
  // Always enabled, since the same button stops the recording.
  record->setEnabled(true);
  for (const char* name : kCaptureSettings) Button(QLatin1String(name))->setEnabled(!recording);
  // The camera's own settings: only what the device offers, and not while
  // recording.
  QToolButton* configure = Button(QStringLiteral("ButtonCapConfigurer"));
  // Offered only with a selected device whose control list is not empty; the hint then explains
  // why the button is disabled.
  const bool offered = capture_ && capture_->HasDevice() && !camera_->Controls().isEmpty();
  configure->setEnabled(!recording && offered);
  SetHint(configure, offered ? kConfigurerHint()
                             : Tr("Vlastnosti zařízení pro zachytávání (vybrané "
                                  "zařízení žádné nenabízí)|Vybrané zařízení nenabízí "
                                  "žádné vlastnosti, které by bylo možné nastavit."));
  Button(QStringLiteral("ButtonModeCapture"))->setEnabled(true);
}

void TMainForm::ApplyCaptureVisibility() {
  const bool capture = view_->Mode() == mvCapture;
  Button(QStringLiteral("ButtonCapEnregistrer"))->setVisible(capture);
  for (const char* name : kCaptureSettings) Button(QLatin1String(name))->setVisible(capture);
  Button(QStringLiteral("ButtonCapConfigurer"))->setVisible(capture);
  // The mode button follows the option alone, in any mode.
  Button(QStringLiteral("ButtonModeCapture"))
      ->setVisible(options_->Bool(QStringLiteral("CheckBox49AllowCapture_Checked")));
  // The frame navigation and boxes have nothing to show over a camera.
  for (const char* name : {"ButtonVideoLecture", "ButtonVideoPause", "ButtonVideoRetour",
                           "ButtonVideoPred", "ButtonVideoSucc", "ButtonVideoAvance"})
    Button(QLatin1String(name))->setVisible(!capture);
  trackBar_->setVisible(!capture);
  for (const char* name : {"EditImage", "EditMarque", "EditZoom", "EditAngle"})
    Box(QLatin1String(name))->setVisible(!capture);
}

QWidget* TMainForm::ShowCaptureWindow() {
  // The capture mode without questions: the saved camera, else the first.
  capture_->ApplyPendingSettings();
  // Falls back to the first listed camera when none is saved; with no camera at all nothing
  // changes and nullptr is returned.
  if (!capture_->HasDevice() && !camera_->Devices().isEmpty()) camera_->SelectDevice(0);
  if (!capture_->HasDevice()) return nullptr;
  view_->SetMode(mvCapture);
  ModeRefused();
  RefreshCaptureButtons();
  // SetMode may refuse capture when the enter hook fails, so the mode is checked again before
  // answering.
  return view_->Mode() == mvCapture ? this : nullptr;
}

QWidget* TMainForm::ShowCameraSettings() {
  // The camera's own settings over the capture mode, not waited on.
  if (!ShowCaptureWindow()) return nullptr;
  // The same box as CaptureControls uses, shown without waiting; nullptr when the capture mode or
  // Prepare fails.
  if (!controlsBox_) controlsBox_ = new TBoiteControles(*camera_, this);
  if (!controlsBox_->Prepare()) return nullptr;
  controlsBox_->show();
  return controlsBox_;
}

void TMainForm::CaptureModeCommand() {
  TModeVideo target = mvCapture;
  // Toggles: from capture mode with no video open it goes back to mvRepereFixe; with a video open
  // the mode stays as it is.
  if (view_->Mode() == mvCapture) {
    // Again: with a video nothing happens, without one back to pointing.
    if (view_->Opened()) {
      ModeRefused();
      return;
    }
    target = mvRepereFixe;
  }
  view_->SetMode(target);
  ModeRefused();
  RefreshCaptureButtons();
}

}  // namespace mlb
