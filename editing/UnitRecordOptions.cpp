/*
 * Keeps the "Dimensions" page as plain numbers and turns a record summary into display lines.
 * SetSource, SetTicked and SetCrop each restore the output to the source size and clear the four
 * crop counts, so changing the mode drops earlier edits. Width and height setters clamp to the
 * header's limits. The four side setters all go through one check that refuses any set leaving the
 * picture below its minimum or past the source. SummaryLines picks its lines by record kind.
 */
#include "editing/UnitRecordOptions.h"
#include "common/UnitLanguage.h"

#include <algorithm>

namespace mlb {

void TDimensions::SetSource(int w, int h) {
  // Sizes below 1 are raised to 1, so an empty source still gives a positive size.
  w_ = std::max(1, w);
  h_ = std::max(1, h);
  Reset();
}

void TDimensions::Reset() {
  width_ = w_;
  height_ = h_;
  left_ = right_ = top_ = bottom_ = 0;
}

void TDimensions::SetTicked(bool ticked) {
  ticked_ = ticked;
  Reset();
}

void TDimensions::SetCrop(bool crop) {
  crop_ = crop;
  Reset();
}

bool TDimensions::SetWidth(int width) {
  // Only resize mode takes a width. When cropping, the size follows from the counts, and when
  // unticked it stays at the source size.
  if (!ticked_ || crop_) return false;
  width_ = std::clamp(width, MinWidth(), MaxWidth());
  return true;
}

bool TDimensions::SetHeight(int height) {
  if (!ticked_ || crop_) return false;
  height_ = std::clamp(height, MinHeight(), MaxHeight());
  return true;
}

bool TDimensions::SetCropCounts(int left, int right, int top, int bottom) {
  if (!ticked_ || !crop_ || left < 0 || right < 0 || top < 0 || bottom < 0) return false;
  // Example: source 640 wide, so MinW is 80 (640 / 8). Left 300 and right 300 give width 40, which
  // is below 80, so the set is refused and nothing changes.
  const int width = w_ - left - right, height = h_ - top - bottom;
  if (width < MinW() || width > w_ || height < MinH() || height > h_) return false;
  // The counts and the size change together, and only after every check has passed.
  left_ = left, right_ = right, top_ = top, bottom_ = bottom;
  width_ = width;
  height_ = height;
  return true;
}

// Each side setter passes the other three counts unchanged, so one side cannot alter another.
bool TDimensions::SetLeft(int v) {
  return SetCropCounts(v, right_, top_, bottom_);
}
bool TDimensions::SetRight(int v) {
  return SetCropCounts(left_, v, top_, bottom_);
}
bool TDimensions::SetTop(int v) {
  return SetCropCounts(left_, right_, v, bottom_);
}
bool TDimensions::SetBottom(int v) {
  return SetCropCounts(left_, right_, top_, v);
}

QRect TDimensions::SourceRect() const {
  // CropInForce is false while the counts are all zero, because the size then equals the source,
  // so an untouched crop writes the whole frame.
  if (CropInForce()) return {left_, top_, width_, height_};
  return {0, 0, w_, h_};
}

QStringList SummaryLines(const TRecordSummary& s) {
  const QString space = QStringLiteral(" ");
  const QString width = Tr("Šířka obrazu v pixelech : %1").arg(s.output.width());
  const QString height = Tr("Výška obrazu v pixelech : %1").arg(s.output.height());
  const QString rate = Tr("Počet obrázků za sekundu : %1").arg(s.rate, 0, 'g', 3);
  const QString codec =
      Tr("Kodek komprese : %1").arg(s.codec.isEmpty() ? Tr("bez komprese") : s.codec);
  const QString framework = QStringLiteral("Framework : %1").arg(s.framework);
  const QString yes = Tr("ano"), no = Tr("ne");
  const QString resized = Tr("Byla změněna velikost obrázků : %1").arg(s.resized ? yes : no);
  const QString cropped = Tr("Byly změněny rámy obrázků : %1").arg(s.cropped ? yes : no);
  auto count = [](int n) { return Tr("Celkový počet obrázků : %1").arg(n); };
  switch (s.kind) {
    case rkEditedVideo:
      // An edited video counts the missing frames too, but only when blanks are inserted. Images
      // written from a video get no rate or codec lines. A video built from images gets no resize
      // or crop lines.
      return {Tr("Nosič videa : AVI"),
              space,
              width,
              height,
              rate,
              count(s.blanks ? s.keptAndMissing : s.kept),
              space,
              codec,
              framework,
              space,
              Tr("Chybějící snímky: %1")
                  .arg(s.blanks ? Tr("vložit prázdné snímky") : Tr("nic nedělat")),
              resized,
              cropped};
    case rkVideoToImages:
      return {
          Tr("Formát obrázků : BMP"), space, width, height, count(s.kept), space, resized, cropped};
    case rkImagesToVideo:
      return {Tr("Nosič videa : AVI"), space, width, height,   rate,
              count(s.pictures),       space, codec, framework};
  }
  // Reached only for a kind outside the enum; it gives no lines.
  return {};
}

}  // namespace mlb
