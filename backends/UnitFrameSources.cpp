/*
 * Builds the frame-source chain from the Video for Windows reader, the GStreamer player and the
 * FFmpeg player, with FFmpeg's comment reader as the tag lookup.
 */
#include "backends/UnitFrameSources.h"

#include "backends/ffmpeg/UnitFFMpegPlay.h"
#include "backends/gstreamer/UnitDSPlay.h"
#include "backends/vfw/UnitVfwPlay.h"

namespace mlb {

std::unique_ptr<TFrameSources> MakeFrameSources() {
  return std::make_unique<TFrameSources>(
      std::make_unique<TVfwPlay>(), std::make_unique<TDSPlay>(), std::make_unique<TFFMpegPlay>(),
      [](const QString& path) { return TFFMpegPlay::GetComment(path); });
}

}  // namespace mlb
