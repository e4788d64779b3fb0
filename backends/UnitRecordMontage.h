// Writing the edit: the three writers behind one choice of framework and
// codec. The program's AVI writer and the MPEG-4 writer take the kept frames
// one by one (cropped or resized, silver frames where the time line has
// missing frames when asked); the GStreamer writer takes the whole edit and
// leaves those slots empty (black). Pictures to video goes through the same
// writers.
#pragma once

#include <functional>

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include "backends/ffmpeg/UnitFFMpegRecord.h"
#include "backends/gstreamer/UnitDSRecord.h"
#include "backends/vfw/UnitVfwRecord.h"
#include "common/UnitTypes.h"

namespace mlb {

class TFrameSource;
class TFrameMap;

class TRecordMontage {
 public:
  TFramework Framework = fwVfw;
  // Names whose position is the framework: "Video for Windows",
  // "DirectShow", "FFMpeg".
  static QStringList FrameworkNames();
  QString FrameworkName() const { return FrameworkNames().value(Framework); }
  // False (nothing changes) for an unknown name.
  bool SelectFramework(const QString& name);

  // The codec choice of the writer of `Framework` (-1: no compression).
  QStringList CodecNames();
  void SelectCodec(int index);
  int CodecIndex() const;
  QString CodecName();
  // Selects by the name CodecNames shows; false (no compression) when absent.
  bool SelectCodecName(const QString& name);
  bool CanConfigure() const { return false; }

  bool Busy() const { return busy_; }
  // 0..100 while writing, 101 at the end (also after a failure).
  std::function<void(int)> OnProgress;

  // The kept frames of `source` under `map`: the source rectangle `crop`
  // (null: the whole frame) stretched to `size` (invalid: the rectangle's
  // size), at the source's rate; `blanks` writes a silver frame in each
  // missing slot of the time line (not for the GStreamer writer).
  bool WriteEdit(TFrameSource& source, const TFrameMap& map, const QString& output, QRect crop,
                 QSize size, bool blanks);
  // Pictures of one size, in list order, at `rate` frames per second.
  bool WriteImages(const QStringList& files, double rate, const QString& output);

  // The writer's message for the last failure, and what exactly failed.
  QString ErrorText() const { return errorText_; }
  QString Detail() const { return detail_; }
  int FramesWritten() const { return written_; }
  int BlanksWritten() const { return blanksWritten_; }

  TVfwRecord& Vfw() { return vfw_; }
  TDSRecord& DS() { return ds_; }
  TFFMpegRecord& FFMpeg() { return ffmpeg_; }

 private:
  // Begin / add / finish over the frame writers (Video for Windows, FFmpeg).
  bool Begin(QSize size, double rate, const QString& output);
  bool Add(const QImage& picture);
  bool Finish();
  void Abort();
  void Fail(const QString& detail);
  void Progress(int p) {
    if (OnProgress) OnProgress(p);
  }
  TVfwRecord vfw_;
  TDSRecord ds_;
  TFFMpegRecord ffmpeg_;
  bool busy_ = false;
  int written_ = 0, blanksWritten_ = 0;
  QString errorText_, detail_;
};

}  // namespace mlb
