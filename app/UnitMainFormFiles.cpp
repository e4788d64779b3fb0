// The file commands of the main window: opening videos and projects (by
// dialog, recent entry or command line), saving, closing, the save-first and
// quit questions, and the recovery copy of unsaved work.
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStatusBar>

#include "app/UnitMainForm.h"
#include "app/UnitRecovery.h"
#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "common/UnitOptions.h"
#include "common/UnitPaths.h"
#include "kinematics/UnitFormules.h"
#include "kinematics/UnitGrid.h"
#include "kinematics/UnitResultats.h"
#include "measurement/UnitData.h"
#include "results/UnitResForm.h"
#include "utility/UnitBoiteOptions.h"
#include "utility/UnitCalculatrice.h"
#include "utility/UnitFileSearch.h"
#include "video/UnitVideo.h"

namespace mlb {

namespace {

const QString kOk = QStringLiteral("Ok");

// "Desc|*.a;*.b|Desc2|*.c" to Qt's "Desc (*.a *.b);;Desc2 (*.c)".
QString QtFilter(const QString& filter, QStringList* names = nullptr) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1];
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    QString desc = parts[i];
    const int paren = desc.indexOf(QLatin1Char('('));
    if (paren > 0) desc = desc.left(paren).trimmed();
    out << desc + QStringLiteral(" (") + pattern + QLatin1Char(')');
  }
  if (names) *names = out;
  return out.join(QStringLiteral(";;"));
}

// The classic video types first, then those of phones and cameras; the last
// entry shows every file.
QString kOpenFilter() {
  return Tr(
      "Videosoubor "
      "(*.avi,*.mpg,*.mpeg,*.wmv,*.mov)|*.avi;*.mpg;*.mpeg;*.wmv;*.mov;*.mp4;*.m4v;*.mkv;"
      "*.3gp;*.webm;*.mts|Soubor Motilab (*.mlb)|*.mlb|Všechny soubory (*.*)|*");
}
const char* const kVideoExtensions[] = {"avi", "mpg", "mpeg", "wmv",  "mov", "mp4",
                                        "m4v", "mkv", "3gp",  "webm", "mts"};

}  // namespace

// ----------------------------------------------------------------- commands

int TMainForm::FileKind(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == QLatin1String("mlb")) return 1;
  for (const char* v : kVideoExtensions)
    if (ext == QLatin1String(v)) return 0;
  return 2;
}

bool TMainForm::OpenVideoFile(const QString& path) {
  if (Writing() || !ConfirmDiscardFor(true)) return false;
  if (!QFileInfo::exists(path)) {
    TMessage(icWarning)
        .AddButton(kOk, btOk)
        .AddPath(path)
        .AddParagraph(QString())
        .AddParagraph(Tr("Není možné otevřít tento videosoubor."))
        .AddParagraph(QString())
        .AddParagraph(Tr("Ověřte, že nebyl přemístěn."))
        .Execute();
    return false;
  }
  recent_.Directory = QFileInfo(path).absolutePath();
  if (!OpenVideo(path)) {
    ShowVideoOpenFailure(path, true);
    return false;
  }
  // A video opened by itself: its frame times are looked at (a project's
  // edit and period stand as stored).
  StartTimingCheck(path);
  return true;
}

bool TMainForm::OpenVideo(const QString& path) {
  StopActivities();
  StopTimingCheck();
  const bool ok = view_->OpenVideo(path);
  // Another measurement: the results start again from scratch.
  memory_->Reset(rcBoth);
  grid_->ResetPrecision(rcBoth);
  // What was drawn on the results of another video goes with them.
  if (resForm_) resForm_->Reset();
  pendingResults_.Clear();
  if (ok) {
    ToolChanged();
    SetEnabledState(true);
    RefreshMarkBox();
    RefreshAngleBox();
    view_->setFocus();
  } else {
    LayoutControls();
    SetEnabledState(false);
  }
  return ok;
}

void TMainForm::SetFileDialogs(TFileDialogs* dialogs) {
  dialogs_ = dialogs ? dialogs : this;
  project_ = std::make_unique<TProjectFiles>(*data_, *this, *dialogs_);
}

bool TMainForm::LoadProjectFile(const QString& path) {
  return !Writing() && project_->LoadProject(path);
}

