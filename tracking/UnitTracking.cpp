#include "tracking/UnitTracking.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QPainter>
#include <QPolygonF>

#include "common/UnitLanguage.h"
#include "measurement/UnitMeasureView.h"

namespace mlb {

namespace {

constexpr std::size_t kMaxPoints = 32768;  // points of a contour or zone being drawn
// The object's picture must match at least this well for a mark.
constexpr double kMatchGood = 0.6;
// A mark's score must reach this share of the recent confident scores.
constexpr double kRelativeMatch = 0.65;
// Where the picture fails, the colours alone mark the object when their
// similarity is at least this share of the recent confident ones, and above
// the floor.
constexpr double kRelativeColour = 0.93;
constexpr double kColourFloor = 0.6;
constexpr double kColourPictureFloor = 0.3;
// ... and at least this share of the object's pixels show its colours (not a
// half-hidden object's visible part).
constexpr double kColourShare = 0.7;
// Where the object is found by its look on the last frame it was seen, its
// first frame's look must still agree this well there (a chain of last looks
// alone would drift off the object).
constexpr double kRecentLookFloor = 0.4;
// Places used for the prediction: the last confident ones.
constexpr std::size_t kHistory = 6;

// The place expected at frame `f` from the confident places before it: a
// least-squares parabola in time (constant acceleration, as a projectile)
// through up to six of them, a line through two, the last one alone. Far
// beyond the last place (the object hidden for a while) the parabola goes on
// as its tangent: an acceleration measured over a few frames is too noisy to
// be squared over many.
QPointF Predict(const std::vector<std::pair<int, QPointF>>& h, int f, int step) {
  const std::size_t n = h.size();
  if (n == 0) return {};
  if (n == 1) return h.back().second;
  const double t0 = h.back().first;
  if (n == 2) {
    const double dt = h[1].first - h[0].first;
    const QPointF v = (h[1].second - h[0].second) / (dt == 0 ? 1 : dt);
    return h[1].second + v * (f - t0);
  }
  // Normal equations of x(t) = a + b t + c t² (t from the last place).
  double S[5] = {0, 0, 0, 0, 0}, X[3] = {0, 0, 0}, Y[3] = {0, 0, 0};
  for (const auto& [frame, p] : h) {
    const double t = frame - t0;
    double tk = 1;
    for (int k = 0; k < 5; ++k) {
      S[k] += tk;
      if (k < 3) {
        X[k] += tk * p.x();
        Y[k] += tk * p.y();
      }
      tk *= t;
    }
  }
  const double m[3][3] = {{S[0], S[1], S[2]}, {S[1], S[2], S[3]}, {S[2], S[3], S[4]}};
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  if (std::abs(det) < 1e-9) return h.back().second;
  // Cramer's rule for each coordinate.
  const auto solve = [&](const double r[3]) {
    double out[3];
    for (int c = 0; c < 3; ++c) {
      double a[3][3];
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a[i][j] = j == c ? r[i] : m[i][j];
      out[c] = (a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0])) /
               det;
    }
    const double t = f - t0, near = std::min(t, 2.0 * step);
    return out[0] + out[1] * near + out[2] * near * near +
           (out[1] + 2 * out[2] * near) * (t - near);
  };
  return {solve(X), solve(Y)};
}

