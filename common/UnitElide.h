// Texts shortened to a width in one step, whatever their length: a path of
// 100 000 characters or a point name pasted a thousand times is measured a
// few dozen times, never once per character.
#pragma once

#include <QFontMetrics>
#include <QString>

namespace mlb {

enum class TElide {
  End,    // "rychlost bodu ..." : the start says what it is
  Middle  // "/home/zak/... hod.avi" : the start says where, the end what
};

// `text` when it fits `width`, else the longest shortening with `dots` at
// the end or in the middle that fits (only `dots` when nothing does).
QString ElideToWidth(const QString& text, const QFontMetrics& fm, int width, TElide where,
                     const QString& dots = QStringLiteral("..."));

// At most `maxChars` characters, the middle left out ("…" in its place).
QString CapLength(const QString& text, int maxChars);

// A text from a file or the user as a tool tip: shown as typed (never as
// rich text, so no markup or picture of it is interpreted), shortened in the
// middle when very long.
QString PlainToolTip(const QString& text);

}  // namespace mlb
