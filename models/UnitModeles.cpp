/*
 * Implements what every model curve shares: parameters in data units, handles in plot pixels, and
 * the conversion between them through Conversions. FUserChanged marks handles that have moved
 * ahead of the parameters, and FParamsChanged marks statistics that need recomputing. SetData
 * fits, clamps and pushes the result to the handles. The accessors first pull pending handle
 * changes back into FParams, then recompute RMS, relative precision, correlation and the parameter
 * covariance only when needed. Trace samples HeightAt once per pixel column and serves both
 * drawing and hit-testing. A drag runs BeginAdjust, then AdjustTo steps, then EndAdjust; each step
 * changes handles through SetHandles, so the change is detected and reported through OnChange.
 */
#include "models/UnitModeles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include <QColor>
#include <QPainter>
#include <QPolygon>

#include "common/UnitLanguage.h"
#include "common/UnitNumberFormat.h"
#include "kinematics/UnitLeastSquares.h"

namespace mlb {

namespace {

// Half-width in pixels of the square around the mouse in which HitTest accepts a traced point as
// touched.
constexpr int kHitTolerance = 3;

}  // namespace

QChar ParamLetter(int i) {
  static const QString letters = QStringLiteral("rbcdkfghijlmnopq");
  // An index outside the list gives '?' rather than failing; index 0 gives 'r' and index 1 gives
  // 'b'.
  return i >= 0 && i < letters.size() ? letters[i] : QLatin1Char('?');
}

// ---------------------------------------------------------------- TMdl

TMdl::TMdl(int params) : FParams(static_cast<std::size_t>(params), 0.0) {}

double TMdl::Param(int index) {
  // Pending handle drags are folded into FParams before the read, so callers see the curve as
  // dragged.
  if (FUserChanged) HandlesToParams();
  return index >= 0 && index < static_cast<int>(FParams.size())
             ? FParams[static_cast<std::size_t>(index)]
             : 0.0;
}

const TDoubleDynArray& TMdl::Params() {
  if (FUserChanged) HandlesToParams();
  return FParams;
}

void TMdl::SetData(const TDoubleDynArray& x, const TDoubleDynArray& y) {
  // Pairs beyond the shorter array are dropped: 5 abscissas and 3 ordinates fit 3 points.
  const std::size_t n = std::min(x.size(), y.size());
  FX.assign(x.begin(), x.begin() + static_cast<long>(n));
  FY.assign(y.begin(), y.begin() + static_cast<long>(n));
  FUserChanged = false;  // a fit supersedes pending handle changes
  Fit();
  ClampParams();
  // fitted_ decides whether ComputeErrors may report standard errors for these parameters.
  fitted_ = !HandSet();
  MarkChanged();
  // Runs after ClampParams, so the handles reflect the clamped parameters rather than the raw fit.
  ParamsToHandles();
}

void TMdl::SetPlotRect(int left, int top, int width, int height) {
  FPlotLeft = left, FPlotTop = top, FPlotWidth = width, FPlotHeight = height;
  // A model that is not drawable keeps its old handles; they are brought in line by the next
  // ParamsToHandles call.
  if (FDrawable) ParamsToHandles();
}

void TMdl::SetParam(int index, double value) {
  if (FUserChanged) HandlesToParams();
  if (index < 0 || index >= static_cast<int>(FParams.size())) return;
  // An unchanged value returns before fitted_ is cleared, so the fit's errors stay available.
  if (FParams[static_cast<std::size_t>(index)] == value) return;
  FParams[static_cast<std::size_t>(index)] = value;
  fitted_ = false;  // set by hand: no longer the fit's
  MarkChanged();
  ParamsToHandles();
}

void TMdl::SetRanges(double xMin, double xMax, double yMin, double yMax) {
  FXMin = xMin, FXMax = xMax, FYMin = yMin, FYMax = yMax;
  if (FDrawable) ParamsToHandles();
}

// E converts y units to pixels, and F converts pixels to t units. For example, y from 0 to 10 on a
// 200-pixel-high plot gives E = 20, and t from 0 to 4 over 400 pixels gives F = 0.01. A zero, tiny
// or huge range, or an empty plot, gives false, and callers then leave handles or parameters as
// they are.
bool TMdl::Conversions(double& E, double& F) const {
  const double dx = FXMax - FXMin, dy = FYMax - FYMin;
  auto usable = [](double d) { return std::abs(d) >= 1e-100 && std::abs(d) <= 1e100; };
  if (!usable(dx) || !usable(dy) || FPlotWidth <= 0 || FPlotHeight <= 0) return false;
  E = FPlotHeight / dy;
  F = dx / FPlotWidth;
  return true;
}

double TMdl::ToPlotX(double t) const {
  return (t - FXMin) * FPlotWidth / (FXMax - FXMin);
}
double TMdl::ToPlotY(double y) const {
  return (y - FYMin) * FPlotHeight / (FYMax - FYMin);
}

QPoint TMdl::ControlToPlot(QPoint m) const {
  // Control y grows downwards while plot y grows upwards from the bottom: with top 10 and height
  // 100, mouse y 10 maps to 100 and mouse y 110 maps to 0.
  return {m.x() - FPlotLeft, FPlotTop + FPlotHeight - m.y()};
}

void TMdl::SaveHandles() {
  FSavedHandles = FHandles;
}

void TMdl::CheckUserChange() {
  // A change is detected only by comparison with the copy SaveHandles took; identical arrays
  // report nothing.
  if (FHandles == FSavedHandles) return;
  FUserChanged = true;
  if (OnChange) OnChange(*this);
}

bool TMdl::LimitHandle(int i, double lo, double hi) {
  double& h = FHandles[static_cast<std::size_t>(i)];
  // A non-finite handle is first set to 0, so the clamp works on a number.
  if (!std::isfinite(h)) h = 0;
  const double c = std::clamp(h, lo, hi);
  if (c == h) return false;
  h = c;
  // Making the saved copy differ guarantees that CheckUserChange reports the limited value, even
  // if it happens to equal the saved one.
  FSavedHandles[static_cast<std::size_t>(i)] = h + 1;  // reported as a change
  return true;
}

void TMdl::SetHandles(std::initializer_list<std::pair<int, double>> values) {
  // Several handles change as one step: one snapshot, one comparison, and at most one OnChange
  // call.
  SaveHandles();
  for (const auto& [i, v] : values) FHandles[static_cast<std::size_t>(i)] = v;
  CheckUserChange();
}

void TMdl::SetHandle(int i, double v) {
  SetHandles({{i, v}});
}

void TMdl::ParamsToHandles() {
  double E, F;
  if (!Conversions(E, F)) return;
  // Any difference between the handles before and after ComputeHandles, including a limit applied
  // inside it, counts as a user change. The next read then rebuilds the parameters from the
  // handles.
  SaveHandles();
  ComputeHandles(E, F);
  CheckUserChange();
}

void TMdl::HandlesToParams() {
  if (!FUserChanged) return;
  // The flag is cleared before the conversion check, so with unusable ranges the pending handle
  // values are not converted.
  FUserChanged = false;
  double E, F;
  if (!Conversions(E, F)) return;
  ComputeParams(E, F);
  MarkChanged();
}

// RMS is sqrt(SS/n) and relative precision is sqrt(SS/Σy²). For example, residuals 1 and −1 on y
// values 3 and 4 give SS = 2 and Σy² = 25, so RMS = 1 and relative precision ≈ 0.283. A value of
// −1 means undefined: no points, or all y values near zero.
void TMdl::ComputeStatistics() {
  const std::size_t n = FX.size();
  double ss = 0, sy = 0;
  std::vector<double> fit(n);
  for (std::size_t i = 0; i < n; ++i) {
    fit[i] = StatValue(FX[i]);
    ss += (FY[i] - fit[i]) * (FY[i] - fit[i]);
    sy += FY[i] * FY[i];
  }
  FRms = n == 0 ? -1 : std::sqrt(ss / static_cast<double>(n));
  FRelPrecision = sy < 1e-100 ? -1 : std::sqrt(ss / sy);
  FCorrelation = 0;
  // Only linear models get a correlation: Pearson's coefficient between the model values and the
  // measured values.
  if (IsLinear() && n > 0) {
    const double mf = Mean(fit), my = Mean(FY);
    double num = 0, df = 0, dy = 0;
    for (std::size_t i = 0; i < n; ++i) {
      num += (fit[i] - mf) * (FY[i] - my);
      df += (fit[i] - mf) * (fit[i] - mf);
      dy += (FY[i] - my) * (FY[i] - my);
    }
    if (df >= 1e-100 && dy >= 1e-100) FCorrelation = num / (std::sqrt(df) * std::sqrt(dy));
  }
  // If any one statistic is not finite, all three are marked unavailable with −1.
  if (!std::isfinite(FRms) || !std::isfinite(FRelPrecision) || !std::isfinite(FCorrelation))
    FRms = FRelPrecision = FCorrelation = -1;
  ComputeErrors();
  // Cleared last, so Rms reuses these results until MarkChanged is called again.
  FParamsChanged = false;
}

std::vector<int> TMdl::FittedParams() const {
  std::vector<int> all(FParams.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  return all;
}

void TMdl::ComputeErrors() {
  covariance_.clear();
  errorWhy_.clear();
  fittedIdx_ = FittedParams();
  const std::size_t n = FX.size(), p = fittedIdx_.size();
  // The reasons are checked in order: parameters set by hand, then a failed fit, then too few
  // points.
  if (FUserChanged || !fitted_) {
    errorWhy_ = Tr("parametry byly nastaveny ručně");
    return;
  }
  if (fitStatus_ != 0) {
    errorWhy_ = Tr("proložení nedokonvergovalo");
    return;
  }
  // With n ≤ p, the divisor n − p of s² would be zero or negative.
  if (n <= p) {
    errorWhy_ = Tr("bodů není více než parametrů");
    return;
  }
  // The Jacobian by central differences (exact for the linear models, to
  // about ten digits for the others).
  std::vector<double> J(n * p);
  for (std::size_t j = 0; j < p; ++j) {
    const std::size_t k = static_cast<std::size_t>(fittedIdx_[j]);
    const double keep = FParams[k];
    // The step is relative to the parameter, with a floor: a value of 2 gives h = 2e-6, and a
    // value of 0 gives h = 1e-9.
    const double h = 1e-6 * std::max(std::abs(keep), 1e-3);
    FParams[k] = keep + h;
    std::vector<double> up(n);
    for (std::size_t i = 0; i < n; ++i) up[i] = StatValue(FX[i]);
    FParams[k] = keep - h;
    for (std::size_t i = 0; i < n; ++i) J[i * p + j] = (up[i] - StatValue(FX[i])) / (2 * h);
    FParams[k] = keep;
  }
  // The residual sum is taken at the restored parameters, after the perturbation loop.
  double rss = 0;
  for (std::size_t i = 0; i < n; ++i)
    rss += (FY[i] - StatValue(FX[i])) * (FY[i] - StatValue(FX[i]));
  // (JᵀJ)⁻¹ by Gauss-Jordan with partial pivoting.
  std::vector<double> a(p * 2 * p, 0.0);
  for (std::size_t r = 0; r < p; ++r) {
    for (std::size_t c = 0; c < p; ++c) {
      double sum = 0;
      for (std::size_t i = 0; i < n; ++i) sum += J[i * p + r] * J[i * p + c];
      a[r * 2 * p + c] = sum;
    }
    a[r * 2 * p + p + r] = 1;
  }
  // The pivot threshold is relative to the largest diagonal entry, so it does not depend on the
  // parameters' units.
  double scale = 0;
  for (std::size_t r = 0; r < p; ++r) scale = std::max(scale, std::abs(a[r * 2 * p + r]));
  for (std::size_t c = 0; c < p; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < p; ++r)
      if (std::abs(a[r * 2 * p + c]) > std::abs(a[pivot * 2 * p + c])) pivot = r;
    // The negated comparison also rejects a NaN pivot.
    if (!(std::abs(a[pivot * 2 * p + c]) > 1e-14 * scale)) {
      errorWhy_ = Tr("parametry nejsou daty určeny nezávisle (singulární matice)");
      return;
    }
    if (pivot != c)
      for (std::size_t k = 0; k < 2 * p; ++k) std::swap(a[c * 2 * p + k], a[pivot * 2 * p + k]);
    const double d = a[c * 2 * p + c];
    for (std::size_t k = 0; k < 2 * p; ++k) a[c * 2 * p + k] /= d;
    for (std::size_t r = 0; r < p; ++r) {
      if (r == c) continue;
      const double f = a[r * 2 * p + c];
      if (f != 0)
        for (std::size_t k = 0; k < 2 * p; ++k) a[r * 2 * p + k] -= f * a[c * 2 * p + k];
    }
  }
  // s² = RSS/(n − p); for example, 10 points, 2 parameters and RSS 4 give s² = 0.5.
  const double s2 = rss / static_cast<double>(n - p);
  covariance_.resize(p * p);
  for (std::size_t r = 0; r < p; ++r)
    for (std::size_t c = 0; c < p; ++c) covariance_[r * p + c] = s2 * a[r * 2 * p + p + c];
  for (double v : covariance_)
    if (!std::isfinite(v)) {
      covariance_.clear();
      errorWhy_ = Tr("parametry nejsou daty určeny nezávisle (singulární matice)");
      return;
    }
}

// The errors array has one entry per parameter; parameters outside FittedParams stay NaN.
bool TMdl::StandardErrors(TDoubleDynArray& errors, QString* why) {
  if (FUserChanged) HandlesToParams();
  Rms();  // statistics and errors up to date
  errors.assign(FParams.size(), std::numeric_limits<double>::quiet_NaN());
  if (covariance_.empty()) {
    if (why) *why = errorWhy_;
    return false;
  }
  const std::size_t p = fittedIdx_.size();
  for (std::size_t j = 0; j < p; ++j)
    errors[static_cast<std::size_t>(fittedIdx_[j])] =
        std::sqrt(std::max(0.0, covariance_[j * p + j]));
  return true;
}

// Uses the covariance as last computed; it does not refresh it, so callers run Rms first, as
// EquationText does before ParamLines. The variance is gᵀ·C·g, where g is the gradient of the
// quantity over the fitted parameters only.
double TMdl::PropagatedError(const std::function<double(const TDoubleDynArray&)>& g) const {
  if (covariance_.empty()) return std::numeric_limits<double>::quiet_NaN();
  const std::size_t p = fittedIdx_.size();
  std::vector<double> grad(p);
  TDoubleDynArray q = FParams;
  for (std::size_t j = 0; j < p; ++j) {
    const std::size_t k = static_cast<std::size_t>(fittedIdx_[j]);
    const double h = 1e-6 * std::max(std::abs(FParams[k]), 1e-3);
    q[k] = FParams[k] + h;
    const double up = g(q);
    q[k] = FParams[k] - h;
    grad[j] = (up - g(q)) / (2 * h);
    q[k] = FParams[k];
  }
  double var = 0;
  for (std::size_t r = 0; r < p; ++r)
    for (std::size_t c = 0; c < p; ++c) var += grad[r] * covariance_[r * p + c] * grad[c];
  return var >= 0 && std::isfinite(var) ? std::sqrt(var) : std::numeric_limits<double>::quiet_NaN();
}

QString TMdl::ErrorSuffix(double error, TValueText valueFormat) {
  if (!std::isfinite(error)) return QString();
  // The formatter is compared by function pointer: only FormatExact keeps every digit of the
  // error, and any other formatter gives two significant digits.
  return Tr(" ± ") + (valueFormat == FormatExact ? FormatExact(error) : FormatGeneral(error, 2, 0));
}

double TMdl::Rms() {
  if (FUserChanged) HandlesToParams();
  // Statistics are recomputed only after a parameter change.
  if (FParamsChanged) ComputeStatistics();
  return FRms;
}

double TMdl::RelPrecision() {
  Rms();
  return FRelPrecision;
}

double TMdl::Correlation() {
  Rms();
  return FCorrelation;
}

namespace {
// Plain functions rather than capturing lambdas, because TValueText is a function pointer; they
// fix the formats' extra arguments.
QString TableText(double v) {
  return FormatTable(v, 0);
}
QString ThreeDigits(double v) {
  return FormatGeneral(v, 3, 0);
}
}  // namespace

QStringList TMdl::EquationText(const QString& ordinate, const QString& abscissa, bool exact) {
  if (FUserChanged) HandlesToParams();
  Rms();  // the errors up to date
  QString line = EquationLine(ordinate);
  // EquationLine writes \x01 wherever the abscissa belongs; here it becomes the abscissa's name.
  line.replace(QStringLiteral("\x01"), abscissa);
  return QStringList{line} + ParamLines(ordinate, exact ? FormatExact : TableText);
}

QStringList TMdl::ParamLines(const QString&, TValueText format) const {
  QStringList lines;
  const std::size_t p = fittedIdx_.size();
  for (int i = 0; i < ParamCount(); ++i) {
    double error = std::numeric_limits<double>::quiet_NaN();
    // A parameter's error is found by searching fittedIdx_ for its index; if none is found, it
    // stays NaN and ErrorSuffix adds nothing.
    for (std::size_t j = 0; j < p && !covariance_.empty(); ++j)
      if (fittedIdx_[j] == i) error = std::sqrt(std::max(0.0, covariance_[j * p + j]));
    lines << QString(ParamName(i)) + QStringLiteral(" = ") +
                 format(FParams[static_cast<std::size_t>(i)]) + ErrorSuffix(error, format);
  }
  return lines;
}

QStringList TMdl::StatisticsText(bool exact) {
  Rms();
  const TValueText format = exact ? FormatExact : ThreeDigits;
  QStringList lines{Tr("Chyba ve směru osy y: ")};
  lines << Tr("- relativní přesnost = ") + format(FRelPrecision * 100) + QStringLiteral("%");
  lines << Tr("- střední kvadratická odchylka = ") + format(FRms);
  if (IsLinear()) lines << Tr("- korelační koeficient = ") + format(FCorrelation);
  // The reason is shown only for a fit's own parameters; hand-set parameters get no line.
  if (covariance_.empty() && !FUserChanged && fitted_)
    lines << Tr("- nejistoty parametrů nelze určit: ") + errorWhy_;
  return lines;
}

// Column by column: where the curve is steeper than a pixel per column the
// trace steps one row at a time so that consecutive points touch; parts
// outside the plot area are left out.
TTrace TMdl::Trace() const {
  TTrace out;
  double E, F;
  if (!Conversions(E, F)) return out;
  std::vector<QPoint> run;
  auto flush = [&] {
    if (!run.empty()) out.push_back(std::move(run));
    run.clear();
  };
  // The test is `<=`, so the column on the right edge is traced too.
  for (int x = 0; x <= FPlotWidth; ++x) {
    const double h = HeightAt(x);
    // A column outside half a pixel of the plot area ends the current run, so a curve that leaves
    // and re-enters the plot becomes separate polylines.
    if (!std::isfinite(h) || h < -0.5 || h > FPlotHeight + 0.5) {
      flush();
      continue;
    }
    const int y = static_cast<int>(std::lround(h));
    // For example, a previous y of 10 and a new y of 14 adds (x−1, 11), (x−1, 12) and (x−1, 13)
    // before (x, 14).
    if (!run.empty() && std::abs(y - run.back().y()) > 1) {
      const int step = y > run.back().y() ? 1 : -1;
      for (int r = run.back().y() + step; r != y; r += step) run.emplace_back(x - 1, r);
    }
    run.emplace_back(x, y);
  }
  flush();
  return out;
}

void TMdl::Draw(QPainter& painter) const {
  const TTrace trace = Trace();
  // FColour stores red in its low byte, then green, then blue; the default 0x0000FF is red.
  const QColor colour(static_cast<int>(FColour & 0xFF), static_cast<int>((FColour >> 8) & 0xFF),
                      static_cast<int>((FColour >> 16) & 0xFF));
  painter.save();
  painter.setPen(QPen(colour, 1));
  for (const auto& run : trace) {
    QPolygon poly;
    // Converts back from plot coordinates to control coordinates.
    for (const QPoint& p : run) poly << QPoint(FPlotLeft + p.x(), FPlotTop + FPlotHeight - p.y());
    // A run of a single point is drawn as a point.
    if (poly.size() == 1)
      painter.drawPoint(poly[0]);
    else
      painter.drawPolyline(poly);
  }
  painter.restore();
}

// By default, any touched point gives code 0.
int TMdl::HitCode(QPoint, const TTrace&) const {
  return 0;
}

int TMdl::HitTest(QPoint mouse) {
  if (FUserChanged) HandlesToParams();
  const QPoint m = ControlToPlot(mouse);
  const TTrace trace = Trace();
  // The first traced point within tolerance wins, scanning run by run from the left.
  for (const auto& run : trace)
    for (const QPoint& p : run)
      if (std::abs(p.x() - m.x()) <= kHitTolerance && std::abs(p.y() - m.y()) <= kHitTolerance)
        return HitCode(p, trace);
  return -1;
}

void TMdl::BeginMode(TAdjustMode, QPoint) {}

TAdjustMode TMdl::BeginAdjust(QPoint mouse) {
  const int hit = HitTest(mouse);
  // A miss (−1) can still choose a mode, such as Translate, depending on the model.
  mode_ = ModeFor(hit);
  last_ = mouse;
  BeginMode(mode_, ControlToPlot(mouse));
  return mode_;
}

void TMdl::AdjustTo(QPoint mouse, TAdjustKeys keys) {
  const QPoint plot = ControlToPlot(mouse);
  // A position outside the plot area is ignored, and last_ is kept, so the next accepted step's
  // delta spans from the last accepted position.
  if (mode_ == TAdjustMode::None || plot.x() < 0 || plot.x() > FPlotWidth || plot.y() < 0 ||
      plot.y() > FPlotHeight)
    return;
  // The deltas are in control coordinates, so dy is positive downwards.
  const double dx = mouse.x() - last_.x(), dy = mouse.y() - last_.y();
  last_ = mouse;
  switch (mode_) {
    case TAdjustMode::Translate:
      Translate(dx, dy);
      break;
    case TAdjustMode::Turn:
      Turn(plot.x(), plot.y());
      break;
    case TAdjustMode::Reshape:
      Reshape(plot.x(), plot.y());
      break;
    case TAdjustMode::Amplitude:
      AdjustAmplitude(dy);
      break;
    case TAdjustMode::Period:
      AdjustPeriod(keys, dx);
      break;
    case TAdjustMode::Damping:
      AdjustDamping(keys, dy);
      break;
    case TAdjustMode::None:
      break;
  }
}

void TMdl::EndAdjust() {
  mode_ = TAdjustMode::None;
  // Turns the drag's final handles into parameters once the drag ends.
  if (FUserChanged) HandlesToParams();
}

// The steps are defined by each model; the defaults do nothing.
void TMdl::Translate(double, double) {}
void TMdl::Turn(double, double) {}
void TMdl::Reshape(double, double) {}
void TMdl::AdjustAmplitude(double) {}
void TMdl::AdjustPeriod(TAdjustKeys, double) {}
void TMdl::AdjustDamping(TAdjustKeys, double) {}

}  // namespace mlb
