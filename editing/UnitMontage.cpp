/*
 * Holds one visibility flag and one time shift per raw frame, plus raw-to-visible lookup tables
 * that Rebuild recomputes after every visibility change. ResetMontage must size the arrays before
 * Load, which fills only as many entries as already exist. Edits go through the optional
 * callbacks: CanEdit gates them, DeleteMarksOn and Invalidate follow an accepted change, and
 * Refuse reports a blocked hide. ParseFrameSet turns the frame-set dialog's text into per-frame
 * flags.
 */
#include "editing/UnitMontage.h"
#include "common/UnitLanguage.h"

#include <algorithm>

#include <QStringList>

namespace mlb {

void TMontage::ResetMontage(int frameCount) {
  // A negative count gives an empty montage; otherwise every frame starts visible and unshifted.
  const std::size_t n = static_cast<std::size_t>(std::max(0, frameCount));
  visible_.assign(n, true);
  shift_.assign(n, 0);
  Rebuild();
}

// Example: visible {T,F,T} gives rawToVisible {0,-1,1}, visibleToRaw {0,2,-1} and a count of 2;
// entries past the count stay -1.
void TMontage::Rebuild() {
  const std::size_t n = visible_.size();
  rawToVisible_.assign(n, -1);
  visibleToRaw_.assign(n, -1);
  visibleCount_ = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (visible_[i]) {
      rawToVisible_[i] = visibleCount_;
      visibleToRaw_[static_cast<std::size_t>(visibleCount_)] = static_cast<int>(i);
      ++visibleCount_;
    }
}

int TMontage::VisibleToRaw(int v) const {
  return v >= 0 && v < visibleCount_ ? visibleToRaw_[static_cast<std::size_t>(v)] : -1;
}

int TMontage::RawToVisible(int raw) const {
  return raw >= 0 && raw < FrameCount() ? rawToVisible_[static_cast<std::size_t>(raw)] : -1;
}

bool TMontage::IsVisible(int raw) const {
  // A raw index outside the video counts as visible.
  return raw < 0 || raw >= FrameCount() || visible_[static_cast<std::size_t>(raw)];
}

int TMontage::TimeShift(int raw) const {
  return raw >= 0 && raw < FrameCount() ? shift_[static_cast<std::size_t>(raw)] : 0;
}

bool TMontage::SetFrameVisible(int raw, bool v) {
  if ((CanEdit && !CanEdit()) || raw < 0 || raw >= FrameCount()) return false;
  const std::size_t p = static_cast<std::size_t>(raw);
  if (!v && visible_[p] && visibleCount_ <= 1) {
    if (Refuse) Refuse(Tr("Nejméně jeden snímek musí zůstat viditelný.."));
    return false;
  }
  // An unchanged state returns true without deleting marks or invalidating.
  if (visible_[p] == v) return true;
  if (DeleteMarksOn) DeleteMarksOn(raw);
  visible_[p] = v;
  // Every later frame, hidden ones included, then moves one place; hiding raw 2 of five unshifted
  // frames puts raw 3 at place 2 and raw 4 at place 3.
  Rebuild();
  // A hidden frame leaves no gap on the time line.
  for (std::size_t i = p + 1; i < shift_.size(); ++i) shift_[i] += v ? 1 : -1;
  if (Invalidate) Invalidate();
  return true;
}

int TMontage::PreviousPlace(int raw) const {
  // The scan starts below raw, capped at the last frame, so a raw past the end yields the last
  // visible frame's place.
  for (int i = std::min(raw, FrameCount()) - 1; i >= 0; --i)
    if (visible_[static_cast<std::size_t>(i)]) return i + shift_[static_cast<std::size_t>(i)];
  return -1;
}

int TMontage::NextPlace(int raw) const {
  for (int i = std::max(raw + 1, 0); i < FrameCount(); ++i)
    if (visible_[static_cast<std::size_t>(i)]) return i + shift_[static_cast<std::size_t>(i)];
  return -1;
}

bool TMontage::ShiftTime(int raw, int d) {
  if ((CanEdit && !CanEdit()) || raw < 0 || raw >= FrameCount() || !IsVisible(raw)) return false;
  const int prev = PreviousPlace(raw);
  const int place = raw + shift_[static_cast<std::size_t>(raw)];
  // Example: predecessor at place 4 and this frame at 6: d = -1 gives 5 and is allowed; from 5, d
  // = -1 would give 4 and is refused.
  if (prev >= place + d) return false;  // it would reach or pass its predecessor
  if (Invalidate) Invalidate();
  // Shifting this frame and all later ones keeps their spacing unchanged.
  for (std::size_t i = static_cast<std::size_t>(raw); i < shift_.size(); ++i) shift_[i] += d;
  return true;
}

int TMontage::MissingFrames() const {
  return mlb::MissingFrames(*this);
}

int TMontage::LeaveTarget(int raw) const {
  // A frame that is already visible, or lies outside the video, is returned unchanged; with no
  // visible frame at all, raw comes back too.
  if (IsVisible(raw)) return raw;
  for (int i = raw + 1; i < FrameCount(); ++i)
    if (visible_[static_cast<std::size_t>(i)]) return i;
  for (int i = raw - 1; i >= 0; --i)
    if (visible_[static_cast<std::size_t>(i)]) return i;
  return raw;
}

void TMontage::Load(const std::vector<bool>& visible, const std::vector<int>& shifts) {
  // The video decides the size: extra stored entries are ignored, missing
  // ones stay visible and unshifted.
  for (std::size_t i = 0; i < visible_.size(); ++i) {
    visible_[i] = i < visible.size() ? visible[i] : true;
    shift_[i] = i < shifts.size() ? shifts[i] : 0;
  }
  // A stored set that hides everything is repaired by showing the first frame.
  if (std::none_of(visible_.begin(), visible_.end(), [](bool b) { return b; }) && !visible_.empty())
    visible_[0] = true;  // at least one frame stays visible
  Rebuild();
}

bool ParseFrameSet(const QString& input, int count, bool hide, TFrameSet& out) {
  out.chosen.assign(static_cast<std::size_t>(std::max(0, count)), false);
  out.error.clear();
  // The translated captions are compared as whole texts; "even" marks frames 2, 4, … at index f -
  // 1.
  if (input == AllEven() || input == AllOdd()) {
    const int first = input == AllEven() ? 2 : 1;
    for (int f = first; f <= count; f += 2) out.chosen[static_cast<std::size_t>(f - 1)] = true;
    return true;
  }
  QString text = input;
  // Trailing separators are dropped, so "1-5;" parses like "1-5".
  while (!text.isEmpty() && (text.endsWith(QLatin1Char('-')) || text.endsWith(QLatin1Char(';')) ||
                             text.endsWith(QLatin1Char(' '))))
    text.chop(1);
  for (const QChar c : text)
    if (!c.isDigit() && c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char(';')) {
      out.error = Tr("Řada snímků %1 je nesprávná ").arg(hide ? Tr("skrýt") : Tr("zobrazit"));
      return false;
    }
  while (text.contains(QLatin1String(";;"))) text.replace(QLatin1String(";;"), QLatin1String(";"));
  while (text.contains(QLatin1String("--"))) text.replace(QLatin1String("--"), QLatin1String("-"));
  auto number = [count](const QString& s, int& n) {
    bool ok = false;
    n = s.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= count;
  };
  const QString wrong = Tr("Číslo snímku musí ležet mezi 1 a %1.").arg(count);
  // Empty items such as those in "3; ;5" are skipped, and "3--7" has already been collapsed to
  // "3-7".
  for (const QString& item : text.split(QLatin1Char(';'))) {
    if (item.trimmed().isEmpty()) continue;
    const QStringList ends = item.split(QLatin1Char('-'));
    int a, b;
    if (ends.size() == 1) {
      if (!number(ends[0], a)) return out.error = wrong, false;
      b = a;
    } else if (ends.size() == 2) {
      if (!number(ends[0], a) || !number(ends[1], b)) return out.error = wrong, false;
    } else {
      out.error = wrong;
      return false;
    }
    // A reversed range such as "7-3" marks frames 3 to 7.
    for (int f = std::min(a, b); f <= std::max(a, b); ++f)
      out.chosen[static_cast<std::size_t>(f - 1)] = true;
  }
  return true;
}

}  // namespace mlb
