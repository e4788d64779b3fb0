// The edit model: the maps of kept frames, hiding and showing with the time
// line closing the gap, the last visible frame kept, time shifts and missing
// frames, arrays of another length from a project, and the frame-set texts.
#include <gtest/gtest.h>

#include "editing/UnitMontage.h"

namespace mlb {
namespace {

TEST(Montage, HidingTheThirdOfTenFrames) {
  TMontage m;
  m.ResetMontage(10);
  std::vector<int> deleted;
  int invalidated = 0;
  m.DeleteMarksOn = [&](int raw) { deleted.push_back(raw); };
  m.Invalidate = [&] { ++invalidated; };
  ASSERT_TRUE(m.SetFrameVisible(2, false));
  EXPECT_EQ(m.VisibleCount(), 9);
  EXPECT_EQ(m.RawToVisible(3), 2);
  EXPECT_EQ(m.VisibleToRaw(2), 3);
  EXPECT_EQ(m.VisibleToRaw(9), -1);
  EXPECT_EQ(m.RawToVisible(2), -1);
  for (int raw = 3; raw < 10; ++raw) EXPECT_EQ(m.TimeShift(raw), -1) << raw;
  EXPECT_EQ(3 + m.TimeShift(3), 2);  // raw frame 3 takes place 2
  EXPECT_EQ(deleted, std::vector<int>{2});
  EXPECT_EQ(invalidated, 1);
  EXPECT_EQ(m.MissingFrames(), 0);
  // Showing it again restores every shift.
  ASSERT_TRUE(m.SetFrameVisible(2, true));
  for (int raw = 0; raw < 10; ++raw) EXPECT_EQ(m.TimeShift(raw), 0);
  EXPECT_EQ(m.VisibleCount(), 10);
  // Out of range: visible, unshifted, unmapped.
  EXPECT_TRUE(m.IsVisible(42));
  EXPECT_EQ(m.TimeShift(-1), 0);
  EXPECT_EQ(m.VisibleToRaw(10), -1);
}

TEST(Montage, TheLastVisibleFrameStaysAndEditingNeedsTheMode) {
  TMontage m;
  m.ResetMontage(4);
  QString refused;
  m.Refuse = [&](const QString& s) { refused = s; };
  EXPECT_TRUE(m.SetFrameVisible(0, false));
  EXPECT_TRUE(m.SetFrameVisible(1, false));
  EXPECT_TRUE(m.SetFrameVisible(3, false));
  EXPECT_FALSE(m.SetFrameVisible(2, false));
  EXPECT_EQ(refused, QStringLiteral("Nejméně jeden snímek musí zůstat viditelný.."));
  EXPECT_EQ(m.VisibleCount(), 1);
  EXPECT_EQ(m.LeaveTarget(0), 2);  // the first visible frame after it
  EXPECT_EQ(m.LeaveTarget(3), 2);  // else the last before it
  m.CanEdit = [] { return false; };
  EXPECT_FALSE(m.SetFrameVisible(0, true));
  EXPECT_FALSE(m.ShiftTime(2, 1));
}

TEST(Montage, ShiftsMayNotReachThePredecessor) {
  TMontage m;
  m.ResetMontage(2);
  EXPECT_FALSE(m.ShiftTime(1, -1));  // place 0 is frame 0's
  EXPECT_TRUE(m.ShiftTime(1, +1));
  EXPECT_EQ(1 + m.TimeShift(1), 2);
  EXPECT_EQ(m.MissingFrames(), 1);
  EXPECT_EQ(m.PreviousPlace(1), 0);
  EXPECT_EQ(m.NextPlace(0), 2);
  EXPECT_TRUE(m.ShiftTime(1, -1));
  EXPECT_EQ(m.MissingFrames(), 0);
  // A hidden frame cannot be moved.
  TMontage h;
  h.ResetMontage(3);
  h.SetFrameVisible(1, false);
  EXPECT_FALSE(h.ShiftTime(1, 1));
}

TEST(Montage, ProjectArraysOfAnotherLength) {
  TMontage m;
  m.ResetMontage(5);
  // Longer arrays: extra entries ignored; shorter: the rest visible and 0.
  m.Load({true, false, true, true, true, false, false, false}, {0, 0, -1, -1, -1, 7, 7});
  EXPECT_EQ(m.FrameCount(), 5);
  EXPECT_EQ(m.VisibleCount(), 4);
  EXPECT_EQ(m.TimeShift(4), -1);
  m.Load({false}, {});
  EXPECT_EQ(m.VisibleCount(), 4);
  EXPECT_EQ(m.TimeShift(4), 0);
  // Nothing visible in a damaged file: the first frame stays.
  m.Load({false, false, false, false, false}, {});
  EXPECT_EQ(m.VisibleCount(), 1);
}

TEST(FrameSet, TextsAsTheDialogReadsThem) {
  struct Case {
    const char* text;
    int count;
    bool ok;
    std::vector<int> frames;  // chosen frame numbers (from 1), checked when ok
  };
  const Case cases[] = {
      {"73-165;;58 ; 1-55;-", 200, true, {1, 55, 58, 73, 165}},
      {"10-5", 20, true, {5, 6, 7, 8, 9, 10}},
      {"3", 5, true, {3}},
      {"0", 5, false, {}},
      {"6", 5, false, {}},
      {"1-x", 5, false, {}},
      {"--", 5, true, {}},  // trailing dashes dropped: nothing chosen
      {"2-3-4", 5, false, {}},
      {"2--4", 5, true, {2, 3, 4}},
      {"1;;;2", 5, true, {1, 2}},
  };
  for (const Case& c : cases) {
    TFrameSet set;
    EXPECT_EQ(ParseFrameSet(QString::fromUtf8(c.text), c.count, true, set), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_FALSE(set.error.isEmpty()) << c.text;
      continue;
    }
    for (int f : c.frames)
      EXPECT_TRUE(set.chosen[static_cast<std::size_t>(f - 1)]) << c.text << " " << f;
  }
  TFrameSet set;
  ASSERT_TRUE(ParseFrameSet(QStringLiteral("73-165;;58 ; 1-55;-"), 200, true, set));
  EXPECT_EQ(std::count(set.chosen.begin(), set.chosen.end(), true), 55 + 1 + 93);
  EXPECT_FALSE(ParseFrameSet(QStringLiteral("1-5a"), 10, true, set));
  EXPECT_EQ(set.error, QStringLiteral("Řada snímků skrýt je nesprávná "));
  EXPECT_FALSE(ParseFrameSet(QStringLiteral("b"), 10, false, set));
  EXPECT_EQ(set.error, QStringLiteral("Řada snímků zobrazit je nesprávná "));
  ASSERT_TRUE(ParseFrameSet(AllEven(), 5, true, set));
  EXPECT_EQ(set.chosen, (std::vector<bool>{false, true, false, true, false}));
  ASSERT_TRUE(ParseFrameSet(AllOdd(), 5, true, set));
  EXPECT_EQ(set.chosen, (std::vector<bool>{true, false, true, false, true}));
}

}  // namespace
}  // namespace mlb
