// A model the user writes: "y = A*exp(-k*t)*sin(w*t+f) + C" in the formula
// language, the abscissa `t` (or `x` when the formula uses `x` and not `t`),
// the parameters every other name that is not a constant of the formula set.
// Trigonometric functions take radians. The fit is a Levenberg–Marquardt
// least-squares fit scaled by the diagonal of JᵀJ, each step solved by QR of
// the augmented Jacobian, with restarts from scaled start values when a run
// stalls; the standard errors come from the Jacobian at the solution.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

namespace mlb {

class TParser;

enum TUserFitStatus : int {
  ufConverged = 0,
  ufTooFewPoints = 1,   // no more points than parameters
  ufNotEvaluable = 2,   // the formula gives no number at the start values
  ufNoConvergence = 3,  // the iteration cap without meeting the tolerances
  ufCancelled = 4,
};

struct TUserFit {
  int status = ufNoConvergence;
  std::vector<double> params, errors;  // errors empty when there are none
  double rss = 0;
  int iterations = 0;
  QString why;  // Czech, when the fit failed or has no errors
};

class TUserModel {
 public:
  TUserModel();
  ~TUserModel();

  // Reads "NAME = EXPR" or "EXPR"; `isConstant` tells the formula set's
  // constants (their values through `constantValue`). False with the reason
  // in Czech when the formula does not parse or has no parameter.
  bool SetEquation(const QString& text, QString* why = nullptr,
                   std::function<bool(const QString&)> isConstant = {},
                   std::function<double(const QString&)> constantValue = {});
  const QString& Ordinate() const { return ordinate_; }
  const QString& Abscissa() const { return abscissa_; }
  const QString& Expression() const { return expression_; }
  const QStringList& Parameters() const { return parameters_; }

  // The model's value at t; NaN where the formula gives no number.
  double Value(double t, const std::vector<double>& p) const;

  // Start values guessed from the data for forms it recognises (an
  // exponential, a sine, a line), else 1.
  std::vector<double> StartValues(const std::vector<double>& X, const std::vector<double>& Y) const;

  // Fits from `start`; `cancel` is asked between iterations.
  TUserFit Fit(const std::vector<double>& X, const std::vector<double>& Y,
               std::vector<double> start, const std::function<bool()>& cancel = {}) const;

 private:
  std::unique_ptr<TParser> parser_;
  QString ordinate_, abscissa_, expression_;
  QStringList parameters_;
  std::function<double(const QString&)> constantValue_;
  QStringList constants_;
  // Evaluation state read by the parser's resolver.
  mutable double t_ = 0;
  mutable const std::vector<double>* p_ = nullptr;
};

}  // namespace mlb

#include "models/UnitModeles.h"

namespace mlb {

// Kind code of the user's model among the graph's models (the one unused by
// the eight built-in ones).
inline constexpr int mkUser = 3;

// The user's model as a model of a graph: fitted from its start values when
// the data come, drawn and described like the others; no handles (its
// parameters are typed).
class TMdlUser : public TMdl {
 public:
  TMdlUser() : TMdl(0) {}
  int Kind() const override { return mkUser; }
  int ParamCount() const override { return static_cast<int>(FParams.size()); }
  // A new equation: the parameters start at `start` (1 where missing).
  bool SetEquation(const QString& text, QString* why = nullptr,
                   const std::vector<double>& start = {});
  const TUserModel& Model() const { return model_; }
  const std::vector<double>& Start() const { return start_; }
  void SetStart(const std::vector<double>& start);
  // The start values taken as the parameters as they are, without a fit.
  void SetHandSet(bool on) { handSet_ = on; }
  bool HandSet() const override { return handSet_; }
  // Why the last fit failed (Czech), empty when it succeeded.
  const QString& FitProblem() const { return problem_; }
  double Value(double t) const override;

 protected:
  void Fit() override;
  void ClampParams() override {}
  void ComputeHandles(double, double) override {}
  void ComputeParams(double, double) override {}
  double HeightAt(double px) const override;
  TAdjustMode ModeFor(int) const override { return TAdjustMode::None; }
  QString EquationLine(const QString& ordinate) const override;
  QStringList ParamLines(const QString& ordinate, TValueText format) const override;

 private:
  TUserModel model_;
  std::vector<double> start_;
  QString problem_;
  bool handSet_ = false;
};

}  // namespace mlb
