// The program's own look at a file's structure before GStreamer parses it:
// GStreamer's demuxers trust the counts and sizes a file states (an OpenDML
// super index with two thousand million entries, an ASF index count larger
// than its object), and an allocation sized from them makes GLib abort the
// whole program. A file this check refuses is left to the other sources.
#pragma once

#include <QString>

namespace mlb {

// An AVI file (RIFF "AVI "): every chunk within its list and the file, the
// main and stream headers and formats of their sizes with sane counts and
// frame sizes, every index (super, standard, 'idx1') within its chunk, and
// the standard indexes a super index names within the file. Files of other
// kinds pass.
bool AviStructureSound(const QString& name, QString* why = nullptr);
// An ASF file: every top-level object within the file, a simple index
// within its object. Files of other kinds pass.
bool AsfStructureSound(const QString& name, QString* why = nullptr);
// Both checks: what every file passes before GStreamer sees it.
bool ContainerSound(const QString& name, QString* why = nullptr);

}  // namespace mlb
