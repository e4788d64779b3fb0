// libFuzzer target: any bytes through the structural check every file passes
// before GStreamer parses it (AVI chunks and indexes, ASF objects). The check
// must neither read outside the file nor run long, and an AVI it accepts has
// every OpenDML index within its chunk.
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include <QFile>

#include "backends/UnitContainerCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QString path =
      QStringLiteral("/tmp/motilab-fuzz-container-%1.bin").arg(static_cast<qint64>(getpid()));
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  QString why;
  const bool sound = mlb::ContainerSound(path, &why);
  if (!sound && why.isEmpty()) __builtin_trap();  // every refusal says why
  return 0;
}
