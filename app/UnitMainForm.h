// The main window: the video view in the middle, the mode bar, tool bar,
// results bar, navigation panel and status bar around it, the menus, and the
// pointing workflow from opening a video to saving the project.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include "app/UnitBoiteTemps.h"
#include "app/UnitBoiteValeur.h"
#include "app/UnitRecentFiles.h"
#include "editing/UnitMontage.h"
#include "measurement/UnitProject.h"
#include "tracking/UnitTracking.h"
#include "video/UnitFrameTiming.h"

class QAbstractButton;
class QLineEdit;
class QMenu;
class QProgressBar;
class QSlider;
class QToolButton;

namespace mlb {

class TData;
class TFormules;
class TResGrid;
class TBoiteNomCouleur;
class TResMem;
namespace results {
class TResForm;
class TServeur;
}  // namespace results
class TMessageBox;
class TOptions;
class TResCalc;
class TVideo;
class TQtMessageBox;
class TRecovery;
class TRecordMontage;
class TBoiteRecordMontage;
class TCapture;
class TCaptureDevice;
class TCapturePreview;
class TBoiteCapture;
class TBoiteControles;
class TBoiteKalibrace;
class TFileSearch;
class TBoiteOptions;
class TClavier;
class TCalculatrice;

class TMainForm : public QMainWindow, public TProjectHost, public TFileDialogs {
 public:
  // settingsFile: where the settings and the recent files are kept (the
  // user's settings file when empty). messages: the message box to install
  // instead of the dialog (the headless runs print their messages).
  explicit TMainForm(const QString& settingsFile = QString(), QWidget* parent = nullptr,
                     TMessageBox* messages = nullptr);
  ~TMainForm() override;

  TVideo& View() { return *view_; }
  TData& Data() { return *data_; }
  TResCalc& Results() { return *results_; }
  // The user's formulas and constants, loaded with a project.
  TFormules& Formulas() { return *formules_; }
  TOptions& Options() { return *options_; }
  TMRUFiles& Recent() { return recent_; }
  TBoiteValeur& ValueBox() { return valueBox_; }
  TQtMessageBox& MessageBox() { return *messageBox_; }
  // The file dialogs used by the project commands (tests answer them).
  void SetFileDialogs(TFileDialogs* dialogs);
  // A value asked from the user: tests replace the dialog (true when confirmed).
  std::function<bool(TBoiteValeur&)> AskValue;
  // "Kalibrace roviny": tests answer its window (true when confirmed).
  std::function<bool(TBoiteKalibrace&)> AnswerCalibration;
  void CalibrationCommand();
  // What the window's "Použít" or "Odstranit kalibraci" chose, made so.
  void ApplyCalibrationBox(TBoiteKalibrace& box);
  // The calibration window prepared over the current frame.
  TBoiteKalibrace& CalibrationBox();
  QWidget* ShowCalibrationWindow();
  // The background check of an opened video's frame times: stops it (the
  // status bar's button) and whether it runs.
  void StopTimingCheck();
  bool CheckFrameTimes = true;  // off: an opened video's times are not checked
  bool TimingCheckRunning() const;
  // The windows `motilab --window NAME` shows (without waiting on them);
  // "tracking" and "editing" are the main window in those modes.
  static QStringList WindowNames() {
    return {QStringLiteral("record-montage"),
            QStringLiteral("capture"),
            QStringLiteral("camera-settings"),
            QStringLiteral("calibration"),
            QStringLiteral("search"),
            QStringLiteral("formulas"),
            QStringLiteral("calculator"),
            QStringLiteral("settings"),
            QStringLiteral("pad"),
            QStringLiteral("help"),
            QStringLiteral("tracking"),
            QStringLiteral("editing")};
  }
  QWidget* ShowWindow(const QString& name);
  // The options window of a writing: tests answer it (true for OK).
  std::function<bool(TBoiteRecordMontage&)> AnswerRecordOptions;