// The object the user circled, found on its frame: the circle's inner part
// gives the object's colour, a ring well outside it the background's; the
// pixels nearer the object's colour, connected to the inner part, are the
// object. A circle drawn a little too small or too large, or off centre,
// becomes the object's own circle (its centroid, its area's radius plus a
// pixel for the edge). The drawn circle stays when the object does not stand
// out from its surroundings or reaches the edge of the looked-at square.
std::vector<QPointF> ObjectCircle(const QImage& image, const std::vector<QPointF>& contour) {
  if (contour.size() < 8 || image.isNull()) return contour;
  const double W = image.width(), H = image.height();
  QPointF c;
  for (const QPointF& p : contour) c += QPointF(p.x() * W, p.y() * H);
  c /= static_cast<double>(contour.size());
  double r = 0;
  for (const QPointF& p : contour) r += std::hypot(p.x() * W - c.x(), p.y() * H - c.y());
  r /= static_cast<double>(contour.size());
  if (r < 2) return contour;
  const QImage frame = image.convertToFormat(QImage::Format_RGB32);
  const int reach = static_cast<int>(std::ceil(3 * r));
  const QRect box = QRect(static_cast<int>(c.x()) - reach, static_cast<int>(c.y()) - reach,
                          2 * reach + 1, 2 * reach + 1)
                        .intersected(frame.rect());
  if (box.width() < 3 || box.height() < 3) return contour;
  // Mean colours of the inner part and of the outer ring.
  double obj[3] = {0, 0, 0}, bg[3] = {0, 0, 0};
  int nObj = 0, nBg = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      const double d = std::hypot(x - c.x(), y - c.y());
      const QRgb q = frame.pixel(x, y);
      const double v[3] = {double(qRed(q)), double(qGreen(q)), double(qBlue(q))};
      if (d <= 0.6 * r) {
        for (int k = 0; k < 3; ++k) obj[k] += v[k];
        ++nObj;
      } else if (d >= 2.2 * r && d <= 3 * r) {
        for (int k = 0; k < 3; ++k) bg[k] += v[k];
        ++nBg;
      }
    }
  if (nObj == 0 || nBg == 0) return contour;
  for (int k = 0; k < 3; ++k) obj[k] /= nObj, bg[k] /= nBg;
  const auto dist2 = [](const double* a, const double* b) {
    return (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
           (a[2] - b[2]) * (a[2] - b[2]);
  };
  const double contrast2 = dist2(obj, bg);
  if (contrast2 < 30.0 * 30.0) return contour;  // no clear object
  // Along 48 rays from the drawn centre, where the object's colour ends
  // (at most 2.5 radii out); rays that run out much farther than the
  // others (into something of the same colour touching it) are left out,
  // and a circle is fitted to the rest: len = R + dx cos a + dy sin a.
  const auto objectLike = [&](double x, double y) {
    const int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));
    if (ix < 0 || iy < 0 || ix >= frame.width() || iy >= frame.height()) return false;
    const QRgb q = frame.pixel(ix, iy);
    const double v[3] = {double(qRed(q)), double(qGreen(q)), double(qBlue(q))};
    return dist2(v, obj) < 0.25 * contrast2 && dist2(v, obj) < dist2(v, bg);
  };
  constexpr int kRays = 48;
  std::vector<double> len(kRays);
  for (int i = 0; i < kRays; ++i) {
    const double a = 2 * M_PI * i / kRays, ca = std::cos(a), sa = std::sin(a);
    double t = 0;
    while (t < 2.5 * r && objectLike(c.x() + (t + 0.5) * ca, c.y() + (t + 0.5) * sa)) t += 0.5;
    len[static_cast<std::size_t>(i)] = t;
  }
  std::vector<double> sorted = len;
  std::nth_element(sorted.begin(), sorted.begin() + kRays / 2, sorted.end());
  const double median = sorted[kRays / 2];
  if (median < 1 || median >= 2.5 * r) return contour;
  double A[3][3] = {}, B[3] = {};
  int used = 0;
  for (int i = 0; i < kRays; ++i) {
    const double l = len[static_cast<std::size_t>(i)];
    if (l > 1.4 * median || l < 0.6 * median) continue;
    const double a = 2 * M_PI * i / kRays, f[3] = {1, std::cos(a), std::sin(a)};
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < 3; ++k) A[j][k] += f[j] * f[k];
      B[j] += f[j] * l;
    }
    ++used;
  }
  if (used < kRays / 2) return contour;
  // Cramer's rule.
  const auto det3 = [](const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  };
  const double d = det3(A);
  if (std::abs(d) < 1e-9) return contour;
  double sol[3];
  for (int col = 0; col < 3; ++col) {
    double m[3][3];
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) m[j][k] = k == col ? B[j] : A[j][k];
    sol[col] = det3(m) / d;
  }
  QPointF centre = c + QPointF(sol[1], sol[2]);
  const double radius = sol[0] + 1;  // the blurred edge inside
  // The centre to a fraction of a pixel: the centroid of the pixels nearer
  // the object's colour than the background's within the fitted circle, the
  // edge's mixed pixels weighed by how much of the object they show (a
  // shaded ball's highlight is the object's too).
  {
    double sw = 0, wx = 0, wy = 0;
    const int x0 = static_cast<int>(std::floor(centre.x() - radius - 2)),
              x1 = static_cast<int>(std::ceil(centre.x() + radius + 2)),
              y0 = static_cast<int>(std::floor(centre.y() - radius - 2)),
              y1 = static_cast<int>(std::ceil(centre.y() + radius + 2));
    for (int y = std::max(0, y0); y <= std::min(frame.height() - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(frame.width() - 1, x1); ++x) {
        if (std::hypot(x - centre.x(), y - centre.y()) > radius + 2) continue;
        const QRgb q = frame.pixel(x, y);
        const double v[3] = {double(qRed(q)), double(qGreen(q)), double(qBlue(q))};
        const double t = (dist2(v, bg) - dist2(v, obj)) / contrast2;
        const double w = std::clamp(2 * t + 1, 0.0, 1.0);
        sw += w;
        wx += w * x;
        wy += w * y;
      }
    if (sw > 4) centre = QPointF(wx / sw, wy / sw);
  }
  if (radius > 2.5 * r || radius < 1.5 || std::hypot(sol[1], sol[2]) > r) return contour;
  std::vector<QPointF> out;
  const int n = std::max(16, static_cast<int>(contour.size()));
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    out.emplace_back((centre.x() + radius * std::cos(a)) / W,
                     (centre.y() + radius * std::sin(a)) / H);
  }
  return out;
}

}  // namespace

TTracking::TTracking(TTrackingHost& host) : host_(host) {
  ResetTracking();
}

void TTracking::ApplySettings(int radius, int shapeSetting, bool showSearchZone) {
  tracker_.SearchRadius = std::clamp(radius, 10, 100);
  // The setting counts the other way round: 0 circle, 1 polygon, 2 free.
  shape_ = shapeSetting == 0 ? fcCercle : shapeSetting == 1 ? fcPolygone : fcLibre;
  ShowSearchZone = showSearchZone;
}