bool TMainForm::SaveProjectFile() {
  const bool ok = project_->SaveProject();
  if (ok) WorkSafe();
  return ok;
}

void TMainForm::WorkChanged() {
  if (view_->Opened()) recovery_->Changed();
}

void TMainForm::WorkSafe() {
  recovery_->SetProject(project_->FileName());
  recovery_->Saved();
}

bool TMainForm::OfferRecovery() {
  for (const QString& copy : recovery_->PendingCopies()) {
    QString project;
    TRecovery::Pending(copy, &project);
    TMessage m(icConfirmation);
    m.AddButton(Tr("Obnovit"), btOk)
        .AddButton(Tr("Zahodit"), btIgnorer)
        .AddButton(Tr("Později"), btAnnuler)
        .AddParagraph(Tr("Motilab minule nebyl řádně ukončen."))
        .AddParagraph(Tr("Byla nalezena záchranná kopie neuložené práce"));
    if (!project.isEmpty()) m.AddParagraph(Tr("projektu:")).AddPath(project);
    m.AddParagraph(QString())
        .AddParagraph(Tr("Obnovit: otevřít ji a pokračovat v práci"))
        .AddParagraph(Tr("Zahodit: kopii smazat"))
        .AddParagraph(Tr("Později: kopii ponechat do příštího spuštění"));
    const int answer = m.Execute();
    if (answer == 1) QFile::remove(copy);
    if (answer != 0) continue;
    const QString folder = recent_.Directory;
    const bool ok = LoadProjectFile(copy);
    recent_.Directory = folder;
    if (!ok) return false;
    // Still unsaved work, belonging to its project: this run keeps the copy
    // from now on.
    project_->SetFileName(project);
    recovery_->SetProject(project);
    recovery_->Changed();
    if (recovery_->WriteNow()) QFile::remove(copy);
    return true;
  }
  return false;
}

void TMainForm::ApplyView(int imageNumber, bool transparentMode) {
  view_->SetRawPosition(imageNumber);
  view_->SetMode(transparentMode ? mvTransparent : mvRepereFixe);
  view_->RefreshMapping();
}

void TMainForm::AddRecentFile(const QString& file) {
  recent_.Add(file, options_->Bool(QStringLiteral("CheckBox6FreezeMRU_Checked")));
}

void TMainForm::ProjectLoaded() {
  WorkSafe();
  ToolChanged();
  SetEnabledState(true);
  RefreshMarkBox();
  RefreshAngleBox();
  results_->Invalidate(rcBoth);
  Repaint();
}

void TMainForm::ApplyMontage(const std::vector<bool>& visible, const std::vector<int>& shifts) {
  // The project's edit of its video (arrays of another length tolerated).
  montage_.Load(visible, shifts);
  results_->Invalidate(rcBoth);
}

void TMainForm::CaptureMontage(std::vector<bool>& visible, std::vector<int>& shifts) const {
  visible = montage_.VisibleArray();
  shifts = montage_.ShiftArray();
}

void TMainForm::ApplyFormulas(const std::vector<TFormulaRecord>& formulas,
                              const std::vector<TConstantRecord>& constants) {
  formules_->LoadFromRecords(formulas, constants);
}

void TMainForm::ApplyExtra(const TIniFile& ini) {
  pendingResults_.Clear();
  const QString section = QStringLiteral("Resultats");
  for (const QString& key : ini.Keys(section))
    pendingResults_.WriteString(section, key, ini.ReadString(section, key, QString()));
  if (resForm_) resForm_->LoadState(pendingResults_);
}

void TMainForm::CaptureExtra(TIniFile& ini) const {
  if (resForm_) {
    resForm_->SaveState(ini);
    return;
  }
  // Not opened since loading: the section read is written back as it was.
  const QString section = QStringLiteral("Resultats");
  ini.EraseSection(section);
  for (const QString& key : pendingResults_.Keys(section))
    ini.WriteString(section, key, pendingResults_.ReadString(section, key, QString()));
}

void TMainForm::CaptureFormulas(std::vector<TFormulaRecord>& formulas,
                                std::vector<TConstantRecord>& constants) const {
  formules_->SaveToRecords(formulas, constants);
}

