// The last step of every writer: the complete file, written under a
// temporary name in the target folder, takes the target's name with the
// permissions a new file of the user gets (the temporary file was private).
#pragma once

#include <QString>

namespace mlb {

bool PublishWrittenFile(const QString& temp, const QString& target);

}  // namespace mlb
