#include "video/UnitFrameTiming.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QStringList>

#include "common/UnitLanguage.h"
#include "video/UnitFrameSource.h"

namespace mlb {

namespace {

QString List(const std::vector<int>& frames, int from) {
  QStringList out;
  for (int f : frames) out << QString::number(f + from);
  return out.join(QStringLiteral(", "));
}

// A rate as the program shows numbers: up to three decimals, a comma.
QString Rate(double r) {
  QString s = QString::number(r, 'f', 3);
  while (s.endsWith(QLatin1Char('0'))) s.chop(1);
  if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Running sums of a least-squares line y = intercept + slope x.
struct TLineSums {
  double sx = 0, sy = 0, sxx = 0, sxy = 0, m = 0;
  void Add(double x, double y) { sx += x, sy += y, sxx += x * x, sxy += x * y, m += 1; }
  bool Fit(double& slope, double& intercept) const {
    const double den = m * sxx - sx * sx;
    if (m < 2 || !(den > 0)) return false;
    slope = (m * sxy - sx * sy) / den;
    intercept = (sy - slope * sx) / m;
    return true;
  }
};

}  // namespace

int TTimeGrid::MissingCount() const {
  int n = 0;
  for (const auto& m : missing) n += m.second;
  return n;
}

TTimeGrid TimeGrid(const std::vector<double>& times) {
  TTimeGrid g;
  const std::size_t n = times.size();
  if (n == 0) return g;
  g.places.assign(n, 0);
  if (n < 2) return g;
  std::vector<double> d;
  d.reserve(n);
  for (std::size_t i = 1; i < n; ++i)
    if (times[i] > times[i - 1]) d.push_back(times[i] - times[i - 1]);
  if (d.empty()) return g;
  // A first period: the median interval, stamps a hair apart (a muxer
  // separating equal times) left out. Jitter spreads the intervals evenly
  // around the period, so their median stays on it; a few missing frames
  // do not move it.
  const auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  std::vector<double> work = d;
  const double rough = median(work);
  work.clear();
  for (double v : d)
    if (v >= 0.3 * rough) work.push_back(v);
  double period = work.empty() ? rough : median(work);
  // The grid's phase from the first frames (a circular mean, so one late
  // frame moves it little).
  constexpr double kTwoPi = 6.283185307179586;
  double sn = 0, cs = 0;
  for (std::size_t i = 0; i < std::min<std::size_t>(n, 32); ++i) {
    sn += std::sin(kTwoPi * (times[i] - times[0]) / period);
    cs += std::cos(kTwoPi * (times[i] - times[0]) / period);
  }
  double origin = times[0] + std::atan2(sn, cs) / kTwoPi * period;
  if (origin > times[0] + 0.5 * period) origin -= period;
  // Each frame goes on the slot nearest its stamp (after its
  // predecessor's) by the line through the frames placed so far, which is
  // fitted again after every frame from running sums: one step ahead at a
  // time, so jitter of up to nearly half a period lands every frame on its
  // own slot, and a frame is missing only where a stamp comes a whole slot
  // late. Stamps far off the line (a stamp out of step) do not move it.
  // Slots count from the first frame's, so the sums stay small.
  TLineSums sums;
  // The line fitted to `sums`, in slots from the first frame's, set as the
  // grid in absolute terms when its slope is acceptable.
  const auto take = [&](double low, double high) {
    double slope = 0, intercept = 0;
    if (!sums.Fit(slope, intercept) || !(slope > low && slope < high)) return;
    period = slope;
    origin = times[0] + intercept - slope * g.places[0];
  };
  const auto place = [&](bool fit) {
    for (std::size_t i = 0; i < n; ++i) {
      const int nearest = static_cast<int>(std::lround((times[i] - origin) / period));
      // A stamp a hair after its predecessor's shares its slot.
      const bool same = i > 0 && times[i] - times[i - 1] < 0.1 * period;
      g.places[i] = i == 0 ? nearest : std::max(g.places[i - 1] + (same ? 0 : 1), nearest);
      if (!fit) continue;
      const double x = g.places[i] - g.places[0], y = times[i] - times[0];
      const double residual = times[i] - (origin + period * g.places[i]);
      if (sums.m >= 3 && std::abs(residual) > 0.5 * period) continue;
      sums.Add(x, y);
      // Over fewer than 16 frames jitter would tilt the line more than the
      // median interval errs.
      if (sums.m >= 16) take(0.95 * period, 1.05 * period);
    }
  };
  place(true);
  // The whole file's line once more, robustly (frames within half a period
  // of it), then every frame placed on it.
  for (int round = 0; round < 2; ++round) {
    sums = TLineSums();
    for (std::size_t i = 0; i < n; ++i) {
      const double residual = times[i] - (origin + period * g.places[i]);
      if (round == 1 && std::abs(residual) > 0.45 * period) continue;
      sums.Add(g.places[i] - g.places[0], times[i] - times[0]);
    }
    take(0, std::numeric_limits<double>::infinity());
  }
  // The stamps wander within a band around the true grid: the line that
  // makes that band narrowest (over the frames near the line) finds the
  // period far closer than least squares does on a long clip (its error
  // falls with the frame count, not with its square root).
  {
    std::vector<std::pair<double, double>> near;
    near.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      const double residual = times[i] - (origin + period * g.places[i]);
      if (std::abs(residual) <= 0.45 * period)
        near.emplace_back(g.places[i] - g.places[0], times[i] - times[0]);
    }
    const auto band = [&](double slope, double* middle) {
      double lo = 1e300, hi = -1e300;
      for (const auto& [x, y] : near) {
        const double r = y - slope * x;
        lo = std::min(lo, r), hi = std::max(hi, r);
      }
      if (middle) *middle = 0.5 * (lo + hi);
      return hi - lo;
    };
    // Over a short clip the band's edges are a few frames only: least
    // squares is kept there.
    if (near.size() >= 100) {
      double a = 0.99 * period, b = 1.01 * period;
      for (int k = 0; k < 100 && b - a > 1e-12 * period; ++k) {
        const double m1 = a + (b - a) / 3, m2 = b - (b - a) / 3;
        if (band(m1, nullptr) <= band(m2, nullptr))
          b = m2;
        else
          a = m1;
      }
      double middle = 0;
      const double slope = 0.5 * (a + b);
      band(slope, &middle);
      period = slope;
      origin = times[0] + middle - slope * g.places[0];
    }
  }
  place(false);
  const int first = g.places[0];
  for (int& p : g.places) p -= first;
  g.period = period;
  for (std::size_t i = 1; i < n; ++i)
    if (g.places[i] - g.places[i - 1] > 1)
      g.missing.emplace_back(static_cast<int>(i - 1), g.places[i] - g.places[i - 1] - 1);
  return g;
}

QImage TimingThumbnail(const QImage& frame) {
  if (frame.isNull()) return QImage();
  const int w = 64, h = std::max(1, frame.height() * 64 / std::max(1, frame.width()));
  return frame.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_Grayscale8);
}

