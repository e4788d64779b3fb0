// Exporting the result table of 10 points x 10 000 frames as tab-separated
// text, .xlsx and .ods: times (median of 3) and file sizes.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/UnitMessageBox.h"
#include "kinematics/UnitGrid.h"
#include "measurement/UnitData.h"
#include "results/UnitSpreadsheet.h"
#include "tests/support/Measure.h"

using namespace mlb;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int frames = argc > 1 ? std::atoi(argv[1]) : 10000;
  constexpr int kPoints = 10;
  TRecordingMessageBox box;
  TMessageBoxGuard guard(&box);
  test::FakeView view(frames + 10, 1280, 720);
  TData data(&view);
  TResCalc res(data);
  test::ScaleAndOrigin(view, data, res, 0.01);
  data.SetMarksNumberPerFrame(kPoints);
  TMatricePointD positions(kPoints);
  TMatriceI marks(kPoints);
  for (int k = 0; k < kPoints; ++k)
    for (int f = 0; f < frames; ++f) {
      positions[static_cast<std::size_t>(k)].push_back(
          {0.1 + 0.8 * f / frames, 0.5 + 0.3 * std::sin(f * 0.01 + k)});
      marks[static_cast<std::size_t>(k)].push_back(f);
    }
  data.ImportMarks(positions, marks);
  res.BuildPositions(rcCurrent);
  res.Compute(rcCurrent, smoothSpeed | smoothAcceleration);
  TResGrid grids(res, data);
  grids.ResetColumns(rcCurrent);
  TGrid& grid = grids.Current();
  grid.SetGroupVisible(true, {grX, grY, grVx, grVy, grV, grAx, grAy, grA, grTheta, grR, grOmega});
  grid.UpdateSize();
  QTemporaryDir dir;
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
  const QStringList lines = grid.ExportLines(QStringLiteral("bench"));
  const TMatriceStr m = grid.ExportMatrix();
  const double tTxt = time([&] { results::WriteTextLines(lines, txt); });
  const double tXlsx = time([&] { results::WriteXlsx(m, xlsx); });
  const double tOds = time([&] { results::WriteOds(m, ods); });
  std::printf("%d rows x %d columns\n", grid.RowCount(), grid.ColCount());
  std::printf("lines %.0f ms, matrix %.0f ms\n", tLines, tMatrix);
  std::printf("txt  %.0f ms  %.1f MB\n", tTxt, QFileInfo(txt).size() / 1e6);
  std::printf("xlsx %.0f ms  %.1f MB\n", tXlsx, QFileInfo(xlsx).size() / 1e6);
  std::printf("ods  %.0f ms  %.1f MB\n", tOds, QFileInfo(ods).size() / 1e6);
  return 0;
}
