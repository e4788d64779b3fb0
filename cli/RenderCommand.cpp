// mlbtool render: a project's video at one frame with the measurement drawn
// over it, as the video view shows it.
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>

#include "backends/UnitFrameSources.h"
#include "cli/Commands.h"
#include "cli/ProjectLoad.h"
#include "common/UnitMessageBox.h"
#include "measurement/UnitData.h"
#include "measurement/UnitMlb.h"
#include "measurement/UnitProject.h"
#include "video/UnitVideo.h"

namespace mlb::cli {

// Removes --window wherever it appears, then --video and --zoom together with their values. What
// remains must be exactly FILE N OUT. It returns 2 on wrong usage and 1 on read, open or save
// failures.
int RunRender(QStringList args, QTextStream& out, QTextStream& err) {
  QString video;
  int zoom = 100;
  bool window = false;
  if (const int w = args.indexOf(QStringLiteral("--window")); w >= 0) {
    window = true;
    args.remove(w);
  }
  // `i` advances only when nothing was removed, because removal shifts the following arguments
  // into slot i. An option left without a value stays in `args` and breaks the count of three.
  for (int i = 0; i + 1 < args.size();) {
    if (args[i] == QLatin1String("--video")) {
      video = args[i + 1];
      args.remove(i, 2);
    } else if (args[i] == QLatin1String("--zoom")) {
      zoom = args[i + 1].toInt();
      args.remove(i, 2);
    } else {
      ++i;
    }
  }
  bool numberOk = false;
  // For example, "a.mlb 12 out.png" gives frame 12. Any other count leaves numberOk false, so the
  // usage text is printed.
  const int frame = args.size() == 3 ? args[1].toInt(&numberOk) : -1;
  if (!numberOk || frame < 0 || zoom < 100 || zoom > 800) {
    err << Usage("mlbtool render FILE.mlb N OUT.png [--zoom 100..800] [--video FILE] [--window]\n");
    return 2;
  }
  TMlb mlb;
  TProjectData project;
  QString why;
  if (!ReadProjectFile(args[0], mlb, project, why)) {
    err << args[0] << ": " << Tr("Chyba čtení souboru. %1").arg(why) << "\n";
    return 1;
  }
  // --video overrides the project's stored video; otherwise ProjectVideo resolves it from the
  // stored name and the project's path.
  if (video.isEmpty()) video = ProjectVideo(project.videoFileName, args[0]);
  TRecordingMessageBox box;  // messages of the measurement data go nowhere
  TMessageBoxGuard guard(&box);
  TVideo view(MakeFrameSources());
  const auto& n = project.scalePointsNumber;
  TMeasureSettings settings;
  // This is the same separate-scales rule as in LoadHeadless: horizontal and vertical scales with
  // two points each and no two-point single scale.
  settings.separateScales = n[1] == 2 && n[2] == 2 && n[0] != 2;
  TData data(&view, settings);
  view.SetData(&data);
  // The video is opened before the data is reset and the project applied; the view is then sized
  // to the frame, so view pixels equal frame pixels.
  if (!view.OpenVideo(video)) {
    err << video << ": " << Tr("video nelze otevřít") << "\n";
    return 1;
  }
  view.resize(view.FrameWidth(), view.FrameHeight());
  data.Reset();
  ApplyProject(data, project);
  view.SetMode(project.transparentMode ? mvTransparent : mvRepereFixe);
  // After moving to the frame, the mapping is refreshed before zooming so the picture reflects the
  // requested position.
  view.GoTo(frame);
  view.RefreshMapping();
  if (zoom != 100) view.SetZoomAt(zoom, view.width() / 2, view.height() / 2);
  QImage picture = view.Picture();
  if (window) {  // the whole control: scroll bars and the magnifier too
    view.Loupe()->SetCentre(QPoint(view.width() / 2, view.height() / 2));
    view.Loupe()->show();
    view.show();
    // Lets the just-shown widgets paint before grab() captures them.
    QCoreApplication::processEvents();
    picture = view.grab().toImage();
  }
  if (!picture.save(args[2])) {
    err << args[2] << ": " << Tr("obrázek nelze zapsat") << "\n";
    return 1;
  }
  // The reported frame is the view's position after GoTo, which may differ from the N asked for.
  out << "frame\t" << view.Position() << "\nsize\t" << picture.width() << "x" << picture.height()
      << "\nmarks\t" << data.MarkCount() << "\n";
  return 0;
}

}  // namespace mlb::cli
