/*
 * Parses a formula text and evaluates it, possibly many times over. Tokenize folds runs of signs,
 * puts a 0 before a leading minus, and cuts the text into numbers, names, functions and operators,
 * each tagged with its parenthesis depth; names are checked through Resolver and collected in
 * names_. TNoeud::Build splits the token range recursively at an operator of the lowest depth,
 * after stripping enclosing parentheses and functions that cover the whole range, and Eval walks
 * that tree, asking Resolver for each name's value. Evaluate keeps the tokens and tree, or the
 * fact that they failed, until SetFormula clears them, so later evaluations rerun only Eval. Each
 * error goes through Fail, which records a code that Message turns into text.
 */
#include "kinematics/UnitParser.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "common/UnitLanguage.h"
#include "common/UnitNumberFormat.h"
#include "common/UnitText.h"

namespace mlb {

namespace {

constexpr double kPi = std::numbers::pi;
const QChar kDivisionSign(0x00F7);
const QChar kSuperTwo(0x00B2), kSuperThree(0x00B3);

struct FunctionName {
  const char* name;
  int kind;
};
// Matched case-insensitively, and only when an opening parenthesis directly follows the letters.
const FunctionName kFunctions[] = {{"SIN", ekSin},       {"COS", ekCos},      {"LN", ekLn},
                                   {"LOG", ekLog},       {"EXP", ekExp},      {"ABS", ekAbs},
                                   {"TAN", ekTan},       {"SQRT", ekSqrt},    {"ARCSIN", ekArcSin},
                                   {"ARCCOS", ekArcCos}, {"ARCTAN", ekArcTan}};

bool IsNameChar(QChar c) {
  return IsAsciiLetter(c) || c == QLatin1Char('_') || c == kSuperTwo || c == kSuperThree;
}
bool IsFunction(int kind) {
  return kind >= ekSin && kind <= ekArcTan;
}

// Operator kind by rank: ";" 1, "+" 2, "-" 3, "/" 4, "*" 5, "^" 6.
const int kRankKinds[] = {ekSemicolon, ekPlus, ekMinus, ekDivide, ekMultiply, ekPower};

}  // namespace

// ---------------------------------------------------------------- tree

class TNoeud {
 public:
  // A node covers the token range [lo, hi) of its parser; a leaf keeps in op_ the index of its
  // number or name, an inner node that of its operator.
  TNoeud(TParser& p, int lo, int hi) : p_(p), lo_(lo), hi_(hi) {}

  // Builds the subtree of the token range [lo, hi); false on an error.
  bool Build() {
    auto& t = p_.tokens_;
    // "((a+b))" loses both pairs, while Encloses keeps "(a)+(b)" whole, since its first "(" closes
    // before the end.
    for (;;) {  // outer parentheses enclosing everything
      if (hi_ - lo_ < 2 || t[lo_].Kind != ekOpen || t[hi_ - 1].Kind != ekClose ||
          t[lo_].Level != t[hi_ - 1].Level || !Encloses(lo_, hi_ - 1))
        break;
      ++lo_, --hi_;
      if (lo_ >= hi_) return p_.Fail(3, QString());
    }
    // "SIN(COS(x))" pushes SIN then COS and leaves the range of x.
    for (;;) {  // functions applied to the whole range
      if (hi_ - lo_ < 3 || !IsFunction(t[lo_].Kind) || t[lo_ + 1].Kind != ekOpen ||
          t[hi_ - 1].Kind != ekClose || t[lo_ + 1].Level != t[hi_ - 1].Level ||
          !Encloses(lo_ + 1, hi_ - 1))
        break;
      functions_.push_back(t[lo_].Kind);
      lo_ += 2, --hi_;
      if (lo_ >= hi_) return p_.Fail(23, QString());
      // Parentheses doubled inside the function's own: "SIN((x))".
      while (hi_ - lo_ >= 2 && t[lo_].Kind == ekOpen && t[hi_ - 1].Kind == ekClose &&
             t[lo_].Level == t[hi_ - 1].Level && Encloses(lo_, hi_ - 1)) {
        ++lo_, --hi_;
        if (lo_ >= hi_) return p_.Fail(3, QString());
      }
    }
    if (lo_ >= hi_) return p_.Fail(25, QString());
    int minLevel = t[lo_].Level, maxLevel = t[lo_].Level;
    for (int i = lo_; i < hi_; ++i)
      minLevel = std::min(minLevel, t[i].Level), maxLevel = std::max(maxLevel, t[i].Level);
    // Lower depths are searched first, then operators in rank order, each from the right, so
    // "a-b-c" splits at its last "-" and evaluates as (a-b)-c.
    for (int level = minLevel; level <= maxLevel; ++level)
      for (int kind : kRankKinds)
        for (int i = hi_ - 1; i >= lo_; --i) {
          if (t[i].Kind != kind || t[i].Level != level) continue;
          // A ";" is accepted only when this node's innermost function is ARCTAN: "SIN(x;y)" gives
          // code 30.
          if (kind == ekSemicolon && (functions_.empty() || functions_.back() != ekArcTan))
            return p_.Fail(30, QString());
          op_ = i;
          // An operator at either end has no operand, as in "x*": code 24 with the operator
          // quoted.
          if (i == lo_ || i == hi_ - 1) return p_.Fail(24, t[i].Text);
          left_ = std::make_unique<TNoeud>(p_, lo_, i);
          right_ = std::make_unique<TNoeud>(p_, i + 1, hi_);
          return left_->Build() && right_->Build();
        }
    // What is left must be one number or name; "2(3)" has no operator at its lowest depth and ends
    // here with code 25.
    if (hi_ - lo_ != 1 || (t[lo_].Kind != ekNumber && t[lo_].Kind != ekName))
      return p_.Fail(25, QString());
    op_ = lo_;
    return true;
  }