void TTracking::ResetTracking() {
  drawing_ = dsIdle;
  running_ = false;
  buffer_.clear();
  objects_.assign(static_cast<std::size_t>(std::max(1, host_.ObjectCount())), TObject());
  const std::size_t frames = static_cast<std::size_t>(std::max(0, host_.VisibleCount()));
  for (TObject& o : objects_) {
    o.frames.assign(frames, -1);
    o.positions.assign(frames, QPointF());
    o.similarity.assign(frames, 0);
  }
  lastFrame_ = std::max(0, host_.VisibleCount() - 1);
  current_ = 0;
  lost_.clear();
}

void TTracking::ResizeObjects() {
  const std::size_t count = static_cast<std::size_t>(std::max(1, host_.ObjectCount()));
  const std::size_t frames = static_cast<std::size_t>(std::max(0, host_.VisibleCount()));
  TObject fresh;
  fresh.frames.assign(frames, -1);
  fresh.positions.assign(frames, QPointF());
  fresh.similarity.assign(frames, 0);
  objects_.resize(count, fresh);
  current_ = std::min(current_, static_cast<int>(count) - 1);
}

void TTracking::SetTrackingTool(TOutilTrack t) {
  tool_ = t;
  if (t == trAucun) return;
  CancelDrawing();
  if (OnTrackingToolActivate) OnTrackingToolActivate(t);
}

void TTracking::SetCurrentObject(int k) {
  current_ = std::clamp(k, 0, static_cast<int>(objects_.size()) - 1);
  host_.Repaint();
}

void TTracking::SetLastFrame(int f) {
  f = std::max(f, Obj().firstFrame + 1);
  lastFrame_ = std::max(1, std::min(f, host_.VisibleCount() - 1));
}

void TTracking::SetSearchRadius(int r) {
  tracker_.SearchRadius = std::clamp(r, 10, 100);
  host_.Repaint();
}

void TTracking::SetShape(TFormeContour s) {
  if (drawing_ == dsContour) CancelDrawing();
  shape_ = s;
}

bool TTracking::CheckContour() {
  const TObject& o = Obj();
  if (!o.modelValid || drawing_ == dsContour) {
    host_.Message(Tr("Nejprve nakreslete obrys sledovaného předmětu."));
    return false;
  }
  if (o.firstFrame >= host_.VisibleCount() - 1) {
    host_.Message(Tr("Sekvence začíná poslední obrázkem videa (sledování není možné)."));
    return false;
  }
  return true;
}

bool TTracking::CanTrack() {
  if (!host_.VideoOpened()) {
    host_.Message(Tr("Nejprve otevřete videosekvenci"));
    return false;
  }
  if (!CheckContour()) return false;
  if (Obj().firstFrame < 0) {
    host_.Message(Tr("Číslo prvního sledovaného obrázku není správné."));
    return false;
  }
  if (lastFrame_ < Obj().firstFrame + 1 || lastFrame_ > host_.VisibleCount() - 1)
    lastFrame_ = host_.VisibleCount() - 1;
  return true;
}

void TTracking::StoreResult(QPointF centre, double similarity, bool found) {
  TObject& o = Obj();
  const int v = host_.VisibleIndex();
  if (v < 0 || v >= static_cast<int>(o.frames.size())) return;
  o.similarity[static_cast<std::size_t>(v)] = similarity;
  if (!found) {
    // Not confident: no mark, and none left from an earlier run.
    o.frames[static_cast<std::size_t>(v)] = -1;
    return;
  }
  o.lastOp = loTrack;
  // Positions keep a tenth of a pixel, as marks show them.
  const QPointF pos(std::round(centre.x() * 10) / 10 / host_.FrameWidth(),
                    std::round(centre.y() * 10) / 10 / host_.FrameHeight());
  o.lastPosition = pos;
  o.frames[static_cast<std::size_t>(v)] = host_.RawPosition();
  o.positions[static_cast<std::size_t>(v)] = pos;
  offered_ = false;
}

