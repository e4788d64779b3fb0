// The formula set: adding one formula after many (the cost must not grow
// with the number already there), and opening a project whose formulas form
// one long chain (each using the one before).
#include <benchmark/benchmark.h>

#include "common/UnitMessageBox.h"
#include "kinematics/UnitFormules.h"
#include "kinematics/UnitResultats.h"
#include "measurement/UnitData.h"
#include "measurement/UnitMlb.h"
#include "measurement/UnitStaticView.h"

namespace {

using namespace mlb;

// A thrown ball on 25 frames, as in a lesson.
struct Lesson {
  TStaticView view{30, 640, 480};
  TData data{&view};
  TResCalc res{data};
  TFormules set{res};
  TRecordingMessageBox box;
  TMessageBoxGuard guard{&box};
  Lesson() {
    view.onInvalidate = [this](TRefChoice w) { res.Invalidate(w); };
    data.Reset();
    data.SetRequiredDuration(0.04);
    data.Echelle().Points[skSingle] = {TPointD{0.1, 0.9}, TPointD{0.9, 0.9}};
    data.Echelle().PointsNumber[skSingle] = 2;
    data.Echelle().SetLength(skSingle, 2.0);
    TMatricePointD positions(1, TPointDDynArray(25));
    TMatriceI frames(1, TIntegerDynArray(25));
    for (int f = 0; f < 25; ++f) {
      const double t = f * 0.04;
      positions[0][f] = {0.2 + 0.1 * t, 0.8 - 0.3 * t + 0.2 * t * t};
      frames[0][f] = f;
    }
    data.ImportMarks(positions, frames);
    res.BuildPositions();
    res.Compute(rcCurrent, 0);
  }
};

// The time of adding one more formula to `range(0)` formulas already there,
// as the formula window adds it.
void BM_AddOneFormula(benchmark::State& state) {
  const int before = static_cast<int>(state.range(0));
  Lesson l;
  for (int i = 0; i < before; ++i) {
    TRec* rec = l.set.AddFormula(QStringLiteral("g%1=x*%1+y").arg(i));
    if (l.set.CheckInSet(rec, true) != 0) state.SkipWithError("formula refused");
  }
  int n = 0;
  for (auto _ : state) {
    TRec* rec = l.set.AddFormula(QStringLiteral("extra%1=x*2+g0").arg(n++));
    if (l.set.CheckInSet(rec, true) != 0) state.SkipWithError("formula refused");
    state.PauseTiming();
    l.set.Remove(rec);
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(before) + " formulas there");
}
BENCHMARK(BM_AddOneFormula)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// All formulas added one by one, from none.
void BM_AddFormulasOneByOne(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Lesson l;
    for (int i = 0; i < count; ++i) {
      TRec* rec = l.set.AddFormula(QStringLiteral("g%1=x*%1+y").arg(i));
      if (l.set.CheckInSet(rec, true) != 0) state.SkipWithError("formula refused");
    }
  }
}
BENCHMARK(BM_AddFormulasOneByOne)->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);

// A project's chain f_i = f_{i-1} + 1 loaded and computed.
void BM_LoadChain(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<TFormulaRecord> records;
  for (int i = count - 1; i >= 1; --i)
    records.push_back({QStringLiteral("f%1").arg(i), QStringLiteral("f%1+1").arg(i - 1), {}, {}});
  records.push_back({QStringLiteral("f0"), QStringLiteral("x"), {}, {}});
  Lesson l;
  for (auto _ : state) l.set.LoadFromRecords(records, {});
}
BENCHMARK(BM_LoadChain)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
