// Writing the edit through each writer: the kept frames in order and the
// last one too, progress, silver frames in the missing slots on request,
// resize and crop, the exact rate, and failures reported with the writer's
// message and no file left.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include "backends/UnitRecordMontage.h"
#include "backends/ffmpeg/UnitFFMpegPlay.h"
#include "backends/vfw/UnitVfwPlay.h"
#include "tests/video/PatternFrames.h"

namespace mlb {
namespace {

class RecordMontage : public ::testing::Test {
 protected:
  void SetUp() override {
    TVfwRecord r;
    r.SetFramesPerSecond(30000.0 / 1001);
    r.OutputFile = dir.filePath(QStringLiteral("src.avi"));
    ASSERT_EQ(r.BeginVideo(), 0);
    for (int n = 0; n < 10; ++n) ASSERT_EQ(r.AddFrame(Pattern(n + 1)), 0);
    ASSERT_EQ(r.FinishVideo(), 0);
    src.SetFileName(r.OutputFile);
    ASSERT_TRUE(src.Opened);
  }
  QTemporaryDir dir;
  TVfwPlay src;
};

TEST_F(RecordMontage, HiddenFrameLeftOutWithProgress) {
  TArrayMap map(10);
  map.visible[2] = false;
  for (int i = 3; i < 10; ++i) map.shift[static_cast<std::size_t>(i)] = -1;
  TRecordMontage rec;
  std::vector<int> progress;
  rec.OnProgress = [&](int p) { progress.push_back(p); };
  src.SetPosition(6);
  const QString out = dir.filePath(QStringLiteral("o.avi"));
  ASSERT_TRUE(rec.WriteEdit(src, map, out, QRect(), QSize(), true)) << rec.Detail().toStdString();
  EXPECT_EQ(progress, std::vector<int>({11, 22, 33, 44, 56, 67, 78, 89, 100, 101}));
  EXPECT_EQ(src.Position, 6);  // the source is back where it was
  TVfwPlay back;
  back.SetFileName(out);
  ASSERT_TRUE(back.Opened);
  EXPECT_EQ(back.FrameCount, 9);
  const int expected[] = {1, 2, 4, 5, 6, 7, 8, 9, 10};
  for (int n = 0; n < 9; ++n) {
    back.SetPosition(n);
    EXPECT_EQ(Read(back.CurrentFrame()), expected[n]) << n;
  }
}

TEST_F(RecordMontage, EveryWriterKeepsTheTimeLineAndTheRate) {
  // Frames 5 .. 9 one period later: one missing slot.
  TArrayMap map(10);
  for (int i = 5; i < 10; ++i) map.shift[static_cast<std::size_t>(i)] = 1;
  struct TCase {
    TFramework framework;
    int codec;
    bool blanks;
    QSize size;
    int frames;
    const char* name;
  };
  const TCase cases[] = {
      {fwVfw, -1, true, QSize(), 11, "vfw raw, blanks"},
      {fwVfw, 0, false, QSize(), 10, "vfw mjpeg"},
      {fwFFMpeg, 0, true, QSize(160, 120), 11, "ffmpeg mpeg4, blanks, resized"},
      {fwFFMpeg, -1, false, QSize(), 10, "ffmpeg raw"},
      // GStreamer: the missing slot stays empty (black) whatever is asked.
      {fwDS, -1, false, QSize(), 11, "gstreamer raw"},
  };
  for (const TCase& c : cases) {
    TRecordMontage rec;
    rec.Framework = c.framework;
    rec.SelectCodec(c.codec);
    const QString out = dir.filePath(QStringLiteral("%1.avi").arg(QLatin1String(c.name)));
    ASSERT_TRUE(rec.WriteEdit(src, map, out, QRect(), c.size, c.blanks))
        << c.name << ": " << rec.Detail().toStdString();
    // A new file of the user's, not a private temporary one.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(out).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << c.name;
    TFFMpegPlay back;
    back.SetFileName(out);
    ASSERT_TRUE(back.Opened) << c.name;
    EXPECT_EQ(back.FrameCount, c.frames) << c.name;
    EXPECT_NEAR(back.FrameRate, 30000.0 / 1001, 1e-9) << c.name;
    EXPECT_EQ(back.FrameWidth, c.size.isValid() ? c.size.width() : 320) << c.name;
    back.SetPosition(c.frames - 1);
    EXPECT_EQ(Read(back.CurrentFrame()), 10) << c.name;  // the last frame is written
    if (c.frames == 11) {
      back.SetPosition(5);
      const QRgb slot = back.CurrentFrame().pixel(5, 5);
      if (c.blanks)
        EXPECT_NEAR(qGray(slot), 192, 6) << c.name;  // silver
      else
        EXPECT_LT(qGray(slot), 20) << c.name;  // empty
      back.SetPosition(6);
      EXPECT_EQ(Read(back.CurrentFrame()), 6) << c.name;
    }
  }
}

TEST_F(RecordMontage, FailuresAreReportedAndLeaveNoFile) {
  TArrayMap map(10);
  QFile blocker(dir.filePath(QStringLiteral("file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  for (TFramework f : {fwVfw, fwDS, fwFFMpeg}) {
    TRecordMontage rec;
    rec.Framework = f;
    std::vector<int> progress;
    rec.OnProgress = [&](int p) { progress.push_back(p); };
    EXPECT_FALSE(rec.WriteEdit(src, map, dir.filePath(QStringLiteral("file/x.avi")), QRect(),
                               QSize(), false))
        << f;
    EXPECT_FALSE(rec.ErrorText().isEmpty()) << f;
    EXPECT_FALSE(rec.Busy());
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 101) << f;
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList({QStringLiteral("file"), QStringLiteral("src.avi")}));
}

// An odd size asked of the MPEG-4 writer is the size written (it was made
// one pixel smaller while the tool reported the asked size).
TEST_F(RecordMontage, TheMpeg4WriterWritesTheSizeAsked) {
  TArrayMap map(10);
  TRecordMontage rec;
  rec.Framework = fwFFMpeg;
  const QString out = dir.filePath(QStringLiteral("odd.avi"));
  ASSERT_TRUE(rec.WriteEdit(src, map, out, QRect(), QSize(81, 61), false))
      << rec.Detail().toStdString();
  TFFMpegPlay back;
  back.SetFileName(out);
  ASSERT_TRUE(back.Opened);
  EXPECT_EQ(back.FrameWidth, 81);
  EXPECT_EQ(back.FrameHeight, 61);
  EXPECT_EQ(back.FrameCount, 10);
}

// A file that is not a picture is said as such, in Czech, with its name;
// never as an unknown error.
TEST_F(RecordMontage, PicturesThatAreNotPicturesAreNamed) {
  const QString text = dir.filePath(QStringLiteral("notes.bmp"));
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a picture at all");
  f.close();
  for (TFramework fw : {fwVfw, fwFFMpeg}) {
    TRecordMontage rec;
    rec.Framework = fw;
    EXPECT_FALSE(rec.WriteImages({text}, 25, dir.filePath(QStringLiteral("out.avi")))) << fw;
    EXPECT_TRUE(rec.ErrorText().contains(QStringLiteral("není obrázek"))) << rec.ErrorText().toStdString();
    EXPECT_TRUE(rec.ErrorText().contains(text)) << fw;
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out.avi")))) << fw;
  }
}

}  // namespace
}  // namespace mlb
