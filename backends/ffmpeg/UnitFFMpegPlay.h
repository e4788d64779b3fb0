// The FFmpeg frame source: libavformat/libavcodec/libswscale addressed by
// frame index through a presentation-order frame table, with a bounded cache
// of decoded frames so that stepping back is as cheap as stepping forward.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <QString>

#include "video/UnitFrameSource.h"

namespace mlb {

// What the FFmpeg demuxer sees of a file's video stream, without decoding:
// the presentation times of its frames (seconds, ascending, as the FFmpeg
// source numbers them), whether every frame has one, whether an edit list
// leaves frames out, the announced rate and the stored size.
struct TDemuxLook {
  std::vector<double> times;
  bool timed = true;
  bool cut = false;
  double fps = 0;
  int width = 0, height = 0;
  QString codec;           // the decoder's long name
  double captureRate = 0;  // a slow-motion recording's, from the metadata
};
// False when the demuxer finds no video or the file broken.
bool LookWithDemuxer(const QString& path, TDemuxLook& look);

class TFFMpegPlay : public TFrameSource {
 public:
  explicit TFFMpegPlay(std::size_t cacheBytes = std::size_t{256} << 20);
  ~TFFMpegPlay() override;

  TFramework Framework() const override { return fwFFMpeg; }
  // The decoding libraries are linked in: always available.
  static bool LoadCodecLibrary() { return true; }
  // The container's comment tag, empty when there is none or the file does
  // not open.
  static QString GetComment(const QString& fileName);

  // Bytes of decoded frames held (for tests and benchmarks).
  std::size_t CacheBytes() const;
  // Frames decoded since opening (a cache hit decodes nothing).
  long long DecodedFrames() const;
  std::vector<double> FrameTimes() const override;

 protected:
  bool Open(const QString& name) override;
  void Release() override;
  QImage Decode() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
  std::size_t cacheLimit_;
};

}  // namespace mlb