  // False with the parser's status set on an error; `value` may be NaN for
  // a name without a defined value at this row.
  bool Eval(double& value) {
    // A reference, because a name's value is stored back into its token.
    auto& tok = p_.tokens_[static_cast<std::size_t>(op_)];
    const bool degrees = !p_.radians_;
    if (!left_) {
      if (tok.Kind == ekNumber) {
        value = tok.Value;
      } else if (tok.Kind == ekName) {
        bool hasValue = false;
        double v = 0;
        // A name the resolver refuses, or cannot value at this row, fails with code 28.
        if (!p_.Resolver ||
            !p_.Resolver(tok.Text, tok.HasIndex, tok.IsAbsolute, tok.Offset, hasValue, v) ||
            !hasValue)
          return p_.Fail(28, tok.Text);
        tok.Value = v;
        value = v;
      } else {
        return p_.Fail(27, QString());
      }
      return ApplyFunctions(value, functions_.size());
    }
    double a = 0, b = 0;
    if (!left_->Eval(a) || !right_->Eval(b)) return false;
    // A NaN operand makes this node 0 without an error, and the node's functions are not applied.
    if (std::isnan(a) || std::isnan(b)) {
      value = 0;
      return true;
    }
    // The tokenizer folded "*-", "/-", ";-" and "^-" into this flag; it negates the right operand,
    // so "x*-2" multiplies by -2.
    if (tok.Negate) b = -b;
    std::size_t functions = functions_.size();
    switch (tok.Kind) {
      case ekPlus:
        value = a + b;
        break;
      case ekMinus:
        value = a - b;
        break;
      case ekMultiply:
        value = a * b;
        break;
      case ekDivide:
        // A divisor below 1e-100 in magnitude counts as zero, code 14.
        if (std::abs(b) < 1e-100) return p_.Fail(14, QString());
        value = a / b;
        break;
      case ekPower:
        if (!Power(a, b, value)) return false;
        break;
      case ekSemicolon: {
        // ARCTAN(a;b): the angle of the point (b, a).
        value = std::atan2(a, b);
        if (degrees) value *= 180 / kPi;
        // For "ABS(ARCTAN(1;-1))" the stack is ABS, ARCTAN; atan2(1, -1) gives 135 degrees, the
        // ARCTAN is used up here, and only ABS is then applied.
        --functions;  // the innermost function is that ARCTAN
        return ApplyFunctions(value, functions);
      }
      default:
        return p_.Fail(27, QString());
    }
    // An infinite result, such as an overflowing product, fails with code 19.
    if (!std::isfinite(value)) return p_.Fail(19, QString());
    return ApplyFunctions(value, functions);
  }

