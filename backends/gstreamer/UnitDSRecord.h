// The GStreamer writer: frames pushed into a pipeline
//   appsrc → videoconvert → [encoder] → avimux → filesink
// whose encoder is any video encoder of this machine that the AVI
// multiplexer accepts (or none: uncompressed pictures). Two jobs: a list of
// pictures at a rate (read where they are, never renamed), and the edited
// video (the stretches of kept frames placed on the time line, empty slots
// left black, cropped or resized). The file is written under a temporary
// name and renamed when the pipeline has finished; a pipeline that does not
// finish in time is a failure and leaves nothing behind.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

namespace mlb {

class TFrameSource;
class TFrameMap;

// One stretch of kept frames of the source placed on the time line: raw
// frames StartFrame .. EndFrame - 1 go to time-line places shifted by
// TimeOffset.
struct TBlocSource {
  std::int64_t StartFrame = 0;
  std::int64_t EndFrame = -1;
  int TimeOffset = 0;
  double Rate = 0;
  double FrameUnits() const { return Rate > 0 ? 10000000.0 / Rate : 0; }  // 100 ns units
  std::int64_t MediaStart() const;
  std::int64_t MediaEnd() const;
  std::int64_t TimelineStart() const;
  std::int64_t TimelineEnd() const;
};

// The stretches of an edit of `frames` raw frames: one per run of kept
// frames, split where a gap opens on the time line. A run reaching the last
// frame includes it (EndFrame = frames). Empty when no frame is kept.
std::vector<TBlocSource> BuildBlocks(const TFrameMap& map, int frames, double fps);

class TDSRecord {
 public:
  TDSRecord();
  ~TDSRecord();

  // The video encoders of this machine the AVI multiplexer takes, by their
  // descriptions; the dialog shows "bez komprese" first.
  QStringList CodecNames();
  void SelectCodec(int index) { codec_ = index; }
  int CodecIndex() const { return codec_; }
  QString CodecName();
  // Selects the encoder by its element name ("jpegenc", "avenc_mpeg4" ...);
  // false (no compression) when this machine lacks it.
  bool SelectElement(const QString& element);
  QString ElementName();
  QStringList ElementNames();
  bool CanConfigure() const { return false; }

  // Pictures (BMP, PNG, JPEG ...) of one size at `rate` frames per second.
  bool WriteImages(const QStringList& files, const QString& output, double rate);
  // The kept frames of `source` placed on the time line (`map`), the source
  // rectangle `crop` scaled to `size` (null rectangle: the whole frame;
  // invalid size: the rectangle's size).
  bool WriteEdit(TFrameSource& source, const TFrameMap& map, const QString& output, QRect crop,
                 QSize size);

  int ErrorCode() const { return error_; }
  QString ErrorText() const;
  QString Detail() const { return detail_; }
  // 0..100 while writing.
  std::function<void(int)> OnProgress;
  // How long the pipeline may take to finish after the last frame.
  int FinishTimeoutMs = 120000;
  // Tests: false never ends the stream, so the pipeline never finishes.
  bool SendEndOfStream = true;
  int FramesWritten() const { return frames_; }

 private:
  struct Impl;
  bool Begin(const QString& output, QSize size, double rate);
  bool Push(const QImage& picture);
  bool Finish();
  void Abort();
  std::unique_ptr<Impl> d_;
  int codec_ = -1;
  int error_ = 0;
  int frames_ = 0;
  QString detail_;
};

}  // namespace mlb
