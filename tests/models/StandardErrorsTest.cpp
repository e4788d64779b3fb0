// Standard errors of the fitted parameters against an independent
// computation on generated noisy data: the analytic Jacobian of each model
// written out here, (JᵀJ)⁻¹ by Cramer's rule or elimination, s² = RSS/(n − p).
// Also: the texts ("c = −4,919 ± 0,012", every digit with exact), errors
// carried to the friction sine's derived lines, and the reasons when there
// are none (too few points, set by hand).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "common/UnitNumberFormat.h"
#include "models/UnitMarquardt.h"
#include "models/UnitModeles.h"

namespace mlb {
namespace {

using TJac = std::function<std::vector<double>(const TDoubleDynArray& p, double t)>;

// The standard errors from the analytic partials at the fitted parameters.
std::vector<double> Reference(const TDoubleDynArray& X, const TDoubleDynArray& Y,
                              const std::function<double(double)>& f, const TJac& jac,
                              const TDoubleDynArray& params) {
  const std::size_t n = X.size(), p = jac(params, X[0]).size();
  std::vector<std::vector<double>> a(p, std::vector<double>(2 * p, 0.0));
  double rss = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::vector<double> j = jac(params, X[i]);
    for (std::size_t r = 0; r < p; ++r)
      for (std::size_t c = 0; c < p; ++c) a[r][c] += j[r] * j[c];
    rss += (Y[i] - f(X[i])) * (Y[i] - f(X[i]));
  }
  for (std::size_t r = 0; r < p; ++r) a[r][p + r] = 1;
  for (std::size_t c = 0; c < p; ++c) {  // plain Gauss-Jordan
    std::size_t best = c;
    for (std::size_t r = c; r < p; ++r)
      if (std::abs(a[r][c]) > std::abs(a[best][c])) best = r;
    std::swap(a[c], a[best]);
    const double d = a[c][c];
    for (double& v : a[c]) v /= d;
    for (std::size_t r = 0; r < p; ++r)
      if (r != c) {
        const double m = a[r][c];
        for (std::size_t k = 0; k < 2 * p; ++k) a[r][k] -= m * a[c][k];
      }
  }
  std::vector<double> out;
  for (std::size_t r = 0; r < p; ++r) out.push_back(std::sqrt(rss / (n - p) * a[r][p + r]));
  return out;
}

TEST(StandardErrors, AgreeWithAnIndependentComputationForEachModel) {
  std::mt19937 rng(7);
  std::normal_distribution<double> noise(0.0, 0.03);
  struct Case {
    int kind;
    std::function<double(double)> truth;
    std::vector<int> fitted;  // the parameters the fit determines
    TJac jac;
  };
  const std::vector<Case> cases = {
      {mkAffine,
       [](double t) { return 0.4 + 1.7 * t; },
       {0, 1},
       [](const TDoubleDynArray&, double t) {
         return std::vector<double>{1, t};
       }},
      {mkConstant,
       [](double) { return 2.5; },
       {0},
       [](const TDoubleDynArray&, double) { return std::vector<double>{1}; }},
      {mkProportional,
       [](double t) { return 3.1 * t; },
       {0},
       [](const TDoubleDynArray&, double t) { return std::vector<double>{t}; }},
      {mkParabola,
       [](double t) { return 1.2 + 0.8 * t - 4.9 * t * t; },
       {0, 1, 2},
       [](const TDoubleDynArray&, double t) {
         return std::vector<double>{1, t, t * t};
       }},
      {mkExponential,
       [](double t) { return 0.3 + 1.5 * std::exp(-1.2 * t); },
       {0, 1, 2},
       [](const TDoubleDynArray& p, double t) {
         const double e = std::exp(p[2] * t);
         return std::vector<double>{1, e, p[1] * t * e};
       }},
      {mkSine,
       [](double t) { return 0.2 + 0.7 * std::sin(4.1 * t + 0.5); },
       {1, 2, 3},
       [](const TDoubleDynArray& p, double t) {
         const double u = p[2] * t + p[3];
         return std::vector<double>{std::sin(u), p[1] * t * std::cos(u), p[1] * std::cos(u)};
       }},
      {mkSineExp,
       [](double t) { return 0.1 + 0.9 * std::sin(3.3 * t + 1) * std::exp(-0.15 * t); },
       {1, 2, 3, 4},
       [](const TDoubleDynArray& p, double t) {
         const double u = p[2] * t + p[3], e = std::exp(p[4] * t);
         return std::vector<double>{std::sin(u) * e, p[1] * t * std::cos(u) * e,
                                    p[1] * std::cos(u) * e, p[1] * std::sin(u) * t * e};
       }},
  };
  for (const Case& c : cases) {
    TDoubleDynArray X, Y;
    for (int i = 0; i < 60; ++i) {
      X.push_back(0.05 * i);
      Y.push_back(c.truth(0.05 * i) + noise(rng));
    }
    auto m = CreateModel(c.kind);
    m->SetPlotRect(0, 0, 800, 600);
    m->SetRanges(0, 3, -3, 3);
    m->SetData(X, Y);
    ASSERT_EQ(m->LastFitStatus(), 0) << c.kind;
    TDoubleDynArray errors;
    QString why;
    ASSERT_TRUE(m->StandardErrors(errors, &why)) << c.kind << " " << why.toStdString();
    const TDoubleDynArray params = m->Params();
    const std::vector<double> ref = Reference(
        X, Y, [&](double t) { return m->Value(t); },
        [&](const TDoubleDynArray& p, double t) { return c.jac(p, t); }, params);
    ASSERT_EQ(ref.size(), c.fitted.size()) << c.kind;
    for (std::size_t j = 0; j < c.fitted.size(); ++j) {
      const double e = errors[static_cast<std::size_t>(c.fitted[j])];
      EXPECT_NEAR(e, ref[j], 1e-5 * ref[j]) << c.kind << " parameter " << c.fitted[j];
      EXPECT_GT(e, 0) << c.kind;
    }
    // The sine models' offset comes from the data: no error for it.
    if (c.kind == mkSine || c.kind == mkSineExp) {
      EXPECT_TRUE(std::isnan(errors[0]));
    }
  }
}

TEST(StandardErrors, TextsAndReasons) {
  SetDecimalSeparator(QLatin1Char(','));
  // A free fall with 1 cm of noise: c and its error in the table's form and
  // with every digit.
  std::mt19937 rng(3);
  std::normal_distribution<double> noise(0.0, 0.01);
  TDoubleDynArray X, Y;
  for (int i = 0; i < 30; ++i) {
    X.push_back(0.02 * i);
    Y.push_back(2 - 4.9 * X.back() * X.back() + noise(rng));
  }
  auto m = CreateModel(mkParabola);
  m->SetPlotRect(0, 0, 400, 300);
  m->SetRanges(0, 0.6, 0, 2.1);
  m->SetData(X, Y);
  TDoubleDynArray e;
  ASSERT_TRUE(m->StandardErrors(e));
  const QString line = m->EquationText(QStringLiteral("y"), QStringLiteral("t"))[3];
  EXPECT_EQ(line, QStringLiteral("c = ") + FormatTable(m->Param(2), 0) + QStringLiteral(" ± ") +
                      FormatGeneral(e[2], 2, 0));
  EXPECT_TRUE(line.contains(QStringLiteral(" ± 0,0"))) << line.toStdString();
  const QString exact = m->EquationText(QStringLiteral("y"), QStringLiteral("t"), true)[3];
  EXPECT_EQ(exact, QStringLiteral("c = ") + FormatExact(m->Param(2)) + QStringLiteral(" ± ") +
                       FormatExact(e[2]));
  // A parameter set by hand: the fit's errors no longer apply.
  m->SetParam(2, -5);
  EXPECT_FALSE(m->StandardErrors(e));
  EXPECT_FALSE(m->EquationText(QStringLiteral("y"), QStringLiteral("t"))[3].contains(QChar(0xB1)));
  // Three points for three parameters: none, and the reason said.
  m->SetData({0, 1, 2}, {1, 0, 2});
  QString why;
  EXPECT_FALSE(m->StandardErrors(e, &why));
  EXPECT_EQ(why, QStringLiteral("bodů není více než parametrů"));
  EXPECT_EQ(m->StatisticsText().last(),
            QStringLiteral("- nejistoty parametrů nelze určit: bodů není více než parametrů"));
  // The friction sine's lines are derived: each carries its error.
  TDoubleDynArray T, V;
  std::normal_distribution<double> small(0.0, 0.002);
  for (int i = 0; i < 80; ++i) {
    const double t = 0.05 * i, stop = SinusAlStopTime(1, 3, 0.3, -0.08);
    T.push_back(t);
    V.push_back(SinusAlValue(1, 3, 0.3, -0.08, t, stop) + small(rng));
  }
  auto friction = CreateModel(mkSineLin);
  friction->SetPlotRect(0, 0, 800, 600);
  friction->SetRanges(0, 4, -1.2, 1.2);
  friction->SetData(T, V);
  const QStringList lines = friction->EquationText(QStringLiteral("x"), QStringLiteral("t"));
  ASSERT_EQ(lines.size(), 6);
  for (int i = 1; i < 6; ++i)
    EXPECT_TRUE(lines[i].contains(QStringLiteral(" ± "))) << lines[i].toStdString();
}

}  // namespace
}  // namespace mlb
