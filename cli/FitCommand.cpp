// mlbtool fit: a model fitted to two columns of numbers or to a quantity of a project.
#include <cmath>

#include <QFile>
#include <QRegularExpression>

#include "cli/Commands.h"
#include "cli/ProjectLoad.h"
#include "common/UnitIniFile.h"
#include "common/UnitLanguage.h"
#include "common/UnitNumberFormat.h"
#include "kinematics/UnitResultats.h"
#include "measurement/UnitData.h"
#include "measurement/UnitMlb.h"
#include "measurement/UnitStaticView.h"
#include "models/UnitModeles.h"
#include "models/UnitUserModel.h"

namespace mlb::cli {

namespace {

// Reads tab-separated pairs; extra columns are ignored, and blank and '#' lines are skipped. Lines
// that fail before the first number pair are taken as a header; after that, a bad line fails with
// its 1-based number. A file with no numbers fails.
bool ReadColumns(const QString& path, TDoubleDynArray& t, TDoubleDynArray& y, QString& why) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    why = f.errorString();
    return false;
  }
  const QStringList lines = DecodeIniBytes(f.readAll()).split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QStringList cols = line.split(QLatin1Char('\t'));
    double a, b;
    if (cols.size() < 2 || !TryParseFloat(cols[0], a) || !TryParseFloat(cols[1], b)) {
      if (t.empty()) continue;  // header lines before the numbers
      why = Tr("řádek %1 nejsou dvě čísla").arg(i + 1);
      return false;
    }
    t.push_back(a);
    y.push_back(b);
  }
  if (t.empty()) why = Tr("žádná čísla");
  return !t.empty();
}

// Returns the code whose symbol is exactly `name`, time included, or −1.
int QuantityCode(const QString& name) {
  for (int c : {grTemps, grX, grY, grVx, grVy, grV, grAx, grAy, grA, grTheta, grR, grOmega})
    if (QuantitySymbol(c) == name) return c;
  return -1;
}

// The quantity of point `point` (1-based) against time, from a project.
bool ProjectSeries(const QString& path, const QString& quantity, int point, const QString& size,
                   TDoubleDynArray& t, TDoubleDynArray& y, QString& why) {
  auto p = LoadHeadless(path, size, why);
  if (!p) return false;
  TResCalc& results = *p->results;
  const int code = QuantityCode(quantity);
  if (code < 0) {
    why = Tr("neznámá veličina \"%1\"").arg(quantity);
    return false;
  }
  if (const int s = results.BuildPositions(rcCurrent)) {
    why = Tr("polohy nelze spočítat (stav %1)").arg(s);
    return false;
  }
  // Position and time need no derivation; every other quantity needs Compute, which fails with
  // fewer than three marks on the point.
  if (code != grX && code != grY && code != grTemps &&
      !results.Compute(rcCurrent, smoothSpeed | smoothAcceleration)) {
    why = Tr("rychlosti a zrychlení potřebují tři značky bodu");
    return false;
  }
  TIntegerDynArray labels;
  TPointDDynArray pts;
  // The point number is 1-based, so it is converted to an index; each sample becomes (time,
  // quantity).
  results.CurrentCalcul().QuantitySeries(avAxes, point - 1, code, grTemps, labels, pts);
  for (const TPointD& q : pts) t.push_back(q.x), y.push_back(q.y);
  if (t.empty()) why = Tr("bod %1 nemá žádné značky").arg(point);
  return !t.empty();
}

}  // namespace

