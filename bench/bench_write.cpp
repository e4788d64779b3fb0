// Writing 300 frames of 1280 x 720 with each writer: frames per second and
// file size; the GStreamer writer with each of its main encoders.
#include <chrono>
#include <cstdio>

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include "backends/UnitRecordMontage.h"
#include "backends/ffmpeg/UnitFFMpegRecord.h"
#include "backends/vfw/UnitVfwPlay.h"
#include "backends/vfw/UnitVfwRecord.h"
#include "measurement/UnitFrameMap.h"

using namespace mlb;

// Writes the same 300 frames with the AVI writer under two codec choices, the FFmpeg writer, and
// the GStreamer writer under up to four encoder choices. It prints frames per second and file size
// for each, and returns 1 on the first failure of a writer it runs.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  constexpr int kFrames = 300;
  std::vector<QImage> frames;
  // Only eight pictures are drawn, and they are reused in turn: frame n is frames[n % 8], so frame
  // 13 reuses picture 5.
  for (int i = 0; i < 8; ++i) {
    QImage img(1280, 720, QImage::Format_RGB32);
    QPainter p(&img);
    // The red part, 30 × i % 255, runs from 0 to 210 across the eight pictures. The rectangles' x
    // wraps below 1200 and y below 680, so each 80 × 40 block ends inside the 1280 × 720 image.
    p.fillRect(img.rect(), QColor(30 * i % 255, 120, 200));
    for (int k = 0; k < 40; ++k)
      p.fillRect((k * 97 + i * 13) % 1200, (k * 53) % 680, 80, 40, QColor(k * 6, 255 - k * 6, 90));
    frames.push_back(img);
  }
  QTemporaryDir dir;
  // Codec -1 is labelled raw and codec 0 MJPEG. The file name carries the number, giving b-1.avi
  // and b0.avi.
  for (int codec : {-1, 0}) {
    TVfwRecord r;
    r.SelectCodec(codec);
    r.Width = 1280;
    r.Height = 720;
    r.SetFramesPerSecond(30);
    r.OutputFile = dir.filePath(QStringLiteral("b%1.avi").arg(codec));
    const auto start = std::chrono::steady_clock::now();
    // This writer reports success as 0 from BeginVideo, AddFrame and FinishVideo.
    if (r.BeginVideo() != 0) return 1;
    for (int n = 0; n < kFrames; ++n)
      if (r.AddFrame(frames[static_cast<std::size_t>(n % 8)]) != 0) return 1;
    if (r.FinishVideo() != 0) return 1;
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-13s %6.1f frames/s  %7.1f MB\n", codec == 0 ? "AVI MJPEG" : "AVI raw",
                kFrames / s, QFileInfo(r.OutputFile).size() / 1e6);
  }
  // The FFmpeg writer reports trouble through Failed instead of return values. The loop stops at
  // the first failure, and the check comes after FinishVideo so the writer is finished either way.
  TFFMpegRecord m;
  m.Width = 1280;
  m.Height = 720;
  m.Rate = 30;
  m.OutputFile = dir.filePath(QStringLiteral("m.avi"));
  const auto start = std::chrono::steady_clock::now();
  m.BeginVideo();
  for (int n = 0; n < kFrames && !m.Failed; ++n)
    m.AddFrame(frames[static_cast<std::size_t>(n % 8)]);
  m.FinishVideo();
  if (m.Failed) return 1;
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%-13s %6.1f frames/s  %7.1f MB\n", "AVI MPEG-4", kFrames / s,
              QFileInfo(m.OutputFile).size() / 1e6);
  // The GStreamer writer takes the edit of a video: the MJPEG file above,
  // every frame kept (its decoding included, as when the user writes an edit).
  struct TAll : TFrameMap {
    // TAll maps each visible frame to the raw frame with the same number. Any index outside 0..n-1
    // gives -1 in either direction.
    int n;
    explicit TAll(int count) : n(count) {}
    int VisibleCount() const override { return n; }
    int VisibleToRaw(int v) const override { return v >= 0 && v < n ? v : -1; }
    int RawToVisible(int r) const override { return r >= 0 && r < n ? r : -1; }
    bool IsVisible(int) const override { return true; }
    int TimeShift(int) const override { return 0; }
  } all(kFrames);
  // The source of the edit is b0.avi, the file written above with codec 0.
  TVfwPlay source;
  source.SetFileName(dir.filePath(QStringLiteral("b0.avi")));
  if (!source.Opened) return 1;
  // The empty name stands for the raw writer, chosen through SelectCodec(-1). A named encoder the
  // system lacks is skipped rather than ending the run.
  for (const char* element : {"", "jpegenc", "avenc_mpeg4", "x264enc"}) {
    TRecordMontage rec;
    rec.Framework = fwDS;
    if (*element && !rec.DS().SelectElement(QLatin1String(element))) continue;
    if (!*element) rec.SelectCodec(-1);
    // The output name follows the element, so the raw case writes g.avi.
    const QString out = dir.filePath(QStringLiteral("g%1.avi").arg(QLatin1String(element)));
    const auto t0 = std::chrono::steady_clock::now();
    if (!rec.WriteEdit(source, all, out, QRect(), QSize(), false)) return 1;
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("GStreamer %-13s %6.1f frames/s  %7.1f MB (decoding the MJPEG source included)\n",
                *element ? element : "raw", kFrames / t, QFileInfo(out).size() / 1e6);
  }
  return 0;
}
