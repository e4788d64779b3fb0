// Video to numbered pictures and pictures to video, as the editing mode's
// conversion buttons do. The user's pictures are only read, never renamed,
// moved or deleted; a conversion that fails removes what it wrote.
#pragma once

#include <functional>

#include <QSize>
#include <QStringList>

namespace mlb {

class TFrameSource;
class TFrameMap;

// One picture and its numbered successors: "img_007.bmp" then "img_008.bmp"
// ... while they exist (at least as many digits, the same extension).
QStringList NumberedSuccessors(const QString& file);

// The kept frames of a video (every frame without a map) as BMP pictures
// named base + "_" + index (zero-padded) + ".bmp", base being `chosen`
// without its extension; `size` empty keeps the frame size. `progress` gets
// 0..100 and 101 at the end.
bool VideoToImages(TFrameSource& source, const TFrameMap* map, const QString& chosen, QSize size,
                   QStringList& written, QString& why,
                   const std::function<void(int)>& progress = {});

// Pictures (BMP, PNG, JPEG ...) to an AVI file at `rate` frames per second:
// `framework` "vfw" (the program's writer; `codec` "mjpg" or "none") or
// "ffmpeg" (MPEG-4). Every picture must have the first one's size.
bool ImagesToVideo(const QStringList& files, double rate, const QString& output,
                   const QString& framework, const QString& codec, QString& why,
                   const std::function<void(int)>& progress = {});

}  // namespace mlb
