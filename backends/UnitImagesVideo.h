// Video to numbered pictures and pictures to video, as the editing mode's
// conversion buttons do. The user's pictures are only read, never renamed,
// moved or deleted; a conversion that fails removes what it wrote.
#pragma once

#include <functional>

#include <QRect>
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
// without its extension: the source rectangle `crop` (null: the whole frame)
// stretched to `size` (empty: the rectangle's size). `progress` gets 0..100
// and 101 at the end.
bool VideoToImages(TFrameSource& source, const TFrameMap* map, const QString& chosen, QRect crop,
                   QSize size, QStringList& written, QString& why,
                   const std::function<void(int)>& progress = {});

}  // namespace mlb
