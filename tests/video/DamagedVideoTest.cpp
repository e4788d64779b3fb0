// Damaged videos get a refusal or the frames that can be read, never a crash,
// a freeze or gigabytes of memory, whichever source opens them. Each file is
// made here byte by byte with the damage of one cause.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <QFileInfo>
#include <QProcess>

#include "backends/UnitContainerCheck.h"
#include "backends/ffmpeg/UnitFFMpegPlay.h"
#include "backends/gstreamer/UnitDSPlay.h"
#include "backends/vfw/UnitVfwPlay.h"
#include "tests/support/AviBuilder.h"

namespace mlb {
namespace {

using test::AviBuilder;

QByteArray Jpeg(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::gray);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "JPG");
  return bytes;
}

// The frame size a JPEG picture claims in its start-of-frame marker, changed.
QByteArray WithJpegSize(QByteArray jpeg, int w, int h) {
  const int sof = static_cast<int>(jpeg.indexOf(QByteArray("\xFF\xC0", 2)));
  if (sof < 0) return jpeg;
  jpeg[sof + 5] = char(h >> 8);
  jpeg[sof + 6] = char(h & 0xFF);
  jpeg[sof + 7] = char(w >> 8);
  jpeg[sof + 8] = char(w & 0xFF);
  return jpeg;
}

class Damaged : public ::testing::Test {
 protected:
  QString Write(const char* name, const AviBuilder& avi) {
    const QString path = dir.filePath(QLatin1String(name));
    EXPECT_TRUE(avi.Write(path));
    return path;
  }
  // Every source: whatever opens must keep its pictures within the limit
  // and decode every frame without crashing.
  static void EverySourceCopes(const QString& path) {
    TVfwPlay vfw;
    TDSPlay ds;
    TFFMpegPlay ff;
    for (TFrameSource* s : std::initializer_list<TFrameSource*>{&vfw, &ds, &ff}) {
      SCOPED_TRACE(FrameworkName(s->Framework()).toStdString());
      s->SetFileName(path);
      if (!s->Opened) continue;
      EXPECT_TRUE(FrameSizeAllowed(s->FrameWidth, s->FrameHeight));
      for (int n = 0; n < std::min(s->FrameCount, 50); ++n) {
        s->SetPosition(n);
        const QImage img = s->CurrentFrame();
        EXPECT_LE(img.sizeInBytes(), kMaxFrameBytes);
      }
    }
  }
  QTemporaryDir dir;
};

// A Motion-JPEG frame whose own header claims 65500 x 65500 in a 64 x 48
// stream: the frame is refused before anything of that size is allocated.
TEST_F(Damaged, JpegFrameLargerThanItsStream) {
  AviBuilder avi;
  avi.width = 64;
  avi.height = 48;
  avi.compression = AviBuilder::FourCC("MJPG");
  const QByteArray good = Jpeg(64, 48);
  ASSERT_FALSE(good.isEmpty());
  avi.frames = {good, WithJpegSize(good, 65500, 65500), good};
  const QString path = Write("sof.avi", avi);
  TVfwPlay vfw;
  vfw.SetFileName(path);
  ASSERT_TRUE(vfw.Opened);
  vfw.SetPosition(1);
  EXPECT_TRUE(vfw.CurrentFrame().isNull());
  vfw.SetPosition(2);
  EXPECT_EQ(vfw.CurrentFrame().size(), QSize(64, 48));
  // The damaged picture first: the file is refused by the AVI reader.
  avi.frames = {WithJpegSize(good, 65500, 65500), good};
  const QString first = Write("sof-first.avi", avi);
  TVfwPlay again;
  again.SetFileName(first);
  EXPECT_FALSE(again.Opened);
  EverySourceCopes(path);
  EverySourceCopes(first);
}

