// A camera's own settings through its Video4Linux device node (/dev/videoN):
// the controls the driver lists (brightness, exposure, gain, focus, white
// balance…) with their ranges, read and set while the camera streams. The
// usual controls get Czech names; others keep the driver's.
#pragma once

#include <QList>
#include <QString>

#include "video/UnitCaptureDevice.h"

namespace mlb {

// The controls of the device at `path`; empty (and `why` set when not null)
// when it cannot be opened or lists none.
QList<TCaptureControl> ReadV4l2Controls(const QString& path, QString* why = nullptr);
// Sets one control; false with the reason in Czech.
bool WriteV4l2Control(const QString& path, quint32 id, int value, QString* why);
// The Czech name of a usual control, else `driverName`.
QString V4l2ControlName(quint32 id, const QString& driverName);

}  // namespace mlb
