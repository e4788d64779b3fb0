// The writing options without their window: the limits of resizing and
// cropping, the crop counts holding each other back, what is in force, and
// the summary lines of each kind.
#include <gtest/gtest.h>

#include "editing/UnitRecordOptions.h"

namespace mlb {
namespace {

// The expected limits agree with an eighth and four times the 640 × 480 source: 80 and 2560 wide,
// 60 and 1920 high.
TEST(Dimensions, ResizeAndCropLimits) {
  TDimensions d;
  d.SetSource(640, 480);
  // Unticked: the source size, nothing in force.
  EXPECT_EQ(d.Output(), QSize(640, 480));
  // While unticked, setting a width is refused and reports false.
  EXPECT_FALSE(d.SetWidth(100));
  d.SetTicked(true);
  EXPECT_EQ(d.MinWidth(), 80);
  EXPECT_EQ(d.MaxWidth(), 2560);
  EXPECT_EQ(d.MinHeight(), 60);
  EXPECT_EQ(d.MaxHeight(), 1920);
  // A value out of range is clamped, not refused, so the call still reports true.
  EXPECT_TRUE(d.SetWidth(10));  // clamped
  EXPECT_EQ(d.Width(), 80);
  d.SetHeight(5000);
  EXPECT_EQ(d.Height(), 1920);
  EXPECT_TRUE(d.ResizeInForce());
  EXPECT_FALSE(d.CropInForce());
  EXPECT_EQ(d.SourceRect(), QRect(0, 0, 640, 480));
  // Crop: the radio button restores the source size; counts hold each other.
  d.SetCrop(true);
  EXPECT_EQ(d.Output(), QSize(640, 480));
  // Switching to crop turns resizing off and the output returns to the source size.
  EXPECT_FALSE(d.ResizeInForce());
  // 640 less the 80-pixel minimum width leaves 560 for the left count.
  EXPECT_EQ(d.MaxLeft(), 560);
  EXPECT_TRUE(d.SetLeft(500));
  // With 500 taken on the left, the right count may take at most 640 − 500 − 80 = 60.
  EXPECT_EQ(d.MaxRight(), 60);
  EXPECT_FALSE(d.SetRight(61));  // would leave fewer than 80 pixels
  EXPECT_TRUE(d.SetRight(60));
  EXPECT_EQ(d.Width(), 80);
  EXPECT_TRUE(d.SetTop(400));
  // With 400 taken at the top, the bottom may take at most 480 − 400 − 60 = 20.
  EXPECT_FALSE(d.SetBottom(21));
  EXPECT_TRUE(d.SetBottom(20));
  EXPECT_EQ(d.Height(), 60);
  EXPECT_FALSE(d.SetTop(-1));
  EXPECT_TRUE(d.CropInForce());
  EXPECT_EQ(d.CropOrigin(), QPoint(500, 400));
  // The source rectangle starts at the crop origin and spans the cropped width and height.
  EXPECT_EQ(d.SourceRect(), QRect(500, 400, 80, 60));
  // Unticking forgets the counts.
  d.SetTicked(false);
  EXPECT_EQ(d.Left(), 0);
  EXPECT_EQ(d.CropOrigin(), QPoint(0, 0));
  EXPECT_EQ(d.SourceRect(), QRect(0, 0, 640, 480));
  // Small sources keep 16 × 16 at least.
  d.SetSource(100, 100);
  d.SetTicked(true);
  // 100 / 8 would give 12, so the floor of 16 applies.
  EXPECT_EQ(d.MinWidth(), 16);
  EXPECT_EQ(d.MinHeight(), 16);
}

TEST(RecordSummary, LinesOfEachKind) {
  TRecordSummary s;
  s.output = QSize(320, 240);
  // This is about 29.97 frames per second, which the summary shows as 30.
  s.rate = 30000.0 / 1001;
  s.kept = 9;
  s.keptAndMissing = 11;
  s.framework = QStringLiteral("Video for Windows");
  const QStringList edited = SummaryLines(s);
  // The default kind gives 13 lines, with single-space lines as separators.
  ASSERT_EQ(edited.size(), 13);
  EXPECT_EQ(edited[1], QStringLiteral(" "));
  EXPECT_EQ(edited[2], QStringLiteral("Šířka obrazu v pixelech : 320"));
  EXPECT_EQ(edited[4], QStringLiteral("Počet obrázků za sekundu : 30"));
  EXPECT_EQ(edited[5], QStringLiteral("Celkový počet obrázků : 9"));
  EXPECT_EQ(edited[7], QStringLiteral("Kodek komprese : bez komprese"));
  EXPECT_EQ(edited[10], QStringLiteral("Chybějící snímky: nic nedělat"));
  s.blanks = true;
  s.resized = true;
  // With blanks inserted, the total counts kept and missing frames, 11, rather than only the 9
  // kept.
  EXPECT_EQ(SummaryLines(s)[5], QStringLiteral("Celkový počet obrázků : 11"));
  EXPECT_EQ(SummaryLines(s)[10], QStringLiteral("Chybějící snímky: vložit prázdné snímky"));
  EXPECT_EQ(SummaryLines(s)[11], QStringLiteral("Byla změněna velikost obrázků : ano"));
  // This kind gives only eight lines, with no rate, codec, missing-frame or framework line.
  s.kind = rkVideoToImages;
  EXPECT_EQ(SummaryLines(s),
            QStringList({QStringLiteral("Formát obrázků : BMP"), QStringLiteral(" "),
                         QStringLiteral("Šířka obrazu v pixelech : 320"),
                         QStringLiteral("Výška obrazu v pixelech : 240"),
                         QStringLiteral("Celkový počet obrázků : 9"), QStringLiteral(" "),
                         QStringLiteral("Byla změněna velikost obrázků : ano"),
                         QStringLiteral("Byly změněny rámy obrázků : ne")}));
  s.kind = rkImagesToVideo;
  s.pictures = 6;
  s.rate = 12.5;
  const QStringList pictures = SummaryLines(s);
  ASSERT_EQ(pictures.size(), 9);
  // A fractional rate keeps its decimal instead of being rounded.
  EXPECT_EQ(pictures[4], QStringLiteral("Počet obrázků za sekundu : 12.5"));
  EXPECT_EQ(pictures[5], QStringLiteral("Celkový počet obrázků : 6"));
  EXPECT_EQ(pictures[8], QStringLiteral("Framework : Video for Windows"));
}

}  // namespace
}  // namespace mlb