  // Commands.
  static int FileKind(const QString& path);  // 0 video, 1 project, 2 other
  bool OpenVideoFile(const QString& path);
  bool LoadProjectFile(const QString& path);
  bool SaveProjectFile();
  void CloseVideoFile();
  // The save-first question; opening true for opening, false for closing.
  bool ConfirmDiscardFor(bool opening);
  void StopActivities();
  // A project (".mlb") or a video, as the command line and recent entries do.
  bool OpenFile(const QString& path);
  // The single command-line argument, as given at start; true when opened.
  bool OpenFromCommandLine(const QStringList& arguments);
  // At start: a copy of unsaved work left by a run that did not end cleanly
  // is offered back; true when it was restored.
  bool OfferRecovery();
  TRecovery& Recovery() { return *recovery_; }
  // The results button `view` (0 table, 1 time, 2 trajectory, 3 vectors,
  // 4 formulas): the checks, then the results window on that view (modal
  // unless `modal` is false). False when a check refused.
  bool ResultsCommand(int view, bool modal = true);
  results::TResForm& ResultsWindow() { return *resForm_; }
  // The point names and colours window, modal; then a repaint.
  void EditNames();
  // The editing mode's commands: the current frame kept or left out, a
  // series of frames, the time of the current frame.
  bool ToggleCurrentFrame();
  void ToggleFrameSet();
  void ShiftTimeDialog();
  void RefreshMontageButtons();
  // The edit written as an AVI file, the kept frames as BMP pictures,
  // pictures as a video, each after the options window; false when cancelled
  // or failed (the failure is shown).
  bool SaveEditedVideo();
  bool VideoToPictures();
  bool PicturesToVideo();
  // True while an edited video or pictures are written: opening, closing
  // and leaving the editing mode wait.
  bool Writing() const;
  TRecordMontage& RecordMontage() { return *record_; }
  // The tracking mode's controller.
  TTracking& Tracking() { return *tracking_; }
  // The capture mode: its controller, live picture and settings window
  // (tests answer the window).
  TCapture& Capture() { return *capture_; }
  TCapturePreview& CapturePreview() { return *preview_; }
  std::function<void(TBoiteCapture&)> AnswerCaptureSettings;
  // The camera's own settings window, answered by tests instead of shown.
  std::function<void(TBoiteControles&)> AnswerCaptureControls;
  void CaptureModeCommand();
  // "Vyhledat" (the found file is opened) and "Kalkulačka", not modal.
  TFileSearch& ShowFileSearch();
  // The search window, created once, opening what it finds.
  TFileSearch& FileSearch();
  // "Nastavení" after the password lock; tests answer the window.
  void ShowSettings();
  std::function<void(TBoiteOptions&)> AnswerSettings;
  std::function<bool(QString& text)> AskPasswordHook;
  TCalculatrice& ShowCalculator(QWidget* over = nullptr);
  // The entry pad (created once).
  TClavier& Pad();
  // The file search for the analysis program (modal; the path found is kept
  // in the settings).
  void SearchRegressi();
  QString RegressiPath() const;
  void SetRegressiPath(const QString& path);
  // Tests: answers the modal file search instead of showing it.
  std::function<void(TFileSearch&)> AnswerFileSearch;
  static void ShowHelp();
  static void ShowAbout();
  TBoiteRecordMontage& RecordBox();
  QProgressBar* ProgressBar() const { return progressBar_; }
  TMontage& Montage() { return montage_; }
  void ShowOpenDialog(bool project);

  // Controls by name, for tests and the context menu.
  QToolButton* Button(const QString& name) const;
  QLineEdit* Box(const QString& name) const;
  QSlider* TrackBar() const { return trackBar_; }
  QMenu* Menu(const QString& name) const;
  // Runs the visibility, enabled and checked rules of a menu now.
  void UpdateMenu(QMenu* menu);

  // TProjectHost.
  bool VideoOpened() const override;
  QString VideoFileName() const override;
  bool ConfirmDiscard() override { return ConfirmDiscardFor(true); }
  bool OpenVideo(const QString& path) override;
  void CloseVideo() override { CloseVideoFile(); }
  void ApplyView(int imageNumber, bool transparentMode) override;
  void SetRecentFolder(const QString& folder) override { recent_.Directory = folder; }
  QString RecentFolder() const override { return recent_.Directory; }
  void AddRecentFile(const QString& file) override;
  void ProjectLoaded() override;
  void ApplyMontage(const std::vector<bool>& visible, const std::vector<int>& shifts) override;
  void CaptureMontage(std::vector<bool>& visible, std::vector<int>& shifts) const override;
  void ApplyFormulas(const std::vector<TFormulaRecord>& formulas,
                     const std::vector<TConstantRecord>& constants) override;
  void CaptureFormulas(std::vector<TFormulaRecord>& formulas,
                       std::vector<TConstantRecord>& constants) const override;
  void ApplyExtra(const TIniFile& ini) override;
  void CaptureExtra(TIniFile& ini) const override;
  // TFileDialogs.
  QString OpenFileName(const QString& title, const QString& proposedName,
                       const QString& filter) override;
  QStringList OpenFileNames(const QString& title, const QString& folder,
                            const QString& filter) override;
  QString SaveFileName(const QString& title, const QString& proposedPath, const QString& filter,
                       const QString& defaultExtension) override;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  struct Impl;
  void BuildBars();
  void BuildMenus();
  // Accelerator letters of the menus, the usual shortcuts, frame keys.
  void BindKeyboard();
  void BindEvents();
  void ApplySettings();
  void LayoutControls();
  void ApplyVisibility();
  void SetEnabledState(bool a);
  void NavigationRule();
  void ModeChanged();
  void ModeRefused();
  void ToolChanged();
  void ViewToolChanged();
  void PressTool(QToolButton* b);
  void RefreshFrameBox();
  void RefreshMarkBox();
  void RefreshAngleBox();
  void RefreshZoomBox();
  void ScaleDefined();
  void ScaleHint();
  bool AskLength(int which);
  bool Ask(TBoiteValeur& box);
  TValueContext Context() const;
  void ShowContextMenu();
  void Repaint();
  bool Quit();
  void WorkChanged();
  void WorkSafe();