 private:
  // True when the "(" at `open` is closed by the ")" at `close`.
  bool Encloses(int open, int close) const {
    // "(" and ")" share the level of what they enclose, so a ")" of that level, or any token of a
    // lower level, before close shows the "(" closes earlier.
    const auto& t = p_.tokens_;
    const int level = t[open].Level;
    for (int i = open + 1; i < close; ++i) {
      if (t[i].Level < level) return false;
      if (t[i].Kind == ekClose && t[i].Level == level) return false;
    }
    return true;
  }

  bool Power(double b, double p, double& value) {
    // Any base to the power 0 gives 1, zero and negative bases included.
    if (p == 0) {
      value = 1;
    } else if (b > 0) {
      // A positive base goes through exp and log, so any real exponent works: 8^(1/3) gives 2
      // within rounding.
      value = std::exp(p * std::log(b));
    } else if (b == 0) {
      // A negative power of zero divides by zero, as 1/0 does.
      if (p < 0) return p_.Fail(14, QString());
      value = 0;
    } else if (std::abs(p - std::trunc(p)) < 1e-100) {
      // A negative base with an integral exponent: repeated squaring.
      double n = std::abs(std::trunc(p)), base = b, r = 1;
      while (n >= 1) {
        if (std::fmod(n, 2) >= 1) r *= base;
        base *= base;
        n = std::floor(n / 2);
        if (!std::isfinite(r) || (!std::isfinite(base) && n >= 1)) return p_.Fail(17, QString());
      }
      value = p < 0 ? 1 / r : r;
    } else {
      // A negative base with a fractional exponent has no real value, code 15.
      return p_.Fail(15, QString());
    }
    // Overflow, as in 10^400, fails with code 17.
    if (!std::isfinite(value)) return p_.Fail(17, QString());
    return true;
  }

  // Applies the first `count` functions of the stack, innermost first.
  bool ApplyFunctions(double& v, std::size_t count) {
    if (std::isnan(v)) return true;  // an undefined value stays undefined, without an error
    const bool degrees = !p_.radians_;
    // In degree mode trigonometric arguments go to radians and inverse results back to degrees;
    // each case also sets the code reported when its result is not finite.
    const double toRad = degrees ? kPi / 180 : 1, toDeg = degrees ? 180 / kPi : 1;
    // k runs from count - 1 down to 0 over a stack listed outermost first, so the innermost
    // function is applied first.
    for (std::size_t k = count; k-- > 0;) {
      const int f = functions_[k];
      double r = 0;
      int fault = 0;
      switch (f) {
        case ekSin:
          r = std::sin(v * toRad), fault = 6;
          break;
        case ekCos:
          r = std::cos(v * toRad), fault = 5;
          break;
        case ekTan:
          r = std::tan(v * toRad), fault = 7;
          break;
        case ekLn:
        case ekLog:
          if (!(v > 0)) return p_.Fail(11, QString());
          r = f == ekLn ? std::log(v) : std::log10(v);
          fault = 11;
          break;
        case ekSqrt:
          if (v < 0) return p_.Fail(13, QString());
          r = std::sqrt(v);
          fault = 13;
          break;
        case ekExp:
          r = std::exp(v), fault = 16;
          break;
        case ekAbs:
          r = std::abs(v);
          break;
        case ekArcSin:
          if (std::abs(v) > 1) return p_.Fail(9, QString());
          // atan2 with the root as cosine keeps the result defined at the ends: 1 gives 90
          // degrees.
          r = std::atan2(v, std::sqrt(1 - v * v)) * toDeg;
          fault = 9;
          break;
        case ekArcCos:
          if (std::abs(v) > 1) return p_.Fail(8, QString());
          r = std::atan2(std::sqrt(1 - v * v), v) * toDeg;
          fault = 8;
          break;
        case ekArcTan:
          r = std::atan(v) * toDeg, fault = 10;
          break;
      }
      if (!std::isfinite(r)) return p_.Fail(fault ? fault : 27, QString());
      v = r;
    }
    return true;
  }