void TTracking::RunTracking() {
  if (running_) {
    // A second press: the run stops after the frame in progress.
    running_ = false;
    return;
  }
  running_ = true;
  aborted_ = false;
  const int object = current_;
  TObject& o = Obj();
  // Going on from a fixed frame: what was lost before it stays listed.
  const bool resume = resumeFrame_ > o.firstFrame && resumeFrame_ <= lastFrame_;
  std::vector<int> lostBefore;
  if (resume)
    for (int v : lost_)
      if (v < resumeFrame_) lostBefore.push_back(v);
  lost_ = lostBefore;
  if (OnTrackingStart) OnTrackingStart();
  host_.GoToVisible(o.firstFrame);
  QImage frame = host_.GrabFrame();
  tracker_.SetForbiddenZones(o.zones, host_.FrameWidth(), host_.FrameHeight());
  QPointF centre;
  // A drawn circle is fitted to the object it circles.
  const std::vector<QPointF> outline =
      shape_ == fcCercle ? ObjectCircle(frame, o.contour) : o.contour;
  if (!frame.isNull() && tracker_.SetModel(frame, outline, centre)) {
    StoreResult(centre, 1.0, true);
    tracker_.SetBins(20);
    tracker_.ComputeModel();
    const int step = std::max(1, host_.FrameStep());
    const int total = (lastFrame_ - o.firstFrame) / step;
    std::vector<std::pair<int, QPointF>> history{{o.firstFrame, centre}};
    // Frames looked back at: the first one, and the last where the object
    // was found, each with the object's place there. Something that matches
    // the object's picture at a place where it stood already before the
    // object came there is part of the scene (a dark post, a cart's top),
    // never the object.
    const QImage origin = frame.convertToFormat(QImage::Format_RGB32);
    const QPointF originPlace = centre;
    QImage lastSeen = origin;
    QPointF lastSeenPlace = centre;
    // The scores of the last confident places: a mark needs a score near
    // theirs, not only above the floor.
    std::vector<double> recent, recentColour;
    // The object's look on the last frame its picture was found (a rolling
    // ball turns, the light on it changes, the background behind the
    // picture's margin changes): where the first frame's look fails, this
    // one may still find it, provided the first look roughly agrees there.
    TMeanShift recentLook;
    // The look is kept as the frame and the place, and made into a picture
    // to match only when the first look fails (made: whether it could be).
    QImage lookFrame;
    QPointF lookPlace;
    double lookScale = 1;
    std::optional<bool> lookMade;
    const auto keepLook = [&](QPointF place) {
      lookFrame = tracker_.TrackedFrame();
      lookPlace = place;
      lookScale = tracker_.Scale();
      lookMade.reset();
    };
    const auto makeLook = [&] {
      if (lookMade) return *lookMade;
      const double w = lookFrame.width(), h = lookFrame.height();
      const QPointF from(originPlace.x() / w, originPlace.y() / h),
          to(lookPlace.x() / w, lookPlace.y() / h);
      std::vector<QPointF> moved;
      moved.reserve(outline.size());
      for (const QPointF& q : outline) moved.push_back(to + (q - from) * lookScale);
      QPointF c;
      lookMade = recentLook.SetModel(lookFrame, moved, c);
      if (*lookMade) {
        recentLook.SetBins(20);
        recentLook.ComputeModel();
      }
      return *lookMade;
    };
    int done = 0;
    int from = o.firstFrame;
    if (resume) {
      // The user's place on the fixed frame: the mark, and where the motion
      // starts again.
      host_.GoToVisible(resumeFrame_);
      const QImage fixed = host_.GrabFrame();
      if (!fixed.isNull()) {
        QPointF at = resumePlace_;
        tracker_.Track(at, fixed, 0);  // the frame prepared for looking back
        StoreResult(resumePlace_, 1.0, true);
        history = {{resumeFrame_, resumePlace_}};
        lastSeen = tracker_.TrackedFrame();
        lastSeenPlace = resumePlace_;
        from = resumeFrame_;
        done = (resumeFrame_ - o.firstFrame) / step;
      }
    }
    for (int f = from + step; f <= lastFrame_; f += step) {
      host_.GoToVisible(f);
      // The run was stopped, or the object changed under it.
      if (!running_ || current_ != object || !host_.VideoOpened()) break;
      frame = host_.GrabFrame();
      if (frame.isNull()) break;
      // The picture is matched within a sixth of the object (at its present
      // size) around each candidate place.
      const double side = tracker_.ObjectSide();
      const int reach = std::clamp(static_cast<int>(side / 6), 3, 6);
      // The search starts where the motion so far leads.
      const QPointF predicted = Predict(history, f, step);
      QPointF colour = predicted;
      tracker_.Track(colour, frame);
      const double colourSimilarity = tracker_.Similarity();
      // The picture matched around the colours' place, and around the
      // prediction when the colours went elsewhere (a look-alike, a dark
      // background of the object's colour).
      QPointF place = colour;
      double score = tracker_.Match(place, reach);
      if (std::hypot(colour.x() - predicted.x(), colour.y() - predicted.y()) > reach) {
        QPointF other = predicted;
        const double s2 = tracker_.Match(other, reach);
        if (s2 > score) place = other, score = s2;
      }
      // A confident place matches the picture and lies where the motion
      // allows: near the prediction once the motion is known (the gate
      // widens with every frame not found), within the search radius before.
      const int missed = (f - history.back().first) / step - 1;
      const QRectF picture(0, 0, frame.width(), frame.height());
      // The search radius is a frame's reach: with a frame step the object
      // goes that much further between two looks.
      const double wide = 2.0 * tracker_.SearchRadius * step;
      const double gate =
          std::min(wide, (history.size() >= 3 ? std::max(0.75 * side, 6.0)
                                              : tracker_.SearchRadius * step + 0.5 * side) *
                             (1 + 0.5 * missed));
      const auto near = [&](QPointF p, double g) {
        return std::hypot(p.x() - predicted.x(), p.y() - predicted.y()) <= g;
      };
      bool found = score >= kMatchGood && near(place, gate);
      if (!found) {
        // Not where it was expected (a launch from rest, a reappearance): the
        // picture is looked for over twice the search radius around the
        // prediction, more for every frame it has been missing (on a grid
        // an eighth of the object apart, then finely around its best places).
        const double speed =
            history.size() >= 2
                ? std::hypot(history.back().second.x() - history[history.size() - 2].second.x(),
                             history.back().second.y() - history[history.size() - 2].second.y()) /
                      std::max(1, history.back().first - history[history.size() - 2].first)
                : 0.0;
        // From the second frame without it the whole picture is searched: it
        // may have stopped, bounced or come out elsewhere.
        const double spread = missed >= 1
                                  ? std::max(picture.width(), picture.height())
                                  : wide + missed * std::max(0.25 * side, 0.25 * speed * step);
        const int stride = std::max(2, static_cast<int>(side / 8));
        QPointF far(std::clamp(predicted.x(), 0.0, picture.width() - 1),
                    std::clamp(predicted.y(), 0.0, picture.height() - 1));
        const double s2 = tracker_.Match(far, static_cast<int>(spread), stride);
        if (s2 >= kMatchGood && (missed >= 1 || near(far, spread + 0.5 * side))) {
          place = far, score = s2, found = true;
        } else {
          score = std::max(score, s2);
        }
      }
      if (found) score = tracker_.AdaptScale(place, score);
      const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
      };
      if (found && recent.size() >= 3 && score < kRelativeMatch * median(recent)) found = false;
      // The last look where the first one failed: near the colours' place
      // and the prediction, over the whole picture once the object was
      // missed.
      bool byRecentLook = false;
      if (!found && !lookFrame.isNull() && makeLook()) {
        const QImage& now = tracker_.TrackedFrame();
        QPointF best;
        double bestScore = -1;
        const auto consider = [&](QPointF q, double s) {
          if (s > bestScore) best = q, bestScore = s;
        };
        if (missed >= 1) {
          QPointF q(std::clamp(predicted.x(), 0.0, picture.width() - 1),
                    std::clamp(predicted.y(), 0.0, picture.height() - 1));
          const int stride = std::max(2, static_cast<int>(side / 8));
          const int all = static_cast<int>(std::max(picture.width(), picture.height()));
          consider(q, recentLook.MatchOn(now, q, all, stride));
        } else {
          for (QPointF q : {colour, predicted}) consider(q, recentLook.MatchOn(now, q, reach));
        }
        if (bestScore >= kMatchGood && (missed >= 1 || near(best, gate)) &&
            tracker_.MatchAt(best) >= kRecentLookFloor) {
          place = best;
          score = bestScore;
          found = byRecentLook = true;
        }
      }
      // The picture did not match (the object now stands on another
      // background, which the picture's margin shows), but its colours are
      // there as surely as on the frames it was found, where its motion
      // allows: the colours' place is the mark.
      bool byColour = false;
      if (!found && recentColour.size() >= 3 && near(colour, gate) &&
          colourSimilarity >= std::max(kColourFloor, kRelativeColour * median(recentColour))) {
        // The picture must still agree roughly, and at the same place: a
        // colour patch of a half-hidden object does not.
        QPointF at = colour;
        const double there = tracker_.Match(at, reach);
        if (there >= kColourPictureFloor && tracker_.ObjectShare(colour) >= kColourShare &&
            std::hypot(at.x() - colour.x(), at.y() - colour.y()) <= std::max(3.0, 0.15 * side)) {
          score = there;
          place = colour;
          found = byColour = true;
        }
      }
      if (found) {
        const auto standsThere = [&](const QImage& before, QPointF objectThen) {
          if (std::hypot(objectThen.x() - place.x(), objectThen.y() - place.y()) <= side)
            return false;  // the object itself was there (at rest)
          QPointF q = place;
          const double then = tracker_.MatchOn(before, q, reach);
          return then >= score - 0.15;
        };
        if (standsThere(origin, originPlace) || standsThere(lastSeen, lastSeenPlace)) found = false;
      }
      StoreResult(place, std::max(0.0, byColour ? colourSimilarity : score), found);
      if (found) {
        // Taken back after a loss: the motion before tells nothing of now.
        if (missed >= 1) history.clear();
        history.emplace_back(f, place);
        if (history.size() > kHistory) history.erase(history.begin());
        if (!byColour && !byRecentLook) {
          recent.push_back(score);
          if (recent.size() > kHistory) recent.erase(recent.begin());
        }
        if (!byColour) keepLook(place);
        recentColour.push_back(colourSimilarity);
        if (recentColour.size() > kHistory) recentColour.erase(recentColour.begin());
        lastSeen = tracker_.TrackedFrame();
        lastSeenPlace = place;
      } else {
        lost_.push_back(host_.VisibleIndex());
      }
      if (OnProgress) OnProgress(++done, total, std::max(0.0, score));
    }
  }
  if (aborted_) {
    const int shown = current_;
    current_ = object;
    ClearResults();
    current_ = shown;
    lost_.clear();
  }
  host_.Repaint();
  if (OnTrackingEnd) OnTrackingEnd();
  running_ = false;
  if (!aborted_) OfferMarks();
}