double ThumbnailDifference(const QImage& a, const QImage& b) {
  if (a.isNull() || b.isNull() || a.size() != b.size()) return 255;
  long long sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    const uchar* p = a.constScanLine(y);
    const uchar* q = b.constScanLine(y);
    for (int x = 0; x < a.width(); ++x) sum += std::abs(p[x] - q[x]);
  }
  return static_cast<double>(sum) / (static_cast<double>(a.width()) * a.height());
}

std::vector<int> RepeatedFrames(const std::vector<double>& differences) {
  std::vector<int> out;
  const int n = static_cast<int>(differences.size());
  for (int i = 1; i < n; ++i) {
    std::vector<double> around;
    for (int k = i - 3; k <= i + 3; ++k)
      if (k >= 1 && k < n && k != i) around.push_back(differences[static_cast<std::size_t>(k)]);
    if (around.size() < 2) continue;
    std::nth_element(around.begin(),
                     around.begin() + static_cast<std::ptrdiff_t>(around.size() / 2), around.end());
    const double motion = around[around.size() / 2];
    if (motion >= 1.0 && differences[static_cast<std::size_t>(i)] < 0.25 * motion) out.push_back(i);
  }
  return out;
}

// Whole phrases for each count (Czech has three forms: 1, 2–4, 5 and more),
// so that every language words them its own way.
QString TimingFindings(const TTimeGrid& grid, const std::vector<int>& repeated, int from) {
  QStringList parts;
  if (const int m = grid.MissingCount(); m > 0) {
    std::vector<int> after;
    for (const auto& g : grid.missing) after.push_back(g.first);
    const QString where = List(after, from);
    const bool one = after.size() == 1;
    if (m == 1)
      parts << Tr("chybí 1 snímek (za snímkem %1)").arg(where);
    else if (m <= 4)
      parts << (one ? Tr("chybí %1 snímky (za snímkem %2)") : Tr("chybí %1 snímky (za snímky %2)"))
                   .arg(m)
                   .arg(where);
    else
      parts << (one ? Tr("chybí %1 snímků (za snímkem %2)") : Tr("chybí %1 snímků (za snímky %2)"))
                   .arg(m)
                   .arg(where);
  }
  if (!repeated.empty()) {
    const int r = static_cast<int>(repeated.size());
    const QString which = List(repeated, from);
    if (r == 1)
      parts << Tr("1 snímek se opakuje (%1)").arg(which);
    else if (r <= 4)
      parts << Tr("%1 snímky se opakují (%2)").arg(r).arg(which);
    else
      parts << Tr("%1 snímků se opakuje (%2)").arg(r).arg(which);
  }
  if (parts.isEmpty()) return QString();
  return parts.size() == 1 ? Tr("Ve videu %1.").arg(parts[0])
                           : Tr("Ve videu %1 a %2.").arg(parts[0], parts[1]);
}

