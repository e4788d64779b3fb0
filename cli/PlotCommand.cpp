// mlbtool plot: a graph of the results window (time, trajectory or vector
// view) drawn as the window draws it, written as PNG or SVG.
#include <QCoreApplication>
#include <QFileInfo>

#include "backends/ffmpeg/UnitFFMpegPlay.h"
#include "backends/gstreamer/UnitDSPlay.h"
#include "backends/vfw/UnitVfwPlay.h"
#include "cli/Commands.h"
#include "cli/ProjectLoad.h"
#include "common/UnitLanguage.h"
#include "common/UnitOptions.h"
#include "measurement/UnitProject.h"
#include "models/UnitModeles.h"
#include "results/UnitResultsGraphs.h"
#include "video/UnitFrameSource.h"

namespace mlb::cli {

namespace {

// Looks up the plotted quantities by symbol; time is not among them, so it gives −1.
int QuantityFromName(const QString& name) {
  for (int c : {grX, grY, grVx, grVy, grV, grAx, grAy, grA, grTheta, grR, grOmega})
    if (QuantitySymbol(c) == name) return c;
  return -1;
}

// The project's video is opened with the VfW framework asked for. The project's 1-based frame
// number is clamped into the video: 0 gives frame 0, and 120 in a 100-frame video gives 99. A
// video that cannot be opened gives a null image.
QImage ProjectFrame(const QString& project, const TProjectData& data) {
  const QString video = ProjectVideo(data.videoFileName, project);
  TFrameSources sources(std::make_unique<TVfwPlay>(), std::make_unique<TDSPlay>(),
                        std::make_unique<TFFMpegPlay>(kStreamingCache),
                        [](const QString& file) { return TFFMpegPlay::GetComment(file); });
  const TFramework f = sources.Open(video, fwVfw);
  TFrameSource& s = sources.Source(f);
  if (!s.Opened) return {};
  s.SetPosition(std::clamp(data.imageNumber - 1, 0, std::max(0, s.FrameCount - 1)));
  return s.CurrentFrame();
}

}  // namespace

// Shared by plot and export: args[0] is the project and args[1] the output, and `write` decides
// how the file is written. All options are checked before the project is loaded, so mistakes cost
// no loading.
int PlotGraph(const QStringList& args, QTextStream& out, QTextStream& err, const char* usage,
              const QStringList& formats, const TGraphWriter& write) {
  if (args.size() < 2) {
    err << Usage(usage);
    return 2;
  }
  QString view, quantityName = QStringLiteral("x"), modelName, frame, size;
  int point = 0, width = 900, height = 650;
  bool image = false;
  // --image stands alone; every other option consumes the next argument, and a missing or empty
  // value is reported as unexpected.
  for (int i = 2; i < args.size(); ++i) {
    const QString& a = args[i];
    const QString next = i + 1 < args.size() ? args[i + 1] : QString();
    bool used = true;
    if (a == QLatin1String("--image")) {
      image = true;
      continue;
    }
    if (next.isEmpty()) used = false;
    if (a == QLatin1String("--view"))
      view = next;
    else if (a == QLatin1String("--quantity"))
      quantityName = next;
    else if (a == QLatin1String("--point"))
      point = next.toInt();
    else if (a == QLatin1String("--model"))
      modelName = next;
    else if (a == QLatin1String("--frame"))
      frame = next;
    else if (a == QLatin1String("--width"))
      width = next.toInt();
    else if (a == QLatin1String("--height"))
      height = next.toInt();
    else if (a == QLatin1String("--size"))
      size = next;
    else
      used = false;
    if (!used) {
      err << "mlbtool plot: " << UnexpectedArgument(a) << "\n" << Usage(usage);
      return 2;
    }
    ++i;
  }
  using results::TResultsView;
  TResultsView kind;
  if (view == QLatin1String("time"))
    kind = results::vrTemps;
  else if (view == QLatin1String("trajectory"))
    kind = results::vrReferentiel;
  else if (view == QLatin1String("vectors"))
    kind = results::vrVecteur;
  else {
    err << "mlbtool plot: " << Tr("--view je time, trajectory nebo vectors") << "\n"
        << Usage(usage);
    return 2;
  }
  if (width < 200 || height < 150 || width > 8000 || height > 8000) {
    err << "mlbtool plot: "
        << Tr("--width musí být v mezích 200..8000 a --height v mezích 150..8000") << "\n";
    return 2;
  }
  // The extensions allowed come from the caller, so plot and export check against their own lists.
  const QString ext = QFileInfo(args[1]).suffix().toLower();
  if (!formats.contains(ext)) {
    err << "mlbtool: "
        << Tr("výstupní soubor má příponu %1")
               .arg(QLatin1Char('.') + formats.join(QStringLiteral(", .")))
        << "\n";
    return 2;
  }
  int quantity = QuantityFromName(quantityName);
  // In the vector view the default "x" becomes "v"; only v and a are drawn there.
  if (kind == results::vrVecteur) {
    if (quantityName == QLatin1String("x")) quantityName = QStringLiteral("v");
    if (quantityName != QLatin1String("v") && quantityName != QLatin1String("a")) {
      err << "mlbtool plot: " << Tr("pohled vectors ukazuje v (rychlost) nebo a (zrychlení)")
          << "\n";
      return 2;
    }
  } else if (quantity < 0) {
    err << "mlbtool plot: " << Tr("neznámá veličina \"%1\"").arg(quantityName) << "\n";
    return 2;
  }
  int modelType = mkNone;
  if (!modelName.isEmpty()) {
    modelType = ModelKindFromName(modelName);
    // A model is only allowed in the time view.
    if (modelType == mkNone || kind != results::vrTemps) {
      err << "mlbtool plot: "
          << Tr("--model potřebuje pohled time a jeden z modelů %1")
                 .arg(QStringLiteral("affine, constant, exponential, parabola, proportional, "
                                     "sine, sine-exp, sine-lin"))
          << "\n";
      return 2;
    }
  }
  if (frame != QString() && frame != QLatin1String("fixed") &&
      frame != QLatin1String("transparent")) {
    err << "mlbtool plot: " << Tr("--frame je fixed nebo transparent") << "\n";
    return 2;
  }

  QString why;
  auto p = LoadHeadless(args[0], size, why);
  if (!p) {
    err << "mlbtool plot: " << args[0] << ": " << why << "\n";
    return 1;
  }
  if (!frame.isEmpty())
    p->view->mode = frame == QLatin1String("transparent") ? mvTransparent : mvRepereFixe;
  TResCalc& calc = *p->results;
  if (const int s = calc.BuildPositions(rcCurrent)) {
    err << "mlbtool plot: " << Tr("polohy nelze spočítat (stav %1)").arg(s) << "\n";
    return 1;
  }
  // The vector view computes velocities but goes on even when that fails; in the other views a
  // derived quantity that cannot be computed stops the command.
  const bool derived = kind == results::vrVecteur || (quantity != grX && quantity != grY);
  if (derived && !calc.Compute(rcCurrent, smoothSpeed | smoothAcceleration) &&
      kind != results::vrVecteur) {
    err << "mlbtool plot: " << Tr("rychlosti a zrychlení potřebují tři značky bodu") << "\n";
    return 1;
  }
  TData& data = *p->data;
  const int marks = calc.CurrentCalcul().MarkCount();
  // Point 0 means all points; otherwise it must be 1..marks. A project with no marks fails either
  // way.
  if (point < 0 || point > marks || marks == 0) {
    err << "mlbtool plot: "
        << (marks == 0 ? Tr("projekt nemá žádné body")
                       : Tr("bod %1 v projektu není (počet bodů: %2)").arg(point).arg(marks))
        << "\n";
    return 1;
  }
  TIntegerDynArray shown;
  if (point > 0)
    shown.push_back(point - 1);
  else
    for (int k = 0; k < marks; ++k) shown.push_back(k);
  // A model needs exactly one curve; point 0 passes only when the project has a single point.
  if (modelType != mkNone && shown.size() != 1) {
    err << "mlbtool plot: " << Tr("Modelizace je dostupná najednou pouze pro jednu křivku.")
        << " (--point N)\n";
    return 2;
  }

  results::TGraphInputs in;
  in.calc = &calc.CurrentCalcul();
  for (int k = 0; k < marks; ++k) {
    in.names << data.PointName(k);
    in.colours.push_back(data.MarkColor(k));
  }
  // Positions are fractions of the frame; the scale factors are the frame's
  // width and height in metres.
  in.frameWorld = calc.ScaleFactors();
  in.originFraction = data.GetOrigin();
  in.axisAngle = data.GetAxisAngle();
  in.directX = data.DirectX();
  in.directY = data.DirectY();
  in.transparent = p->view->mode == mvTransparent;
  // The graph options are built from a default-constructed TOptions.
  TOptions settings;
  results::TGraphOptions o = results::TGraphOptions::FromOptions(settings);
  if (image) {
    in.frame = ProjectFrame(args[0], p->project);
    if (in.frame.isNull()) {
      err << "mlbtool plot: " << Tr("video projektu pro --image nelze otevřít") << "\n";
      return 1;
    }
    // Under a plane calibration the graph is in the plane: the picture
    // behind it is the plane seen square-on, lined up as in the window.
    if (kind == results::vrVecteur && p->data->Calibrated())
      in.frame = p->data->PlaneFrame(in.frame, in.originFraction, in.frameWorld);
    o.imageVideo = true;
  }
  if (modelType != mkNone) o.showEquation = o.showStatistics = true;

  graph::TGraph g;
  g.resize(width, height);
  switch (kind) {
    case results::vrTemps:
      results::BuildTimeGraph(g, in, quantity, shown, o, modelType);
      break;
    case results::vrReferentiel:
      results::BuildTrajectoryGraph(g, in, shown, 0, o);
      break;
    default:
      results::BuildVectorGraph(g, in, shown, quantityName == QLatin1String("a") ? 1 : 0, o);
      break;
  }
  if (modelType != mkNone) {
    // The model sits on the first curve, the only one shown when a model is asked for.
    if (graph::TGModele* m = g.Courbe(0).Modele) {
      for (const QString& line : m->Equation(true)) out << line << "\n";
      out << "status\t" << (m->Actif() ? m->Actif()->LastFitStatus() : -1) << "\n";
      out << m->Statistiques(true).join(QLatin1Char(' ')) << "\n";
    }
  }
  // The titles are indexed by the view kind, so their order follows the values of TResultsView.
  static const char* titles[] = {
      QT_TRANSLATE_NOOP("Motilab", "Osobní vzorce"), QT_TRANSLATE_NOOP("Motilab", "Trajektorie"),
      QT_TRANSLATE_NOOP("Motilab", "Tabulka hodnot"),
      QT_TRANSLATE_NOOP("Motilab", "Časové závislosti"), QT_TRANSLATE_NOOP("Motilab", "Vektory")};
  if (!write(g, Tr(titles[kind]), args[1])) {
    err << "mlbtool: " << args[1] << ": " << Tr("soubor nelze zapsat") << "\n";
    return 1;
  }
  return 0;
}

int RunPlot(const QStringList& args, QTextStream& out, QTextStream& err) {
  const char* usage =
      "mlbtool plot FILE.mlb OUT.(png|svg) --view time|trajectory|vectors "
      "[--quantity x|y|vx|vy|v|ax|ay|a|O|R|w] [--point N] [--model NAME] "
      "[--frame fixed|transparent] [--image] [--width W --height H] [--size WxH]\n";
  // Only PNG and SVG are accepted here, and the view's title is not used in the file.
  return PlotGraph(
      args, out, err, usage, {QStringLiteral("png"), QStringLiteral("svg")},
      [](graph::TGraph& g, const QString&, const QString& path) { return g.SaveToFile(path); });
}

}  // namespace mlb::cli
