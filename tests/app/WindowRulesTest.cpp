// Rules of the main window around the pointing workflow: what the boxes show
// after a mode switch, navigation around a half-done scale, the answer of Esc
// in the questions, the file types offered, keys on other keyboard layouts.
#include <gtest/gtest.h>

#include "tests/app/WindowFixture.h"

namespace mlb {
namespace {}  // namespace
}  // namespace mlb
