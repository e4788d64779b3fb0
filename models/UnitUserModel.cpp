/*
 * Fits a formula typed by the user, y = f(t; parameters), to data points. TUserModel parses the
 * formula once in SetEquation and sorts its names into the abscissa, the constants and the fit
 * parameters. It also installs a resolver that reads the current abscissa and parameter vector
 * from t_ and p_, which Value sets around each evaluation. Fit runs Levenberg–Marquardt steps from
 * several scalings of the start values, solving each step and the final covariance with the
 * file-local Householder least-squares routine. TMdlUser wraps one model, keeps its start values
 * and fitted parameters, and feeds its own data through Fit and HeightAt.
 */
#include "models/UnitUserModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QRegularExpression>

#include "common/UnitLanguage.h"
#include "kinematics/UnitParser.h"

namespace mlb {

namespace {

// Returned by Value, the residual sum and TMdlUser wherever the formula cannot give a finite
// number.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Least squares min |A x − b| by Householder QR (A is m × n, m ≥ n, row by
// row); false when A is rank-deficient. With `rInverse`, also (AᵀA)⁻¹.
bool SolveQR(std::vector<double> A, std::vector<double> b, std::size_t m, std::size_t n,
             std::vector<double>& x, std::vector<double>* covariance = nullptr) {
  // diag holds each diagonal entry of R, because the column's own diagonal slot is overwritten by
  // the Householder vector. largest, the biggest column norm seen, sets the rank threshold below.
  std::vector<double> diag(n);
  double largest = 0;
  for (std::size_t k = 0; k < n; ++k) {
    double norm = 0;
    for (std::size_t i = k; i < m; ++i) norm += A[i * n + k] * A[i * n + k];
    norm = std::sqrt(norm);
    largest = std::max(largest, norm);
    if (norm == 0) return false;
    // alpha takes the sign opposite to A[k][k], so v_k = A[k][k] − alpha adds magnitudes instead
    // of cancelling, which keeps vv positive whenever norm is. Example: column (3, 4) gives norm
    // 5, alpha −5 and v = (8, 4).
    const double alpha = A[k * n + k] > 0 ? -norm : norm;
    // v = a_k − alpha e_k, stored in place.
    A[k * n + k] -= alpha;
    double vv = 0;
    for (std::size_t i = k; i < m; ++i) vv += A[i * n + k] * A[i * n + k];
    // Reflects each later column with I − 2vvᵀ/vᵀv, leaving row k of R above the diagonal and the
    // reduced submatrix below it.
    for (std::size_t j = k + 1; j < n; ++j) {
      double s = 0;
      for (std::size_t i = k; i < m; ++i) s += A[i * n + k] * A[i * n + j];
      const double f = 2 * s / vv;
      for (std::size_t i = k; i < m; ++i) A[i * n + j] -= f * A[i * n + k];
    }
    // The same reflection is applied to b, so after all columns b holds Qᵀb and its first n
    // entries feed the back substitution.
    double s = 0;
    for (std::size_t i = k; i < m; ++i) s += A[i * n + k] * b[i];
    const double f = 2 * s / vv;
    for (std::size_t i = k; i < m; ++i) b[i] -= f * A[i * n + k];
    diag[k] = alpha;
  }
  // A diagonal entry under 1e-13 of the largest column norm counts as rank deficiency; the negated
  // test also rejects NaN.
  for (std::size_t k = 0; k < n; ++k)
    if (!(std::abs(diag[k]) > 1e-13 * largest)) return false;
  // R is diag on its diagonal and A above it.
  const auto R = [&](std::size_t i, std::size_t j) { return i == j ? diag[i] : A[i * n + j]; };
  x.assign(n, 0.0);
  // Back substitution for R x = Qᵀb runs from the last row up; rows n to m−1 of b are not needed
  // for x.
  for (std::size_t i = n; i-- > 0;) {
    double s = b[i];
    for (std::size_t j = i + 1; j < n; ++j) s -= R(i, j) * x[j];
    x[i] = s / diag[i];
  }
  if (covariance) {
    // (AᵀA)⁻¹ = R⁻¹ R⁻ᵀ.
    std::vector<double> Ri(n * n, 0.0);
    // Each column c of R⁻¹ solves R y = e_c from row c upward; entries below row c stay zero
    // because R⁻¹ is upper triangular.
    for (std::size_t c = 0; c < n; ++c)
      for (std::size_t i = c + 1; i-- > 0;) {
        double s = i == c ? 1.0 : 0.0;
        for (std::size_t j = i + 1; j <= c; ++j) s -= R(i, j) * Ri[j * n + c];
        Ri[i * n + c] = s / diag[i];
      }
    covariance->assign(n * n, 0.0);
    for (std::size_t r = 0; r < n; ++r)
      for (std::size_t c = 0; c < n; ++c) {
        double s = 0;
        // Rows r and c of R⁻¹ are zero left of their diagonals, so the dot product starts at
        // max(r, c).
        for (std::size_t k = std::max(r, c); k < n; ++k) s += Ri[r * n + k] * Ri[c * n + k];
        (*covariance)[r * n + c] = s;
      }
  }
  return true;
}

}  // namespace

TUserModel::TUserModel() : parser_(std::make_unique<TParser>()) {}
TUserModel::~TUserModel() = default;

bool TUserModel::SetEquation(const QString& text, QString* why,
                             std::function<bool(const QString&)> isConstant,
                             std::function<double(const QString&)> constantValue) {
  // Every failure empties parameters_, the state that the TMdlUser methods test for an unusable
  // formula.
  const auto fail = [&](const QString& reason) {
    if (why) *why = reason;
    parameters_.clear();
    return false;
  };
  QString expr = text.trimmed();
  ordinate_ = QStringLiteral("y");
  // "y = …": the left side names the ordinate.
  if (const int eq = static_cast<int>(expr.indexOf(QLatin1Char('='))); eq >= 0) {
    const QString left = expr.left(eq).trimmed();
    // Only word characters and apostrophes may name the ordinate, so "v" or "y'" pass but "2*y" or
    // "y(t)" fail.
    if (left.isEmpty() || left.contains(QRegularExpression(QStringLiteral("[^\\w']"))))
      return fail(Tr("Před rovnítkem smí být jen název veličiny (například y = …)."));
    ordinate_ = left;
    expr = expr.mid(eq + 1).trimmed();
  }
  if (expr.isEmpty()) return fail(Tr("Za rovnítkem chybí výraz modelu."));
  // expression_ keeps the typed spacing; StartValues and EquationLine read it, not the space-free
  // copy handed to the parser.
  expression_ = expr;
  // The formula language has no spaces; a typed model may.
  expr.remove(QRegularExpression(QStringLiteral("\\s")));
  // A fresh parser per call, so no formula, names or resolver from an earlier equation survive.
  parser_ = std::make_unique<TParser>();
  parser_->SetRadians(true);
  parser_->SetFormula(expr);
  // A first evaluation with every name 1 reads the names.
  parser_->Resolver = [](const QString&, bool, bool, int, bool& has, double& value) {
    has = true;
    value = 1;
    return true;
  };
  // Syntax (brackets, characters, operators) fails here; arithmetic at this
  // one point (a division by zero) does not.
  const auto syntax = [](int status) { return status < 5 || status > 19; };
  if (!parser_->Evaluate() && syntax(parser_->Status())) return fail(parser_->ErrorText());
  const QStringList names = parser_->Names();
  const auto has = [&](const char* n) {
    return std::any_of(names.begin(), names.end(), [&](const QString& s) {
      return s.compare(QLatin1String(n), Qt::CaseInsensitive) == 0;
    });
  };
  // t is the abscissa unless only x appears: "a*exp(b*x)" fits over x, while "a*x + b*t" fits over
  // t and makes x a parameter.
  abscissa_ = !has("t") && has("x") ? QStringLiteral("x") : QStringLiteral("t");
  parameters_.clear();
  constants_.clear();
  // Names equal to the abscissa in any case are skipped. The rest become constants when the
  // caller's test says so, and fit parameters otherwise, in the parser's name order, which fixes
  // each parameter's index in every vector p.
  for (const QString& n : names) {
    if (n.compare(abscissa_, Qt::CaseInsensitive) == 0) continue;
    if (isConstant && isConstant(n)) {
      constants_ << n;
      continue;
    }
    parameters_ << n;
  }
  constantValue_ = std::move(constantValue);
  for (const auto& tok : parser_->Tokens())
    if (tok.Kind == ekName && tok.HasIndex)
      return fail(Tr("V modelu nelze použít index v hranatých závorkách („%1“).").arg(tok.Text));
  if (parameters_.isEmpty()) return fail(Tr("Model nemá žádný parametr k proložení."));
  // The abscissa reads t_, the i-th parameter reads (*p_)[i] or 1 when no vector or too short a
  // one is set, a constant reads constantValue_ or 0, and any other name is reported unknown.
  parser_->Resolver = [this](const QString& name, bool, bool, int, bool& hasValue, double& value) {
    hasValue = true;
    if (name.compare(abscissa_, Qt::CaseInsensitive) == 0) {
      value = t_;
      return true;
    }
    for (int i = 0; i < parameters_.size(); ++i)
      if (name.compare(parameters_[i], Qt::CaseInsensitive) == 0) {
        value =
            p_ && static_cast<std::size_t>(i) < p_->size() ? (*p_)[static_cast<std::size_t>(i)] : 1;
        return true;
      }
    for (const QString& c : constants_)
      if (name.compare(c, Qt::CaseInsensitive) == 0) {
        value = constantValue_ ? constantValue_(c) : 0;
        return true;
      }
    hasValue = false;
    return false;
  };
  // The formula with every parameter 1 at t = 1 must at least be read.
  std::vector<double> ones(static_cast<std::size_t>(parameters_.size()), 1.0);
  t_ = 1;
  p_ = &ones;
  const bool evaluated = parser_->Evaluate();
  // p_ is cleared before ones goes out of scope, so the resolver keeps no pointer to it.
  p_ = nullptr;
  if (!evaluated && syntax(parser_->Status())) return fail(parser_->ErrorText());
  if (why) why->clear();
  return true;
}

double TUserModel::Value(double t, const std::vector<double>& p) const {
  // The resolver reads t_ and p_, so they are set just around the evaluation; a failed evaluation
  // or a NaN or infinite result both give NaN.
  t_ = t;
  p_ = &p;
  const bool ok = parser_->Evaluate();
  p_ = nullptr;
  const double v = parser_->Result();
  return ok && std::isfinite(v) ? v : kNaN;
}

std::vector<double> TUserModel::StartValues(const std::vector<double>& X,
                                            const std::vector<double>& Y) const {
  std::vector<double> p(static_cast<std::size_t>(parameters_.size()), 1.0);
  // Every parameter starts at 1; only a formula of exactly the form a + b*t, with both names
  // parameters, gets values from the data.
  if (X.size() < 2 || Y.size() < 2) return p;
  // A line a + b·t: the ends.
  const double slope = (Y.back() - Y.front()) / (X.back() - X.front());
  // Only plain spaces are removed and indexOf matches names exactly, so the line form is found
  // only when the names are spelled as stored and the abscissa is in lower case.
  const QString e = QString(expression_).remove(QLatin1Char(' '));
  const auto index = [&](const QString& name) {
    return static_cast<int>(parameters_.indexOf(name));
  };
  const QRegularExpression line(QStringLiteral("^(\\w+)\\+(\\w+)\\*") + abscissa_ +
                                QStringLiteral("$"));
  // Example: "k + m*t" with end points (0, 1) and (2, 5) gives slope 2, so m = 2 and k = 1 − 2·0 =
  // 1.
  if (const auto m = line.match(e);
      m.hasMatch() && index(m.captured(1)) >= 0 && index(m.captured(2)) >= 0) {
    p[static_cast<std::size_t>(index(m.captured(2)))] = slope;
    p[static_cast<std::size_t>(index(m.captured(1)))] = Y.front() - slope * X.front();
  }
  return p;
}

TUserFit TUserModel::Fit(const std::vector<double>& X, const std::vector<double>& Y,
                         std::vector<double> start, const std::function<bool()>& cancel) const {
  TUserFit out;
  // Extra points in the longer of X and Y are ignored; missing start values are filled with 1.
  const std::size_t n = std::min(X.size(), Y.size()),
                    p = static_cast<std::size_t>(parameters_.size());
  start.resize(p, 1.0);
  out.params = start;
  // At least one more point than parameters is required, which also keeps n − p positive for the
  // variance below.
  if (n <= p) {
    out.status = ufTooFewPoints;
    out.why = Tr("bodů není více než parametrů");
    return out;
  }
  // Residuals are data minus model. The sum turns NaN as soon as one point cannot be evaluated,
  // which the steps below treat as a rejection.
  const auto residuals = [&](const std::vector<double>& q, std::vector<double>& r) {
    r.resize(n);
    double s = 0;
    for (std::size_t i = 0; i < n; ++i) {
      r[i] = Y[i] - Value(X[i], q);
      if (!std::isfinite(r[i])) return kNaN;
      s += r[i] * r[i];
    }
    return s;
  };
  // The Jacobian of the model (not of the residuals) by central differences.
  const auto jacobian = [&](const std::vector<double>& q, std::vector<double>& J) {
    J.assign(n * p, 0.0);
    std::vector<double> a = q;
    for (std::size_t j = 0; j < p; ++j) {
      // The step scales with the parameter: q = 5 gives h = 5e-6, and q = 0 falls to the floor
      // 1e-12.
      const double h = 1e-6 * std::max(std::abs(q[j]), 1e-6);
      a[j] = q[j] + h;
      std::vector<double> up(n);
      for (std::size_t i = 0; i < n; ++i) up[i] = Value(X[i], a);
      a[j] = q[j] - h;
      for (std::size_t i = 0; i < n; ++i) J[i * p + j] = (up[i] - Value(X[i], a)) / (2 * h);
      a[j] = q[j];
    }
    // Any non-finite derivative, from a point the model cannot evaluate at q ± h, makes the run
    // stop as not evaluable.
    for (double v : J)
      if (!std::isfinite(v)) return false;
    return true;
  };
  // One Levenberg–Marquardt run from q; the iterations it took are added.
  const auto run = [&](std::vector<double>& q, double& S, int cap) {
    std::vector<double> r, J, trial, rt, step;
    S = residuals(q, r);
    if (!std::isfinite(S)) return ufNotEvaluable;
    double lambda = 1e-3, nu = 2;
    for (int it = 0; it < cap; ++it) {
      ++out.iterations;
      if (cancel && cancel()) return ufCancelled;
      if (!jacobian(q, J)) return ufNotEvaluable;
      // D is the diagonal of JᵀJ, floored so that a zero column still gets positive damping;
      // damping by D makes the step independent of parameter scales.
      std::vector<double> D(p, 0.0);
      for (std::size_t j = 0; j < p; ++j) {
        for (std::size_t i = 0; i < n; ++i) D[j] += J[i * p + j] * J[i * p + j];
        D[j] = std::max(D[j], 1e-30);
      }
      bool accepted = false;
      for (int tries = 0; tries < 60 && !accepted; ++tries) {
        // [J; sqrt(λD)] δ ≈ [r; 0].
        std::vector<double> A((n + p) * p, 0.0), b(n + p, 0.0);
        std::copy(J.begin(), J.end(), A.begin());
        std::copy(r.begin(), r.end(), b.begin());
        // Solving this stacked system by QR gives the step of (JᵀJ + λD) δ = Jᵀr without forming
        // JᵀJ, which would square its condition number.
        for (std::size_t j = 0; j < p; ++j) A[(n + j) * p + j] = std::sqrt(lambda * D[j]);
        // A singular stacked system is handled like a rejected step: more damping, which also
        // brings the extra rows closer to full rank.
        if (!SolveQR(A, b, n + p, p, step)) {
          lambda *= nu, nu *= 2;
          continue;
        }
        trial = q;
        for (std::size_t j = 0; j < p; ++j) trial[j] += step[j];
        const double St = residuals(trial, rt);
        // The decrease the linear model predicted.
        double predicted = 0;
        for (std::size_t i = 0; i < n; ++i) {
          double jd = 0;
          for (std::size_t j = 0; j < p; ++j) jd += J[i * p + j] * step[j];
          // With new residuals r − Jδ, the predicted decrease is |r|² − |r − Jδ|² = 2 rᵀJδ −
          // |Jδ|².
          predicted += 2 * r[i] * jd - jd * jd;
        }
        // A prediction that is not positive, or a trial that cannot be evaluated, forces −1, which
        // rejects the step.
        const double rho = predicted > 0 && std::isfinite(St) ? (S - St) / predicted : -1;
        if (rho > 0) {
          const double before = S;
          q = trial, r = rt, S = St;
          // Close agreement lowers damping by at most a factor 3: rho = 1 gives λ/3, rho = 0.5
          // leaves λ unchanged, and rho = 0.25 multiplies it by 1.125.
          lambda *= std::max(1.0 / 3, 1 - std::pow(2 * rho - 1, 3));
          nu = 2;
          accepted = true;
          // Converged: the step or the decrease at the limit of precision.
          bool small = true;
          for (std::size_t j = 0; j < p; ++j)
            if (std::abs(step[j]) > 1e-12 * (std::abs(q[j]) + 1e-12)) small = false;
          if (small || before - S <= 1e-15 * before || S == 0) return ufConverged;
        } else {
          // Each rejection in a row doubles the growth factor, so λ is multiplied by 2, 4, 8 and
          // so on; once it reaches 1e30, or turns NaN, the tries stop.
          lambda *= nu, nu *= 2;
          if (!(lambda < 1e30)) break;
        }
      }
      if (!accepted) {
        // No step lowers the sum any more: a minimum when the residuals are
        // orthogonal to every column of the Jacobian (to working precision).
        double worst = 0, rr = 0;
        for (std::size_t i = 0; i < n; ++i) rr += r[i] * r[i];
        for (std::size_t j = 0; j < p; ++j) {
          double g = 0, jj = 0;
          for (std::size_t i = 0; i < n; ++i)
            g += J[i * p + j] * r[i], jj += J[i * p + j] * J[i * p + j];
          if (jj > 0 && rr > 0) worst = std::max(worst, std::abs(g) / std::sqrt(jj * rr));
        }
        // An exact fit leaves only rounding in the residuals.
        double yy = 0;
        for (std::size_t i = 0; i < n; ++i) yy += Y[i] * Y[i];
        // worst is the largest cosine between the residuals and a Jacobian column. For example,
        // 1e-7 passes while 1e-5 reports no convergence unless the residual sum is under 1e-24 of
        // the data's own sum of squares.
        return worst < 1e-6 || rr <= 1e-24 * yy ? ufConverged : ufNoConvergence;
      }
    }
    // Hitting the cap of iterations also counts as no convergence; out.iterations keeps adding up
    // across all runs.
    return ufNoConvergence;
  };
  // The run from the start values, then from them scaled when it stalls; the
  // best solution counts.
  std::vector<double> best;
  double bestS = std::numeric_limits<double>::infinity();
  int status = ufNotEvaluable;
  // Scaling changes nothing for zero starts. The loop ends at the first converged run, so a lower
  // sum left by an earlier unconverged run stays the result, with that run's status.
  for (const double scale : {1.0, 0.5, 2.0, 0.1, 10.0}) {
    std::vector<double> q = start;
    for (double& v : q) v *= scale;
    double S = 0;
    const int s = run(q, S, 2000);
    if (s == ufCancelled) {
      out.status = ufCancelled;
      out.why = Tr("proložení bylo zastaveno");
      return out;
    }
    if (std::isfinite(S) && S < bestS) bestS = S, best = q, status = s;
    if (s == ufConverged) break;
  }
  if (best.empty()) {
    out.status = ufNotEvaluable;
    out.why = Tr("model nedává pro tato data a počáteční hodnoty žádné číslo");
    return out;
  }
  out.params = best;
  out.rss = bestS;
  out.status = status;
  if (status != ufConverged) out.why = Tr("proložení nedokonvergovalo");
  // Standard errors at the solution.
  std::vector<double> J, cov, unused;
  // Errors are computed only for a converged fit. QR of J with a zero right-hand side yields
  // (JᵀJ)⁻¹, which is scaled by the residual variance RSS/(n − p).
  if (status == ufConverged && jacobian(best, J)) {
    std::vector<double> b(n, 0.0);
    if (SolveQR(J, b, n, p, unused, &cov)) {
      const double s2 = bestS / static_cast<double>(n - p);
      for (std::size_t j = 0; j < p; ++j)
        out.errors.push_back(std::sqrt(std::max(0.0, s2 * cov[j * p + j])));
    } else {
      // Rank deficiency keeps the converged status and parameters but leaves the errors empty.
      out.why = Tr("parametry nejsou daty určeny nezávisle (singulární matice)");
    }
  }
  return out;
}

}  // namespace mlb

