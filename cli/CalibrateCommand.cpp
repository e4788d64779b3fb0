// mlbtool calibrate: a plane calibration written into a copy of a project
// (the rectangle's corners in picture pixels in order around it, its width
// and height in metres, points along straight edges, the lens coefficient);
// the other commands then measure in the plane. What cannot be a rectangle is
// refused and nothing is written.
#include "cli/Commands.h"
#include "cli/ProjectLoad.h"
#include "common/UnitNumberFormat.h"
#include "measurement/UnitCalibration.h"
#include "measurement/UnitMlb.h"

namespace mlb::cli {

namespace {

// "x,y,x,y,…" as points; empty when a number is wrong or one is missing.
std::vector<TPointD> Points(const QString& text) {
  std::vector<TPointD> out;
  const QStringList parts = text.split(QLatin1Char(','));
  if (parts.size() % 2 != 0) return {};
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    double x = 0, y = 0;
    if (!TryParseFloat(parts[i].trimmed(), x) || !TryParseFloat(parts[i + 1].trimmed(), y))
      return {};
    out.push_back({x, y});
  }
  return out;
}

}  // namespace

int RunCalibrate(const QStringList& args, QTextStream& out, QTextStream& err) {
  const char* usage =
      "mlbtool calibrate FILE.mlb --rect X1,Y1,X2,Y2,X3,Y3,X4,Y4 --rect-size W,H "
      "[--line X,Y,X,Y,X,Y[,...]]... [--k1 K] --out OUT.mlb\n";
  if (args.isEmpty()) {
    err << Usage(usage);
    return 2;
  }
  TCalibration c;
  QString target;
  bool rect = false, size = false, k1Given = false;
  for (int i = 1; i < args.size(); ++i) {
    const QString next = i + 1 < args.size() ? args[i + 1] : QString();
    bool ok = !next.isEmpty();
    if (args[i] == QLatin1String("--rect")) {
      const std::vector<TPointD> p = Points(next);
      ok = ok && p.size() == 4;
      if (ok) std::copy(p.begin(), p.end(), c.corners.begin()), rect = true;
    } else if (args[i] == QLatin1String("--rect-size")) {
      const std::vector<TPointD> p = Points(next);
      ok = ok && p.size() == 1;
      if (ok) c.width = p[0].x, c.height = p[0].y, size = true;
    } else if (args[i] == QLatin1String("--line")) {
      const std::vector<TPointD> p = Points(next);
      ok = ok && p.size() >= 3;
      if (ok) c.lines.push_back(p);
    } else if (args[i] == QLatin1String("--k1")) {
      ok = ok && TryParseFloat(next, c.k1);
      k1Given = true;
    } else if (args[i] == QLatin1String("--out")) {
      target = next;
    } else {
      ok = false;
    }
    if (!ok) {
      err << "mlbtool calibrate: " << BadArgument(args[i]) << "\n" << Usage(usage);
      return 2;
    }
    ++i;
  }
  if (!rect || !size || target.isEmpty()) {
    err << Usage(usage);
    return 2;
  }
  QString why;
  auto p = LoadHeadless(args[0], QString(), why);
  if (!p) {
    err << "mlbtool calibrate: " << args[0] << ": " << why << "\n";
    return 1;
  }
  c.pictureWidth = p->view->ImageWidth();
  c.pictureHeight = p->view->ImageHeight();
  if (!c.lines.empty() && !k1Given) c.k1 = EstimateK1(c.lines, c.pictureWidth, c.pictureHeight);
  if (!p->data->SetCalibration(c, &why)) {
    err << "mlbtool calibrate: " << why << "\n";
    return 1;
  }
  // Everything else of the project as it was; the copy written whole.
  TMlb mlb;
  if (!mlb.Open(args[0], &why) || !mlb.ConvertOldFormat(&why, false)) {
    err << "mlbtool calibrate: " << args[0] << ": " << why << "\n";
    return 1;
  }
  WriteCalibration(mlb.Ini(), c);
  if (!mlb.Ini().SaveToFile(target, &why)) {
    err << "mlbtool calibrate: " << target << ": " << why << "\n";
    return 1;
  }
  out << "k1\t" << FormatExact(c.k1) << "\n";
  for (std::size_t i = 0; i < c.lines.size(); ++i)
    out << "line " << i + 1 << "\t"
        << FormatExact(LineDeviation(c.lines[i], 0, c.pictureWidth, c.pictureHeight))
        << " px before, "
        << FormatExact(LineDeviation(c.lines[i], c.k1, c.pictureWidth, c.pictureHeight))
        << " px after\n";
  return 0;
}

}  // namespace mlb::cli