double SlowMotionRate(double captureRate, double playbackRate) {
  if (!(captureRate > 0) || !(playbackRate > 0)) return 0;
  // Phones round the playback rate (29.97 stored for 30): a capture rate
  // within 2 % of it is an ordinary recording.
  return std::abs(captureRate - playbackRate) > 0.02 * playbackRate ? captureRate : 0;
}

QString SlowMotionText(double captureRate, double playbackRate) {
  return Tr("Video bylo natočeno zpomaleně (%1 snímků/s) a přehrává se %2 snímků/s.")
      .arg(Rate(captureRate), Rate(playbackRate));
}

TTimingReport AnalyseTiming(TFrameSource& source,
                            const std::function<bool(int done, int total)>& progress) {
  TTimingReport r;
  if (!source.Opened) return r;
  r.grid = TimeGrid(source.FrameTimes());
  r.playbackRate = r.grid.period > 0 ? 1 / r.grid.period : source.FrameRate;
  // The source's own rate when the grid agrees with it (exactly, not to the
  // last bit of a fit).
  if (std::abs(r.playbackRate - source.FrameRate) < 1e-6 * source.FrameRate)
    r.playbackRate = source.FrameRate;
  r.captureRate = SlowMotionRate(source.CaptureRate, r.playbackRate);
  const int n = source.FrameCount;
  std::vector<double> differences(static_cast<std::size_t>(std::max(0, n)), 0.0);
  QImage previous;
  for (int i = 0; i < n; ++i) {
    if (progress && !progress(i, n)) return r;
    source.SetPosition(i);
    const QImage thumb = TimingThumbnail(source.CurrentFrame());
    if (i > 0) differences[static_cast<std::size_t>(i)] = ThumbnailDifference(previous, thumb);
    previous = thumb;
  }
  if (progress) progress(n, n);
  r.repeated = RepeatedFrames(differences);
  r.complete = true;
  return r;
}

void TimingCorrection(int frameCount, const TTimeGrid& grid, const std::vector<int>& repeated,
                      std::vector<bool>& visible, std::vector<int>& shift) {
  const std::size_t n = static_cast<std::size_t>(std::max(0, frameCount));
  visible.assign(n, true);
  shift.assign(n, 0);
  for (int r : repeated)
    if (r >= 0 && static_cast<std::size_t>(r) < n) visible[static_cast<std::size_t>(r)] = false;
  int moved = 0;
  std::size_t g = 0;
  for (std::size_t i = 0; i < n; ++i) {
    shift[i] = moved;
    while (g < grid.missing.size() && grid.missing[g].first == static_cast<int>(i)) {
      moved += grid.missing[g].second;
      ++g;
    }
  }
}

}  // namespace mlb
