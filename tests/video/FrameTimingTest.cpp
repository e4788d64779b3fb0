// Frame timing: the grid of time stamps (regular, a gap, jitter, a late
// first frame, stamps a hair apart), repeated pictures against motion and a
// still scene, the Czech findings, the edit records of a correction, slow
// motion; then the generated videos through the FFmpeg source.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "backends/ffmpeg/UnitFFMpegPlay.h"
#include "video/UnitFrameTiming.h"

namespace mlb {
namespace {

std::vector<double> Stamps(int n, double period, const std::function<double(int)>& offset) {
  std::vector<double> t;
  for (int i = 0; i < n; ++i) t.push_back(i * period + offset(i));
  return t;
}

// A pseudo-random offset in [-amplitude, amplitude], the same for each i.
double Jitter(int i, double amplitude) {
  std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return amplitude * (2.0 * (h % 100001) / 100000.0 - 1.0);
}

TEST(FrameTiming, GridOfTimeStamps) {
  struct Case {
    const char* name;
    std::vector<double> times;
    double rate;
    std::vector<std::pair<int, int>> missing;
  };
  std::vector<double> gap = Stamps(49, 0.04, [](int) { return 0.0; });
  for (std::size_t i = 10; i < gap.size(); ++i) gap[i] += 0.04;  // one slot after frame 9
  std::vector<double> twoGaps = Stamps(60, 1 / 29.97, [](int) { return 0.0; });
  for (std::size_t i = 20; i < twoGaps.size(); ++i) twoGaps[i] += 2 / 29.97;
  for (std::size_t i = 41; i < twoGaps.size(); ++i) twoGaps[i] += 1 / 29.97;
  std::vector<double> late = Stamps(100, 1 / 60.0, [](int i) { return i > 0 ? 0.5 / 60 : 0.0; });
  std::vector<double> hair = Stamps(30, 0.04, [](int) { return 0.0; });
  std::vector<double> jitterGap = Stamps(300, 0.04, [](int i) { return Jitter(i, 0.3 * 0.04); });
  for (std::size_t i = 150; i < jitterGap.size(); ++i) jitterGap[i] += 0.04;
  hair.insert(hair.begin() + 5, hair[4] + 4e-5);
  const std::vector<Case> cases = {
      {"regular", Stamps(50, 0.04, [](int) { return 0.0; }), 25, {}},
      {"one missing after 9", gap, 25, {{9, 1}}},
      {"2 then 1 missing", twoGaps, 29.97, {{19, 2}, {40, 1}}},
      {"jitter up to 0.45 of a period",
       Stamps(80, 0.04, [](int i) { return 0.018 * std::sin(i * 2.1); }),
       25,
       {}},
      // Phones in low light and screen recorders: every stamp wanders by up
      // to 0.3 or 0.4 of a period, at random.
      {"random jitter of 0.3 of a period",
       Stamps(300, 0.04, [](int i) { return Jitter(i, 0.3 * 0.04); }),
       25,
       {}},
      {"random jitter of 0.4 of a period",
       Stamps(300, 0.04, [](int i) { return Jitter(i, 0.4 * 0.04); }),
       25,
       {}},
      {"jitter and a gap", jitterGap, 25, {{149, 1}}},
  };
  for (const Case& c : cases) {
    const TTimeGrid g = TimeGrid(c.times);
    EXPECT_NEAR(1 / g.period, c.rate, 0.1) << c.name;
    if (QString::fromLatin1(c.name).contains(QStringLiteral("random")))
      EXPECT_NEAR(1 / g.period, c.rate, 0.002) << c.name;  // "25.000"
    EXPECT_EQ(g.missing, c.missing) << c.name;
  }
  // A first frame half a period early against the rest: the rate stands;
  // at most one empty slot is said after it.
  const TTimeGrid g = TimeGrid(late);
  EXPECT_NEAR(1 / g.period, 60, 0.01);
  EXPECT_LE(g.MissingCount(), 1);
  for (const auto& m : g.missing) EXPECT_EQ(m.first, 0);
  // Stamps a hair apart (a muxer separating equal times) do not make the
  // period: it stays 25 frames/s.
  EXPECT_NEAR(1 / TimeGrid(hair).period, 25, 0.1);
  // A long recording: 600 001 stamps with jitter and one gap, in one pass.
  std::vector<double> longRun = Stamps(600001, 1 / 29.97, [](int i) { return Jitter(i, 0.01); });
  for (std::size_t i = 400000; i < longRun.size(); ++i) longRun[i] += 1 / 29.97;
  const TTimeGrid lg = TimeGrid(longRun);
  EXPECT_NEAR(1 / lg.period, 29.97, 1e-3);
  EXPECT_EQ(lg.missing, (std::vector<std::pair<int, int>>{{399999, 1}}));
  EXPECT_EQ(TimeGrid({}).period, 0);
  EXPECT_EQ(TimeGrid({0.0}).places, std::vector<int>({0}));
}

TEST(FrameTiming, RepeatedPicturesOnlyWhereTheSceneMoves) {
  // Moving: about 6 grey levels a frame; frames 12 and 40 are copies (0.3:
  // coding noise) and the frames after them moved twice as far.
  std::vector<double> d(50, 6.0);
  d[0] = 0;
  d[12] = 0.3, d[13] = 12;
  d[40] = 0.2, d[41] = 11.5;
  EXPECT_EQ(RepeatedFrames(d), std::vector<int>({12, 40}));
  // A still scene: all differences are noise, nothing is flagged.
  std::vector<double> still(30, 0.4);
  still[7] = 0.05;
  EXPECT_TRUE(RepeatedFrames(still).empty());
  // Thumbnails: the same picture differs by nothing, another by a lot.
  QImage a(320, 240, QImage::Format_RGB32), b = a;
  a.fill(Qt::gray);
  b.fill(Qt::gray);
  QPainter(&b).fillRect(100, 50, 80, 80, Qt::white);
  EXPECT_EQ(ThumbnailDifference(TimingThumbnail(a), TimingThumbnail(a)), 0);
  EXPECT_GT(ThumbnailDifference(TimingThumbnail(a), TimingThumbnail(b)), 5);
  EXPECT_EQ(TimingThumbnail(a).width(), 64);
}

TEST(FrameTiming, FindingsInCzechAndTheCorrection) {
  TTimeGrid g;
  g.missing = {{9, 1}};
  EXPECT_EQ(
      TimingFindings(g, {12, 40}, 0),
      QStringLiteral("Ve videu chybí 1 snímek (za snímkem 9) a 2 snímky se opakují (12, 40)."));
  g.missing = {{3, 2}, {20, 3}};
  EXPECT_EQ(TimingFindings(g, {}, 1), QStringLiteral("Ve videu chybí 5 snímků (za snímky 4, 21)."));
  EXPECT_EQ(TimingFindings(TTimeGrid(), {7}, 1),
            QStringLiteral("Ve videu 1 snímek se opakuje (8)."));
  EXPECT_EQ(TimingFindings(TTimeGrid(), {}, 1), QString());
  // Hidden repeats keep every later frame's time; frames after empty slots
  // move later by their number.
  g.missing = {{2, 1}, {5, 2}};
  std::vector<bool> visible;
  std::vector<int> shift;
  TimingCorrection(8, g, {4}, visible, shift);
  EXPECT_EQ(visible, std::vector<bool>({true, true, true, true, false, true, true, true}));
  EXPECT_EQ(shift, std::vector<int>({0, 0, 0, 1, 1, 1, 3, 3}));
  // Slow motion: a capture rate far from the playback rate only.
  EXPECT_EQ(SlowMotionRate(120, 30), 120);
  EXPECT_EQ(SlowMotionRate(30, 29.97), 0);
  EXPECT_EQ(SlowMotionRate(0, 30), 0);
  EXPECT_EQ(
      SlowMotionText(120, 30),
      QStringLiteral("Video bylo natočeno zpomaleně (120 snímků/s) a přehrává se 30 snímků/s."));
  EXPECT_EQ(SlowMotionText(239.76, 29.97),
            QStringLiteral(
                "Video bylo natočeno zpomaleně (239,76 snímků/s) a přehrává se 29,97 snímků/s."));
}

QString Video(const char* name) {
  return qEnvironmentVariable("MOTILAB_TEST_VIDEOS") + QLatin1Char('/') + QLatin1String(name);
}

TEST(FrameTiming, GeneratedVideos) {
  struct Case {
    const char* file;
    double rate, capture;
    int missing;
    std::vector<int> repeated;
  };
  for (const Case& c : std::vector<Case>{{"mp4_gap.mp4", 25, 0, 1, {}},
                                         {"timing_repeats.mp4", 25, 0, 0, {12, 40}},
                                         {"timing_still.mp4", 25, 0, 0, {}},
                                         {"timing_slowmo.mp4", 30, 120, 0, {}},
                                         {"timing_jitter.mp4", 25, 0, 0, {}},
                                         {"mp4_h264.mp4", 25, 0, 0, {}}}) {
    TFFMpegPlay src;
    src.SetFileName(Video(c.file));
    ASSERT_TRUE(src.Opened) << c.file;
    int calls = 0;
    const TTimingReport r = AnalyseTiming(src, [&](int, int) { return ++calls > 0; });
    EXPECT_TRUE(r.complete) << c.file;
    EXPECT_GT(calls, src.FrameCount) << c.file;  // progress for every frame
    EXPECT_NEAR(src.FrameRate, c.rate, 0.02) << c.file;
    EXPECT_NEAR(r.playbackRate, c.rate, 0.02) << c.file;
    EXPECT_EQ(r.captureRate, c.capture) << c.file;
    EXPECT_EQ(r.grid.MissingCount(), c.missing) << c.file;
    EXPECT_EQ(r.repeated, c.repeated) << c.file;
  }
  // The gap's frame after it sits on its true time.
  TFFMpegPlay gap;
  gap.SetFileName(Video("mp4_gap.mp4"));
  ASSERT_EQ(gap.FrameTimes().size(), 39u);
  EXPECT_NEAR(gap.FrameTimes()[25], 1.04, 1e-6);
  // Stopped early: not complete, nothing claimed.
  TFFMpegPlay stopped;
  stopped.SetFileName(Video("timing_repeats.mp4"));
  const TTimingReport r = AnalyseTiming(stopped, [](int done, int) { return done < 5; });
  EXPECT_FALSE(r.complete);
  EXPECT_TRUE(r.repeated.empty());
}

}  // namespace
}  // namespace mlb
