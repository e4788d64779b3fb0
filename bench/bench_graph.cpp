// The graph control with large data: building 10 curves of 10 000 points
// (points, segments, smooth curve, vectors, model), one full paint with the
// points, segments and smooth curves shown, and one repaint after a pan.
#include <cmath>

#include <QApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "graphs/UnitGraph.h"

namespace {

using namespace mlb;
using namespace mlb::graph;

// Ten curves of 10 000 points each make the 100 000 points that the benchmark names refer to.
constexpr int kCurves = 10, kPoints = 10000;

// Curve c samples t from 0 to 9.999 in steps of 0.001. Each curve's sine is faster by 0.3 per
// index and lifted by 0.1: curve 3 is sin(1.9 t) + 0.3. This keeps the ten curves apart.
TPointDDynArray Curve(int c) {
  TPointDDynArray pts;
  pts.reserve(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    const double t = i * 0.001;
    pts.push_back({t, std::sin(t * (1 + c * 0.3)) + c * 0.1});
  }
  return pts;
}

// All curves are added and configured between BeginLayout and EndLayout, and then RefreshLayout
// runs once. ClearGraph comes first, so building again on the same graph starts from an empty one.
void Build(TGraph& g, const std::vector<TPointDDynArray>& curves) {
  g.BeginLayout();
  g.ClearGraph();
  for (const auto& c : curves) g.AddCourbe(c, 0, {}, {}, {}, {}, {});
  // The limits hold every point. t stays below 10, and y runs from -1 up to 1 + 9 × 0.1 = 1.9 for
  // the last curve.
  g.SetLimites({0, 10, -1.5, 2.5}, false);
  for (int i = 0; i < kCurves; ++i) {
    g.SetCourbeOption(i, 6, true, 3);
    g.SetCourbeOption(i, 7, true, 2);
    g.SetCourbeOption(i, 8, true, 2);
    // i % 12 cycles over twelve values, so curves 0 and 10 get the same one.
    g.SetCourbeValeur(i, 6, QVariant::fromValue(static_cast<uint>(i % 12)), 3, 6);
  }
  g.EndLayout();
  g.RefreshLayout();
}

// Setup builds the curve data and the graph once. target is the image every paint draws into, and
// it has the same 1200 × 800 size as the graph.
struct Setup {
  std::vector<TPointDDynArray> curves;
  TGraph g;
  QImage target{1200, 800, QImage::Format_RGB32};
  Setup() {
    for (int c = 0; c < kCurves; ++c) curves.push_back(Curve(c));
    g.resize(1200, 800);
    Build(g, curves);
  }
  void Paint() {
    QPainter p(&target);
    g.PaintTo(p);
  }
};

// The function-local static is built on its first call, which comes after main has created the
// QApplication. The paint and pan benchmarks then share one built graph.
Setup& Shared() {
  static Setup s;
  return s;
}

// The timed builds use a graph of their own, so rebuilding never touches the shared one; only the
// curve data is borrowed.
void BM_AddCourbe100000Points(benchmark::State& state) {
  Setup& s = Shared();
  TGraph g;
  g.resize(1200, 800);
  for (auto _ : state) Build(g, s.curves);
  state.counters["objects"] = g.ObjetCount();
}
BENCHMARK(BM_AddCourbe100000Points)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// DoNotOptimize on the image bits keeps the painted result counted as used.
void BM_Paint100000Points(benchmark::State& state) {
  Setup& s = Shared();
  for (auto _ : state) {
    s.Paint();
    benchmark::DoNotOptimize(s.target.constBits());
  }
}
BENCHMARK(BM_Paint100000Points)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The pan direction alternates, so two steps cancel: odd steps pan by (7, -3) and even ones by
// (-7, 3). The view stays near its start however many iterations run.
void BM_PanAndRepaint(benchmark::State& state) {
  Setup& s = Shared();
  int step = 0;
  for (auto _ : state) {
    ++step;
    const int sign = step % 2 ? 1 : -1;
    s.g.PanBy(7 * sign, -3 * sign);
    s.Paint();
    benchmark::DoNotOptimize(s.target.constBits());
  }
}
BENCHMARK(BM_PanAndRepaint)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

// Qt is sent to the offscreen platform unless the caller has chosen one. The QApplication must
// exist before any graph is built.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
