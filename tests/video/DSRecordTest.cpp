// The GStreamer writer: the stretches of an edit on the time line, pictures
// and edited videos read back through FFmpeg (count, size, exact rate,
// pictures), crop, the slots of missing frames, and failures that leave
// nothing behind (a folder standing at the target, a pipeline that does not
// finish in time).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include "backends/ffmpeg/UnitFFMpegPlay.h"
#include "backends/gstreamer/UnitDSRecord.h"
#include "backends/vfw/UnitVfwPlay.h"
#include "backends/vfw/UnitVfwRecord.h"
#include "tests/video/PatternFrames.h"

namespace mlb {
namespace {

struct TBlockCase {
  const char* name;
  std::vector<int> hidden;
  int shiftFrom, shiftBy;                  // shift of the frames from shiftFrom on
  std::vector<std::array<int, 3>> blocks;  // start, end, offset
};

TEST(DSRecord, BlocksPlaceEachRunOfKeptFramesOnTheTimeLine) {
  const TBlockCase cases[] = {
      {"none hidden", {}, 10, 0, {{0, 10, 0}}},
      // Raw frame 2 hidden: later frames one place earlier.
      {"frame 2 hidden", {2}, 3, -1, {{0, 2, 0}, {3, 10, -1}}},
      // Frame 5 and later one period later: the gap splits the run.
      {"gap at 5", {}, 5, 1, {{0, 5, 0}, {5, 10, 1}}},
      {"last frame hidden", {9}, 10, 0, {{0, 9, 0}}},
      {"first frames hidden", {0, 1}, 2, -2, {{2, 10, -2}}},
      {"two runs", {3, 4, 7}, 5, -2, {{0, 3, 0}, {5, 7, -2}, {8, 10, -2}}},
  };
  for (const TBlockCase& c : cases) {
    TArrayMap map(10);
    for (int h : c.hidden) map.visible[static_cast<std::size_t>(h)] = false;
    for (int i = c.shiftFrom; i < 10; ++i) map.shift[static_cast<std::size_t>(i)] = c.shiftBy;
    const std::vector<TBlocSource> b = BuildBlocks(map, 10, 25);
    ASSERT_EQ(b.size(), c.blocks.size()) << c.name;
    for (std::size_t i = 0; i < b.size(); ++i) {
      EXPECT_EQ(b[i].StartFrame, c.blocks[i][0]) << c.name << " " << i;
      EXPECT_EQ(b[i].EndFrame, c.blocks[i][1]) << c.name << " " << i;
      EXPECT_EQ(b[i].TimeOffset, c.blocks[i][2]) << c.name << " " << i;
    }
  }
  // Times in 100 ns units: the second block of "frame 2 hidden" starts at
  // two periods on the time line and at three in the source.
  TArrayMap map(10);
  map.visible[2] = false;
  for (int i = 3; i < 10; ++i) map.shift[static_cast<std::size_t>(i)] = -1;
  const std::vector<TBlocSource> b = BuildBlocks(map, 10, 25);
  EXPECT_EQ(b[1].TimelineStart(), 800000);
  EXPECT_EQ(b[1].MediaStart(), 1200000);
  TArrayMap none(3);
  none.visible = {false, false, false};
  EXPECT_TRUE(BuildBlocks(none, 3, 25).empty());
}

// A 10-frame 29.97 frames/s source written by the program's AVI writer.
QString Source(const QTemporaryDir& dir) {
  TVfwRecord r;
  r.SetFramesPerSecond(30000.0 / 1001);
  r.OutputFile = dir.filePath(QStringLiteral("src.avi"));
  EXPECT_EQ(r.BeginVideo(), 0);
  for (int n = 0; n < 10; ++n) EXPECT_EQ(r.AddFrame(Pattern(n + 1)), 0);
  EXPECT_EQ(r.FinishVideo(), 0);
  return r.OutputFile;
}

TEST(DSRecord, EveryEncoderWritesPicturesReadBackAtTheExactRate) {
  TDSRecord w;
  const QStringList names = w.CodecNames();
  // Motion JPEG is always there (the good plug-ins are installed).
  ASSERT_TRUE(w.SelectElement(QStringLiteral("jpegenc"))) << names.join(", ").toStdString();
  QTemporaryDir dir;
  QStringList files;
  for (int n = 0; n < 6; ++n) {
    files << dir.filePath(QStringLiteral("p%1.png").arg(n));
    ASSERT_TRUE(Pattern(n * 37 + 1).save(files.back()));
  }
  QByteArray before;
  for (const QString& f : files) {
    QFile in(f);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    before += in.readAll();
  }
  for (int codec = -1; codec < names.size(); ++codec) {
    w.SelectCodec(codec);
    const QString out = dir.filePath(QStringLiteral("o%1.avi").arg(codec + 1));
    std::vector<int> progress;
    w.OnProgress = [&](int p) { progress.push_back(p); };
    if (!w.WriteImages(files, out, 30000.0 / 1001)) {
      ADD_FAILURE() << names.value(codec).toStdString() << ": " << w.Detail().toStdString();
      continue;
    }
    EXPECT_EQ(progress.back(), 100);
    TFFMpegPlay ff;
    ff.SetFileName(out);
    ASSERT_TRUE(ff.Opened) << names.value(codec).toStdString();
    EXPECT_EQ(ff.FrameCount, 6) << names.value(codec).toStdString();
    EXPECT_NEAR(ff.FrameRate, 30000.0 / 1001, 1e-9) << names.value(codec).toStdString();
    EXPECT_EQ(ff.FrameWidth, 320);
    ff.SetPosition(4);
    EXPECT_EQ(Read(ff.CurrentFrame()), 4 * 37 + 1) << names.value(codec).toStdString();
  }
  // The pictures were only read; nothing else is left in the folder.
  QByteArray after;
  for (const QString& f : files) {
    QFile in(f);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    after += in.readAll();
  }
  EXPECT_EQ(before, after);
  EXPECT_TRUE(QDir(dir.path())
                  .entryList({QStringLiteral(".motilab-*")}, QDir::Files | QDir::Hidden)
                  .isEmpty());
}

TEST(DSRecord, EditedVideoKeepsTheTimeLineAndCrops) {
  QTemporaryDir dir;
  TVfwPlay src;
  src.SetFileName(Source(dir));
  ASSERT_TRUE(src.Opened);
  TDSRecord w;
  w.SelectElement(QStringLiteral("jpegenc"));
  // Frame 2 hidden (later frames one place earlier), frames 7.. one later:
  // kept 0 1 3 4 5 6 | gap | 7 8 9 → 9 frames and one empty slot.
  TArrayMap map(10);
  map.visible[2] = false;
  for (int i = 3; i < 10; ++i) map.shift[static_cast<std::size_t>(i)] = i >= 7 ? 0 : -1;
  const QString out = dir.filePath(QStringLiteral("edit.avi"));
  ASSERT_TRUE(w.WriteEdit(src, map, out, QRect(32, 0, 256, 120), QSize()))
      << w.Detail().toStdString();
  TFFMpegPlay ff;
  ff.SetFileName(out);
  ASSERT_TRUE(ff.Opened);
  EXPECT_EQ(ff.FrameCount, 10);
  EXPECT_EQ(ff.FrameWidth, 256);
  EXPECT_EQ(ff.FrameHeight, 120);
  EXPECT_NEAR(ff.FrameRate, 30000.0 / 1001, 1e-9);
  // Crop starts at block 1 of the source: block k of the output is k + 1.
  auto value = [&](int n) {
    ff.SetPosition(n);
    const QImage img = ff.CurrentFrame();
    int v = 0;
    for (int k = 0; k < 8; ++k)
      if (qGray(img.pixel(k * 32 + 16, 60)) > 128) v |= 1 << (k + 1);
    return v;
  };
  const int expected[] = {1, 2, 4, 5, 6, 7, 0, 8, 9, 10};  // source frame n is pattern n + 1
  for (int n = 0; n < 10; ++n) EXPECT_EQ(value(n), expected[n] & ~1) << n;
  // Every frame of a run that reaches the end is written, the last one too.
  TArrayMap all(10);
  ASSERT_TRUE(w.WriteEdit(src, all, out, QRect(), QSize(160, 120)));
  ff.SetFileName(out);
  EXPECT_EQ(ff.FrameCount, 10);
  EXPECT_EQ(ff.FrameWidth, 160);
  ff.SetPosition(9);
  EXPECT_EQ(Read(ff.CurrentFrame()), 10);
}

TEST(DSRecord, FailuresLeaveNothingBehind) {
  QTemporaryDir dir;
  TDSRecord w;
  QStringList files{dir.filePath(QStringLiteral("a.bmp")), dir.filePath(QStringLiteral("b.bmp"))};
  ASSERT_TRUE(Pattern(1).save(files[0]));
  ASSERT_TRUE(Pattern(2, 160, 120).save(files[1]));
  // A picture of another size.
  EXPECT_FALSE(w.WriteImages(files, dir.filePath(QStringLiteral("x.avi")), 25));
  // A folder where the video should go.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.avi")));
  EXPECT_FALSE(w.WriteImages({files[0]}, dir.filePath(QStringLiteral("taken.avi")), 25));
  EXPECT_EQ(w.ErrorCode(), 2);
  EXPECT_TRUE(w.ErrorText().startsWith(QStringLiteral("Není možné nahradit")));
  // A file where the folder should be.
  EXPECT_FALSE(w.WriteImages({files[0]}, files[0] + QStringLiteral("/x.avi"), 25));
  // A pipeline not finished in time is a failure, not a short video.
  w.FinishTimeoutMs = 300;
  w.SendEndOfStream = false;
  EXPECT_FALSE(w.WriteImages({files[0], files[0]}, dir.filePath(QStringLiteral("t.avi")), 25));
  EXPECT_EQ(w.Detail(), QStringLiteral("the video was not finished in time"));
  const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
  EXPECT_EQ(left, QStringList({QStringLiteral("a.bmp"), QStringLiteral("b.bmp")}));
}

}  // namespace
}  // namespace mlb
