// The opening chain of the program: its own AVI reader, GStreamer and
// FFmpeg, in that order, with FFmpeg reading the comment tag. The video view
// is handed this chain where the executables start, so that video/ knows
// only the frame-source contract.
#pragma once

#include <memory>

#include "video/UnitFrameSource.h"

namespace mlb {

std::unique_ptr<TFrameSources> MakeFrameSources();

}  // namespace mlb
