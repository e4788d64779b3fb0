/*
 * Compares names without regard to case and gives captions an accelerator letter, tracking taken
 * letters in the caller's shared set.
 */
#include "common/UnitText.h"

namespace mlb {

bool SameText(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

QString WithAccelerator(QString caption, QSet<QChar>& used) {
  const qsizetype amp = caption.indexOf(QLatin1Char('&'));
  if (amp >= 0) {
    // An existing marker's letter is recorded lowercased, so "&Open" takes "o"; a trailing "&"
    // records nothing.
    if (amp + 1 < caption.size()) used.insert(caption[amp + 1].toLower());
    return caption;
  }
  for (qsizetype i = 0; i < caption.size(); ++i) {
    const QChar c = caption[i].toLower();
    if (!c.isLetterOrNumber() || used.contains(c)) continue;
    used.insert(c);
    caption.insert(i, QLatin1Char('&'));
    break;
  }
  return caption;
}

}  // namespace mlb