  TParser& p_;
  int lo_, hi_;
  int op_ = -1;
  std::vector<int> functions_;  // outermost first
  std::unique_ptr<TNoeud> left_, right_;
};

// ---------------------------------------------------------------- parser

TParser::TParser() = default;
TParser::~TParser() = default;

void TParser::SetFormula(const QString& text) {
  // Clears every cache so the next Evaluate tokenizes and builds again; a new text needs this call
  // first.
  formula_ = text;
  tokens_.clear();
  root_.reset();
  names_.clear();
  tokenized_ = tokenFailed_ = buildFailed_ = false;
  status_ = 0;
  errorText_.clear();
}

bool TParser::Fail(int status, const QString& text) {
  status_ = status;
  errorText_ = text;
  return false;
}

bool TParser::Tokenize() {
  tokenized_ = true;
  if (formula_.size() > kMaxFormulaLength) return Fail(kStatusTooLong, QString());
  QString s = formula_;
  // Signs.
  for (qsizetype before = -1; before != s.size();) {
    before = s.size();
    s.replace(QLatin1String(";+"), QLatin1String(";"));
    s.replace(QLatin1String("+-"), QLatin1String("-"));
    s.replace(QLatin1String("-+"), QLatin1String("-"));
    s.replace(QLatin1String("--"), QLatin1String("+"));
    s.replace(QLatin1String("++"), QLatin1String("+"));
    s.replace(QLatin1String("*+"), QLatin1String("*"));
    s.replace(QLatin1String("/+"), QLatin1String("/"));
    s.replace(QString(kDivisionSign) + QLatin1Char('+'), QString(kDivisionSign));
    s.replace(QLatin1String("^+"), QLatin1String("^"));
  }
  // A sign at the start or after "(" is unary: "+" is dropped and "-" gets a 0 before it, so
  // "(-x)" becomes "(0-x)"; ++i then steps over the minus.
  for (qsizetype i = 0; i < s.size(); ++i) {
    const bool start = i == 0 || s[i - 1] == QLatin1Char('(');
    if (!start) continue;
    if (s[i] == QLatin1Char('+')) {
      s.remove(i, 1);
      --i;
    } else if (s[i] == QLatin1Char('-')) {
      s.insert(i, QLatin1Char('0'));
      ++i;
    }
  }

  // Numbers use the locale's decimal separator, turned into "." for from_chars.
  const QChar sep = DecimalSeparator();
  int depth = 0;
  qsizetype i = 0;
  const qsizetype n = s.size();
  while (i < n) {
    TElemPile tok;
    const QChar c = s[i];
    if (IsAsciiDigit(c) || c == sep) {
      QString text;
      while (i < n && (IsAsciiDigit(s[i]) || s[i] == sep)) {
        // Two separators in a row fail at once with code 4; with a dot as separator, "1.2.3"
        // reaches from_chars and fails its end check instead.
        if (s[i] == sep && !text.isEmpty() && text.back() == sep) return Fail(4, text + sep);
        text += s[i++];
      }
      // An exponent needs at least one digit after an optional sign: "2e" and "2e+" fail with code
      // 4.
      if (i < n && (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e'))) {
        text += s[i++];
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) text += s[i++];
        if (i >= n || !IsAsciiDigit(s[i])) return Fail(4, text);
        while (i < n && IsAsciiDigit(s[i])) text += s[i++];
      }
      std::string ascii;
      for (QChar ch : text) ascii += ch == sep ? '.' : static_cast<char>(ch.unicode());
      double v = 0;
      const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
      if (ec != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(v))
        return Fail(4, text);
      tok.Kind = ekNumber;
      tok.Value = v;
      tok.Text = text;
    } else if (!IsNameChar(c)) {
      ++i;
      switch (c.unicode()) {
        case '(':
          // depth rises before "(" gets its level and falls after ")" has got it, so both carry
          // the depth of their content: in "(a)" all three tokens have level 1.
          tok.Kind = ekOpen, ++depth;
          break;
        case ')':
          tok.Kind = ekClose;
          break;
        case '*':
          tok.Kind = ekMultiply;
          break;
        case '+':
          tok.Kind = ekPlus;
          break;
        case '-':
          tok.Kind = ekMinus;
          break;
        case '/':
          tok.Kind = ekDivide;
          break;
        case ';':
          tok.Kind = ekSemicolon;
          break;
        case '^':
          tok.Kind = ekPower;
          break;
        default:
          if (c == kDivisionSign) {
            tok.Kind = ekDivide;
            break;
          }
          // Quoted as typed: a character beyond the basic plane is two
          // code units, never shown half.
          if (c.isHighSurrogate() && i < n && s[i].isLowSurrogate())
            return Fail(21, s.mid(i - 1, 2));
          return Fail(21, QString(c));
      }
      tok.Text = QString(c);
      tok.Level = depth;
      if (tok.Kind == ekClose) --depth;
      const bool takesNegate = tok.Kind == ekMultiply || tok.Kind == ekDivide ||
                               tok.Kind == ekSemicolon || tok.Kind == ekPower;
      // One "-" after these operators becomes the operator's Negate flag; a minus that ends the
      // text stays a token of its own.
      if (takesNegate && i < n - 1 && s[i] == QLatin1Char('-')) {
        tok.Negate = true;
        ++i;
      }
      tokens_.push_back(tok);
      continue;
    } else {
      // Only ASCII letters are taken first, to test for pi and the function names.
      qsizetype j = i;
      while (j < n && IsAsciiLetter(s[j])) ++j;
      const QString letters = s.mid(i, j - i);
      if (SameText(letters, QStringLiteral("pi"))) {
        tok.Kind = ekNumber;
        tok.Value = kPi;
        tok.Text = letters;
        i = j;
        tok.Level = depth;
        tokens_.push_back(tok);
        continue;
      }
      int function = 0;
      // A function name not directly followed by "(" is read as an ordinary name.
      if (j < n && s[j] == QLatin1Char('('))
        for (const FunctionName& f : kFunctions)
          if (SameText(letters, QLatin1String(f.name))) function = f.kind;
      if (function) {
        tok.Kind = function;
        tok.Text = letters.toUpper();
        i = j;
      } else {
        // Names then take digits too, so "x2" is one name.
        j = i;
        while (j < n && (IsNameChar(s[j]) || IsAsciiDigit(s[j]))) ++j;
        tok.Text = s.mid(i, j - i);
        i = j;
        // An index is "[n]" for an absolute row, or "[i]", "[i+n]", "[i-n]" relative to the
        // current one; "[]", "[i+]" and an overflowing number give code 22, a missing "]" code 29.
        if (i < n && s[i] == QLatin1Char('[')) {
          tok.HasIndex = true;
          ++i;
          bool relative = false, sign = false, digits = false;
          int offset = 0;
          if (i < n && (s[i] == QLatin1Char('i') || s[i] == QLatin1Char('I'))) relative = true, ++i;
          bool negative = false;
          if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            sign = true, negative = s[i] == QLatin1Char('-'), ++i;
          qsizetype k = i;
          while (k < n && IsAsciiDigit(s[k])) ++k;
          if (k > i) {
            digits = true;
            bool ok = false;
            offset = s.mid(i, k - i).toInt(&ok);
            if (!ok) return Fail(22, tok.Text);
            if (negative) offset = -offset;
          }
          i = k;
          if (i >= n || s[i] != QLatin1Char(']')) return Fail(29, tok.Text);
          ++i;
          if ((!relative && !digits) || (sign && !digits)) return Fail(22, tok.Text);
          tok.IsAbsolute = !relative;
          tok.Offset = offset;
        }
        bool hasValue = false;
        double v = 0;
        // Unknown names are listed too: a formula that names one is
        // computed again once a formula or constant of that name appears.
        bool listed = false;
        for (const QString& name : names_) listed = listed || SameText(name, tok.Text);
        if (!listed) names_ << tok.Text;
        // Here the resolver only tells whether the name exists, code 20 if not; the value is
        // fetched in Eval.
        if (!Resolver || !Resolver(tok.Text, tok.HasIndex, tok.IsAbsolute, tok.Offset, hasValue, v))
          return Fail(20, tok.Text);
        tok.Kind = ekName;
      }
    }
    tok.Level = depth;
    tokens_.push_back(tok);
  }
  if (depth > 0) return Fail(1, QString());
  if (depth < 0) return Fail(2, QString());
  if (tokens_.empty()) return Fail(26, QString());
  return true;
}

bool TParser::Evaluate() {
  // tokenized_ is set even when Tokenize fails, so tokenFailed_ keeps the failure and the text is
  // not tokenized again.
  if (!tokenized_ && !Tokenize()) tokenFailed_ = true;
  if (tokenFailed_) return false;
  // The tree is built once and reused; a failed build keeps failing until SetFormula.
  if (!root_ && !buildFailed_) {
    root_ = std::make_unique<TNoeud>(*this, 0, static_cast<int>(tokens_.size()));
    if (!root_->Build()) buildFailed_ = true;
  }
  if (buildFailed_) return false;
  // Clearing the status drops an error left by an earlier evaluation, while a tokenizing or build
  // error stays reported.
  status_ = 0;
  errorText_.clear();
  double v = 0;
  if (!root_->Eval(v)) return false;
  result_ = v;
  return true;
}

QString TParser::ErrorText() const {
  return Message(status_, errorText_);
}

bool TParser::IsReservedName(const QString& name) {
  if (SameText(name, QStringLiteral("pi"))) return true;
  for (const FunctionName& f : kFunctions)
    if (SameText(name, QLatin1String(f.name))) return true;
  return false;
}

QString TParser::Message(int status, const QString& text) {
  switch (status) {
    case 0:
      return QString();
    case 1:
      return Tr("Nebyly uzavřeny závorky.");
    case 2:
      return Tr("Závorky nebyly otevřeny.");
    case 3:
      return Tr("Prázdné závorky.");
    case 4:
      return Tr("Nesprávné číslo: %1").arg(text);
    case 5:
      return Tr("Výpočet kosinu selhal.");
    case 6:
      return Tr("Výpočet funkce sinus se nezdařil.");
    case 7:
      return Tr("Výpočet funkce tangens se nezdařil.");
    case 8:
      return Tr("Výpočet funkce arccos nelze provést.");
    case 9:
      return Tr("Výpočet funkce arcsin nelze provést.");
    case 10:
      return Tr("Výpočet funkce arctan nelze provést.");
    case 11:
      return Tr("Výpočet logaritmu nulového nebo záporného čísla");
    case 13:
      return Tr("Výpočet odmocniny ze záporného čísla.");
    case 14:
      return Tr("Dělení nulou.");
    case 15:
      return Tr("Výpočet mocniny se zlomkovým mocnitelem ze záporného čísla.");
    case 16:
      return Tr("Výpočet exponenciely selhal.");
    case 17:
      return Tr("Výpočet mocniny selhal.");
    case 19:
      return Tr("Výsledek výpočtu je číslo příliš malé nebo příliš velké.");
    case 20:
      return Tr("Vzorec obsahuje neznámou proměnnou nebo konstantu: %1").arg(text);
    case 21:
      return Tr("Vzorec obsahuje nepovolený nebo nevhodný znak: %1").arg(text);
    case 22:
      return Tr("Index proměnné nebo konstanty je umístěný do hranatých závorek. Index mezi "
                "hranatými závorkami není rozpoznán. Dotčená proměnná nebo konstanta s nesprávným "
                "indexem: %1")
          .arg(text);
    case 23:
      return Tr("Funkce bez argumentu.");
    case 24:
      return Tr("Operátor bez funkce: %1").arg(text);
    case 25:
      return Tr("Funkce bez operátoru.");
    case 26:
      return Tr("Vzorec je prázdný.");
    case 28:
      return Tr("Proměnná, jejíž hodnota není známa: %1. Ověřte, že počáteční hodnota (%2 nebo "
                "%3) "
                "je zapsána v tabulce konstant.")
          .arg(text, text + QStringLiteral("[0]"), text + QStringLiteral("[1]"));
    case 29:
      return Tr(" Index proměnné nebo konstanty je umístěný do hranatých závorek. Uzavírající "
                "závorka chybí nebo je chybně umístěna. Dotčená proměnná nebo konstanta: %1")
          .arg(text);
    case 30:
      return Tr(
          "Použít středník pro oddělení dvou proměnných jedné funkce. Příklad : ArcTan(x;y).");
    case kStatusTooLong:
      return Tr("Vzorec je příliš dlouhý (nejvýše %1 znaků).").arg(kMaxFormulaLength);
    default:
      return Tr("Neznámá chyba.");
  }
}

}  // namespace mlb