bool TTracking::FixAndRunOn(int visible, QPointF place) {
  const TObject& o = Obj();
  if (running_ || !o.modelValid || visible <= o.firstFrame || visible > lastFrame_) return false;
  resumeFrame_ = visible;
  resumePlace_ = place;
  RunTracking();
  resumeFrame_ = -1;
  return true;
}

void TTracking::AbortTracking() {
  if (running_) {
    aborted_ = true;
    running_ = false;
    return;
  }
  ClearResults();
}

int TTracking::ResultCount() const {
  int n = 0;
  for (const TObject& o : objects_)
    n += static_cast<int>(
        std::count_if(o.frames.begin(), o.frames.end(), [](int f) { return f >= 0; }));
  return n;
}

void TTracking::OfferMarks() {
  if (ResultCount() == 0 || offered_) return;
  offered_ = true;
  if (!host_.AskKeepMarks()) return;
  TMatricePointD positions(objects_.size());
  TMatriceI frames(objects_.size());
  for (std::size_t k = 0; k < objects_.size(); ++k) {
    const TObject& o = objects_[k];
    frames[k] = o.frames;
    for (const QPointF& p : o.positions) positions[k].push_back({p.x(), p.y()});
  }
  host_.ImportMarks(positions, frames);
}

QString LostFramesText(const std::vector<int>& frames, int from) {
  if (frames.empty()) return QString();
  QStringList runs;
  std::size_t i = 0;
  while (i < frames.size()) {
    std::size_t j = i;
    while (j + 1 < frames.size() && frames[j + 1] == frames[j] + 1) ++j;
    runs << (j == i ? QString::number(frames[i] + from)
                    : Tr("%1–%2").arg(frames[i] + from).arg(frames[j] + from));
    i = j + 1;
  }
  return frames.size() == 1
             ? Tr("Předmět nebyl nalezen na snímku %1.").arg(runs.front())
             : Tr("Předmět nebyl nalezen na snímcích %1.").arg(runs.join(QStringLiteral(", ")));
}

