// libFuzzer target: any bytes as an AVI file read by the program's own AVI
// reader (RIFF headers, 'idx1', OpenDML 'indx'/'ix##', DIB rows, Motion-JPEG),
// decoding the first, middle and last frames and a run from the start.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <QFile>
#include <QImage>

#include "backends/vfw/UnitVfwPlay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QString path =
      QStringLiteral("/tmp/motilab-fuzz-avi-%1.avi").arg(static_cast<qint64>(getpid()));
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  mlb::TVfwPlay source;
  source.SetFileName(path);
  if (!source.Opened) return 0;
  const int n = source.FrameCount;
  for (int k : {0, n / 2, n - 1, 1, 2, 3, n - 2}) {
    if (k < 0 || k >= n) continue;
    source.SetPosition(k);
    const QImage img = source.CurrentFrame();
    if (!img.isNull() && (img.width() != source.FrameWidth || img.height() != source.FrameHeight))
      __builtin_trap();  // every picture has the stream's size
  }
  for (int k = 0; k < std::min(n, 64); ++k) {
    source.SetPosition(k);
    (void)source.CurrentFrame();
  }
  return 0;
}
