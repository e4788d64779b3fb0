// How the frames of the open video map to the frames the program works on:
// the kept (visible) frames numbered 0, 1, 2 … in raw order, and each raw
// frame's place on the time line (its raw index plus a shift). The edit model
// provides it; without one every frame is kept and unshifted.
#pragma once

namespace mlb {

class TFrameMap {
 public:
  virtual ~TFrameMap() = default;
  virtual int VisibleCount() const = 0;
  // Raw index of a visible index, -1 when out of range.
  virtual int VisibleToRaw(int visible) const = 0;
  // Visible index of a raw index, -1 when out of range or hidden.
  virtual int RawToVisible(int raw) const = 0;
  // True when out of range.
  virtual bool IsVisible(int raw) const = 0;
  // 0 when out of range.
  virtual int TimeShift(int raw) const = 0;
};

// Empty slots on the time line before and between the kept frames (a kept
// frame two or more places after the previous one leaves the places between).
inline int MissingFrames(const TFrameMap& map) {
  int last = -1, missing = 0;
  for (int v = 0; v < map.VisibleCount(); ++v) {
    const int raw = map.VisibleToRaw(v);
    const int place = raw + map.TimeShift(raw);
    if (place - 2 >= last) missing += place - last - 1;
    last = place;
  }
  return missing;
}

}  // namespace mlb