  std::unique_ptr<Impl> d_;
  QString settingsFile_;
  std::unique_ptr<TOptions> options_;
  std::unique_ptr<TQtMessageBox> messageBox_;
  TVideo* view_ = nullptr;
  std::unique_ptr<TData> data_;
  std::unique_ptr<TResCalc> results_;
  std::unique_ptr<TFormules> formules_;
  std::unique_ptr<TResGrid> grid_;
  std::unique_ptr<TResMem> memory_;
  results::TResForm* resForm_ = nullptr;
  // The results window's section of the project loaded before the window
  // was first opened.
  TIniFile pendingResults_;
  std::unique_ptr<results::TServeur> serveur_;
  TBoiteNomCouleur* namesBox_ = nullptr;
  // The project's edit records ([Montage]), carried unchanged from loading to
  // saving; a newly opened video starts with the defaults.
  TMontage montage_;
  bool askToggle_ = true;
  bool writing_ = false;
  void Progress(int percent);
  // The tracking mode (UnitMainFormTracking.cpp).
  std::unique_ptr<TTrackingHost> trackingHost_;
  std::unique_ptr<TTracking> tracking_;
  void CreateTracking();
  void ApplyTrackingSettings();
  void TrackingTool(TOutilTrack tool);
  void BuildTrackingButtons();
  void BuildTrackingMenus(QMenu* measure, QMenu* erase);
  void UpdateTrackingMenu(const QString& name);
  bool TrackingErase(bool all);
  void ApplyTrackingVisibility();
  // The capture mode (UnitMainFormCapture.cpp).
  std::unique_ptr<TCaptureDevice> camera_;
  std::unique_ptr<TCapture> capture_;
  TCapturePreview* preview_ = nullptr;
  TBoiteCapture* capturesBox_ = nullptr;
  TBoiteControles* controlsBox_ = nullptr;
  TBoiteKalibrace* calibrationBox_ = nullptr;
  QProgressBar* timingBar_ = nullptr;
  QToolButton* timingStop_ = nullptr;
  std::thread timingThread_;
  std::atomic<bool> timingCancel_{false};
  int timingRun_ = 0;
  void CreateCapture();
  QWidget* ShowCaptureWindow();
  void CaptureSettings(int page);
  void CaptureControls();
  // The frame-time check of an opened video (slow motion, missing and
  // repeated frames), in the background.
  void StartTimingCheck(const QString& path);
  void TimingCheckDone(int id, const TTimingReport& report);
  QWidget* ShowCameraSettings();
  void BuildCaptureButtons();
  void RefreshCaptureButtons();
  void ApplyCaptureVisibility();
  TFileSearch* fileSearch_ = nullptr;
  TBoiteOptions* settingsBox_ = nullptr;
  // The formula entry pad (its favourites are written when it goes).
  TClavier* clavier_ = nullptr;
  TBoiteOptions& SettingsBox();
  QPointer<TCalculatrice> calculator_;  // goes with a window it was shown over
  std::unique_ptr<TRecordMontage> record_;
  TBoiteRecordMontage* recordBox_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  // The "Montage" settings "Framework" and "Codec": read at the first writing,
  // written back at the end when they were read.
  bool recordSettingsRead_ = false;
  QString savedFramework_, savedCodec_;
  bool showPicturesTip_ = true;
  void ReadRecordSettings();
  // The options window of a writing; false when cancelled.
  bool RecordOptions(int kind, int w, int h, int kept, int keptAndMissing, int pictures,
                     double rate);
  std::unique_ptr<TProjectFiles> project_;
  std::unique_ptr<TRecovery> recovery_;
  TFileDialogs* dialogs_ = this;
  TMRUFiles recent_;
  TBoiteValeur valueBox_;
  TBoiteTemps timeBox_;
  bool askObjectNames_ = true;
  bool quitting_ = false;
  QSlider* trackBar_ = nullptr;
};

}  // namespace mlb
