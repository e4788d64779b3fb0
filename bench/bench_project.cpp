// Benchmarks of the project file: saving and loading 10 points x 10 000 frames.
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/Experiment.h"
#include "measurement/UnitMlb.h"

namespace {

using namespace mlb;
using namespace mlb::bench;

// Each iteration captures the experiment's data, writes it into a fresh ini object and saves it to
// the same temporary path. The file is therefore overwritten every time.
void BM_SaveProject(benchmark::State& state) {
  Experiment e;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.mlb"));
  for (auto _ : state) {
    TIniFile ini;
    WriteProject(ini, CaptureProject(e.data));
    if (!ini.SaveToFile(path)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

// The file is written once, before the timed loop. Each iteration reads it back and applies it to
// the same target, whose mark count is reported at the end.
void BM_LoadProject(benchmark::State& state) {
  Experiment e;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.mlb"));
  TIniFile out;
  WriteProject(out, CaptureProject(e.data));
  if (!out.SaveToFile(path)) state.SkipWithError("save failed");
  TStaticView view(kFrames + 1, 1920, 1080);
  TData target(&view);
  for (auto _ : state) {
    TIniFile ini;
    TProjectData p;
    if (!ini.LoadFromFile(path) || !ReadProject(ini, p)) state.SkipWithError("load failed");
    ApplyProject(target, p);
  }
  state.counters["marks"] = target.FixedStore().MarkCount();
}
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
