// The results window on a long measurement (10 points x 10 000 frames):
// opening the time view, switching between the views, and rebuilding the
// view after one new mark.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include <QApplication>

#include "bench/Experiment.h"
#include "common/UnitMessageBox.h"
#include "common/UnitOptions.h"
#include "kinematics/UnitFormules.h"
#include "kinematics/UnitGrid.h"
#include "measurement/UnitData.h"
#include "results/UnitResForm.h"
#include "results/UnitResTable.h"

using namespace mlb;
using Clock = std::chrono::steady_clock;

namespace {

// Returns the milliseconds elapsed since a, on the steady clock, so changes to the wall clock
// cannot distort the timings.
double Ms(Clock::time_point a) {
  return std::chrono::duration<double, std::milli>(Clock::now() - a).count();
}

// The vector is taken by value, so sorting leaves the caller's list as it was. It needs at least
// one value; with the five runs used here it returns the third smallest.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  using bench::kPoints;
  TRecordingMessageBox box;
  TMessageBoxGuard guard(&box);
  // Constructing the experiment imports every mark, so this time is printed as the import of
  // kPoints × kFrames marks.
  auto start = Clock::now();
  bench::Experiment e;
  std::printf("import of %d marks: %.0f ms\n", kPoints * bench::kFrames, Ms(start));
  TData& data = e.data;
  TResCalc& res = e.res;
  TResGrid grid(res, data);
  TResMem memory([] { return false; });
  TFormules formules(res);
  TOptions options;
  // TResSources gathers pointers to the objects the results form reads. All of them are declared
  // before the form, so they outlive it.
  results::TResSources s;
  s.data = &data;
  s.calc = &res;
  s.grid = &grid;
  s.memory = &memory;
  s.formules = &formules;
  s.options = &options;
  s.transparent = [] { return false; };
  s.videoOpened = [] { return true; };
  results::TResForm form(s);
  form.resize(1200, 800);
  form.show();
  // Pending events are handled once, so showing the window is done before the first timing starts.
  QApplication::processEvents();
  // All ten points shown in every view.
  for (TIntegerDynArray* m :
       {&memory.Fixed().timeMarks, &memory.Fixed().trajectoryMarks, &memory.Fixed().vectorMarks})
    for (int k = 0; k < kPoints; ++k) m->push_back(k);

  // grab() renders the widget into a pixmap, so this time covers the painting as well as the view
  // switch and its calculation.
  start = Clock::now();
  form.SetVue(results::vrTemps);
  form.GraphCourant()->grab();
  std::printf("open the time view (calculation included): %.0f ms\n", Ms(start));

  const results::TResultsView cycle[] = {results::vrTableau, results::vrTemps,
                                         results::vrReferentiel, results::vrVecteur};
  // Each view is shown five times. set is the time SetVue took; the painting time is the total
  // minus set.
  for (results::TResultsView v : cycle) {
    std::vector<double> times, paints;
    for (int r = 0; r < 5; ++r) {
      start = Clock::now();
      form.SetVue(v);
      const double set = Ms(start);
      (v == results::vrTableau ? static_cast<QWidget*>(form.Table()) : form.GraphCourant())->grab();
      times.push_back(Ms(start));
      paints.push_back(Ms(start) - set);
    }
    std::printf("switch to view %d: median %.0f ms (painting %.0f ms)\n", static_cast<int>(v),
                Median(times), Median(paints));
  }
  // One new mark: the next showing recomputes and rebuilds the one view shown.
  std::vector<double> times;
  // Each run marks point 0 at frame kFrames + r, one frame past the previous run. Every run
  // therefore brings a new mark before the time view is shown again.
  for (int r = 0; r < 5; ++r) {
    data.SetMarkAt(0, bench::kFrames + r, {0.95, 0.5});
    start = Clock::now();
    form.SetVue(results::vrTemps);
    form.GraphCourant()->grab();
    times.push_back(Ms(start));
  }
  std::printf("rebuild after one new mark (time view): median %.0f ms\n", Median(times));
  return 0;
}
