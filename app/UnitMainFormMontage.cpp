// The editing mode's commands of the main window: leaving frames out, the
// series and time windows, and writing the edit as a video or as pictures.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QProgressBar>
#include <QStandardPaths>
#include <QToolButton>

#include "app/UnitMainForm.h"
#include "backends/UnitImagesVideo.h"
#include "backends/UnitRecordMontage.h"
#include "common/UnitIniFile.h"
#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "common/UnitNumberFormat.h"
#include "common/UnitOptions.h"
#include "common/UnitPaths.h"
#include "editing/widgets/UnitBoiteMontage.h"
#include "editing/widgets/UnitBoiteRecordMontage.h"
#include "measurement/UnitData.h"
#include "resources/UnitIcons.h"
#include "results/UnitBoiteFormules.h"
#include "results/UnitResForm.h"
#include "utility/UnitBoiteAide.h"
#include "utility/UnitBoiteOptions.h"
#include "utility/UnitCalculatrice.h"
#include "utility/UnitClavier.h"
#include "utility/UnitFileSearch.h"
#include "video/UnitVideo.h"

namespace mlb {

// Does nothing outside the editing mode. The time-shift button is enabled only on a kept frame,
// which matches the guard in ShiftTimeDialog.
void TMainForm::RefreshMontageButtons() {
  if (view_->Mode() != mvMontage) return;
  // Whether the current frame stays in the edited video.
  const bool kept = montage_.IsVisible(view_->Position());
  Button(QStringLiteral("ButtonMontageInstant"))->setEnabled(kept);
  // The toggle shows which state the frame is in.
  Button(QStringLiteral("ButtonMontageBasculer"))
      ->setIcon(ButtonIcon(kept ? QStringLiteral("MontageBasculer")
                                : QStringLiteral("MontageBasculerSkryty")));
  view_->setStatusTip(kept ? Tr("Tento snímek se objeví ve výsledném střihu videa")
                           : Tr("Tento snímek se neobjeví ve výsledném střihu videa"));
}

// Returns false when no video is open, when the editing mode is not active, or when the dialog is
// answered with anything but Ok. Otherwise it returns what SetFrameVisible reports.
bool TMainForm::ToggleCurrentFrame() {
  if (!view_->Opened() || view_->Mode() != mvMontage) return false;
  const int raw = view_->Position();
  const bool visible = montage_.IsVisible(raw);
  // The question is asked only when the option is on and askToggle_ is still set. Ticking the box
  // clears askToggle_ for the rest of the window's life.
  if (options_->Bool(QStringLiteral("CheckBox40ShowDialogBoxForHideImage_Checked")) && askToggle_) {
    TMessage m(icInformation);
    // Marks matter only when a kept frame is about to be hidden. Only then does the dialog get a
    // second button, so showing a hidden frame again cannot be cancelled.
    const bool marks = visible && data_->MarksOnFrame(raw) > 0;
    m.AddButton(QStringLiteral("Ok"), btOk);
    if (marks) m.AddButton(Tr("Zrušit"), btAnnuler);
    if (visible) {
      m.AddParagraph(Tr("Tento snímek nebude viditelný ve výsledném střihu videa."))
          .AddParagraph(Tr("Skrytý snímek je zobrazen inverzně."));
      if (marks) m.AddParagraph(Tr("Značky umístěné na tento snímek budou smazány."));
    } else {
      m.AddParagraph(Tr("Tento snímek bude znovu viditelný ve výsledném střihu videa."));
    }
    m.SetCheckBox(Tr("Nezobrazovat tento dialog"), false);
    const int answer = m.Execute();
    // The tick is honoured even when the user then presses Zrušit.
    if (m.CheckBoxChecked()) askToggle_ = false;
    // Execute returns the index of the pressed button in the order the buttons were added, so 0 is
    // Ok.
    if (answer != 0) return false;
  }
  // The buttons are refreshed afterwards because the toggle's icon and the time button depend on
  // the new state.
  const bool done = montage_.SetFrameVisible(raw, !visible);
  RefreshMontageButtons();
  Repaint();
  return done;
}

// Applies the dialog's choice to many frames at once, hiding or showing them depending on
// box.Hide().
void TMainForm::ToggleFrameSet() {
  if (!view_->Opened() || view_->Mode() != mvMontage) return;
  TBoiteBasculer box(montage_.FrameCount(), this);
  if (box.exec() != QDialog::Accepted) return;
  const TFrameSet& set = box.Set();
  // The chosen flags must cover every raw frame; a set of any other size changes nothing.
  if (static_cast<int>(set.chosen.size()) != montage_.FrameCount()) return;
  // Only frames not yet in the target state are changed. With Hide() true and frames 0, 1 and 2
  // chosen, where frame 1 is already hidden, only frames 0 and 2 change. The first refused change
  // stops the loop, and the frames changed before it stay changed.
  for (int raw = 0; raw < montage_.FrameCount(); ++raw)
    if (set.chosen[static_cast<std::size_t>(raw)] && montage_.IsVisible(raw) == box.Hide() &&
        !montage_.SetFrameVisible(raw, !box.Hide()))
      break;
  Repaint();
}

// Time shifts apply only to a kept frame.
void TMainForm::ShiftTimeDialog() {
  if (!view_->Opened() || view_->Mode() != mvMontage || !montage_.IsVisible(view_->Position()))
    return;
  const int raw = view_->Position();
  // The period is the time between two frames. Every place below is multiplied by it to give
  // seconds.
  const double period = data_->RequiredDuration();
  TBoiteInstant box(
      period, [this, raw](int d) { return montage_.ShiftTime(raw, d); },
      [this, raw, period](double& p, double& c, double& n) {
        // A negative place means there is no kept neighbour on that side, and the dialog receives
        // -1 for it.
        const int prev = montage_.PreviousPlace(raw), next = montage_.NextPlace(raw);
        p = prev < 0 ? -1 : prev * period;
        // The current time counts the frame's shift. With raw 10, a shift of 2 and a period of
        // 0.04 s, c = (10 + 2) × 0.04 = 0.48 s.
        c = (raw + montage_.TimeShift(raw)) * period;
        n = next < 0 ? -1 : next * period;
      },
      this);
  box.exec();
  Repaint();
}

namespace {

void Saved(const QString& first, const QString& path) {
  TMessage m(icInformation);
  m.AddButton(QStringLiteral("Ok"), btOk).AddParagraph(first);
  // The file after an empty line.
  if (!path.isEmpty()) m.AddParagraph(QString()).AddPath(path);
  m.Execute();
}

// The reason is appended to the fixed sentence. PicturesToVideo passes a file name as the reason.
void WriteFailed(const QString& why) {
  TMessage m(icWarning);
  m.AddButton(QStringLiteral("Ok"), btOk)
      .AddParagraph(Tr("Během vytváření videosouboru nastala chyba: ") + why);
  m.Execute();
}

// The extension test ignores case: "clip.AVI" is kept, "clip" becomes "clip.avi", and "clip.mp4"
// becomes "clip.mp4.avi".
QString WithAvi(const QString& chosen) {
  return chosen.endsWith(QLatin1String(".avi"), Qt::CaseInsensitive)
             ? chosen
             : chosen + QStringLiteral(".avi");
}

// The save dialog of a new video, asked again while the chosen name exists
// (nothing is ever overwritten); empty when cancelled. `folder` starts the
// dialog and becomes the chosen file's folder.
QString NewAviName(TFileDialogs& dialogs, QString& folder) {
  for (;;) {
    const QString chosen = dialogs.SaveFileName(
        Tr("Uložit videosoubor"),
        ProposeFileName(folder, Tr("Střih Motilab"), QStringLiteral("avi"), true),
        Tr("Videosoubor (*.avi)|*.avi"), QStringLiteral("avi"));
    if (chosen.isEmpty()) return QString();
    const QString path = WithAvi(chosen);
    // The folder is updated even when the name is refused, so the next round of the dialog opens
    // where the user just was.
    folder = QFileInfo(path).absolutePath();
    // The loop ends only on a free name or on cancel.
    if (!QFileInfo::exists(path)) return path;
    TMessage m(icWarning);
    m.AddButton(QStringLiteral("Ok"), btOk)
        .AddPath(path)
        .AddParagraph(Tr("Ve vybrané složce již existuje soubor stejného názvu."))
        .AddParagraph(Tr("Vyberte jiný název souboru nebo jinou složku."));
    m.Execute();
  }
}

}  // namespace

// While this is true, the three save commands refuse to start: writing_ covers the picture export,
// and Busy() covers the record backend.
bool TMainForm::Writing() const {
  return writing_ || (record_ && record_->Busy());
}

// Pictures are written on the window's own thread, so events are pumped here to let the bar
// repaint. User input is excluded so that clicks cannot start another command midway.
void TMainForm::Progress(int percent) {
  // The bar shows 0..100; 101 ends the operation.
  progressBar_->setVisible(percent <= 100);
  if (percent <= 100) progressBar_->setValue(percent);
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The pad is created on first use, parented to the window, and reused afterwards.
TClavier& TMainForm::Pad() {
  if (!clavier_) clavier_ = new TClavier(settingsFile_, this);
  return *clavier_;
}

// The box is created once. Its callbacks read and write record_ each time they run, so it reflects
// the backend's current framework and codec. The frame size is given only at creation.
TBoiteRecordMontage& TMainForm::RecordBox() {
  if (!recordBox_) {
    TRecordChoices c;
    c.frameworkNames = [] { return TRecordMontage::FrameworkNames(); };
    c.framework = [this] { return static_cast<int>(record_->Framework); };
    c.setFramework = [this](int f) { record_->Framework = static_cast<TFramework>(f); };
    c.codecNames = [this] { return record_->CodecNames(); };
    c.codecIndex = [this] { return record_->CodecIndex(); };
    c.selectCodec = [this](int i) { record_->SelectCodec(i); };
    c.canConfigure = [this] { return record_->CanConfigure(); };
    // rate is both the proposal and the result. A cancelled value box returns false and leaves
    // rate unchanged.
    c.askRate = [this](double& rate) {
      TValueContext context;
      context.videoOpened = view_->Opened();
      context.writerRate = rate;
      valueBox_.SetTypeSaisie(tsCadence, context);
      if (!Ask(valueBox_)) return false;
      rate = valueBox_.RealValue;
      return true;
    };
    c.formatRate = [](double r) { return FormatTable(r, 0); };
    recordBox_ = new TBoiteRecordMontage(std::move(c), this);
    recordBox_->VideoOpened(view_->FrameWidth(), view_->FrameHeight());
  }
  return *recordBox_;
}

// Runs at most once per window. The flag is set before loading, so a missing or unreadable file is
// not retried. A missing key leaves an empty string.
void TMainForm::ReadRecordSettings() {
  if (recordSettingsRead_) return;
  recordSettingsRead_ = true;
  TIniFile ini;
  if (settingsFile_.isEmpty() || !ini.LoadFromFile(settingsFile_)) return;
  savedFramework_ = ini.ReadString(QStringLiteral("Montage"), QStringLiteral("Framework"), {});
  savedCodec_ = ini.ReadString(QStringLiteral("Montage"), QStringLiteral("Codec"), {});
}

// kind is a TRecordKind passed as an int. When AnswerRecordOptions is set, it answers instead of
// the modal dialog. The view is put into its waiting state around either.
bool TMainForm::RecordOptions(int kind, int w, int h, int kept, int keptAndMissing, int pictures,
                              double rate) {
  TBoiteRecordMontage& box = RecordBox();
  box.Prepare(static_cast<TRecordKind>(kind), w, h, kept, keptAndMissing, pictures, rate,
              savedFramework_, savedCodec_);
  view_->SetWaiting(true);
  const bool ok = AnswerRecordOptions ? AnswerRecordOptions(box) : box.exec() == QDialog::Accepted;
  view_->SetWaiting(false);
  return ok;
}

// Shows a window by name and returns it. It returns nullptr for an unknown name or when the window
// cannot be shown. The mode names return the main window itself.
QWidget* TMainForm::ShowWindow(const QString& name) {
  if (name == QLatin1String("capture")) return ShowCaptureWindow();
  if (name == QLatin1String("camera-settings")) return ShowCameraSettings();
  if (name == QLatin1String("calibration")) return ShowCalibrationWindow();
  if (name == QLatin1String("search")) return &ShowFileSearch();
  if (name == QLatin1String("pad")) {
    TClavier& pad = Pad();
    pad.Prepare(TClavier::pgFormula,
                options_->Bool(QStringLiteral("CheckBox5ChangeFormulae_Checked")));
    pad.show();
    return &pad;
  }
  if (name == QLatin1String("formulas")) {
    // Over the results window's formula view, not modal for the picture.
    if (!ResultsCommand(4, false) || !resForm_) return nullptr;
    results::TBoiteFormules& box = resForm_->FormulaWindow();
    box.show();
    return &box;
  }
  if (name == QLatin1String("settings")) {
    // Shown without the lock's question, on its first page.
    TBoiteOptions& box = SettingsBox();
    box.Prepare();
    box.show();
    return &box;
  }
  if (name == QLatin1String("help")) return ShowHelpWindow(this) ? HelpWindow() : nullptr;
  if (name == QLatin1String("calculator")) {
    TCalculatrice& c = ShowCalculator();
    c.HideOnDeactivate = false;  // the picture is taken of it
    return &c;
  }
  if (name == QLatin1String("tracking") || name == QLatin1String("editing")) {
    // Entered through the mode's own button, as a user enters it.
    const bool tracking = name == QLatin1String("tracking");
    if (!view_->Opened()) return nullptr;
    Button(tracking ? QStringLiteral("ButtonModeTracking") : QStringLiteral("ButtonModeMontage"))
        ->click();
    // The click can leave the mode unchanged, so the result is checked instead of assumed.
    return view_->Mode() == (tracking ? mvTracking : mvMontage) ? this : nullptr;
  }
  if (name == QLatin1String("record-montage")) {
    // The options of writing the edit, as "Uložit střih" shows them.
    if (!view_->Opened()) return nullptr;
    // SetMode may refuse, for example without a video, hence the check that follows.
    view_->SetMode(mvMontage);
    if (view_->Mode() != mvMontage) return nullptr;
    ReadRecordSettings();
    TBoiteRecordMontage& box = RecordBox();
    // These are the same counts SaveEditedVideo gives, kept frames and kept plus missing frames,
    // but the box is shown without waiting for an answer.
    box.Prepare(rkEditedVideo, view_->FrameWidth(), view_->FrameHeight(), montage_.VisibleCount(),
                montage_.VisibleCount() + montage_.MissingFrames(), 0, view_->FrameRate(),
                savedFramework_, savedCodec_);
    box.show();
    return &box;
  }
  return nullptr;
}

bool TMainForm::SaveEditedVideo() {
  // The order is: options, then the file name, then the write. Any cancel along the way returns
  // false with nothing written.
  if (!view_->Opened() || view_->Mode() != mvMontage || Writing()) return false;
  ReadRecordSettings();
  if (!RecordOptions(rkEditedVideo, view_->FrameWidth(), view_->FrameHeight(),
                     montage_.VisibleCount(), montage_.VisibleCount() + montage_.MissingFrames(), 0,
                     view_->FrameRate()))
    return false;
  // The name: never an existing file.
  QString folder = recent_.Directory;
  const QString path = NewAviName(*dialogs_, folder);
  if (path.isEmpty()) return false;
  recent_.Directory = folder;
  // Pending events are handled before the long write, which blocks the window.
  QApplication::processEvents();
  const TDimensions& dims = RecordBox().Dims();
  // The write reads through the view's source, so the frame shown before is restored afterwards on
  // success and on failure alike.
  const int start = view_->Position();
  const bool ok = record_->WriteEdit(view_->Source(), montage_, path, dims.SourceRect(),
                                     dims.Output(), RecordBox().Blanks());
  view_->GoToPhysicalFrame(start);
  Repaint();
  if (!ok) {
    WriteFailed(record_->ErrorText());
    return false;
  }
  Saved(Tr("Soubor byl úspěšně uložen:"), path);
  return true;
}

bool TMainForm::VideoToPictures() {
  if (!view_->Opened() || view_->Mode() != mvMontage || Writing()) return false;
  // Unlike the edited video, the kept count is given twice, so no missing frames are added.
  if (!RecordOptions(rkVideoToImages, view_->FrameWidth(), view_->FrameHeight(),
                     montage_.VisibleCount(), montage_.VisibleCount(), 0, view_->FrameRate()))
    return false;
  const QFileInfo video(view_->FileName());
  const QString chosen = dialogs_->SaveFileName(
      Tr("Uložit video ve formě obrazových souborů"),
      ProposeFileName(video.absolutePath(), video.completeBaseName(), QStringLiteral("bmp"), false),
      Tr("Bitmapový soubor (*.bmp)|*.bmp"), QStringLiteral("bmp"));
  if (chosen.isEmpty()) return false;
  // writing_ makes Writing() true for the whole export, so no other save command can start while
  // events are pumped.
  writing_ = true;
  QStringList written;
  QString why;
  const TDimensions& dims = RecordBox().Dims();
  const int start = view_->Position();
  TFrameSource* src = &view_->Source();
  const bool ok = src && VideoToImages(*src, &montage_, chosen, dims.SourceRect(), dims.Output(),
                                       written, why, [this](int p) { Progress(p); });
  // 101 hides the bar, and this happens on failure too.
  Progress(101);
  writing_ = false;
  view_->GoToPhysicalFrame(start);
  Repaint();
  if (!ok) {
    WriteFailed(why);
    return false;
  }
  Saved(Tr("Soubory byly úspěšně uloženy."), QString());
  return true;
}

bool TMainForm::PicturesToVideo() {
  if (!view_->Opened() || view_->Mode() != mvMontage || Writing()) return false;
  ReadRecordSettings();
  // The tip is shown until its box is ticked, and Zrušit ends the command.
  if (showPicturesTip_) {
    TMessage m(icInformation);
    m.AddButton(QStringLiteral("Ok"), btOk)
        .AddButton(Tr("Zrušit"), btAnnuler)
        .AddParagraph(Tr("Vyberete několik obrazových souborů."))
        .AddParagraph(Tr("Několik klávesových zkratek ve Windows :"))
        .AddParagraph(QString())
        .AddParagraph(Tr("    Ctrl + A : vybrat vše"))
        .AddParagraph(Tr("    Shift + šipka směru : vybrat několik sousedních částí"))
        .AddParagraph(Tr("    Ctrl + levé tlačítko myši : vybrat část nezávislou na ostatních"));
    m.SetCheckBox(Tr("Nezobrazovat tento dialog"), false);
    const int answer = m.Execute();
    if (m.CheckBoxChecked()) showPicturesTip_ = false;
    if (answer != 0) return false;
  }
  const QString start = recent_.Directory.isEmpty()
                            ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                            : recent_.Directory;
  QStringList files = dialogs_->OpenFileNames(
      Tr("Vybrat obrázek"), start,
      Tr("Bitmapový soubor (*.bmp)|*.bmp|Obrázky (*.bmp;*.png;*.jpg;*.jpeg)|"
         "*.bmp;*.png;*.jpg;*.jpeg"));
  if (files.isEmpty()) return false;
  // A chosen file that no longer exists ends the command silently.
  for (const QString& f : files)
    if (!QFileInfo::exists(f)) return false;
  // One picture: it and its numbered successors.
  if (files.size() == 1) files = NumberedSuccessors(files.front());
  // The sort is by text, so "img10.bmp" comes before "img2.bmp".
  files.sort();
  // The first picture's size decides the video's width and height. An unreadable first picture is
  // reported with its name as the reason.
  const QImageReader first(files.front());
  if (!first.size().isValid()) {
    WriteFailed(files.front());
    return false;
  }
  // No frames are kept or missing here. The picture count and an initial rate of 25 are proposed
  // instead.
  if (!RecordOptions(rkImagesToVideo, first.size().width(), first.size().height(), 0, 0,
                     static_cast<int>(files.size()), 25))
    return false;
  // The save dialog starts in the pictures' folder, not in the recent one.
  QString folder = QFileInfo(files.front()).absolutePath();
  const QString path = NewAviName(*dialogs_, folder);
  if (path.isEmpty()) return false;
  recent_.Directory = folder;
  const double rate = RecordBox().Rate();
  // Also rejects a rate that is not a number.
  if (!(rate > 0)) return false;
  if (!record_->WriteImages(files, rate, path)) {
    WriteFailed(record_->ErrorText());
    return false;
  }
  Saved(Tr("Soubor byl úspěšně uložen:"), path);
  return true;
}

}  // namespace mlb