namespace mlb {

bool TMdlUser::SetEquation(const QString& text, QString* why, const std::vector<double>& start) {
  TUserModel candidate;
  // Checking on a throw-away model first leaves model_ and FParams untouched when the text is
  // rejected. Neither call passes a constant test, so every name except the abscissa becomes a
  // parameter.
  if (!candidate.SetEquation(text, why)) return false;
  model_.SetEquation(text);
  start_ = start;
  // Start values are cut or padded with 1 to the parameter count, then shown as the parameters
  // until Fit runs.
  start_.resize(static_cast<std::size_t>(model_.Parameters().size()), 1.0);
  FParams = start_;
  fitted_ = false;
  MarkChanged();
  return true;
}

void TMdlUser::SetStart(const std::vector<double>& start) {
  // Only the start values change; FParams and the change mark stay as they are until Fit.
  start_ = start;
  start_.resize(static_cast<std::size_t>(model_.Parameters().size()), 1.0);
}

double TMdlUser::Value(double t) const {
  return model_.Parameters().isEmpty() ? kNaN : model_.Value(t, FParams);
}

void TMdlUser::Fit() {
  problem_.clear();
  if (model_.Parameters().isEmpty()) {
    fitStatus_ = ufNotEvaluable;
    return;
  }
  // With handSet_ the start values are taken as the result without fitting and reported as
  // converged.
  if (handSet_) {
    FParams = start_;
    fitStatus_ = ufConverged;
    return;
  }
  const TUserFit fit = model_.Fit(FX, FY, start_);
  fitStatus_ = fit.status;
  // On any other status, FParams keep their previous values and problem_ holds the reason.
  if (fit.status == ufConverged)
    FParams = fit.params;
  else
    problem_ = fit.why;
}

double TMdlUser::HeightAt(double px) const {
  double E, F;
  if (!Conversions(E, F)) return kNaN;
  // px is mapped to the abscissa through FXMin and F, and the model value is shifted by FYMin and
  // scaled by E; a failed conversion or a non-finite value gives NaN.
  const double v = Value(FXMin + px * F);
  return std::isfinite(v) ? (v - FYMin) * E : kNaN;
}

QString TMdlUser::EquationLine(const QString& ordinate) const {
  // Shows the expression as typed, with the caller's ordinate rather than the one given in the
  // equation.
  return QStringLiteral("Model: ") + ordinate + QStringLiteral(" = ") + model_.Expression();
}

QStringList TMdlUser::ParamLines(const QString& ordinate, TValueText format) const {
  // The base lines with the model's own parameter names.
  QStringList lines = TMdl::ParamLines(ordinate, format);
  // Each of the first lines keeps everything but its first character, which the matching parameter
  // name replaces; lines past the parameter count stay unchanged.
  for (int i = 0; i < lines.size() && i < model_.Parameters().size(); ++i)
    lines[i] = model_.Parameters()[i] + lines[i].mid(1);
  return lines;
}

}  // namespace mlb
