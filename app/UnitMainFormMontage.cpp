// The editing mode's commands of the main window: leaving frames out, the
// series and time windows, and writing the edit as a video or as pictures.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolButton>

#include "app/UnitMainForm.h"
#include "backends/UnitImagesVideo.h"
#include "backends/vfw/UnitVfwRecord.h"
#include "common/UnitMessageBox.h"
#include "common/UnitOptions.h"
#include "common/UnitPaths.h"
#include "editing/widgets/UnitBoiteMontage.h"
#include "measurement/UnitData.h"
#include "video/UnitVideo.h"

namespace mlb {

void TMainForm::RefreshMontageButtons() {
  if (view_->Mode() != mvMontage) return;
  // Whether the current frame stays in the edited video.
  const bool kept = montage_.IsVisible(view_->Position());
  Button(QStringLiteral("ButtonMontageInstant"))->setEnabled(kept);
  view_->setStatusTip(kept ? QStringLiteral("Tento snímek se objeví ve výsledném střihu videa")
                           : QStringLiteral("Tento snímek se neobjeví ve výsledném střihu videa"));
}

bool TMainForm::ToggleCurrentFrame() {
  if (!view_->Opened() || view_->Mode() != mvMontage) return false;
  const int raw = view_->Position();
  const bool visible = montage_.IsVisible(raw);
  if (options_->Bool(QStringLiteral("CheckBox40ShowDialogBoxForHideImage_Checked")) && askToggle_) {
    TMessage m(icInformation);
    const bool marks = visible && data_->MarksOnFrame(raw) > 0;
    m.AddButton(QStringLiteral("Ok"), btOk);
    if (marks) m.AddButton(QStringLiteral("Zrušit"), btAnnuler);
    if (visible) {
      m.AddParagraph(QStringLiteral("Tento snímek nebude viditelný ve výsledném střihu videa."))
          .AddParagraph(QStringLiteral("Skrytý snímek je zobrazen inverzně."));
      if (marks) m.AddParagraph(QStringLiteral("Značky umístěné na tento snímek budou smazány."));
    } else {
      m.AddParagraph(
          QStringLiteral("Tento snímek bude znovu viditelný ve výsledném střihu videa."));
    }
    m.SetCheckBox(QStringLiteral("Nezobrazovat tento dialog"), false);
    const int answer = m.Execute();
    if (m.CheckBoxChecked()) askToggle_ = false;
    if (answer != 0) return false;
  }
  const bool done = montage_.SetFrameVisible(raw, !visible);
  RefreshMontageButtons();
  Repaint();
  return done;
}

void TMainForm::ToggleFrameSet() {
  if (!view_->Opened() || view_->Mode() != mvMontage) return;
  TBoiteBasculer box(montage_.FrameCount(), this);
  if (box.exec() != QDialog::Accepted) return;
  const TFrameSet& set = box.Set();
  if (static_cast<int>(set.chosen.size()) != montage_.FrameCount()) return;
  for (int raw = 0; raw < montage_.FrameCount(); ++raw)
    if (set.chosen[static_cast<std::size_t>(raw)] && montage_.IsVisible(raw) == box.Hide() &&
        !montage_.SetFrameVisible(raw, !box.Hide()))
      break;
  Repaint();
}

void TMainForm::ShiftTimeDialog() {
  if (!view_->Opened() || view_->Mode() != mvMontage || !montage_.IsVisible(view_->Position()))
    return;
  const int raw = view_->Position();
  const double period = data_->RequiredDuration();
  TBoiteInstant box(
      period, [this, raw](int d) { return montage_.ShiftTime(raw, d); },
      [this, raw, period](double& p, double& c, double& n) {
        const int prev = montage_.PreviousPlace(raw), next = montage_.NextPlace(raw);
        p = prev < 0 ? -1 : prev * period;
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
  if (!path.isEmpty()) m.AddPath(path);
  m.Execute();
}

void WriteFailed(const QString& why) {
  TMessage m(icWarning);
  m.AddButton(QStringLiteral("Ok"), btOk)
      .AddParagraph(QStringLiteral("Při zápisu videa došlo k chybě."))
      .AddParagraph(why);
  m.Execute();
}

}  // namespace

void TMainForm::Progress(int percent) {
  // 101 ends the operation.
  if (percent > 100)
    statusBar()->clearMessage();
  else
    statusBar()->showMessage(QStringLiteral("%1 %").arg(percent));
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TMainForm::SaveEditedVideo() {
  if (!view_->Opened() || view_->Mode() != mvMontage || writing_) return false;
  const QString folder = QFileInfo(view_->FileName()).absolutePath();
  const QString chosen = dialogs_->SaveFileName(
      QStringLiteral("Uložit videosoubor"),
      ProposeFileName(folder, QStringLiteral("Střih Motilab"), QStringLiteral("avi"), true),
      QStringLiteral("Videosoubor (*.avi)"), QStringLiteral("avi"));
  if (chosen.isEmpty()) return false;
  const QString path = chosen.endsWith(QLatin1String(".avi"), Qt::CaseInsensitive)
                           ? chosen
                           : chosen + QStringLiteral(".avi");
  writing_ = true;
  TVfwRecord writer;
  writer.SelectCodec(0);  // Motion JPEG
  writer.Width = view_->FrameWidth();
  writer.Height = view_->FrameHeight();
  writer.SetFramesPerSecond(view_->FrameRate());
  writer.OutputFile = path;
  const int start = view_->Position();
  bool ok = writer.BeginVideo() == 0;
  for (int v = 0; ok && v < montage_.VisibleCount(); ++v) {
    QImage frame;
    view_->GoToPhysicalFrame(montage_.VisibleToRaw(v));
    ok = view_->GrabFrame(frame) && writer.AddFrame(frame) == 0;
    Progress(static_cast<int>((v + 1) * 100 / std::max(1, montage_.VisibleCount())));
  }
  // Every kept frame is in the file.
  ok = ok && writer.FramesWritten() == montage_.VisibleCount() && writer.FinishVideo() == 0;
  if (!ok) writer.Abort();
  view_->GoToPhysicalFrame(start);
  Progress(101);
  writing_ = false;
  if (!ok) {
    WriteFailed(writer.ErrorText());
    return false;
  }
  Saved(QStringLiteral("Soubor byl úspěšně uložen:"), path);
  return true;
}

bool TMainForm::VideoToPictures() {
  if (!view_->Opened() || view_->Mode() != mvMontage || writing_) return false;
  const QFileInfo video(view_->FileName());
  const QString chosen = dialogs_->SaveFileName(
      QStringLiteral("Uložit video ve formě obrazových souborů"),
      ProposeFileName(video.absolutePath(), video.fileName(), QStringLiteral("bmp"), false),
      QStringLiteral("Bitmapový soubor (*.bmp)"), QStringLiteral("bmp"));
  if (chosen.isEmpty()) return false;
  writing_ = true;
  QStringList written;
  QString why;
  TFrameSource* src = &view_->Source();
  const bool ok = src && VideoToImages(*src, &montage_, chosen, QSize(), written, why,
                                       [this](int p) { Progress(p); });
  writing_ = false;
  Repaint();
  if (!ok) {
    WriteFailed(why);
    return false;
  }
  Saved(QStringLiteral("Soubory byly úspěšně uloženy."), QString());
  return true;
}

bool TMainForm::PicturesToVideo() {
  if (!view_->Opened() || view_->Mode() != mvMontage || writing_) return false;
  const QString first = dialogs_->OpenFileName(
      QStringLiteral("Vybrat obrázek"),
      QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
      QStringLiteral("Obrázky (*.bmp *.png *.jpg *.jpeg);;Bitmapový soubor (*.bmp)"));
  if (first.isEmpty() || !QFileInfo::exists(first)) return false;
  QStringList files = NumberedSuccessors(first);
  files.sort();
  const QString chosen = dialogs_->SaveFileName(
      QStringLiteral("Uložit videosoubor"),
      ProposeFileName(QFileInfo(first).absolutePath(), QStringLiteral("Střih Motilab"),
                      QStringLiteral("avi"), true),
      QStringLiteral("Videosoubor (*.avi)"), QStringLiteral("avi"));
  if (chosen.isEmpty()) return false;
  const QString path = chosen.endsWith(QLatin1String(".avi"), Qt::CaseInsensitive)
                           ? chosen
                           : chosen + QStringLiteral(".avi");
  writing_ = true;
  QString why;
  const bool ok = ImagesToVideo(files, 25, path, QStringLiteral("vfw"), QStringLiteral("mjpg"), why,
                                [this](int p) { Progress(p); });
  writing_ = false;
  if (!ok) {
    WriteFailed(why);
    return false;
  }
  Saved(QStringLiteral("Soubor byl úspěšně uložen:"), path);
  return true;
}

}  // namespace mlb
