// mlbtool export: the files a user gets from the results window — the table
// as text, .xlsx or .ods, a graph as SVG or PNG, or a graph page as PDF.
#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "cli/Commands.h"
#include "cli/ProjectLoad.h"
#include "graphs/UnitGraph.h"
#include "kinematics/UnitGrid.h"
#include "results/UnitImprimer.h"
#include "results/UnitSpreadsheet.h"

namespace mlb::cli {

namespace {

const char* const kUsage =
    "mlbtool export FILE.mlb OUT.(txt|xlsx|ods|csv|svg|png|pdf) "
    "[--view table|time|trajectory|vectors] [--quantity Q --point N] [--frame fixed|transparent] "
    "[--smooth none|speed|acceleration|both] [--size WxH]\n";

// The print layout's full page: the graph on white, as large as the page
// allows below the view's title.
bool WritePdf(graph::TGraph& g, const QString& title, const QString& path) {
  // The start, end and axis colours are set to white, so the graph is drawn on a white page.
  g.SetColorBegin(Qt::white);
  g.SetColorEnd(Qt::white);
  g.SetColorAxe(Qt::white);
  results::TPrintLayout layout;
  layout.Titre = title;
  // The picture resolution is twice the 96 ppi base.
  layout.Picture.Ppi = 96 * 2;
  layout.SetGraphic(g.GetGraphic(2));
  layout.CelaStranka();
  return layout.WritePdf(path);
}

}  // namespace

// The output's extension decides the path: a graph goes through PlotGraph with the forwarded
// options, while a table is computed and written here.
int RunExport(const QStringList& args, QTextStream& out, QTextStream& err) {
  if (args.size() < 2) {
    err << Usage(kUsage);
    return 2;
  }
  const QString ext = QFileInfo(args[1]).suffix().toLower();
  QString view = QStringLiteral("table"), frame, size;
  int flags = smoothSpeed | smoothAcceleration;
  // Every option except --view and --smooth is copied on for PlotGraph. Because i is not advanced
  // for these, their values are copied in the next pass, so each pair keeps its order.
  QStringList plotArgs{args[0], args[1]};
  for (int i = 2; i < args.size(); ++i) {
    const QString& a = args[i];
    const QString next = i + 1 < args.size() ? args[i + 1] : QString();
    if (a == QLatin1String("--view") && !next.isEmpty()) {
      view = next, ++i;
    } else if (a == QLatin1String("--smooth") && !next.isEmpty()) {
      // Any word other than none, speed or acceleration means both kinds of smoothing.
      flags = next == QLatin1String("none")           ? 0
              : next == QLatin1String("speed")        ? smoothSpeed
              : next == QLatin1String("acceleration") ? smoothAcceleration
                                                      : smoothSpeed | smoothAcceleration;
      ++i;
    } else {
      if (a == QLatin1String("--frame")) frame = next;
      if (a == QLatin1String("--size")) size = next;
      plotArgs << a;
    }
  }
  const bool table = ext == QLatin1String("txt") || ext == QLatin1String("xlsx") ||
                     ext == QLatin1String("ods") || ext == QLatin1String("csv");
  // A table extension requires the table view and a graph extension requires another view; out.png
  // with the default view fails with code 2.
  if (table != (view == QLatin1String("table"))) {
    err << "mlbtool export: "
        << Tr("tabulka se ukládá do .txt, .xlsx, .ods nebo .csv, graf do .svg, .png nebo .pdf")
        << "\n"
        << Usage(kUsage);
    return 2;
  }
  if (!table) {
    plotArgs << QStringLiteral("--view") << view;
    return PlotGraph(plotArgs, out, err, kUsage,
                     {QStringLiteral("svg"), QStringLiteral("png"), QStringLiteral("pdf")},
                     [ext](graph::TGraph& g, const QString& title, const QString& path) {
                       return ext == QLatin1String("pdf") ? WritePdf(g, title, path)
                                                          : g.SaveToFile(path);
                     });
  }
  QString why;
  auto p = LoadHeadless(args[0], size, why);
  if (!p) {
    err << "mlbtool export: " << args[0] << ": " << why << "\n";
    return 1;
  }
  if (!frame.isEmpty())
    p->view->mode = frame == QLatin1String("transparent") ? mvTransparent : mvRepereFixe;
  TResCalc& results = *p->results;
  if (const int s = results.BuildPositions(rcCurrent)) {
    err << "mlbtool export: " << Tr("polohy nelze spočítat (stav %1)").arg(s) << "\n";
    return 1;
  }
  // When velocities cannot be computed, their columns are hidden and the positions are still
  // exported.
  const bool derived = results.Compute(rcCurrent, flags);
  TResGrid grids(results, *p->data);
  grids.ResetColumns(rcCurrent);
  TGrid& grid = grids.Current();
  grid.SetGroupVisible(true, {grX, grY});
  grid.SetGroupVisible(derived, {grVx, grVy, grV, grAx, grAy, grA, grTheta, grR, grOmega});
  grid.UpdateSize();
  bool ok;
  // Only the text export takes the program's path, for its export lines; the other formats use the
  // cell matrix.
  if (ext == QLatin1String("txt"))
    ok = results::WriteTextLines(grid.ExportLines(QCoreApplication::applicationFilePath()), args[1],
                                 &why);
  else if (ext == QLatin1String("xlsx"))
    ok = results::WriteXlsx(grid.ExportMatrix(), args[1], &why);
  else if (ext == QLatin1String("csv"))
    ok = results::WriteCsv(grid.ExportMatrix(), args[1], &why);
  else
    ok = results::WriteOds(grid.ExportMatrix(), args[1], &why);
  if (!ok) {
    err << "mlbtool export: " << args[1] << ": " << why << "\n";
    return 1;
  }
  return 0;
}

}  // namespace mlb::cli
