/*
 * Holds the user's formulas, each computed into one value per sample, and named constants, each a
 * single value. Their expressions are evaluated by a parser whose name lookups come back through
 * Resolve. Resolve searches constants, then the predefined measured quantities and the axis angle,
 * then other formulas, using the row_ and constantsOnly_ state that ComputeRecord sets before each
 * evaluation. ComputeList orders a whole list by its name dependencies and repeats records that
 * depend on each other until they settle. CheckAndCompute and CheckInSet validate one record and
 * report problems in message boxes, while LoadFromRecords and SaveToRecords convert to and from
 * plain records.
 */
#include "kinematics/UnitFormules.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include <QHash>
#include <QRegularExpression>

#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "common/UnitNumberFormat.h"
#include "common/UnitText.h"
#include "kinematics/UnitResultats.h"
#include "measurement/UnitMlb.h"

namespace mlb {

const QString TRec::kNoComment = QStringLiteral("žádný zadaný komentář");
const QString TRec::kNoUnit = QStringLiteral("žádná zadaná jednotka");

namespace {

constexpr int kNoRow = -1073741823;  // no relative index reaches a row from here
const QChar kSuperTwo(0x00B2), kSuperThree(0x00B3);

// Collapses runs of signs until the string stops shrinking. Each replacement removes one
// character, so an unchanged size means nothing is left to reduce. Example: "+--3" becomes "--3"
// and then "+3" in one round, and the next round changes nothing.
QString ReduceSigns(QString s) {
  for (qsizetype before = -1; before != s.size();) {
    before = s.size();
    s.replace(QLatin1String("+-"), QLatin1String("-"));
    s.replace(QLatin1String("-+"), QLatin1String("-"));
    s.replace(QLatin1String("--"), QLatin1String("+"));
    s.replace(QLatin1String("++"), QLatin1String("+"));
  }
  return s;
}

QString WithoutBlanks(QString s) {
  s.remove(QLatin1Char(' '));
  s.remove(QLatin1Char('\t'));
  return s;
}

// The predefined quantities in resolution order.
struct Predefined {
  const char* symbol;
  int code;
  int group;  // 0 always, 1 velocity, 2 acceleration, 3 polar
};
// Names match a symbol as a case-insensitive prefix followed by an optional mark number, so "vx2"
// is taken by the "vx" entry with rank 1. The group says which setting switches an entry off.
const Predefined kPredefined[] = {{"t", grTemps, 0}, {"x", grX, 0},   {"y", grY, 0},
                                  {"vx", grVx, 1},   {"vy", grVy, 1}, {"v", grV, 1},
                                  {"ax", grAx, 2},   {"ay", grAy, 2}, {"a", grA, 2},
                                  {"O", grTheta, 3}, {"R", grR, 3},   {"w", grOmega, 3}};
constexpr int kAxisAngleCode = -2;  // "B"

}  // namespace

// ---------------------------------------------------------------- TRec

void TRec::SetIdentifier(const QString& text) {
  // Blanks go and sign runs collapse before parsing, and every field is reset first, so a rejected
  // identifier leaves no stale name or index.
  QString id = ReduceSigns(WithoutBlanks(text));
  FIdentifier = id;
  FName.clear();
  FIndexed = false;
  FNameValid = false;
  FIndexValid = true;
  FIndex = 0;
  FIndexText = QStringLiteral("0");
  const qsizetype close = id.indexOf(QLatin1Char(']'));
  // These are rejected outright: an empty identifier, a first character that is not a letter, a
  // ']' anywhere but last, or an empty "[]". The name then stays empty and invalid.
  if (id.isEmpty() || !IsAsciiLetter(id[0]) || (close >= 0 && close != id.size() - 1) ||
      id.contains(QLatin1String("[]")))
    return;
  qsizetype i = 0;
  // The name is the longest leading run of letters, digits, underscores and superscript two or
  // three.
  while (i < id.size() && (IsAsciiLetter(id[i]) || IsAsciiDigit(id[i]) ||
                           id[i] == QLatin1Char('_') || id[i] == kSuperTwo || id[i] == kSuperThree))
    ++i;
  FName = id.left(i);
  if (i == id.size()) {
    FNameValid = true;
    return;
  }
  // Anything after the name other than a bracketed index at the end leaves the name invalid.
  if (id[i] != QLatin1Char('[') || !id.endsWith(QLatin1Char(']'))) return;
  FNameValid = true;
  const QString index = id.mid(i + 1, id.size() - i - 2);
  FIndexText = index;
  QString number = index;
  bool relative = false;
  if (!number.isEmpty() && (number[0] == QLatin1Char('i') || number[0] == QLatin1Char('I'))) {
    relative = true;
    number.remove(0, 1);
  }
  bool ok = true;
  int k = 0;
  if (!number.isEmpty()) {
    k = number.toInt(&ok);
    // A leading plus sign is parsed again without it.
    if (number.startsWith(QLatin1Char('+')) && ok) k = number.mid(1).toInt(&ok);
  } else if (!relative) {
    ok = false;
  }
  // An unparsable index keeps the name but marks the index invalid and resets its text to 0.
  if (!ok) {
    FIndexText = QStringLiteral("0");
    FIndexValid = false;
    return;
  }
  // A formula takes only a relative index (name[i] is the name itself); a
  // constant only an absolute row.
  if (FKind == 0) {
    // FKind has to be set before this call, as AddFormula and AddConstant do. A formula "x[i]" is
    // valid but not indexed since its offset is 0, while a valid constant index always marks the
    // constant indexed.
    FIndexValid = relative;
    FIndex = relative ? k : 0;
    FIndexed = relative && k != 0;
  } else {
    FIndexValid = !relative;
    FIndex = relative ? 0 : k;
    FIndexed = !relative;
  }
}

// ---------------------------------------------------------------- TFormules

TFormules::TFormules(TResCalc& results) : results_(results) {
  // Binds the parser's angle mode and its name lookups; the lambda captures this, so every lookup
  // reaches this object's Resolve.
  parser_.SetRadians(settings_.radians);
  parser_.Resolver = [this](const QString& n, bool h, bool a, int o, bool& hv, double& v) {
    return Resolve(n, h, a, o, hv, v);
  };
}

TFormules::~TFormules() = default;

void TFormules::ApplySettings(const TFormulaSettings& s) {
  // Only a change of angle unit alters computed values (angles and the axis angle convert to
  // degrees), so only then are constants and formulas recomputed, after the new settings are
  // stored.
  const bool recompute = s.radians != settings_.radians;
  if (s.speedAllowed != settings_.speedAllowed || s.accelAllowed != settings_.accelAllowed ||
      s.polarAllowed != settings_.polarAllowed)
    results_.Invalidate(rcBoth);
  settings_ = s;
  parser_.SetRadians(s.radians);
  if (recompute) {
    ComputeConstants();
    ComputeFormulas();
  }
}

int TFormules::Row(bool isAbsolute, int offset) const {
  const int u = settings_.startByZero ? 0 : 1;
  // Absolute indices are row numbers as the user sees them, so with numbering from 1, "x[3]" reads
  // row 2. Relative ones add the offset to the row being computed, so "x[i-1]" at row 5 reads row
  // 4.
  return isAbsolute ? offset - u : row_ + offset;
}

// The code of a predefined name (kAxisAngleCode for "B") and its mark rank;
// -1 when the name is not predefined (or not allowed now).
int TFormules::PredefinedCode(const QString& name, int& rank) const {
  rank = 0;
  // B (the axis angle) is recognised before anything else and whatever groups are allowed.
  if (SameText(name, QStringLiteral("B"))) return kAxisAngleCode;
  const int marks = results_.CurrentCalcul().MarkCount();
  for (const Predefined& p : kPredefined) {
    if ((p.group == 1 && !settings_.speedAllowed) || (p.group == 2 && !settings_.accelAllowed) ||
        (p.group == 3 && !settings_.polarAllowed))
      continue;
    const QLatin1String sym(p.symbol);
    // The rest of the name after the symbol must be empty or a mark number from 1 to the current
    // mark count, giving rank = number - 1. For example, "x2" with three marks gives grX and rank
    // 1.
    if (name.size() < sym.size() || !SameText(name.left(sym.size()), sym)) continue;
    const QString rest = name.mid(sym.size());
    if (rest.isEmpty()) return p.code;
    // Time has no marks, so "t" followed by anything is not predefined.
    if (p.code == grTemps) continue;
    bool digits = std::all_of(rest.begin(), rest.end(), [](QChar c) { return IsAsciiDigit(c); });
    if (!digits) continue;
    bool ok = false;
    const int k = rest.toInt(&ok);
    if (ok && k >= 1 && k <= marks) {
      rank = k - 1;
      return p.code;
    }
  }
  return -1;
}

bool TFormules::IsPredefinedName(const QString& name) const {
  int rank;
  return PredefinedCode(name, rank) != -1;
}

bool TFormules::ColumnValue(int code, int rank, int row, double& value) const {
  const TCalcul& c = results_.CurrentCalcul();
  // Rows outside the samples, including the negative rows used while constants are computed, have
  // no value.
  if (row < 0 || row >= c.SampleCount()) return false;
  if (code == grTemps) {
    value = c.Times()[static_cast<std::size_t>(row)];
    return true;
  }
  // Values exist only where the mark was present; time needs no such check.
  if (!c.Present(rank, row)) return false;
  value = c.ValueAt(avAxes, rank, code, row);
  // Angles are stored in radians and turned into degrees unless radians are chosen.
  if (code == grTheta && !settings_.radians) value *= 180 / std::numbers::pi;
  return true;
}

bool TFormules::Resolve(const QString& name, bool hasIndex, bool isAbsolute, int offset,
                        bool& hasValue, double& value) {
  hasValue = false;
  const int u = settings_.startByZero ? 0 : 1;
  // The return value tells whether the name is known at all, while hasValue tells whether a number
  // is available; a NaN constant counts as known but empty.
  for (const auto& c : constants_) {
    if (!SameText(c->FName, name)) continue;
    // An unindexed reference matches only an unindexed constant, and an absolute index must equal
    // the constant's row number. A relative one matches when the current row in user numbering
    // plus the offset equals it: with numbering from 1, row_ 4 and "c[i+1]" match c[6].
    const bool match = (!hasIndex && !c->FIndexed) ||
                       (hasIndex && isAbsolute && c->FIndexed && offset == c->FIndex) ||
                       (hasIndex && !isAbsolute && c->FIndexed && row_ + u + offset == c->FIndex);
    if (match) {
      hasValue = !std::isnan(c->FValue);
      value = c->FValue;
      return true;
    }
  }
  // A reference without an index reads the current row.
  const int row = Row(hasIndex && isAbsolute, hasIndex ? offset : 0);
  // While a constant is computed only constants are visible, so every other name is reported
  // unknown.
  if (!constantsOnly_) {
    int rank;
    const int code = PredefinedCode(name, rank);
    if (code == kAxisAngleCode) {
      value = results_.CurrentCalcul().AxisAngle();
      if (!settings_.radians) value *= 180 / std::numbers::pi;
      hasValue = true;
      return true;
    }
    if (code >= 0) {
      hasValue = ColumnValue(code, rank, row, value);
      return true;
    }
    const TRec* found = nullptr;
    // During ComputeList the folded-name index replaces the linear search; both find the first
    // formula of that name.
    if (formulaIndex_) {
      found = formulaIndex_->value(name.toCaseFolded(), nullptr);
    } else {
      for (const auto& f : formulas_)
        if (!f->FName.isEmpty() && SameText(f->FName, name)) {
          found = f.get();
          break;
        }
    }
    if (found) {
      const TCurve& curve = found->FCurve;
      // A formula's value exists only where its curve holds one. A formula can read its own
      // earlier rows because ComputeRecord fills rows in order.
      hasValue = row >= 0 && row < static_cast<int>(curve.FPresent.size()) &&
                 curve.FPresent[static_cast<std::size_t>(row)] == 0;
      if (hasValue) value = curve.FValues[static_cast<std::size_t>(row)];
      return true;
    }
  }
  return false;
}

int TFormules::ComputeRecord(TRec& rec) {
  // A constant is evaluated once with constantsOnly_ set and row_ at kNoRow, so any row reference
  // finds nothing. With no expression, its stored value stands.
  if (rec.FKind == 1) {
    if (rec.FPhrase.isEmpty()) return 0;
    constantsOnly_ = true;
    row_ = kNoRow;
    parser_.SetFormula(rec.FPhrase);
    const bool ok = parser_.Evaluate();
    constantsOnly_ = false;
    rec.FUsedNames = parser_.Names();
    if (ok) {
      rec.FValue = parser_.Result();
      rec.FValueText = FormatTable(rec.FValue, 0);
      return 0;
    }
    rec.FError = parser_.ErrorText();
    rec.FValueText = QStringLiteral("#Nombre!");
    // A failed constant holds NaN, so references to it resolve as known but without a value.
    rec.FValue = std::nan("");
    return 5;
  }
  const int S = results_.SampleCount();
  const int u = settings_.startByZero ? 0 : 1;
  TCurve& c = rec.FCurve;
  parser_.SetFormula(rec.FPhrase);
  // Every row starts absent (-1) with value 0 and becomes present (0) only once computed.
  c.FValues.assign(static_cast<std::size_t>(std::max(0, S)), 0.0);
  c.FPresent.assign(static_cast<std::size_t>(std::max(0, S)), -1);
  int values = 0;
  for (int r = 0; r < S; ++r) {
    // An index past the last row cannot be placed; with any samples, this fails on the first pass.
    if (S - 1 < rec.FIndex) {
      rec.FError = ValidationMessage(11, rec.FIdentifier);
      c.FInvalid = true;
      c.FShown = false;
      return 11;
    }
    // The expression is evaluated at row_ = r - FIndex and stored in row r, so "x[i+1]=expr" puts
    // the value computed at row 4 into row 5.
    row_ = r - rec.FIndex;
    double v = 0;
    bool overridden = false;
    // An indexed constant of the same name replaces the computed value at its row; e.g. a constant
    // x[1] fixes row 0 of formula x when numbering starts at 1.
    if (!rec.FName.isEmpty())
      for (const auto& k : constants_)
        if (k->FIndexed && SameText(k->FName, rec.FName) && k->FIndex == r + u) {
          v = k->FValue;
          overridden = true;
          break;
        }
    if (!overridden) {
      // A row whose evaluation fails stays absent; the other rows are still computed.
      if (!parser_.Evaluate()) continue;
      v = parser_.Result();
    }
    c.FValues[static_cast<std::size_t>(r)] = v;
    c.FPresent[static_cast<std::size_t>(r)] = 0;
    ++values;
  }
  rec.FUsedNames = parser_.Names();
  // A formula with no value anywhere is invalid; the error text comes from the parser when it
  // reports one, else from a general message.
  if (values == 0) {
    rec.FError = parser_.Status() ? parser_.ErrorText() : TParser::Message(26, QString());
    c.FInvalid = true;
    // Without any sample (a project loaded before its measurement is
    // computed) the choice for the graphs is kept for when values come.
    if (S > 0) c.FShown = false;
    return 5;
  }
  c.FInvalid = false;
  auto uses = [&](std::initializer_list<int> codes) {
    for (const QString& n : rec.FUsedNames) {
      int rank;
      const int code = PredefinedCode(n, rank);
      if (std::find(codes.begin(), codes.end(), code) != codes.end()) return true;
    }
    return false;
  };
  // Use of speed and acceleration is detected from the names read, then inherited from every
  // formula named, so the table can blank edge rows for derived values too. Formulas computed
  // earlier in dependency order already carry their own inherited flags.
  c.FUsesSpeed = uses({grVx, grVy, grV});
  c.FUsesAccel = uses({grAx, grAy, grA});
  const auto usesFormula = [&](const TRec& f) {
    c.FUsesSpeed = c.FUsesSpeed || f.FCurve.FUsesSpeed;
    c.FUsesAccel = c.FUsesAccel || f.FCurve.FUsesAccel;
  };
  if (formulaIndex_) {
    for (const QString& n : rec.FUsedNames)
      if (const TRec* f = formulaIndex_->value(n.toCaseFolded(), nullptr); f && f != &rec)
        usesFormula(*f);
  } else {
    for (const auto& f : formulas_)
      if (f.get() != &rec && !f->FName.isEmpty())
        for (const QString& n : rec.FUsedNames)
          if (SameText(n, f->FName)) usesFormula(*f);
  }
  // FFirst and FLast mark the first and last present rows (-1 when none); the table's edge hiding
  // relies on them.
  c.FFirst = c.FLast = -1;
  for (int r = 0; r < S; ++r)
    if (c.FPresent[static_cast<std::size_t>(r)] == 0) {
      if (c.FFirst < 0) c.FFirst = r;
      c.FLast = r;
    }
  return 0;
}

// Records are computed after those they use; records that use each other in
// a cycle are recomputed together, from empty values, until their values stop
// changing (at most S + 1 rounds), else they are marked invalid. The order
// comes from one pass over the uses (strongly connected components), so the
// cost grows with the records and their references, not faster.
void TFormules::ComputeList(std::vector<std::unique_ptr<TRec>>& list) {
  const int n = static_cast<int>(list.size());
  if (n == 0) return;
  const auto at = [&](int j) -> TRec& { return *list[static_cast<std::size_t>(j)]; };
  // Formulas are looked up by name while the list is computed.
  QHash<QString, const TRec*> byFolded;
  // Only the formula list gets the name index, since constants are computed with formula lookup
  // switched off.
  if (&list == &formulas_) {
    byFolded.reserve(n);
    for (const auto& f : formulas_)
      if (!f->FName.isEmpty()) {
        const QString folded = f->FName.toCaseFolded();
        // As with the linear search, the first formula of a name wins when names repeat.
        if (!byFolded.contains(folded)) byFolded.insert(folded, f.get());
      }
    formulaIndex_ = &byFolded;
  }
  // Clears formulaIndex_ on every exit from this function, so Resolve never keeps a pointer to the
  // local hash.
  struct Unindex {
    const QHash<QString, const TRec*>*& p;
    ~Unindex() { p = nullptr; }
  } unindex{formulaIndex_};
  // Names used: parse once (tokenizing asks only whether names are known).
  for (auto& r : list) {
    // The evaluation is run only for the names it records; its result is not used.
    parser_.SetFormula(r->FPhrase);
    constantsOnly_ = r->FKind == 1;
    row_ = 0;
    parser_.Evaluate();
    constantsOnly_ = false;
    r->FUsedNames = parser_.Names();
  }
  // Who is called what (names compare without regard to case).
  QMultiHash<QString, int> byName;
  byName.reserve(n);
  // Several records may share a folded name, and each of them becomes a dependency.
  for (int j = 0; j < n; ++j)
    if (!at(j).FName.isEmpty()) byName.insert(at(j).FName.toCaseFolded(), j);
  std::vector<std::vector<int>> uses(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    auto& out = uses[static_cast<std::size_t>(k)];
    for (const QString& name : at(k).FUsedNames) {
      const QString folded = name.toCaseFolded();
      for (auto it = byName.constFind(folded); it != byName.cend() && it.key() == folded; ++it)
        if (it.value() != k) out.push_back(it.value());
    }
  }
  // Tarjan's components, without recursion: a component is complete only
  // after every component it uses, so their order is the order of
  // computation.
  std::vector<int> index(static_cast<std::size_t>(n), -1), low(static_cast<std::size_t>(n), 0),
      component(static_cast<std::size_t>(n), -1);
  std::vector<int> stack, order;
  std::vector<char> onStack(static_cast<std::size_t>(n), 0);
  // walk replaces recursion: each entry holds a record and the position of the next use to visit.
  std::vector<std::pair<int, std::size_t>> walk;
  int counter = 0, components = 0;
  std::vector<int> componentSize;
  for (int root = 0; root < n; ++root) {
    if (index[static_cast<std::size_t>(root)] >= 0) continue;
    walk.push_back({root, 0});
    while (!walk.empty()) {
      auto& [v, next] = walk.back();
      const auto vi = static_cast<std::size_t>(v);
      // On the first visit, the record is numbered and pushed on the component stack.
      if (next == 0 && index[vi] < 0) {
        index[vi] = low[vi] = counter++;
        stack.push_back(v);
        onStack[vi] = 1;
      }
      if (next < uses[vi].size()) {
        const int w = uses[vi][next++];
        const auto wi = static_cast<std::size_t>(w);
        // Unvisited uses are descended into; uses still on the stack lie on the current search
        // path and can lower low.
        if (index[wi] < 0)
          walk.push_back({w, 0});
        else if (onStack[wi])
          low[vi] = std::min(low[vi], index[wi]);
        // After a push_back, the bindings v and next are not touched again before the loop takes
        // walk.back() anew.
        continue;
      }
      // A record whose low equals its own index heads a component: everything above it on the
      // stack forms that component and is appended to order.
      if (low[vi] == index[vi]) {
        int size = 0, w;
        do {
          w = stack.back();
          stack.pop_back();
          onStack[static_cast<std::size_t>(w)] = 0;
          component[static_cast<std::size_t>(w)] = components;
          order.push_back(w);
          ++size;
        } while (w != v);
        componentSize.push_back(size);
        ++components;
      }
      // Returning from a record passes its low value up to the record that used it.
      const int done = v;
      walk.pop_back();
      if (!walk.empty()) {
        const auto pi = static_cast<std::size_t>(walk.back().first);
        low[pi] = std::min(low[pi], low[static_cast<std::size_t>(done)]);
      }
    }
  }
  // Records on a cycle: their component has more than one record.
  std::vector<int> cyclic;
  // Cyclic records start empty, so the rounds below begin from no values rather than from an
  // earlier computation.
  for (int j : order)
    if (componentSize[static_cast<std::size_t>(component[static_cast<std::size_t>(j)])] > 1) {
      cyclic.push_back(j);
      auto& c = at(j).FCurve;
      c.FPresent.assign(c.FPresent.size(), -1);
      at(j).FValue = std::nan("");
    }
  // One pass in dependency order completes every record outside cycles.
  for (int j : order) ComputeRecord(*list[static_cast<std::size_t>(j)]);
  if (cyclic.empty()) return;
  const int rounds = results_.SampleCount() + 1;
  for (int round = 0; round < rounds; ++round) {
    bool stable = true;
    for (int j : cyclic) {
      TRec& r = *list[static_cast<std::size_t>(j)];
      const TCurve before = r.FCurve;
      const double valueBefore = r.FValue;
      ComputeRecord(r);
      // A round is stable only if no cyclic record changed its presence, values or constant value;
      // NaN compared with NaN counts as unchanged.
      if (r.FCurve.FPresent != before.FPresent || r.FCurve.FValues != before.FValues ||
          !(r.FValue == valueBefore || (std::isnan(r.FValue) && std::isnan(valueBefore))))
        stable = false;
    }
    if (stable) return;
  }
  // Cycles that never settle leave all their records invalid, hidden and without values.
  for (int j : cyclic) {
    TRec& r = *list[static_cast<std::size_t>(j)];
    r.FCurve.FInvalid = true;
    r.FCurve.FShown = false;
    r.FCurve.FPresent.assign(r.FCurve.FPresent.size(), -1);
    if (r.FKind == 1) r.FValue = std::nan(""), r.FValueText = QStringLiteral("#Nombre!");
  }
}

int TFormules::CheckInSet(TRec* rec, bool added) {
  const int code = CheckAndCompute(rec);
  // Constants, and records that fail their checks, need no further work here.
  if (code != 0 || rec->FKind != 0) return code;
  // A new formula that no other one names is complete as computed: adding
  // one costs the same however many there are.
  if (added && !NameUsedByOthers(*rec)) return 0;
  // Formulas that use each other are computed together.
  ComputeFormulas();
  // A record still invalid after the full recomputation is reported. Without error text of its
  // own, the message names its identifier, or its phrase when unnamed.
  if (!rec->FCurve.FInvalid) return 0;
  const QString message =
      rec->FError.isEmpty() ? Tr("Vzorce se navzájem používají a nelze je spočítat: %1")
                                  .arg(rec->FIdentifier.isEmpty() ? rec->FPhrase : rec->FIdentifier)
                            : rec->FError;
  TMessage(icWarning).AddButton(QStringLiteral("Ok"), btOk).AddParagraph(message).Execute();
  return 5;
}

bool TFormules::NameUsedByOthers(const TRec& rec) const {
  // FUsedNames come from each record's last computation; an unnamed record cannot be used by any
  // other.
  if (rec.FName.isEmpty()) return false;
  for (const auto* list : {&formulas_, &constants_})
    for (const auto& other : *list)
      if (other.get() != &rec)
        for (const QString& n : other->FUsedNames)
          if (SameText(n, rec.FName)) return true;
  return false;
}

void TFormules::ComputeConstants() {
  ComputeList(constants_);
}

void TFormules::ComputeFormulas() {
  ComputeList(formulas_);
  // The abscissa falls back to time (-1) when its formula is gone or no longer valid.
  if (abscissa_ >= Count() || (abscissa_ >= 0 && Formula(abscissa_).FCurve.FInvalid))
    abscissa_ = -1;
}

TRec* TFormules::AddFormula(const QString& text, const QString& comment, const QString& unit) {
  auto rec = std::make_unique<TRec>();
  // FKind is set before the text because SetIdentifier checks the index rules by kind. The record
  // is only appended here, not computed.
  rec->FKind = 0;
  SetFormulaText(*rec, text);
  if (!comment.trimmed().isEmpty()) rec->FComment = comment.trimmed();
  if (!unit.trimmed().isEmpty()) rec->FUnit = unit.trimmed();
  rec->FCurve.FShown = true;
  formulas_.push_back(std::move(rec));
  return formulas_.back().get();
}

void TFormules::SetFormulaText(TRec& rec, const QString& text) {
  const QString t = NormalizeDecimalSeparators(WithoutBlanks(text));
  // Splits at the first '=': "v2=vx*vx" gives identifier "v2" and phrase "vx*vx", and any later
  // '=' stays in the phrase.
  const qsizetype eq = t.indexOf(QLatin1Char('='));
  if (eq >= 0) {
    rec.SetIdentifier(t.left(eq));
    rec.FPhrase = t.mid(eq + 1);
  } else {
    rec.SetIdentifier(QString());
    rec.FPhrase = t;
    rec.FNameValid = true;  // an expression alone has no name to check
  }
}

TRec* TFormules::AddConstant(const QString& identifier, const QString& expression,
                             const QString& unit, const QString& valueText) {
  auto rec = std::make_unique<TRec>();
  rec->FKind = 1;
  // Decimal separators are normalised in every part, so the value text can be parsed below.
  rec->SetIdentifier(NormalizeDecimalSeparators(identifier));
  rec->FPhrase = NormalizeDecimalSeparators(WithoutBlanks(expression));
  if (!unit.trimmed().isEmpty()) rec->FUnit = unit.trimmed();
  if (!valueText.trimmed().isEmpty())
    rec->FValueText = NormalizeDecimalSeparators(valueText.trimmed());
  double v = 0;
  // A constant without an expression takes its number from the value text, or NaN when that does
  // not parse.
  if (rec->FPhrase.isEmpty()) rec->FValue = TryParseFloat(rec->FValueText, v) ? v : std::nan("");
  constants_.push_back(std::move(rec));
  return constants_.back().get();
}

void TFormules::Remove(TRec* rec) {
  for (auto* list : {&formulas_, &constants_})
    for (auto it = list->begin(); it != list->end(); ++it)
      if (it->get() == rec) {
        // The abscissa keeps naming the same formula (time when it goes).
        const int index = static_cast<int>(it - list->begin());
        // Removing a formula before the abscissa shifts the abscissa down by one, e.g. 3 becomes 2
        // after formula 1 goes.
        if (list == &formulas_ && index < abscissa_)
          --abscissa_;
        else if (list == &formulas_ && index == abscissa_)
          abscissa_ = -1;
        list->erase(it);
        if (abscissa_ >= Count()) abscissa_ = -1;
        return;
      }
}

void TFormules::Clear() {
  formulas_.clear();
  constants_.clear();
  abscissa_ = -1;
}

// Code 5 has no text here because CheckAndCompute shows the record's own error for it; unknown
// codes give an empty string.
QString TFormules::ValidationMessage(int code, const QString& text) {
  switch (code) {
    case 1:
      return Tr(" Jméno proměnné již bylo užito ve skrytém sloupci: %1").arg(text);
    case 2:
      return Tr("Název nesmí začínat číslicí a obsahuje pouze písmena nebo čísla. Proměnná nebo "
                "konstanta nesprávně zadána: %1")
          .arg(text);
    case 3:
      return Tr("Toto jméno již bylo použito (program nerozlišuje velká a malá písmena). Proměnná "
                "nebo konstanta se opakuje: %1")
          .arg(text);
    case 4:
      return Tr("Byly zjištěny shodné vzorce (program nerozlišuje velká a malá písmena) : %1.")
          .arg(text);
    case 6:
      return TParser::Message(22, text);
    case 7:
      return Tr("Výpočetní jednotka detekovala chybu. Běžící operace bude zrušena.");
    case 8:
      return Tr(
          "Řetězec znaků musí být tvořen znaménkem (výběrově), číslicemi, desetinnou čárkou "
          "(výběrově) a mantisou (výběrově).");
    case 9:
      return Tr("Název je shodný s názvem předdefinované proměnné (program nerozlišuje velká a "
                "malá písmena). Zmíněná proměnná: %1")
          .arg(text);
    case 10:
      return Tr("Číslo je příliš velké nebo příliš malé");
    case 13:
      return Tr("Vzorců i konstant může být nejvýše %1 od každého druhu.").arg(kMaxRecords);
    case 12:
      return Tr("Název je shodný s názvem funkce nebo konstanty programu (program nerozlišuje "
                "velká a malá písmena). Zmíněný název: %1")
          .arg(text);
    case 11:
      return Tr("Nelze spočítat hodnotu (index je patrně příliš velký). Proměnnou nelze spočítat: "
                "%1")
          .arg(text);
    default:
      return QString();
  }
}

int TFormules::CheckAndCompute(TRec* rec) {
  if (!rec) return 7;
  int code = 0;
  QString text = rec->FIdentifier;
  // Every constant needs a valid name, but a formula needs one only when it has an identifier.
  const bool named = !rec->FIdentifier.isEmpty() || rec->FKind == 1;
  // The list size is checked first, and the first failing check decides the code.
  if ((rec->FKind == 0 ? formulas_.size() : constants_.size()) >
      static_cast<std::size_t>(kMaxRecords))
    code = 13;
  else if (named && !rec->FNameValid)
    code = 2;
  else if (named && !rec->FIndexValid)
    code = 6;
  else if (named && IsPredefinedName(rec->FName))
    code = 9;
  else if (named && TParser::IsReservedName(rec->FName))
    code = 12;
  if (code == 0 && rec->FKind == 0) {
    for (const auto& f : formulas_)
      if (f.get() != rec && !rec->FName.isEmpty() && SameText(f->FName, rec->FName)) {
        // A clash with a formula hidden from the table gets code 1 instead of 3.
        code = f->FCurve.FInTable ? 3 : 1;
        break;
      }
    for (const auto& c : constants_)
      if (code == 0 && !rec->FName.isEmpty() && SameText(c->FIdentifier, rec->FName)) code = 3;
    for (const auto* list : {&formulas_, &constants_})
      for (const auto& other : *list)
        if (code == 0 && other.get() != rec && !other->FPhrase.isEmpty() &&
            SameText(other->FPhrase, rec->FPhrase)) {
          code = 4;
          text = rec->FPhrase;
        }
    // Only a formula that passes every check is computed.
    if (code == 0) code = ComputeRecord(*rec);
  } else if (code == 0) {
    for (const auto& f : formulas_)
      if (SameText(f->FName, rec->FIdentifier)) code = 3;
    for (const auto& c : constants_)
      if (code == 0 && c.get() != rec && SameText(c->FIdentifier, rec->FIdentifier)) code = 3;
    // A constant with an expression is checked for duplicates and computed; one without has its
    // value text parsed instead.
    if (code == 0 && !rec->FPhrase.isEmpty()) {
      for (const auto* list : {&formulas_, &constants_})
        for (const auto& other : *list)
          if (code == 0 && other.get() != rec && SameText(other->FPhrase, rec->FPhrase)) {
            code = 4;
            text = rec->FPhrase;
          }
      if (code == 0) code = ComputeRecord(*rec);
    } else if (code == 0) {
      double v = 0;
      const QString t = rec->FValueText.trimmed();
      if (!TryParseFloat(t, v)) {
        // Beyond the range of a double, or not a number at all.
        bool looksNumeric = !t.isEmpty();
        for (QChar ch : t)
          looksNumeric =
              looksNumeric && (IsAsciiDigit(ch) || QStringLiteral("+-eE.,").contains(ch));
        // Suppose the text fails to parse but holds only digits, signs, dots, commas and exponent
        // letters, with an exponent of three or more digits, e.g. "1e400". That counts as out of
        // range (10); anything else is malformed (8), e.g. "12a".
        code = looksNumeric && t.contains(QRegularExpression(QStringLiteral("[eE][+-]?\\d{3,}")))
                   ? 10
                   : 8;
      } else {
        rec->FValue = v;
      }
    }
  }
  if (code != 0) {
    // Every failure is shown to the user, and code 8 adds a second box about the exponent form.
    const QString message = code == 5 ? rec->FError : ValidationMessage(code, text);
    TMessage(icWarning).AddButton(QStringLiteral("Ok"), btOk).AddParagraph(message).Execute();
    if (code == 8)
      TMessage(icWarning)
          .AddButton(QStringLiteral("Ok"), btOk)
          .AddParagraph(
              Tr("Mantisa obsahuje \"E\" nebo \"e\" následuje znaménko (výběrově) a celé číslo."))
          .Execute();
  }
  return code;
}

QString TFormules::DisplayText(int i) const {
  const TRec& r = Formula(i);
  // An unnamed formula shows just its expression.
  return r.FIdentifier.isEmpty() ? r.FPhrase : r.FIdentifier + QLatin1Char('=') + r.FPhrase;
}

void TFormules::SetShown(int i, bool shown) {
  // Invalid formulas and indices out of range are ignored, so an invalid curve cannot be switched
  // on.
  if (i < 0 || i >= Count() || Formula(i).FCurve.FInvalid) return;
  Formula(i).FCurve.FShown = shown;
}

int TFormules::ShownCount() const {
  return static_cast<int>(ShownIndices().size());
}

TIntegerDynArray TFormules::ShownIndices() const {
  TIntegerDynArray r;
  for (int i = 0; i < Count(); ++i)
    if (IsShown(i)) r.push_back(i);
  return r;
}

void TFormules::SelectAbscissa(int i) {
  // -1 selects time as the abscissa, and invalid choices fall back to it.
  abscissa_ = (i >= 0 && i < Count() && !Formula(i).FCurve.FInvalid) ? i : -1;
}

TPointDDynArray TFormules::FormulaPoints(int i) const {
  TPointDDynArray pts;
  if (i < 0 || i >= Count()) return pts;
  const TCurve& c = Formula(i).FCurve;
  // A row becomes a point only where the formula has a value and, when a formula is the abscissa,
  // that formula has one too.
  for (std::size_t r = 0; r < c.FPresent.size(); ++r) {
    if (c.FPresent[r] != 0) continue;
    double x;
    if (abscissa_ >= 0) {
      const TCurve& a = Formula(abscissa_).FCurve;
      if (r >= a.FPresent.size() || a.FPresent[r] != 0) continue;
      x = a.FValues[r];
    } else {
      x = results_.TimeAt(static_cast<int>(r));
    }
    pts.push_back({x, c.FValues[r]});
  }
  return pts;
}

void TFormules::FormulaExtents(double& xMin, double& xMax, double& yMin, double& yMax) const {
  // The extremes start at ±1e100 and stay there when no shown formula has any point.
  xMin = yMin = 1e100;
  xMax = yMax = -1e100;
  for (int i : ShownIndices())
    for (const TPointD& p : FormulaPoints(i)) {
      xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
      yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
    }
}

void TFormules::LoadFromRecords(const std::vector<TFormulaRecord>& formulas,
                                const std::vector<TConstantRecord>& constants) {
  Clear();
  // A project may hold at most kMaxRecords formulas and as many constants:
  // beyond them the window and every computation would crawl.
  const std::size_t cap = static_cast<std::size_t>(kMaxRecords);
  // Records beyond the cap are dropped after the warning.
  if (formulas.size() > cap || constants.size() > cap)
    TMessage(icWarning)
        .AddButton(QStringLiteral("Ok"), btOk)
        .AddParagraph(Tr("Projekt obsahuje %1 vzorců a %2 konstant; program jich použije nejvýše "
                         "%3 od každého druhu, ostatní vynechá.")
                          .arg(formulas.size())
                          .arg(constants.size())
                          .arg(kMaxRecords))
        .Execute();
  for (const TConstantRecord& c : std::span(constants).first(std::min(cap, constants.size()))) {
    const QString value = c.value.trimmed();
    // A stored value starting with '=' is an expression; any other value is the text of a number.
    const bool expression = c.value.startsWith(QLatin1Char('='));
    TRec* rec = AddConstant(c.identifier.trimmed(), expression ? c.value.mid(1) : QString(),
                            c.unit.trimmed(), expression ? QString() : value);
    Q_UNUSED(rec);
  }
  for (const TFormulaRecord& f : std::span(formulas).first(std::min(cap, formulas.size()))) {
    const QString id = f.identifier.trimmed(), phrase = f.phrase.trimmed();
    AddFormula(id.isEmpty() ? phrase : id + QLatin1Char('=') + phrase, f.comment.trimmed(),
               f.unit.trimmed());
  }
  // Constants are computed first because formulas may read them, while constants cannot read
  // formulas.
  ComputeConstants();
  ComputeFormulas();
}

void TFormules::SaveToRecords(std::vector<TFormulaRecord>& formulas,
                              std::vector<TConstantRecord>& constants) const {
  formulas.clear();
  constants.clear();
  for (const auto& f : formulas_)
    formulas.push_back({f->FIdentifier, f->FPhrase, f->FComment, f->FUnit});
  for (const auto& c : constants_)
    constants.push_back({c->FIdentifier, c->FIndexText,
                         c->FPhrase.isEmpty() ? c->FValueText : QStringLiteral("=") + c->FPhrase,
                         c->FUnit});
}

}  // namespace mlb