// A stream format of 30000 x 30000 and 8-bit rows wider than any picture:
// refused by the AVI reader, bounded in the others.
TEST_F(Damaged, StreamSizesBeyondTheLimit) {
  AviBuilder huge;
  huge.width = 30000;
  huge.height = 30000;
  huge.compression = AviBuilder::FourCC("MJPG");
  huge.frames = {Jpeg(64, 48), Jpeg(64, 48)};
  const QString path = Write("strf.avi", huge);
  TVfwPlay vfw;
  vfw.SetFileName(path);
  EXPECT_FALSE(vfw.Opened);
  EverySourceCopes(path);

  AviBuilder wide;  // one row of 67 108 865 palette pixels: a 64 MiB chunk
  wide.width = 67108865;
  wide.height = 1;
  wide.bits = 8;
  wide.frames = {QByteArray((67108865 + 3) / 4 * 4, '\x01')};
  const QString widePath = Write("wide.avi", wide);
  TVfwPlay w;
  w.SetFileName(widePath);
  EXPECT_FALSE(w.Opened);
}

// OpenDML counts limited only by the file's end: the frames never outnumber
// the entries their index chunks hold, and a repeated 'ix00' counts once.
TEST_F(Damaged, OpenDmlCountsBoundedByTheirChunks) {
  AviBuilder avi;
  avi.openDml = true;
  for (int k = 0; k < 6; ++k) avi.frames.push_back(QByteArray(4 * 2 * 3, char(40 * k)));
  const QString plain = Write("odml.avi", avi);
  TVfwPlay s;
  s.SetFileName(plain);
  ASSERT_TRUE(s.Opened);
  EXPECT_EQ(s.FrameCount, 6);
  s.SetPosition(5);
  EXPECT_EQ(qRed(s.CurrentFrame().pixel(0, 0)), 200);

  avi.superCount = 100000000;
  avi.ixCount = 100000000;
  avi.superRepeats = 40;
  const QString damaged = Write("odml-damaged.avi", avi);
  TVfwPlay t;
  t.SetFileName(damaged);
  ASSERT_TRUE(t.Opened);
  EXPECT_EQ(t.FrameCount, 6);
  EverySourceCopes(damaged);
}

// Without an index the reader walks the chunks of 'movi': a length near
// 4 GiB ends the walk instead of wrapping to a step of 0.
TEST_F(Damaged, ChunkLengthNearFourGigabytes) {
  AviBuilder avi;
  avi.noIndex = true;
  avi.frames = {QByteArray(4 * 2 * 3, char(50)), QByteArray(4 * 2 * 3, char(60))};
  avi.moviTail = QByteArray("00dc\xF8\xFF\xFF\xFF", 8) + QByteArray(16, '\0');
  TVfwPlay s;
  s.SetFileName(Write("wrap.avi", avi));
  ASSERT_TRUE(s.Opened);
  EXPECT_EQ(s.FrameCount, 2);
}

// A long run of zero-length chunks repeats one picture: it is decoded once,
// not once for every frame of the run.
TEST_F(Damaged, ZeroLengthRunDecodesItsPictureOnce) {
  AviBuilder avi;
  avi.frames = {QByteArray(4 * 2 * 3, char(90))};
  avi.frames.resize(20001);  // the rest are empty chunks
  avi.frames.push_back(QByteArray(4 * 2 * 3, char(30)));
  const QString path = Write("zero.avi", avi);
  TVfwPlay s;
  s.SetFileName(path);
  ASSERT_TRUE(s.Opened);
  ASSERT_EQ(s.FrameCount, 20002);
  const long long atOpen = s.DecodedChunks();
  for (int n = 0; n < s.FrameCount; ++n) {
    s.SetPosition(n);
    ASSERT_EQ(qRed(s.CurrentFrame().pixel(0, 0)), n == 20001 ? 30 : 90) << n;
  }
  EXPECT_LE(s.DecodedChunks() - atOpen, 2);
}

// An ASF index whose count would need 32 GB: the GStreamer source refuses
// the file instead of letting its demuxer abort the program; FFmpeg reads it.
TEST_F(Damaged, AsfIndexWithAnAbsurdCount) {
  QFile in(qEnvironmentVariable("MOTILAB_TEST_VIDEOS") + QStringLiteral("/wmv_wmv2.wmv"));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  QByteArray bytes = in.readAll();
  const QByteArray simpleIndex("\x90\x08\x00\x33\xB1\xE5\xCF\x11\x89\xF4\x00\xA0\xC9\x03\x49\xCB",
                               16);
  const int at = static_cast<int>(bytes.indexOf(simpleIndex));
  ASSERT_GT(at, 0);
  for (int i = 0; i < 4; ++i) bytes[at + 52 + i] = char(i == 0 ? 0xFE : 0xFF);
  const QString path = dir.filePath(QStringLiteral("index.wmv"));
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes);
  out.close();
  TDSPlay ds;
  ds.SetFileName(path);
  EXPECT_FALSE(ds.Opened);
  TFFMpegPlay ff;
  ff.SetFileName(path);
  EXPECT_TRUE(ff.Opened);
}