void TTracking::CancelDrawing() {
  drawing_ = dsIdle;
  buffer_.clear();
  radius_ = 0;
}

void TTracking::ClearContour() {
  if (drawing_ == dsContour) {
    CancelDrawing();
    return;
  }
  TObject& o = Obj();
  o.contour.clear();
  o.modelValid = false;
  o.firstFrame = 0;
  radius_ = 0;
}

void TTracking::ClearResults() {
  TObject& o = Obj();
  if (!o.contour.empty() && host_.VisibleIndex() != o.firstFrame) host_.GoToVisible(o.firstFrame);
  std::fill(o.frames.begin(), o.frames.end(), -1);
  std::fill(o.similarity.begin(), o.similarity.end(), 0);
  offered_ = false;
}

void TTracking::ClearLastZone() {
  if (drawing_ == dsZone) {
    CancelDrawing();
    return;
  }
  if (!Obj().zones.empty()) Obj().zones.pop_back();
}

void TTracking::ClearZones() {
  Obj().zones.clear();
}

void TTracking::ClearAll() {
  CancelDrawing();
  for (int k = 0; k < static_cast<int>(objects_.size()); ++k) {
    TObject& o = objects_[static_cast<std::size_t>(k)];
    o.contour.clear();
    o.modelValid = false;
    o.firstFrame = 0;
    o.lastOp = loNone;
    o.zones.clear();
    std::fill(o.frames.begin(), o.frames.end(), -1);
    std::fill(o.similarity.begin(), o.similarity.end(), 0);
  }
}

