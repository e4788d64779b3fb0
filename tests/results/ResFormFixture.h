// The results window on a measurement made in code: a 640 x 480 video at
// 0.0025 m per pixel, marks placed by frame, the window with a recording
// message box and the result memory, table and formulas of a main window.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "common/UnitMessageBox.h"
#include "common/UnitNumberFormat.h"
#include "common/UnitOptions.h"
#include "kinematics/UnitFormules.h"
#include "kinematics/UnitGrid.h"
#include "results/UnitResForm.h"
#include "results/UnitServeur.h"
#include "tests/support/Measure.h"

namespace mlb::results {
namespace {

using test::FakeView;

class ResForm : public ::testing::Test {
 protected:
  ResForm() : data(&view), res(data), grid(res, data), memory([] { return false; }), formules(res) {
    SetDecimalSeparator(QLatin1Char(','));
    test::ScaleAndOrigin(view, data, res, 0.1);
  }
  void Mark(int frame, double xPx, double yPx, int k = 0) {
    view.current = frame;
    data.SetCurrentMarkOrderNumber(k);
    data.PlaceMark(view.NormalizedToScreen({(320 + xPx) / 640, (240 - yPx) / 480}));
  }
  void Throw(int frames = 12) {
    for (int f = 0; f < frames; ++f) Mark(f, 20.0 * f, 40.0 * f - 4.0 * f * f);
  }
  TResForm& Form() {
    if (!form) {
      TResSources s;
      s.data = &data;
      s.calc = &res;
      s.grid = &grid;
      s.memory = &memory;
      s.formules = &formules;
      s.options = &options;
      s.transparent = [] { return false; };
      s.videoOpened = [] { return true; };
      s.currentFrameIndex = [this] { return videoFrame; };
      s.goToFrame = [this](int f) { videoFrame = f; };
      s.serveur = &serveur;
      form = std::make_unique<TResForm>(s);
      form->resize(1000, 700);
    }
    return *form;
  }
  FakeView view{200, 640, 480};
  TRecordingMessageBox box;
  TMessageBoxGuard guard{&box};
  TData data;
  TResCalc res;
  TResGrid grid;
  TResMem memory;
  TFormules formules;
  TOptions options;
  TServeur serveur;
  std::unique_ptr<TResForm> form;
  int videoFrame = 0;
};

}  // namespace
}  // namespace mlb::results
