// The names and colours window on three points and on the transparent frame,
// a cancelled colour choice, and the video properties' lines.
#include <gtest/gtest.h>

#include <QTableWidget>

#include "common/UnitGraphUtils.h"
#include "common/UnitMessageBox.h"
#include "common/UnitNumberFormat.h"
#include "measurement/UnitData.h"
#include "measurement/UnitMarques.h"
#include "tests/support/FakeView.h"
#include "utility/UnitBoiteNomCouleur.h"
#include "utility/UnitBoiteProprietes.h"

namespace mlb {
namespace {

// Each test gets a fresh TData on the fake view, reset in the constructor. The guard is declared
// after the recording box, so it is built after the box and destroyed before it, and message boxes
// go to the box throughout.
class NamesDialog : public ::testing::Test {
 protected:
  NamesDialog() : data(&view) { data.Reset(); }
  test::FakeView view{50, 640, 480};
  TRecordingMessageBox box;
  TMessageBoxGuard guard{&box};
  TData data;
  TBoiteNomCouleur dialog;
};

TEST_F(NamesDialog, ThreePointsDefaultNamesTrimmedOnClose) {
  data.SetMarksNumberPerFrame(3);
  dialog.Fill(data, false);
  QTableWidget* g = dialog.Grid();
  ASSERT_EQ(g->rowCount(), 6);  // header, three points, separator, axes colour
  // Row 0 is the header, so point i sits on row i + 1. Column 0 holds its 1-based number and
  // column 3 its default name.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g->item(i + 1, 0)->text(), QString::number(i + 1));
    EXPECT_EQ(g->item(i + 1, 3)->text(), DefaultPointName(i));
  }
  EXPECT_EQ(g->item(5, 3)->text(), QStringLiteral("Barva souřadných os a měřítka"));
  EXPECT_FALSE(g->item(5, 3)->flags() & Qt::ItemIsEditable);
  // Row 2 is point 1. The padding is trimmed when Close writes the names back, and rows left
  // untouched keep their default names.
  g->item(2, 3)->setText(QStringLiteral("  míček  "));
  dialog.Close();
  EXPECT_EQ(data.PointName(1), QStringLiteral("míček"));
  EXPECT_EQ(data.PointName(0), DefaultPointName(0));
}

TEST_F(NamesDialog, ColoursChangeOnlyWhenChosen) {
  data.SetMarksNumberPerFrame(2);
  dialog.Fill(data, false);
  // Swatch indices are grid rows. With two points the rows are: 0 header, 1 and 2 the points, 3
  // the separator, 4 the axes colour. So SwatchClicked(1) changes point 0.
  const TColor before = data.MarkColor(0);
  dialog.ChooseColour = [](QColor&) { return false; };  // cancelled
  dialog.SwatchClicked(1);
  EXPECT_EQ(data.MarkColor(0), before);
  dialog.ChooseColour = [](QColor& c) {
    c = QColor(10, 20, 30);
    return true;
  };
  dialog.SwatchClicked(1);
  EXPECT_EQ(data.MarkColor(0), FromQColor(QColor(10, 20, 30)));
  // The last row's swatch is the axes' colour, even though its text is fixed.
  dialog.SwatchClicked(4);
  EXPECT_EQ(data.ElementColor, FromQColor(QColor(10, 20, 30)));
  // The separator has no swatch.
  dialog.ChooseColour = [](QColor& c) {
    c = Qt::red;
    return true;
  };
  // Row 3 is the separator here, so even an accepted red leaves the axes colour unchanged.
  dialog.SwatchClicked(3);
  EXPECT_EQ(data.ElementColor, FromQColor(QColor(10, 20, 30)));
}

TEST_F(NamesDialog, TransparentFrameEditsTheOverlayName) {
  view.mode = mvTransparent;
  dialog.Fill(data, true);
  QTableWidget* g = dialog.Grid();
  // With the transparent frame there are four rows: header, point 0, the fixed overlay line, and
  // the editable overlay name. Row 3's text is stored as point 1's name.
  ASSERT_EQ(g->rowCount(), 4);
  EXPECT_EQ(g->item(2, 3)->text(), QStringLiteral("Střed průsvitky následuje souřadnice"));
  EXPECT_TRUE(g->item(3, 3)->flags() & Qt::ItemIsEditable);
  g->item(1, 3)->setText(QStringLiteral(" vozík "));
  g->item(3, 3)->setText(QStringLiteral(" vlak "));
  dialog.Close();
  EXPECT_EQ(data.PointName(0), QStringLiteral("vozík"));
  EXPECT_EQ(data.PointName(1), QStringLiteral("vlak"));
}

TEST(VideoProperties, LinesWithThreeDigitsAndTheDecoder) {
  SetDecimalSeparator(QLatin1Char(','));
  TVideoProperties p;
  p.fileName = QStringLiteral("/videa/pád.avi");
  p.frameRate = 25;
  p.frameDuration = 0.04;
  p.frameWidth = 640;
  p.frameHeight = 480;
  p.frameCount = 250;
  p.framework = QStringLiteral("FFmpeg");
  p.codec = QStringLiteral("H.264 / AVC / MPEG-4 AVC / MPEG-4 part 10");
  // The length comes from 250 frames × 0.04 s = 10 s. A rate of 29.97 is shown as 30.
  const QString h = TBoiteProprietes::Html(p);
  EXPECT_TRUE(h.contains(QStringLiteral("Počet obrázků za sekundu : 25<")));
  EXPECT_TRUE(h.contains(QStringLiteral("Délka sekvence : 10 s")));
  EXPECT_TRUE(h.contains(QStringLiteral("Celkový počet obrázků : 250")));
  EXPECT_TRUE(h.contains(QStringLiteral("Dekódováno : FFmpeg, H.264")));
  p.frameRate = 29.97;
  EXPECT_TRUE(TBoiteProprietes::Html(p).contains(QStringLiteral("za sekundu : 30<")));
  // Without a video (no frame duration) nothing is shown.
  p.frameDuration = 0;
  // A zero frame duration makes Execute return false without showing anything, even with no
  // parent.
  EXPECT_FALSE(TBoiteProprietes::Execute(p, nullptr));
}

}  // namespace
}  // namespace mlb