bool TMainForm::VideoOpened() const {
  return view_->Opened();
}

QString TMainForm::VideoFileName() const {
  return view_->FileName();
}

bool TMainForm::ConfirmDiscardFor(bool opening) {
  // Nothing to lose (no video, or the work is saved): no question.
  if (!view_->Opened() || !recovery_->Unsaved() ||
      !options_->Bool(QStringLiteral("CheckBox4ConfirmationFileChange_Checked")))
    return true;
  TMessage m(icConfirmation);
  m.AddButton(Tr("Uložit"), btEnregistrer)
      .AddButton(Tr("Zrušit"), btAnnuler)
      .AddButton(Tr("Pokračovat"), btIgnorer)
      .AddParagraph(Tr("Uložit práci do souboru"))
      .AddParagraph(QString())
      .AddParagraph(opening ? Tr("Zrušit otevření") : Tr("Zrušit ukončení"))
      .AddParagraph(QString())
      .AddParagraph(Tr("Ignorovat záchranu a pokračovat"));
  switch (m.Execute()) {
    case 0:
      // A save that fails or is cancelled stops the command: the work would
      // otherwise be lost although the user asked to keep it.
      return SaveProjectFile();
    case 1:
      return false;
    default:
      return true;
  }
}

void TMainForm::StopActivities() {
  if (view_) view_->Stop();
  // A tracking run stops after the frame in progress.
  if (tracking_ && tracking_->Running()) tracking_->RunTracking();
}

void TMainForm::CloseVideoFile() {
  // The video being written stays open until the writing ends.
  if (Writing() || !ConfirmDiscardFor(false)) return;
  StopTimingCheck();
  TMessageBox& box = MessageBoxService();
  box.SwitchOff();
  StopActivities();
  view_->OpenVideo(QString());
  view_->SetMode(mvRepereFixe);
  box.SwitchOn();
  LayoutControls();
  SetEnabledState(false);
  project_->SetFileName(QString());
  WorkSafe();
  // The pointing hints no longer apply.
  view_->setToolTip(QString());
  view_->setStatusTip(QString());
  statusBar()->clearMessage();
  view_->update();
}

TFileSearch& TMainForm::FileSearch() {
  if (!fileSearch_) fileSearch_ = new TFileSearch(this);
  // Found files are opened here unless the analysis program is searched.
  fileSearch_->OnFileChosen = [this](const QString& file) {
    if (OpenFile(file)) AddRecentFile(file);
  };
  return *fileSearch_;
}

void TMainForm::SearchRegressi() {
  TFileSearch& search = FileSearch();
  search.Stop();
  search.Reset();
  // The Windows program's name, and the name of a launcher of it.
  search.SetFilter(QStringLiteral("Regressi.exe|Regressi.exe;regressi"));
  search.OnFileChosen = [this](const QString& file) { SetRegressiPath(file); };
  if (AnswerFileSearch)
    AnswerFileSearch(search);
  else
    search.exec();
  search.Stop();
  FileSearch();
}

TFileSearch& TMainForm::ShowFileSearch() {
  FileSearch();
  fileSearch_->SetFilter(kOpenFilter());
  fileSearch_->show();
  fileSearch_->raise();
  return *fileSearch_;
}

TBoiteOptions& TMainForm::SettingsBox() {
  if (!settingsBox_) {
    settingsBox_ = new TBoiteOptions(*options_, this);
    settingsBox_->SettingsFile = settingsFile_;
    settingsBox_->OnInvalidate = [this] { results_->Invalidate(rcBoth); };
    settingsBox_->AskPassword = [this](QString& text) {
      return AskPasswordHook ? AskPasswordHook(text) : TPasswordDlg::Ask(this, text);
    };
  }
  return *settingsBox_;
}

void TMainForm::ShowSettings() {
  // The lock first: a wrong or cancelled password keeps the window closed.
  if (!options_->CheckAccess([this](QString& text) {
        return AskPasswordHook ? AskPasswordHook(text) : TPasswordDlg::Ask(this, text);
      }))
    return;
  TBoiteOptions& box = SettingsBox();
  box.Prepare();
  if (AnswerSettings) {
    AnswerSettings(box);
    box.Close();
  } else {
    box.exec();
  }
}

