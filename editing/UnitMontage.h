// The edit model of the open video: which frames are kept and where each
// sits on the time line. Hiding repeated frames takes them off the time line;
// frames after a missing one can be moved later. The file is never touched:
// the program works on the kept frames, and the writer makes a new video.
#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "common/UnitLanguage.h"
#include "measurement/UnitFrameMap.h"

namespace mlb {

class TMontage : public TFrameMap {
 public:
  void ResetMontage(int frameCount);
  int FrameCount() const { return static_cast<int>(visible_.size()); }

  int VisibleCount() const override { return visibleCount_; }
  int VisibleToRaw(int visible) const override;
  int RawToVisible(int raw) const override;
  bool IsVisible(int raw) const override;
  int TimeShift(int raw) const override;

  // Whether changes are allowed (a video open in the editing mode with the
  // measurement present); set by the main window.
  std::function<bool()> CanEdit;
  // Deletes the marks placed on a raw frame and clears the undo histories.
  std::function<void(int raw)> DeleteMarksOn;
  // The computed results are out of date.
  std::function<void()> Invalidate;
  // Shows the refusal to hide the last visible frame.
  std::function<void(const QString&)> Refuse;

  // Hides or shows a raw frame; false when refused or not allowed.
  bool SetFrameVisible(int raw, bool visible);
  // Moves the time-line place of a visible raw frame and of every later
  // frame by d (+1 or -1); refused when it would reach its predecessor.
  bool ShiftTime(int raw, int d);
  // Time-line place (index + shift) of the nearest visible frame before /
  // after a raw frame, -1 when none.
  int PreviousPlace(int raw) const;
  int NextPlace(int raw) const;
  // Number of empty time slots between the visible frames.
  int MissingFrames() const;
  // Where the view goes when the editing mode is left on a hidden frame: the
  // first visible frame after it, else the last before it (raw indices).
  int LeaveTarget(int raw) const;

  // Project file: the arrays as stored; loading tolerates counts that differ
  // from the video's (extra entries ignored, missing ones visible / 0).
  const std::vector<bool>& VisibleArray() const { return visible_; }
  const std::vector<int>& ShiftArray() const { return shift_; }
  void Load(const std::vector<bool>& visible, const std::vector<int>& shifts);

 private:
  void Rebuild();
  std::vector<bool> visible_;
  std::vector<int> shift_, rawToVisible_, visibleToRaw_;
  int visibleCount_ = 0;
};

// The frame-set dialog's text as a set of frames numbered from 1: "even",
// "odd", or typed ranges "1-55 ; 58 ; 73-165". False with a message when the
// text is not a valid set over `count` frames.
struct TFrameSet {
  std::vector<bool> chosen;  // one entry per frame
  QString error;
};
bool ParseFrameSet(const QString& text, int count, bool hide, TFrameSet& out);
inline QString AllEven() {
  return Tr("Všechny sudé snímky");
}
inline QString AllOdd() {
  return Tr("Všechny liché snímky");
}

}  // namespace mlb
