// The program's own AVI writer read back by the AVI reader and by FFmpeg:
// frame count, size, the exact rate (29.97 stays 30000/1001), pictures; a
// write that cannot start or is abandoned leaves no file, and an existing
// file is replaced only by a complete one.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "backends/UnitImagesVideo.h"
#include "backends/UnitRecordMontage.h"
#include "backends/ffmpeg/UnitFFMpegPlay.h"
#include "backends/vfw/UnitVfwPlay.h"
#include "backends/vfw/UnitVfwRecord.h"
#include "tests/video/PatternFrames.h"

namespace mlb {
namespace {

// Records `frames` pattern frames through `r` into `path` and stops with false at the first
// nonzero status from BeginVideo, AddFrame or FinishVideo. Frame n shows n * 37 % 1024, so frames
// differ in many blocks, e.g. frame 5 shows 185, frame 11 shows 407 and frame 29 shows 1073 % 1024
// = 49; the read-back checks below use the same formula.
bool Write(TVfwRecord& r, const QString& path, int frames) {
  r.OutputFile = path;
  if (r.BeginVideo() != 0) return false;
  for (int n = 0; n < frames; ++n)
    if (r.AddFrame(Pattern(n * 37 % 1024)) != 0) return false;
  return r.FinishVideo() == 0;
}

// Codec -1 and codec 0 each go through the same write and read-back, once with the program's own
// reader and once with FFmpeg.
TEST(VfwRecord, UncompressedAndMjpegReadBackExactly) {
  QTemporaryDir dir;
  for (int codec : {-1, 0}) {
    TVfwRecord r;
    r.SelectCodec(codec);
    r.SetFramesPerSecond(30000.0 / 1001);
    // The rate is kept as the exact fraction 30000/1001, not as a rounded 2997/100, so both
    // readers must report 29.97002997... within 1e-9.
    EXPECT_EQ(r.Rate, 30000u);
    EXPECT_EQ(r.Scale, 1001u);
    const QString path = dir.filePath(QStringLiteral("w%1.avi").arg(codec));
    ASSERT_TRUE(Write(r, path, 12)) << r.ErrorText().toStdString();
    TVfwPlay own;
    own.SetFileName(path);
    ASSERT_TRUE(own.Opened) << codec;
    EXPECT_EQ(own.FrameCount, 12);
    EXPECT_EQ(own.FrameWidth, 320);
    EXPECT_NEAR(own.FrameRate, 30000.0 / 1001, 1e-9);
    // Read looks only at block centres against a grey threshold of 128, so a compressed codec
    // still reads back the exact indices 0, 185 and 407.
    for (int n : {0, 5, 11}) {
      own.SetPosition(n);
      EXPECT_EQ(Read(own.CurrentFrame()), n * 37 % 1024) << codec << " " << n;
    }
    TFFMpegPlay ff;
    ff.SetFileName(path);
    ASSERT_TRUE(ff.Opened) << codec;
    EXPECT_EQ(ff.FrameCount, 12);
    EXPECT_NEAR(ff.FrameRate, 30000.0 / 1001, 1e-9);
    ff.SetPosition(7);
    // Frame 7 must read back as 259.
    EXPECT_EQ(Read(ff.CurrentFrame()), 7 * 37 % 1024);
    // ffprobe, when installed, reads the same exact rate.
    const QString probe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    // Skipped when ffprobe is not on the path. The default=nw=1 writer prints bare "key=value"
    // lines, so the check is a plain substring search, with a 10 s limit.
    if (!probe.isEmpty()) {
      QProcess p;
      p.start(probe, {QStringLiteral("-v"), QStringLiteral("error"),
                      QStringLiteral("-show_entries"), QStringLiteral("stream=r_frame_rate"),
                      QStringLiteral("-of"), QStringLiteral("default=nw=1"), path});
      ASSERT_TRUE(p.waitForFinished(10000));
      EXPECT_TRUE(p.readAllStandardOutput().contains("r_frame_rate=30000/1001"));
    }
  }
}

// A plain file named "file" makes every path under "file/" unwritable, since a file cannot hold
// entries.
TEST(VfwRecord, FailedOrAbandonedWritesLeaveNoFile) {
  QTemporaryDir dir;
  QFile blocker(dir.filePath(QStringLiteral("file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  TVfwRecord r;
  r.OutputFile = dir.filePath(QStringLiteral("file/out.avi"));
  EXPECT_NE(r.BeginVideo(), 0);
  // A folder that cannot take the file: the text users know for it.
  EXPECT_EQ(r.ErrorText(), QStringLiteral("Není možné zapsat videosoubor na disk"));
  // Frames without a start are refused.
  EXPECT_NE(r.AddFrame(Pattern(1)), 0);
  // AddFrame after a failed BeginVideo returns nonzero and also sets an error text.
  EXPECT_FALSE(r.ErrorText().isEmpty());
  // An existing good file stays until a complete one replaces it.
  const QString good = dir.filePath(QStringLiteral("good.avi"));
  // The same recorder is reused after its failed start and must begin cleanly again.
  ASSERT_TRUE(Write(r, good, 3));
  const qint64 size = QFileInfo(good).size();
  r.OutputFile = good;
  // good.avi is rewritten by a new start, one frame and Abort. Its size must stay that of the
  // three-frame file, and the folder must still hold only good.avi and the blocker, hidden files
  // included, so no partial or temporary file remains.
  ASSERT_EQ(r.BeginVideo(), 0);
  ASSERT_EQ(r.AddFrame(Pattern(1)), 0);
  r.Abort();
  EXPECT_EQ(QFileInfo(good).size(), size);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // good.avi, file
  // Rates other than NTSC's: the nearest fraction.
  r.SetFramesPerSecond(25);
  EXPECT_EQ(r.Rate, 25u);
  EXPECT_EQ(r.Scale, 1u);
  // 120000/1001 = 119.88011988... differs from 119.88 typed by hand, and each keeps its own
  // fraction: 120000/1001 for the first, and for the second 2997/25, since 119.88 * 25 = 2997.
  r.SetFramesPerSecond(120000.0 / 1001);  // a "119.88" camera as the decoder reports it
  EXPECT_EQ(r.Rate, 120000u);
  EXPECT_EQ(r.Scale, 1001u);
  r.SetFramesPerSecond(119.88);  // typed: exactly 2997/25
  EXPECT_EQ(r.Rate, 2997u);
  EXPECT_EQ(r.Scale, 25u);
  r.SetFramesPerSecond(12.5);
  EXPECT_EQ(r.Rate, 25u);
  EXPECT_EQ(r.Scale, 2u);
}

}  // namespace
}  // namespace mlb

#include "backends/ffmpeg/UnitFFMpegRecord.h"
#include "backends/gstreamer/UnitDSPlay.h"

namespace mlb {
namespace {

// The FFmpeg recorder's Begin and Finish results are read through Failed rather than a return
// code. Twelve pattern frames at 30000/1001 go into an AVI that must carry kFFMpegComment.
TEST(FFMpegRecord, Mpeg4CarriesTheCommentAndReopensThroughFFmpeg) {
  QTemporaryDir dir;
  TFFMpegRecord r;
  r.Width = 320;
  r.Height = 240;
  r.Rate = 30000.0 / 1001;
  r.OutputFile = dir.filePath(QStringLiteral("m.avi"));
  r.BeginVideo();
  ASSERT_FALSE(r.Failed);
  for (int n = 0; n < 12; ++n) r.AddFrame(Pattern(n * 37 % 1024));
  r.FinishVideo();
  ASSERT_FALSE(r.Failed);
  EXPECT_EQ(TFFMpegPlay::GetComment(r.OutputFile), QString::fromLatin1(kFFMpegComment));
  // The frame sources get one reader per framework plus a function that reads a file's comment.
  // Opening with fwVfw asked must still pick fwFFMpeg because of that comment.
  TFrameSources sources(std::make_unique<TVfwPlay>(), std::make_unique<TDSPlay>(),
                        std::make_unique<TFFMpegPlay>(),
                        [](const QString& f) { return TFFMpegPlay::GetComment(f); });
  const TFramework f = sources.Open(r.OutputFile, fwVfw);
  EXPECT_EQ(f, fwFFMpeg);  // the comment picks FFmpeg
  TFrameSource& s = sources.Source(f);
  ASSERT_TRUE(s.Opened);
  EXPECT_EQ(s.FrameCount, 12);
  EXPECT_NEAR(s.FrameRate, 30000.0 / 1001, 1e-9);
  for (int n : {0, 6, 11}) {
    s.SetPosition(n);
    EXPECT_EQ(Read(s.CurrentFrame()), n * 37 % 1024) << n;
  }
  // A write that cannot start leaves nothing and says so.
  QFile blocker(dir.filePath(QStringLiteral("file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  TFFMpegRecord bad;
  bad.OutputFile = dir.filePath(QStringLiteral("file/x.avi"));
  // Width and Height are left unset here, and the failure comes from the unwritable folder.
  bad.BeginVideo();
  EXPECT_TRUE(bad.Failed);
  EXPECT_FALSE(bad.ErrorText().isEmpty());
}

}  // namespace
}  // namespace mlb

namespace mlb {
namespace {

// SHA-256 of a file's whole content, used to show that converting pictures to a video leaves each
// picture byte-for-byte unchanged.
QByteArray Hash(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Keeps every third of 30 raw frames: kept frame v is raw 3v for v in 0..9, raw 27 maps back to 9,
// raw 30 and other raws to -1, and no frame is shifted.
class KeepThird : public TFrameMap {
 public:
  int VisibleCount() const override { return 10; }
  int VisibleToRaw(int v) const override { return v >= 0 && v < 10 ? 3 * v : -1; }
  int RawToVisible(int raw) const override { return raw % 3 == 0 && raw < 30 ? raw / 3 : -1; }
  bool IsVisible(int raw) const override { return raw % 3 == 0; }
  int TimeShift(int) const override { return 0; }
};

TEST(ImagesVideo, KeptFramesToPicturesAndBackWithoutTouchingThem) {
  QTemporaryDir dir;
  TVfwPlay src;
  // The folder of test videos comes from MOTILAB_TEST_VIDEOS. Frame i of avi_rgb24.avi shows
  // pattern i.
  src.SetFileName(qEnvironmentVariable("MOTILAB_TEST_VIDEOS") + QStringLiteral("/avi_rgb24.avi"));
  ASSERT_TRUE(src.Opened);
  KeepThird map;
  QStringList written;
  QString why;
  int last = 0;
  // From the base name "pad.BMP" the ten kept frames become pad_00.bmp .. pad_09.bmp, two digits
  // and a lower-case extension. The progress callback's final value is 101, as with the montage
  // writer.
  ASSERT_TRUE(VideoToImages(src, &map, dir.filePath(QStringLiteral("pad.BMP")), QRect(), QSize(),
                            written, why, [&](int p) { last = p; }))
      << why.toStdString();
  EXPECT_EQ(last, 101);
  ASSERT_EQ(written.size(), 10);
  EXPECT_EQ(QFileInfo(written[0]).fileName(), QStringLiteral("pad_00.bmp"));
  EXPECT_EQ(QFileInfo(written[9]).fileName(), QStringLiteral("pad_09.bmp"));
  // Kept frame 4 is raw frame 3 * 4 = 12.
  EXPECT_EQ(Read(QImage(written[4])), 12);  // kept frame 4 is raw frame 12
  // One picture chosen: it and its numbered successors.
  EXPECT_EQ(NumberedSuccessors(written[7]).size(), 3);
  EXPECT_EQ(NumberedSuccessors(dir.filePath(QStringLiteral("nodigits.bmp"))).size(), 1);
  // Back to a video: the pictures are read, never changed.
  std::vector<QByteArray> before;
  for (const QString& f : written) before.push_back(Hash(f));
  const QString out = dir.filePath(QStringLiteral("back.avi"));
  TRecordMontage rec;
  rec.SelectCodec(-1);
  // The pictures are written back at 25 frames per second with codec -1. The rate must come back
  // as exactly 25 and kept frame 4 as pattern 12.
  ASSERT_TRUE(rec.WriteImages(written, 25, out)) << rec.Detail().toStdString();
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(Hash(written[static_cast<int>(i)]), before[i]);
  TVfwPlay back;
  back.SetFileName(out);
  ASSERT_TRUE(back.Opened);
  EXPECT_EQ(back.FrameCount, 10);
  EXPECT_NEAR(back.FrameRate, 25, 1e-12);
  back.SetPosition(4);
  EXPECT_EQ(Read(back.CurrentFrame()), 12);
  // A picture of another size ends the conversion; no output is left.
  QImage other(10, 10, QImage::Format_RGB32);
  other.fill(Qt::red);
  other.save(dir.filePath(QStringLiteral("odd.png")));
  const QString failed = dir.filePath(QStringLiteral("failed.avi"));
  rec.Framework = fwFFMpeg;
  EXPECT_FALSE(rec.WriteImages({written[0], dir.filePath(QStringLiteral("odd.png"))}, 25, failed));
  EXPECT_TRUE(rec.Detail().contains(QStringLiteral("má jiný rozměr než první obrázek")));
  EXPECT_FALSE(QFile::exists(failed));
  // A folder that is a file: nothing written, nothing left.
  QFile blocker(dir.filePath(QStringLiteral("file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QStringList none;
  // Into an unwritable folder VideoToImages returns false and adds no name to the list.
  EXPECT_FALSE(VideoToImages(src, &map, dir.filePath(QStringLiteral("file/x.bmp")), QRect(),
                             QSize(), none, why));
  EXPECT_TRUE(none.isEmpty());
}

}  // namespace
}  // namespace mlb

namespace mlb {
namespace {

// RiffLimit caps each RIFF part, and 1 MiB holds about four frames, so 30 frames need several
// extension parts.
TEST(VfwRecord, LongRecordingsContinueInExtensionParts) {
  QTemporaryDir dir;
  TVfwRecord r;
  r.RiffLimit = 1 << 20;  // 1 MiB parts: about four uncompressed frames each
  r.SetFramesPerSecond(25);
  const QString path = dir.filePath(QStringLiteral("long.avi"));
  ASSERT_TRUE(Write(r, path, 30)) << r.ErrorText().toStdString();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // "AVIX" counts the extension parts, and the "indx" and "dmlh" chunks belong to the OpenDML
  // extended index and header. Both readers must still see all 30 frames.
  EXPECT_GE(bytes.count("AVIX"), 6);  // extension parts
  EXPECT_TRUE(bytes.contains("indx"));
  EXPECT_TRUE(bytes.contains("dmlh"));
  TVfwPlay own;
  own.SetFileName(path);
  ASSERT_TRUE(own.Opened);
  EXPECT_EQ(own.FrameCount, 30);
  TFFMpegPlay ff;
  ff.SetFileName(path);
  ASSERT_TRUE(ff.Opened);
  EXPECT_EQ(ff.FrameCount, 30);
  // Frames 3 and 4 lie around where the first part is estimated to end, and 17 and 29 lie in later
  // parts. Each must read back alike through both readers.
  for (int n : {0, 3, 4, 17, 29}) {
    own.SetPosition(n);
    EXPECT_EQ(Read(own.CurrentFrame()), n * 37 % 1024) << n;
    ff.SetPosition(n);
    EXPECT_EQ(Read(ff.CurrentFrame()), n * 37 % 1024) << n;
  }
  const QString probe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
  if (!probe.isEmpty()) {
    QProcess p;
    // -count_frames makes ffprobe decode every frame, so nb_read_frames=30 proves all parts are
    // reachable. It gets a longer 20 s limit.
    p.start(probe, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                    QStringLiteral("-show_entries"), QStringLiteral("stream=nb_read_frames"),
                    QStringLiteral("-of"), QStringLiteral("default=nw=1"), path});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_TRUE(p.readAllStandardOutput().contains("nb_read_frames=30"));
  }
}

}  // namespace
}  // namespace mlb