TCalculatrice& TMainForm::ShowCalculator(QWidget* over) {
  // One calculator (its history kept); over a modal window it becomes that
  // window's child, so that it takes the keys.
  QWidget* parent = over ? over : this;
  if (!calculator_)
    calculator_ = new TCalculatrice(parent);
  else if (calculator_->parentWidget() != parent)
    calculator_->setParent(parent, calculator_->windowFlags());
  calculator_->show();
  calculator_->raise();
  calculator_->activateWindow();
  return *calculator_;
}

bool TMainForm::OpenFile(const QString& path) {
  return FileKind(path) == 1 ? LoadProjectFile(path) : OpenVideoFile(path);
}

bool TMainForm::OpenFromCommandLine(const QStringList& arguments) {
  if (arguments.size() != 1) return false;
  // A project, a known video, or any other file the frame sources may open.
  const QString& path = arguments[0];
  if (FileKind(path) == 2 && !QFileInfo(path).isFile()) return false;
  const bool ok = OpenFile(path);
  if (ok) AddRecentFile(path);
  return ok;
}

void TMainForm::ShowOpenDialog(bool project) {
  if (Writing()) return;
  QStringList filters;
  const QString qtFilter = QtFilter(kOpenFilter(), &filters);
  QFileDialog dialog(this, project ? Tr("Nahrát soubor MLB") : Tr("Otevřít videosoubor"));
  dialog.setNameFilters(filters);
  dialog.selectNameFilter(filters.value(project ? 1 : 0));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDirectory(InitialOpenFolder(recent_.Directory));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString file = dialog.selectedFiles().front();
  if (!QFileInfo::exists(file)) return;
  // The project filter opens a project; the video filter a video; through
  // "all files" the name decides.
  const QString chosen = dialog.selectedNameFilter();
  const bool asProject =
      chosen == filters.value(1) || (chosen == filters.value(2) && FileKind(file) == 1);
  const bool ok = asProject ? LoadProjectFile(file) : OpenVideoFile(file);
  if (ok) AddRecentFile(file);
}

QString TMainForm::OpenFileName(const QString& title, const QString& proposedName,
                                const QString& filter) {
  return QFileDialog::getOpenFileName(this, title, proposedName, QtFilter(filter));
}

QStringList TMainForm::OpenFileNames(const QString& title, const QString& folder,
                                     const QString& filter) {
  return QFileDialog::getOpenFileNames(this, title, folder, QtFilter(filter));
}

QString TMainForm::SaveFileName(const QString& title, const QString& proposedPath,
                                const QString& filter, const QString& defaultExtension) {
  QFileDialog dialog(this, title, proposedPath, QtFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(defaultExtension);
  dialog.selectFile(proposedPath);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the program asks itself
  return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
             ? dialog.selectedFiles().front()
             : QString();
}

bool TMainForm::Quit() {
  if (!options_->Bool(QStringLiteral("CheckBox3ConfirmationQuit_Checked"))) {
    StopActivities();
    return true;
  }
  TMessage m(icConfirmation);
  // Work saved a moment ago is not offered for saving again: the question is
  // then the one without a video.
  if (view_->Opened() && recovery_->Unsaved()) {
    m.AddButton(Tr("Uložit"), btEnregistrer)
        .AddButton(Tr("Zrušit"), btAnnuler)
        .AddButton(Tr("Konec"), btQuitter)
        .AddParagraph(Tr("Uložit práci do souboru"))
        .AddParagraph(QString())
        .AddParagraph(Tr("Zrušit ukončení"))
        .AddParagraph(QString())
        .AddParagraph(Tr("Ukončit práci s programem"));
    const int r = m.Execute();
    if (r == 1) return false;
    // "Uložit" whose save fails or is cancelled keeps the window open.
    if (r == 0 && !SaveProjectFile()) return false;
  } else {
    m.AddButton(Tr("Zrušit"), btAnnuler)
        .AddButton(Tr("Konec"), btQuitter)
        .AddParagraph(Tr("Zrušit ukončení"))
        .AddParagraph(QString())
        .AddParagraph(Tr("Ukončit práci s programem"));
    if (m.Execute() != 1) return false;
  }
  StopActivities();
  return true;
}

}  // namespace mlb
