#include "common/UnitElide.h"

namespace mlb {

namespace {

// No shortening is wider than this many characters: the widest window
// shows far fewer, so what is left out could never be seen anyway.
constexpr int kMeasuredChars = 4096;

}  // namespace

QString CapLength(const QString& text, int maxChars) {
  if (text.size() <= maxChars) return text;
  const int head = (maxChars - 1) / 2, tail = maxChars - 1 - head;
  return text.left(head) + QChar(0x2026) + text.right(tail);
}

QString ElideToWidth(const QString& text, const QFontMetrics& fm, int width, TElide where,
                     const QString& dots) {
  // Long texts are cut first, around the ends that are kept.
  const QString t = text.size() <= kMeasuredChars ? text
                    : where == TElide::End
                        ? text.left(kMeasuredChars)
                        : text.left(kMeasuredChars / 2) + text.right(kMeasuredChars / 2);
  if (t.size() == text.size() && fm.horizontalAdvance(text) <= width) return text;
  const auto shortened = [&](int keep) {
    if (where == TElide::End) return t.left(keep) + dots;
    const int head = keep / 2;
    return t.left(head) + dots + t.right(keep - head);
  };
  // The longest kept part that fits: widths grow with what is kept.
  int lo = 0, hi = static_cast<int>(t.size());
  if (t.size() < text.size() && fm.horizontalAdvance(shortened(hi)) <= width) return shortened(hi);
  while (lo < hi) {
    const int mid = lo + (hi - lo + 1) / 2;
    if (fm.horizontalAdvance(shortened(mid)) <= width)
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo == 0 ? dots : shortened(lo);
}

QString PlainToolTip(const QString& text) {
  if (text.isEmpty()) return text;
  return QStringLiteral("<p style=\"white-space:pre-wrap\">") +
         CapLength(text, 400).toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace mlb