// Run by AviCountsAreCheckedBeforeGStreamer in a child process under an
// address-space limit such as managed desktops impose: opening the file
// through the GStreamer source ends normally (before the check, GLib failed
// to allocate the index the file claims and aborted the program).
TEST(DamagedChild, GStreamerUnderAMemoryLimit) {
  const QString file = qEnvironmentVariable("MOTILAB_DS_FILE");
  if (file.isEmpty()) GTEST_SKIP() << "run by Damaged.AviCountsAreCheckedBeforeGStreamer";
#if !defined(__SANITIZE_ADDRESS__)
  const rlimit limit{6000000000ULL, 6000000000ULL};
  ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
#endif
  TDSPlay ds;
  ds.SetFileName(file);
  EXPECT_FALSE(ds.Opened);
}

// The counts and sizes GStreamer's AVI demuxer trusts must fit the file
// before it parses it. Files of ffmpeg and of the program's writer pass;
// each damage is refused, and the GStreamer source then leaves the file to
// the others.
TEST_F(Damaged, AviCountsAreCheckedBeforeGStreamer) {
  for (const char* name : {"avi_mjpeg.avi", "avi_mpeg4.avi", "avi_pal8.avi", "avi_rgb24.avi",
                           "avi_rgb32.avi", "comment_mpeg4.avi"}) {
    QString why;
    EXPECT_TRUE(AviStructureSound(
        qEnvironmentVariable("MOTILAB_TEST_VIDEOS") + QLatin1Char('/') + QLatin1String(name), &why))
        << name << " " << why.toStdString();
  }
  AviBuilder plain;
  for (int k = 0; k < 4; ++k) plain.frames.push_back(QByteArray(4 * 2 * 3, char(40 * k)));
  AviBuilder odml = plain;
  odml.openDml = true;
  EXPECT_TRUE(AviStructureSound(Write("plain.avi", plain)));
  EXPECT_TRUE(AviStructureSound(Write("odml.avi", odml)));
  struct TCase {
    const char* name;
    AviBuilder avi;
  };
  std::vector<TCase> cases;
  cases.push_back({"super-count.avi", odml});
  cases.back().avi.superCount = 0x7FFFFFF0;
  cases.push_back({"ix-count.avi", odml});
  cases.back().avi.ixCount = 0x7FFFFFF0;
  cases.push_back({"width.avi", plain});
  cases.back().avi.width = 70000;
  for (const TCase& c : cases) {
    const QString path = Write(c.name, c.avi);
    QString why;
    EXPECT_FALSE(AviStructureSound(path, &why)) << c.name;
    EXPECT_FALSE(why.isEmpty()) << c.name;
  }
  // A chunk of the header lists claiming more than its list holds.
  QFile in(Write("cut.avi", plain));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  QByteArray bytes = in.readAll();
  in.close();
  const int strf = static_cast<int>(bytes.indexOf("strf"));
  ASSERT_GT(strf, 0);
  bytes[strf + 7] = char(0x40);
  const QString grown = dir.filePath(QStringLiteral("grown.avi"));
  QFile out(grown);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes);
  out.close();
  EXPECT_FALSE(AviStructureSound(grown));

  // The super index of two thousand million entries, opened through the
  // GStreamer source in a child process with 6 GB of address space.
  const QString hostile = dir.filePath(QStringLiteral("super-count.avi"));
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("MOTILAB_DS_FILE"), hostile);
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
              {QStringLiteral("--gtest_filter=DamagedChild.GStreamerUnderAMemoryLimit")});
  const bool finished = child.waitForFinished(60000);
  if (!finished) child.kill();
  ASSERT_TRUE(finished) << child.readAll().toStdString();
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << child.readAll().toStdString();
  EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
  // The other sources still read what they can of it.
  EverySourceCopes(hostile);
}

}  // namespace
}  // namespace mlb
