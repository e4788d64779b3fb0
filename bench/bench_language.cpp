// The interface language's cost at start-up: loading the English translation
// built into the program (and Qt's Czech one), and looking up texts.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "common/UnitLanguage.h"

namespace {

void BM_InstallEnglish(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mlb::InstallLanguage(mlb::lgEnglish));
  state.SetLabel("load of the built-in English .qm (replaces the previous one)");
}
BENCHMARK(BM_InstallEnglish)->Unit(benchmark::kMillisecond);

void BM_InstallCzech(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mlb::InstallLanguage(mlb::lgCzech));
}
BENCHMARK(BM_InstallCzech)->Unit(benchmark::kMillisecond);

void BM_LookUp(benchmark::State& state) {
  mlb::InstallLanguage(mlb::lgEnglish);
  for (auto _ : state) benchmark::DoNotOptimize(mlb::Tr("Interval mezi dvěma snímky"));
}
BENCHMARK(BM_LookUp);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
