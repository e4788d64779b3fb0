// mlbtool project-info: what a project file holds, without opening its video.
#include <QCoreApplication>
#include <cmath>

#include "cli/Commands.h"
#include "cli/ProjectLoad.h"
#include "common/UnitNumberFormat.h"
#include "measurement/UnitMlb.h"

namespace mlb::cli {

namespace {

// Every number in the report goes through this one formatter, so all values print alike.
QString Num(double v) {
  return FormatGeneral(v, 15, 0);
}

// Adds up the marks of every container in the record; e.g. containers holding 3 and 5 marks give
// 8.
int MarkCount(const TStoreRecord& s) {
  int n = 0;
  for (const auto& c : s.containers) n += static_cast<int>(c.marks.size());
  return n;
}

}  // namespace

// Takes exactly one argument and prints tab-separated label and value lines. It returns 2 on wrong
// usage, 1 when the file cannot be read and 0 after printing.
int RunProjectInfo(const QStringList& args, QTextStream& out, QTextStream& err) {
  if (args.size() != 1) {
    err << Usage("mlbtool project-info FILE.mlb\n");
    return 2;
  }
  const QString file = args[0];
  TMlb mlb;
  TProjectData p;
  QString why;
  // Only the project file is read; the video named in it is printed but never opened.
  if (!ReadProjectFile(file, mlb, p, why)) {
    err << file << Tr("\n\nChyba čtení souboru.\n");
    // The reason is added in brackets only when the reader gave one.
    if (!why.isEmpty()) err << "(" << why << ")\n";
    return 1;
  }
  out << "video\t" << p.videoFileName << "\n";
  out << "frame period (s)\t" << Num(p.requiredDuration) << "\n";
  out << "fixed frame: points per frame\t" << p.grid.marksNumberPerFrame << "\n";
  out << "fixed frame: pointed frames\t" << p.grid.containers.size() << "\n";
  out << "fixed frame: marks\t" << MarkCount(p.grid) << "\n";
  out << "fixed frame: names\t" << p.grid.names.join(QStringLiteral(", ")) << "\n";
  out << "transparent frame: marks\t" << MarkCount(p.layer) << "\n";
  out << "transparent frame: overlay origins\t" << p.origins.size() << "\n";
  // The labels follow the index order of scalePointsNumber, scalePoints and scaleLength. A scale
  // with no points is left out of the report.
  const char* kinds[3] = {"single", "horizontal", "vertical"};
  for (int k = 0; k < 3; ++k) {
    if (p.scalePointsNumber[k] == 0) continue;
    out << "scale (" << kinds[k] << ")\t" << p.scalePointsNumber[k] << " points ("
        << Num(p.scalePoints[k][0].x) << "; " << Num(p.scalePoints[k][0].y) << ") ("
        << Num(p.scalePoints[k][1].x) << "; " << Num(p.scalePoints[k][1].y) << "), "
        << Num(p.scaleLength[k]) << " m\n";
  }
  // The origin counts as placed only when at least one origin point exists.
  if (p.originePointsNumber > 0)
    out << "origin\t(" << Num(p.gridOrigin.x) << "; " << Num(p.gridOrigin.y) << ")\n";
  else
    out << "origin\tnot placed\n";
  // The angle is stored in radians and shown in degrees; e.g. π/2 prints as 90.
  out << "axis angle (degrees)\t" << Num(p.xAxisAngle * 180 / M_PI) << "\n";
  // The plane calibration is optional; without it a single "none" line is printed.
  if (p.calibration) {
    const TCalibration& c = *p.calibration;
    out << "plane calibration\t" << Num(c.width) << " x " << Num(c.height) << " m, corners";
    for (const TPointD& q : c.corners) out << " (" << Num(q.x) << "; " << Num(q.y) << ")";
    out << ", k1 " << Num(c.k1) << ", " << c.lines.size() << " straight edges\n";
  } else {
    out << "plane calibration\tnone\n";
  }
  out << "formulas\t" << p.formulas.size() << "\n";
  out << "constants\t" << p.constants.size() << "\n";
  return 0;
}

}  // namespace mlb::cli
