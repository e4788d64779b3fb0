/*
 * Loads a project file into memory and can build a windowless measurement stack from it; it also
 * writes project files. ReadProjectFile opens the container, converts an old format and parses it
 * into TProjectData. LoadHeadless calls it, works out whether a frame size is needed and where to
 * get it, then builds a static view, the measurement data and the result calculator on top of one
 * another. WriteProjectFile creates a fresh container, writes the project and flushes it.
 */
#include "cli/ProjectLoad.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include "backends/ffmpeg/UnitFFMpegPlay.h"
#include "backends/gstreamer/UnitDSPlay.h"
#include "backends/vfw/UnitVfwPlay.h"
#include "cli/Commands.h"
#include "common/UnitLanguage.h"
#include "measurement/UnitProject.h"

namespace mlb::cli {

// The three steps short-circuit in order, so `why` holds the reason from the first one that fails.
// A project read with gaps still returns true; what it lacks goes to standard error.
bool ReadProjectFile(const QString& path, TMlb& mlb, TProjectData& project, QString& why) {
  if (!mlb.Open(path, &why) || !mlb.ConvertOldFormat(&why, false) ||
      !ReadProject(mlb.Ini(), project, &why))
    return false;
  if (!project.incomplete.isEmpty())
    QTextStream(stderr) << path << ": " << project.incomplete << "\n";
  return true;
}

std::unique_ptr<THeadlessProject> LoadHeadless(const QString& path, const QString& size,
                                               QString& why) {
  auto p = std::make_unique<THeadlessProject>();
  TMlb mlb;
  if (!ReadProjectFile(path, mlb, p->project, why)) {
    // The reason from reading is kept but prefixed with the generic read-error text.
    why = Tr("Chyba čtení souboru. %1").arg(why);
    return nullptr;
  }
  int w = 0, h = 0;
  // For example, "640x480" gives w=640 and h=480. Text that does not split into exactly two parts
  // leaves both at 0, which the checks below treat as no size.
  const QStringList wh = size.split(QLatin1Char('x'));
  if (wh.size() == 2) w = wh[0].toInt(), h = wh[1].toInt();
  const auto& n = p->project.scalePointsNumber;
  // Separate scales means the horizontal and vertical scales have two points each and the single
  // scale does not. For example, {0,2,2} is separate while {2,2,2} is not. Only the non-separate
  // case needs a frame size.
  const bool separate = n[1] == 2 && n[2] == 2 && n[0] != 2;
  // The video is opened only when no size was given at all. A size that is given but unusable,
  // such as "abc", goes straight to the error below.
  if (!separate && (w <= 0 || h <= 0) && size.isEmpty()) {
    // The frame size of the project's video, opened as the window opens it.
    const QString video = ProjectVideo(p->project.videoFileName, path);
    TFrameSources sources(std::make_unique<TVfwPlay>(), std::make_unique<TDSPlay>(),
                          std::make_unique<TFFMpegPlay>(kStreamingCache),
                          [](const QString& file) { return TFFMpegPlay::GetComment(file); });
    const TFramework f = sources.Open(video, fwVfw);
    if (sources.Source(f).Opened) {
      w = sources.Source(f).FrameWidth;
      h = sources.Source(f).FrameHeight;
    }
  }
  // The video could not supply a size either, so the user is asked for --size.
  if (!separate && (w <= 0 || h <= 0)) {
    why =
        Tr("měřítko potřebuje velikost snímku videa: video nelze najít ani otevřít; "
           "zadejte --size ŠÍŘKAxVÝŠKA");
    return nullptr;
  }
  // The first argument is a frame count (make-sample passes its real count here). Sizes are
  // clamped to 1, because with separate scales w and h may still be 0.
  p->view = std::make_unique<TStaticView>(1 << 30, std::max(w, 1), std::max(h, 1));
  TMeasureSettings settings;
  settings.separateScales = separate;
  // The order follows the dependencies: the data refers to the view, and the results refer to the
  // data.
  p->data = std::make_unique<TData>(p->view.get(), settings);
  p->results = std::make_unique<TResCalc>(*p->data);
  // The view's invalidations are forwarded to the results. This is connected before ApplyProject,
  // so invalidations raised while the project is applied reach them.
  p->view->onInvalidate = [r = p->results.get()](TRefChoice which) { r->Invalidate(which); };
  ApplyProject(*p->data, p->project);
  p->view->mode = p->project.transparentMode ? mvTransparent : mvRepereFixe;
  return p;
}

bool WriteProjectFile(const QString& path, const TProjectData& project, QString& why) {
  TMlb mlb;
  // A failed Create returns false without setting `why`.
  if (!mlb.Create(path)) return false;
  WriteProject(mlb.Ini(), project);
  if (!mlb.Flush(&why)) {
    why = path + QStringLiteral(": ") + why;
    return false;
  }
  return true;
}

}  // namespace mlb::cli