std::vector<QPointF> TTracking::CirclePoints() const {
  // The midpoint circle of the radius (view pixels), in order around it.
  const int r = static_cast<int>(std::lround(radius_));
  std::vector<QPoint> octant;
  int x = r, y = 0, err = 1 - r;
  while (x >= y) {
    octant.emplace_back(x, y);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
  std::vector<QPoint> all;
  for (const QPoint& q : octant)
    for (const QPoint& s : {QPoint(q.x(), q.y()), QPoint(q.y(), q.x()), QPoint(-q.y(), q.x()),
                            QPoint(-q.x(), q.y()), QPoint(-q.x(), -q.y()), QPoint(-q.y(), -q.x()),
                            QPoint(q.y(), -q.x()), QPoint(q.x(), -q.y())})
      all.push_back(s);
  std::sort(all.begin(), all.end(),
            [](QPoint a, QPoint b) { return std::atan2(a.y(), a.x()) < std::atan2(b.y(), b.x()); });
  all.erase(std::unique(all.begin(), all.end()), all.end());
  std::vector<QPointF> out;
  for (const QPoint& q : all) out.push_back(host_.ToNormalized(circleCentre_ + QPointF(q)));
  return out;
}

void TTracking::FinishContour() {
  drawing_ = dsIdle;
  std::vector<QPointF> pts = shape_ == fcCercle ? CirclePoints() : buffer_;
  buffer_.clear();
  radius_ = 0;
  if (pts.size() < 3) return;  // dropped without a message
  TObject& o = Obj();
  o.lastOp = loSelect;
  o.contour = std::move(pts);
  o.firstFrame = host_.VisibleIndex();
  SetLastFrame(lastFrame_);
  // The polygon's centroid (area-weighted; the mean of the points when flat).
  double a = 0, cx = 0, cy = 0;
  for (std::size_t i = 0; i < o.contour.size(); ++i) {
    const QPointF p = o.contour[i], q = o.contour[(i + 1) % o.contour.size()];
    const double c = p.x() * q.y() - q.x() * p.y();
    a += c;
    cx += (p.x() + q.x()) * c;
    cy += (p.y() + q.y()) * c;
  }
  if (std::abs(a) > 1e-12) {
    o.centre = QPointF(cx / (3 * a), cy / (3 * a));
  } else {
    QPointF s;
    for (const QPointF& p : o.contour) s += p;
    o.centre = s / static_cast<double>(o.contour.size());
  }
  // Whether a model can be built from it on this frame.
  QPointF centre;
  TMeanShift test;
  const QImage frame = host_.GrabFrame();
  o.modelValid = !frame.isNull() && test.SetModel(frame, o.contour, centre);
  o.modelSize = test.ModelSize();
}

void TTracking::FinishZone() {
  drawing_ = dsIdle;
  std::vector<QPointF> zone = std::move(buffer_);
  buffer_.clear();
  if (zone.size() <= 2) return;
  if (zone.back() != zone.front()) zone.push_back(zone.front());
  Obj().zones.push_back(std::move(zone));
}

void TTracking::MouseDown(int button, QPointF p, bool doubleClick) {
  if (!host_.VideoOpened() || running_) return;
  const QPointF n = host_.ToNormalized(p);
  rubber_ = p;
  auto add = [this](QPointF q) {
    if ((buffer_.empty() || buffer_.back() != q) && buffer_.size() < kMaxPoints)
      buffer_.push_back(q);
  };
  if (tool_ == trContour) {
    if (button == mbRight) {
      if (drawing_ == dsContour)
        CancelDrawing();
      else
        ClearContour();
      host_.Repaint();
      return;
    }
    if (button != mbLeft) return;
    switch (shape_) {
      case fcLibre:
        if (drawing_ == dsContour) {
          FinishContour();
        } else {
          ClearContour();
          drawing_ = dsContour;
          buffer_ = {n};
        }
        break;
      case fcPolygone:
        if (drawing_ != dsContour) {
          if (!Obj().contour.empty()) ClearContour();
          drawing_ = dsContour;
          buffer_.clear();
        }
        add(n);
        if (doubleClick) FinishContour();
        break;
      case fcCercle:
        if (drawing_ == dsContour) {
          FinishContour();
        } else {
          ClearContour();
          drawing_ = dsContour;
          circleCentre_ = p;
          radius_ = 0;
        }
        break;
    }
  } else if (tool_ == trOprava) {
    if (button != mbLeft) return;
    const QPointF place(n.x() * host_.FrameWidth(), n.y() * host_.FrameHeight());
    if (!FixAndRunOn(host_.VisibleIndex(), place))
      host_.Message(
          Tr("Nejprve spusťte sledování a přejděte na snímek za prvním snímkem "
             "sekvence, na kterém chcete polohu předmětu opravit."));
    return;
  } else if (tool_ == trBanZone) {
    if (button == mbRight) {
      ClearLastZone();
    } else if (button == mbLeft) {
      if (drawing_ != dsZone) {
        drawing_ = dsZone;
        buffer_.clear();
      }
      add(n);
      if (doubleClick) FinishZone();
    }
  }
  host_.Repaint();
}

void TTracking::MouseMove(QPointF p) {
  rubber_ = p;
  if (drawing_ == dsContour && shape_ == fcLibre) {
    const QPointF n = host_.ToNormalized(p);
    if (buffer_.back() != n && buffer_.size() < kMaxPoints) buffer_.push_back(n);
  } else if (drawing_ == dsContour && shape_ == fcCercle) {
    radius_ = std::round(std::hypot(p.x() - circleCentre_.x(), p.y() - circleCentre_.y()));
  }
  if (drawing_ != dsIdle) host_.Repaint();
}

void TTracking::MouseUp(int button, QPointF p) {
  if (button != mbLeft || drawing_ != dsContour || shape_ != fcCercle) return;
  // A release away from the centre is a drag: the circle ends there. A
  // click (released where pressed) waits for the second click.
  const double r = std::round(std::hypot(p.x() - circleCentre_.x(), p.y() - circleCentre_.y()));
  if (r < 3) return;
  radius_ = r;
  FinishContour();
  host_.Repaint();
}

bool TTracking::Key(int key, bool ctrl) {
  const QPointF at = host_.MousePosition();
  switch (key) {
    case vkReturn:
      if (drawing_ == dsContour && shape_ != fcPolygone) return true;
      MouseDown(mbLeft, at, false);
      return true;
    case vkEscape:
      if ((drawing_ == dsContour && shape_ == fcPolygone) || drawing_ == dsZone)
        MouseDown(mbLeft, at, true);
      else
        MouseDown(mbRight, at, false);
      return true;
    case vkLeft:
    case vkRight:
    case vkUp:
    case vkDown: {
      const int step = ctrl ? 10 : 1;
      host_.MovePointer(key == vkLeft    ? -step
                        : key == vkRight ? step
                                         : 0,
                        key == vkUp     ? -step
                        : key == vkDown ? step
                                        : 0);
      return true;
    }
    default:
      return false;
  }
}

void TTracking::DrawOverlay(QPainter& p) {
  const TObject& o = Obj();
  const QColor mark = host_.MarkColour(current_), element = host_.ElementColour();
  auto view = [this](const std::vector<QPointF>& pts) {
    QPolygonF poly;
    for (const QPointF& q : pts) poly << host_.ToView(q);
    return poly;
  };
  p.save();
  p.setBrush(Qt::NoBrush);
  if (drawing_ == dsZone) {
    p.setPen(QPen(element, 1));
    p.drawPolyline(view(buffer_) << rubber_);
  } else if (drawing_ == dsContour) {
    p.setPen(QPen(mark, 1));
    if (shape_ == fcCercle)
      p.drawEllipse(circleCentre_, radius_, radius_);
    else if (shape_ == fcPolygone)
      p.drawPolyline(view(buffer_) << rubber_);
    else
      p.drawPolyline(view(buffer_));
  }
  if (o.modelValid && drawing_ != dsContour) {
    p.setPen(QPen(mark, 1));
    p.drawPolygon(view(o.contour));
    if (ShowSearchZone && host_.FrameWidth() > 0) {
      // The search window's size in view pixels.
      const double scale =
          (host_.ToView({1, 0}).x() - host_.ToView({0, 0}).x()) / host_.FrameWidth();
      const int side = std::max(static_cast<int>(std::trunc(
                                    std::max(o.modelSize.width(), o.modelSize.height()) * 1.2)),
                                2 * tracker_.SearchRadius + 1) |
                       1;
      const double r = side * scale / 2;
      const bool tracked = o.lastOp == loTrack && std::any_of(o.frames.begin(), o.frames.end(),
                                                              [](int f) { return f >= 0; });
      p.setPen(QPen(element, 1));
      p.drawEllipse(host_.ToView(tracked ? o.lastPosition : o.centre), r, r);
    }
  }
  p.setPen(QPen(element, 1));
  for (const auto& z : o.zones) p.drawPolygon(view(z));
  p.setPen(QPen(mark, 1));
  for (std::size_t v = 0; v < o.frames.size(); ++v)
    if (o.frames[v] >= 0) {
      const QPointF c = host_.ToView(o.positions[v]);
      const int x = static_cast<int>(std::lround(c.x())), y = static_cast<int>(std::lround(c.y()));
      p.drawRect(QRect(QPoint(x - 4, y - 4), QPoint(x + 4, y + 4)));
    }
  p.restore();
}

QString TTracking::CursorName() const {
  if (tool_ == trAucun) return QString();
  if (objects_.size() <= 1) return QStringLiteral("Pen");
  return QStringLiteral("Pen%1").arg((current_ + 1) % 10);
}

QString TTracking::ToolHint() const {
  if (tool_ == trOprava)
    return Tr(
        "|Levé tlačítko = předmět je zde: snímek dostane značku a sledování pokračuje od "
        "něj");
  if (tool_ == trBanZone || (tool_ == trContour && shape_ == fcPolygone))
    return Tr(
        "|Levé tlačítko = přidat vrchol mnohoúhelníku; dvojklik na levé tlačítko = ukončit; "
        "pravé tlačítko = smazat");
  if (tool_ == trContour && shape_ == fcLibre)
    return Tr(
        "| Levé tlačítko - 1. kliknutí = začít trasování ; levé tlačítko - 2. kliknutí = "
        "ukončit ; pravé tlačítko = smazat");
  if (tool_ == trContour)
    return Tr(
        "|Levé tlačítko - 1. kliknutí = střed kružnice ; levé tlačítko - 2. kliknutí = ukončit "
        "; pravé tlačítko = smazat");
  return QString();
}

bool TTracking::HasContour(int k) const {
  return k >= 0 && k < static_cast<int>(objects_.size()) &&
         !objects_[static_cast<std::size_t>(k)].contour.empty();
}
bool TTracking::ModelValid(int k) const {
  return HasContour(k) && objects_[static_cast<std::size_t>(k)].modelValid;
}
int TTracking::FirstFrame(int k) const {
  return k >= 0 && k < static_cast<int>(objects_.size())
             ? objects_[static_cast<std::size_t>(k)].firstFrame
             : 0;
}
TLastOp TTracking::LastOperation(int k) const {
  return k >= 0 && k < static_cast<int>(objects_.size())
             ? objects_[static_cast<std::size_t>(k)].lastOp
             : loNone;
}
int TTracking::ZoneCount(int k) const {
  return k >= 0 && k < static_cast<int>(objects_.size())
             ? static_cast<int>(objects_[static_cast<std::size_t>(k)].zones.size())
             : 0;
}
int TTracking::ResultFrame(int k, int v) const {
  if (k < 0 || k >= static_cast<int>(objects_.size())) return -1;
  const auto& f = objects_[static_cast<std::size_t>(k)].frames;
  return v >= 0 && v < static_cast<int>(f.size()) ? f[static_cast<std::size_t>(v)] : -1;
}
QPointF TTracking::ResultPosition(int k, int v) const {
  return ResultFrame(k, v) < 0
             ? QPointF()
             : objects_[static_cast<std::size_t>(k)].positions[static_cast<std::size_t>(v)];
}
double TTracking::ResultSimilarity(int k, int v) const {
  return ResultFrame(k, v) < 0
             ? 0
             : objects_[static_cast<std::size_t>(k)].similarity[static_cast<std::size_t>(v)];
}

}  // namespace mlb
