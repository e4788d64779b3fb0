// Shortening a text to a width: the same result as dropping one character at
// a time, found in a few steps even for texts of 100 000 characters.
#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <gtest/gtest.h>

#include "common/UnitElide.h"

namespace mlb {
namespace {

// The slow way the shortening is defined by.
QString OneByOne(const QString& text, const QFontMetrics& fm, int width, TElide where,
                 const QString& dots) {
  // A text that already fits comes back whole, with no dots.
  if (fm.horizontalAdvance(text) <= width) return text;
  // Kept lengths are tried from the full length down, and the first fit wins, so as many
  // characters as possible survive.
  for (int keep = static_cast<int>(text.size()); keep > 0; --keep) {
    // For a middle cut, keep/2 characters come from the start and the rest from the end; keep 5
    // gives 2 at the start and 3 at the end.
    const QString s = where == TElide::End
                          ? text.left(keep) + dots
                          : text.left(keep / 2) + dots + text.right(keep - keep / 2);
    if (fm.horizontalAdvance(s) <= width) return s;
  }
  // When even one kept character with the dots is too wide, the dots alone are returned, whether
  // they fit or not.
  return dots;
}

// Every text is tried at every width in both modes. Width 0 drives the dots-only path, and the
// middle mode's dots carry a trailing space.
TEST(Elide, SameAsOneCharacterAtATime) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(10);
  const QFontMetrics fm(font);
  const QString texts[] = {QStringLiteral("t"),
                           QStringLiteral("rychlost bodu míček ve směru osy x"),
                           QStringLiteral("/home/zak/Dokumenty/fyzika/pokusy/hod šikmý.avi"),
                           QStringLiteral("WWWWWWWWWWiiiiiiiiiii")};
  for (const QString& t : texts)
    for (int width : {0, 5, 30, 80, 160, 400})
      for (TElide where : {TElide::End, TElide::Middle}) {
        const QString dots = where == TElide::End ? QStringLiteral("...") : QStringLiteral("... ");
        EXPECT_EQ(ElideToWidth(t, fm, width, where, dots), OneByOne(t, fm, width, where, dots))
            << t.toStdString() << " " << width;
      }
}

// These texts are checked only for width and kept ends, not against OneByOne, whose trial per
// character would be slow for 100 000 characters.
TEST(Elide, HugeTextsFitAndKeepTheirEnds) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(10);
  const QFontMetrics fm(font);
  const QString path =
      QStringLiteral("/skola/") + QString(100000, QLatin1Char('a')) + QStringLiteral("/hod.avi");
  const QString middle = ElideToWidth(path, fm, 460, TElide::Middle);
  EXPECT_LE(fm.horizontalAdvance(middle), 460);
  EXPECT_TRUE(middle.startsWith(QStringLiteral("/skola/")));
  EXPECT_TRUE(middle.endsWith(QStringLiteral("/hod.avi")));
  const QString name = QStringLiteral("míček").repeated(4000);
  const QString end = ElideToWidth(name, fm, 300, TElide::End);
  EXPECT_LE(fm.horizontalAdvance(end), 300);
  EXPECT_TRUE(end.startsWith(QStringLiteral("míčekmíček")));
  EXPECT_TRUE(end.endsWith(QStringLiteral("...")));
}

// Markup must reach the tooltip escaped, so tags show as typed. A huge text gives a tooltip under
// 600 characters, and CapLength to 5 keeps two characters at each end around a single ellipsis.
TEST(Elide, ToolTipsShowTextAsTyped) {
  const QString hostile = QStringLiteral("<b>tučně</b><img src=\"/dev/zero\">");
  const QString tip = PlainToolTip(hostile);
  EXPECT_FALSE(tip.contains(QStringLiteral("<img")));
  EXPECT_FALSE(tip.contains(QStringLiteral("<b>")));
  EXPECT_TRUE(tip.contains(QStringLiteral("&lt;img src=&quot;/dev/zero&quot;&gt;")));
  EXPECT_LT(PlainToolTip(QString(100000, QLatin1Char('x'))).size(), 600);
  EXPECT_EQ(CapLength(QStringLiteral("abcdefghij"), 5), QStringLiteral("ab…ij"));
}

}  // namespace
}  // namespace mlb