// A model the user writes: one "name = value ± error" line per parameter
// (every digit), the residual sum of squares, the status, the statistics.
int RunUserFit(const QStringList& args, QTextStream& out, QTextStream& err) {
  // args[0] is the equation and args[1] the data file; only --start is accepted after them.
  TUserModel model;
  QString why;
  if (!model.SetEquation(args[0], &why)) {
    err << "mlbtool fit: " << args[0] << ": " << why << "\n";
    return 2;
  }
  QString start;
  for (int i = 2; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--start") && i + 1 < args.size()) {
      start = args[++i];
    } else {
      err << "mlbtool fit: " << UnexpectedArgument(args[i]) << "\n";
      return 2;
    }
  }
  TDoubleDynArray t, y;
  if (!ReadColumns(args[1], t, y, why)) {
    err << "mlbtool fit: " << args[1] << ": " << why << "\n";
    return 1;
  }
  // The model's own start values are overridden by --start items such as "a=1,b=2". An item with
  // an unknown name, no '=' or a bad number fails with code 2, and the size test keeps kv[1] from
  // being read on a malformed item.
  std::vector<double> p = model.StartValues(t, y);
  for (const QString& item : start.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QStringList kv = item.split(QLatin1Char('='));
    double v = 0;
    const int k =
        kv.size() == 2 ? static_cast<int>(model.Parameters().indexOf(kv[0].trimmed())) : -1;
    if (k < 0 || !TryParseFloat(kv[1].trimmed(), v)) {
      err << "mlbtool fit: --start: "
          << Tr("\"%1\" není parametr modelu (%2)")
                 .arg(item, model.Parameters().join(QStringLiteral(", ")))
          << "\n";
      return 2;
    }
    p[static_cast<std::size_t>(k)] = v;
  }
  const TUserFit fit = model.Fit(t, y, p);
  out << "Model: " << model.Ordinate() << " = " << model.Expression() << "\n";
  for (int k = 0; k < model.Parameters().size(); ++k) {
    out << model.Parameters()[k] << " = " << FormatExact(fit.params[static_cast<std::size_t>(k)]);
    if (!fit.errors.empty()) out << " ± " << FormatExact(fit.errors[static_cast<std::size_t>(k)]);
    out << "\n";
  }
  out << "RSS = " << FormatExact(fit.rss) << "\n";
  out << "status\t" << fit.status << "\n";
  // sy is the sum of the squared y values. Relative precision is sqrt(RSS/sy)·100: RSS 0.04 with
  // sy 4 gives 10 %. The rms deviation is sqrt(RSS/n).
  double sy = 0;
  for (double v : y) sy += v * v;
  QStringList stats{Tr("Chyba ve směru osy y: ")};
  stats << Tr("- relativní přesnost = ") + FormatExact(sy > 0 ? std::sqrt(fit.rss / sy) * 100 : 0) +
               QStringLiteral("%");
  stats << Tr("- střední kvadratická odchylka = ") +
               FormatExact(std::sqrt(fit.rss / static_cast<double>(t.size())));
  if (fit.errors.empty() && !fit.why.isEmpty())
    stats << Tr("- nejistoty parametrů nelze určit: ") + fit.why;
  out << stats.join(QLatin1Char(' ')) << "\n";
  // A fit that did not converge still prints its results but exits with 1.
  return fit.status == ufConverged ? 0 : 1;
}

// The first argument is treated as an equation when it is no known model name and contains an
// operator or '=', as in "y=a*t+b".
int RunFit(const QStringList& args, QTextStream& out, QTextStream& err) {
  if (args.size() >= 2 && ModelKindFromName(args[0]) == mkNone &&
      args[0].contains(QRegularExpression(QStringLiteral("[=*+/()^-]"))))
    return RunUserFit(args, out, err);
  if (args.size() < 2) {
    err << Usage(
        "mlbtool fit MODEL FILE.tsv | mlbtool fit MODEL FILE.mlb --quantity Q --point N "
        "[--size WxH]\n");
    return 2;
  }
  const int kind = ModelKindFromName(args[0]);
  if (kind == mkNone) {
    err << "mlbtool fit: "
        << Tr("neznámý model \"%1\" (%2)")
               .arg(args[0], QStringLiteral("affine, constant, exponential, parabola, "
                                            "proportional, sine, sine-exp, sine-lin"))
        << "\n";
    return 2;
  }
  QString quantity = QStringLiteral("y"), size;
  int point = 1;
  for (int i = 2; i + 1 < args.size(); i += 2) {
    if (args[i] == QLatin1String("--quantity"))
      quantity = args[i + 1];
    else if (args[i] == QLatin1String("--point"))
      point = args[i + 1].toInt();
    else if (args[i] == QLatin1String("--size"))
      size = args[i + 1];
    else {
      err << "mlbtool fit: " << UnexpectedArgument(args[i]) << "\n";
      return 2;
    }
  }
  TDoubleDynArray t, y;
  QString why;
  // A ".mlb" suffix, in any case, selects a project; any other file is read as two columns.
  const bool project = args[1].endsWith(QLatin1String(".mlb"), Qt::CaseInsensitive);
  if (!(project ? ProjectSeries(args[1], quantity, point, size, t, y, why)
                : ReadColumns(args[1], t, y, why))) {
    err << "mlbtool fit: " << args[1] << ": " << why << "\n";
    return 1;
  }
  auto model = CreateModel(kind);
  // A plot of the data's extent, so that the limits of a drawn model apply.
  const auto [tmin, tmax] = std::minmax_element(t.begin(), t.end());
  // The ranges are the data's extent, with 10 % margins on y. For t 0..2 and y 1..5: dy = 4, y
  // range 0.6..5.4. A single t value gets a width of 1, and a flat y a margin of 0.1.
  const auto [ymin, ymax] = std::minmax_element(y.begin(), y.end());
  const double dy = *ymax - *ymin > 0 ? *ymax - *ymin : 1;
  model->SetPlotRect(0, 0, 800, 600);
  model->SetRanges(*tmin, *tmax > *tmin ? *tmax : *tmin + 1, *ymin - 0.1 * dy, *ymax + 0.1 * dy);
  model->SetData(t, y);
  // Every digit of the parameters and statistics: a measured g is worth more
  // than the table's three decimals.
  for (const QString& line :
       model->EquationText(project ? quantity : QStringLiteral("y"), QStringLiteral("t"), true))
    out << line << "\n";
  out << "status\t" << model->LastFitStatus() << "\n";
  // Unlike the user model, this path exits 0 whatever the fit status.
  out << model->StatisticsText(true).join(QLatin1Char(' ')) << "\n";
  return 0;
}

}  // namespace mlb::cli
