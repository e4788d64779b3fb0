// When the frames of a video were really taken. A video's frames carry their
// own time stamps; a camera that loses a picture leaves an empty slot on the
// time line (the next stamp one period later than due), or puts a copy of the
// previous picture in the lost one's slot. Slow-motion recordings are stored
// for playback at a lower rate than they were captured at, which only their
// metadata says. This unit finds the period of the time line (the grid the
// stamps lie on, not frames ÷ duration), the empty places, the repeated
// pictures among small thumbnails of the frames, and says what it found.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QImage>
#include <QString>

namespace mlb {

class TFrameSource;

struct TTimeGrid {
  double period = 0;        // s; 0 when the stamps give none
  std::vector<int> places;  // each frame's slot on the time line, the first at 0
  // Empty places: (the frame before them, how many).
  std::vector<std::pair<int, int>> missing;
  int MissingCount() const;
};

// The grid of frame time stamps (s, in frame order). The period is the most
// common interval (intervals within 10 % of each other counted together),
// then fitted over the whole file by least squares on the places; a frame
// lands on the slot its interval rounds to, so jitter below half a period
// leaves no empty slot.
TTimeGrid TimeGrid(const std::vector<double>& times);

// A small grey picture of a frame for comparing frames (64 pixels wide).
QImage TimingThumbnail(const QImage& frame);
// The mean absolute difference of two thumbnails, in grey levels (0..255).
double ThumbnailDifference(const QImage& a, const QImage& b);

// The repeated pictures: frame i (i ≥ 1) whose difference to frame i − 1
// (`differences[i]`, `differences[0]` unused) is below a quarter of the
// differences around it while those show motion (a median of at least one
// grey level): a still scene is never flagged.
std::vector<int> RepeatedFrames(const std::vector<double>& differences);

// "Ve videu chybí 1 snímek (za snímkem 9) a 2 snímky se opakují (12, 40)."
// with frames numbered from `from`; "" when nothing was found.
QString TimingFindings(const TTimeGrid& grid, const std::vector<int>& repeated, int from);

// The capture rate a slow-motion video's metadata gives (the key
// "com.android.capture.fps", as phones and this program's tools write it),
// 0 when none or when it equals the playback rate.
double SlowMotionRate(double captureRate, double playbackRate);
// "Video bylo natočeno zpomaleně (120 snímků/s) a přehrává se 30 snímků/s."
QString SlowMotionText(double captureRate, double playbackRate);

// What a video's timing analysis found.
struct TTimingReport {
  TTimeGrid grid;
  std::vector<int> repeated;
  double playbackRate = 0;  // the grid's rate, else the source's
  double captureRate = 0;   // a slow-motion capture rate, else 0
  bool complete = false;    // every frame compared (not cancelled)
  bool Irregular() const { return grid.MissingCount() > 0 || !repeated.empty(); }
};

// Analyses an open source: the grid of its time stamps at once, then every
// frame's thumbnail against the previous one (the source's position moves).
// `progress` gets (frames done, of) and returns false to stop early.
TTimingReport AnalyseTiming(TFrameSource& source,
                            const std::function<bool(int done, int total)>& progress = {});

// The edit records of a correction: repeated frames hidden, every frame after
// empty places moved later by their number. `visible` and `shift` have one
// entry per frame.
void TimingCorrection(int frameCount, const TTimeGrid& grid, const std::vector<int>& repeated,
                      std::vector<bool>& visible, std::vector<int>& shift);

}  // namespace mlb
