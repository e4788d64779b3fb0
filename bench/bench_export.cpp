// Exporting the result table of 10 points x 10 000 frames as tab-separated
// text, .xlsx and .ods: times (median of 3) and file sizes.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include "bench/Experiment.h"
#include "common/UnitMessageBox.h"
#include "kinematics/UnitGrid.h"
#include "measurement/UnitData.h"
#include "results/UnitSpreadsheet.h"

using namespace mlb;
using Clock = std::chrono::steady_clock;

// Times building the result table and writing it as text, .xlsx and .ods, then prints the median
// times in milliseconds and the file sizes in megabytes.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TRecordingMessageBox box;
  TMessageBoxGuard guard(&box);
  bench::Experiment e;
  TResCalc& res = e.res;
  res.BuildPositions(rcCurrent);
  // Compute runs after BuildPositions, with speed and acceleration smoothing.
  res.Compute(rcCurrent, smoothSpeed | smoothAcceleration);
  TResGrid grids(res, e.data);
  grids.ResetColumns(rcCurrent);
  TGrid& grid = grids.Current();
  grid.SetGroupVisible(true, {grX, grY, grVx, grVy, grV, grAx, grAy, grA, grTheta, grR, grOmega});
  grid.UpdateSize();
  QTemporaryDir dir;
  // Runs f three times and returns the middle of the sorted times, which is the median, so one
  // slow run does not shift the result.
  auto time = [](auto&& f) {
    std::vector<double> ms;
    for (int r = 0; r < 3; ++r) {
      const auto start = Clock::now();
      f();
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[1];
  };
  const QString txt = dir.filePath(QStringLiteral("t.txt")),
                xlsx = dir.filePath(QStringLiteral("t.xlsx")),
                ods = dir.filePath(QStringLiteral("t.ods"));
  const double tLines = time([&] { grid.ExportLines(QStringLiteral("bench")); });
  const double tMatrix = time([&] { grid.ExportMatrix(); });
  // The lines and the matrix are built once outside the timers, so the writers' times exclude
  // building them.
  const QStringList lines = grid.ExportLines(QStringLiteral("bench"));
  const TMatriceStr m = grid.ExportMatrix();
  const double tTxt = time([&] { results::WriteTextLines(lines, txt); });
  const double tXlsx = time([&] { results::WriteXlsx(m, xlsx); });
  const double tOds = time([&] { results::WriteOds(m, ods); });
  // These are the counts of the grid after UpdateSize, with the listed groups visible.
  std::printf("%d rows x %d columns\n", grid.RowCount(), grid.ColCount());
  std::printf("lines %.0f ms, matrix %.0f ms\n", tLines, tMatrix);
  // Sizes are divided by 1e6, so the megabytes are decimal.
  std::printf("txt  %.0f ms  %.1f MB\n", tTxt, QFileInfo(txt).size() / 1e6);
  std::printf("xlsx %.0f ms  %.1f MB\n", tXlsx, QFileInfo(xlsx).size() / 1e6);
  std::printf("ods  %.0f ms  %.1f MB\n", tOds, QFileInfo(ods).size() / 1e6);
  return 0;
}
