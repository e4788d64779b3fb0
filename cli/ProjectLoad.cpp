#include "cli/ProjectLoad.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

#include "backends/ffmpeg/UnitFFMpegPlay.h"
#include "backends/gstreamer/UnitDSPlay.h"
#include "backends/vfw/UnitVfwPlay.h"
#include "common/UnitLanguage.h"
#include "measurement/UnitProject.h"

namespace mlb::cli {

std::unique_ptr<THeadlessProject> LoadHeadless(const QString& path, const QString& size,
                                               QString& why) {
  auto p = std::make_unique<THeadlessProject>();
  TMlb mlb;
  if (!mlb.Open(path, &why) || !mlb.ConvertOldFormat(&why, false) ||
      !ReadProject(mlb.Ini(), p->project, &why)) {
    why = Tr("Chyba čtení souboru.. ") + why;
    return nullptr;
  }
  int w = 0, h = 0;
  const QStringList wh = size.split(QLatin1Char('x'));
  if (wh.size() == 2) w = wh[0].toInt(), h = wh[1].toInt();
  const auto& n = p->project.scalePointsNumber;
  const bool separate = n[1] == 2 && n[2] == 2 && n[0] != 2;
  if (!separate && (w <= 0 || h <= 0) && size.isEmpty()) {
    // The frame size of the project's video, opened as the window opens it.
    const QString video = ProjectVideo(p->project.videoFileName, path);
    TFrameSources sources(std::make_unique<TVfwPlay>(), std::make_unique<TDSPlay>(),
                          std::make_unique<TFFMpegPlay>(),
                          [](const QString& file) { return TFFMpegPlay::GetComment(file); });
    const TFramework f = sources.Open(video, fwVfw);
    if (sources.Source(f).Opened) {
      w = sources.Source(f).FrameWidth;
      h = sources.Source(f).FrameHeight;
    }
  }
  if (!separate && (w <= 0 || h <= 0)) {
    why =
        Tr("měřítko potřebuje velikost snímku videa: video nelze najít ani otevřít; "
           "zadejte --size ŠÍŘKAxVÝŠKA");
    return nullptr;
  }
  p->view = std::make_unique<TStaticView>(1 << 30, std::max(w, 1), std::max(h, 1));
  TMeasureSettings settings;
  settings.separateScales = separate;
  p->data = std::make_unique<TData>(p->view.get(), settings);
  p->results = std::make_unique<TResCalc>(*p->data);
  p->view->onInvalidate = [r = p->results.get()](TRefChoice which) { r->Invalidate(which); };
  ApplyProject(*p->data, p->project);
  p->view->mode = p->project.transparentMode ? mvTransparent : mvRepereFixe;
  return p;
}

bool WriteProjectFile(const QString& path, const TProjectData& project, QString& why) {
  QTemporaryFile temp(QFileInfo(path).absolutePath() + QStringLiteral("/.motilab-XXXXXX.mlb"));
  if (!temp.open()) {
    why = QFileInfo(path).absolutePath() + QStringLiteral(": ") + Tr("do složky nelze zapisovat");
    return false;
  }
  temp.close();
  TMlb mlb;
  if (!mlb.Open(temp.fileName(), &why)) return false;
  WriteProject(mlb.Ini(), project);
  if (!mlb.Flush(&why)) return false;
  QFile::remove(path);
  if (!temp.rename(path)) {
    why = path + QStringLiteral(": ") + Tr("projekt nelze zapsat");
    return false;
  }
  temp.setAutoRemove(false);
  return true;
}

}  // namespace mlb::cli
