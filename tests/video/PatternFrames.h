// Frames whose index can be read back from the picture: ten blocks, block k
// white when bit k of the number is set; and an edit given by its arrays.
#pragma once

#include <algorithm>
#include <vector>

#include <QImage>
#include <QPainter>

#include "measurement/UnitFrameMap.h"

namespace mlb {

inline QImage Pattern(int n, int w = 320, int h = 240) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::black);
  QPainter p(&img);
  for (int k = 0; k < 10; ++k)
    if (n & (1 << k)) p.fillRect(k * w / 10, 0, w / 10, h, Qt::white);
  return img;
}

inline int Read(const QImage& img) {
  int n = 0;
  for (int k = 0; k < 10; ++k)
    if (qGray(img.pixel((2 * k + 1) * img.width() / 20, img.height() / 2)) > 128) n |= 1 << k;
  return n;
}

// Kept frames and time-line shifts as plain arrays (all kept, no shift).
class TArrayMap : public TFrameMap {
 public:
  std::vector<bool> visible;
  std::vector<int> shift;
  explicit TArrayMap(int n)
      : visible(static_cast<std::size_t>(n), true), shift(static_cast<std::size_t>(n)) {}
  int VisibleCount() const override {
    return static_cast<int>(std::count(visible.begin(), visible.end(), true));
  }
  int VisibleToRaw(int v) const override {
    for (std::size_t i = 0; i < visible.size(); ++i)
      if (visible[i] && v-- == 0) return static_cast<int>(i);
    return -1;
  }
  int RawToVisible(int raw) const override {
    if (raw < 0 || raw >= static_cast<int>(visible.size()) || !IsVisible(raw)) return -1;
    return static_cast<int>(std::count(visible.begin(), visible.begin() + raw, true));
  }
  bool IsVisible(int raw) const override {
    return raw < 0 || raw >= static_cast<int>(visible.size()) ||
           visible[static_cast<std::size_t>(raw)];
  }
  int TimeShift(int raw) const override {
    return raw < 0 || raw >= static_cast<int>(shift.size()) ? 0
                                                            : shift[static_cast<std::size_t>(raw)];
  }
};

}  // namespace mlb
