// The frame times of a video the user opens (not of a project, whose edit
// and period stand): a slow-motion recording is offered its capture rate at
// once; the frames are compared in the background (a second decoder, small
// thumbnails, progress and a stop button in the status bar), and when frames
// are missing or repeated the correction is offered and applied through the
// edit model in one step.
#include <QApplication>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>

#include "app/UnitMainForm.h"
#include "app/UnitMainFormImpl.h"
#include "backends/UnitFrameSources.h"
#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "common/UnitOptions.h"
#include "measurement/UnitData.h"
#include "video/UnitFrameTiming.h"
#include "video/UnitVideo.h"

namespace mlb {

void TMainForm::StartTimingCheck(const QString& path) {
  StopTimingCheck();
  if (!view_->Opened()) return;
  // Slow motion: the metadata says it at once. The real time is the
  // default (Enter, and the runs without a window, which say so on the
  // standard error): kept at the playback rate, every speed would come out
  // several times too small.
  const double playback = view_->FrameRate();
  const double capture = SlowMotionRate(view_->Source().CaptureRate, playback);
  if (capture > 0) {
    TMessage m(icConfirmation);
    m.AddButton(Tr("Počítat se skutečným časem"), btOk)
        .AddButton(Tr("Ponechat"), btAnnuler)
        .AddParagraph(SlowMotionText(capture, playback))
        .AddParagraph(Tr("Počítat se skutečným časem?"))
        .AddParagraph(Tr("Doba mezi snímky bude %1 s místo %2 s; lze ji změnit "
                         "v nabídce Měření › Interval mezi dvěma snímky.")
                          .arg(QString::number(1 / capture, 'g', 6).replace('.', ','),
                               QString::number(1 / playback, 'g', 6).replace('.', ',')));
    if (m.Execute() == 0) data_->SetRequiredDuration(1 / capture);
  }
  if (!CheckFrameTimes) return;
  if (!timingBar_) {
    timingBar_ = new QProgressBar(this);
    timingBar_->setObjectName(QStringLiteral("TimingProgress"));
    timingBar_->setRange(0, 100);
    timingBar_->setMaximumWidth(160);
    timingBar_->setFormat(Tr("Kontrola snímků %p %"));
    timingBar_->setToolTip(Tr("Hledání chybějících a opakovaných snímků"));
    timingStop_ = new QToolButton(this);
    timingStop_->setObjectName(QStringLiteral("TimingCancel"));
    timingStop_->setText(Tr("×"));
    timingStop_->setAutoRaise(true);
    timingStop_->setToolTip(Tr("Zastavit kontrolu snímků"));
    connect(timingStop_, &QToolButton::clicked, this, [this] { StopTimingCheck(); });
    statusBar()->addPermanentWidget(timingBar_);
    statusBar()->addPermanentWidget(timingStop_);
  }
  timingBar_->setValue(0);
  timingBar_->show();
  timingStop_->show();
  const int id = ++timingRun_;
  timingCancel_ = false;
  timingThread_ = std::thread([this, path, id] {
    std::unique_ptr<TFrameSources> sources = MakeFrameSources();
    sources->Open(path, fwVfw);
    TTimingReport report;
    if (sources->Current().Opened) {
      int shown = -1;
      report = AnalyseTiming(sources->Current(), [&](int done, int total) {
        const int percent = total > 0 ? done * 100 / total : 100;
        if (percent != shown) {
          shown = percent;
          QMetaObject::invokeMethod(
              this,
              [this, id, percent] {
                if (id == timingRun_ && timingBar_) timingBar_->setValue(percent);
              },
              Qt::QueuedConnection);
        }
        return !timingCancel_;
      });
    }
    QMetaObject::invokeMethod(
        this, [this, id, report] { TimingCheckDone(id, report); }, Qt::QueuedConnection);
  });
}

void TMainForm::StopTimingCheck() {
  timingCancel_ = true;
  if (timingThread_.joinable()) timingThread_.join();
  ++timingRun_;  // a result still on its way is dropped
  if (timingBar_) timingBar_->hide();
  if (timingStop_) timingStop_->hide();
}

bool TMainForm::TimingCheckRunning() const {
  return timingBar_ && timingBar_->isVisible();
}

void TMainForm::TimingCheckDone(int id, const TTimingReport& report) {
  if (id != timingRun_) return;
  if (timingThread_.joinable()) timingThread_.join();
  if (timingBar_) timingBar_->hide();
  if (timingStop_) timingStop_->hide();
  if (!report.complete || !report.Irregular() || !view_->Opened()) return;
  // The frame count must be the one analysed (another video is not).
  if (montage_.FrameCount() != static_cast<int>(report.grid.places.size()) &&
      !report.grid.places.empty())
    return;
  const int from = options_->Bool(QStringLiteral("CheckBox36StartByZero_Checked")) ? 0 : 1;
  TMessage m(icConfirmation);
  m.AddButton(Tr("Ponechat"), btAnnuler)
      .AddButton(Tr("Opravit"), btOk)
      .AddParagraph(TimingFindings(report.grid, report.repeated, from) +
                    Tr(" Opravit časy snímků?"))
      .AddParagraph(Tr("Opakované snímky se skryjí a snímky po chybějících se "
                       "posunou na svůj skutečný čas. Obojí lze změnit v režimu "
                       "střihu."));
  if (m.Execute() != 1) return;
  std::vector<bool> visible;
  std::vector<int> shift;
  TimingCorrection(montage_.FrameCount(), report.grid, report.repeated, visible, shift);
  // Marks on a frame that is hidden go with it, as when the editing mode
  // hides it.
  for (std::size_t k = 0; k < visible.size(); ++k)
    if (!visible[k] && montage_.IsVisible(static_cast<int>(k)) && montage_.DeleteMarksOn)
      montage_.DeleteMarksOn(static_cast<int>(k));
  const int raw = montage_.VisibleToRaw(view_->VisibleIndex());
  ApplyMontage(visible, shift);
  // The picture shown stays, unless it was hidden: then the next kept one.
  const int target = montage_.LeaveTarget(std::max(0, raw));
  view_->GoTo(std::max(0, montage_.RawToVisible(target)));
  RefreshFrameBox();
  Repaint();
}

}  // namespace mlb
