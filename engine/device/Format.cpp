// Number formatting on exact decimal digits, composite formatting, invariant parsing and
// the culture-style comparison.
#include "engine/device/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// A finite number as decimal digits: value = 0.d1d2d3… × 10^point, digits without leading
// or trailing zeros (empty for zero).
struct Decimal {
  // Kept for zero as well, but Sign leaves the minus out when no digits remain, so -0.001 with two
  // decimals prints "0.00".
  bool negative = false;
  std::string digits;
  // Places the decimal point relative to the first digit: 125 is "125" with point 3, 1200 is "12"
  // with point 4, and 0.05 is "5" with point -1.
  int point = 0;

  bool IsZero() const { return digits.empty(); }
};

void TrimTrailingZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  // Zero must have one form, or later sums with point would depend on how the zero arose.
  if (d.digits.empty()) d.point = 0;
}

// Reads the digits and exponent of std::to_chars' scientific output ("1.25e+02").
Decimal FromScientific(bool negative, std::string_view text) {
  Decimal d;
  d.negative = negative;
  // The callers always ask for scientific form, so an 'e' is present and the reads after it stay
  // inside the text.
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c >= '0' && c <= '9') d.digits += c;
  }
  int exponent = 0;
  // from_chars accepts a minus but no plus, so a plus is stepped over. "e+02" gives 2 and "e-05"
  // gives -5.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
  // Scientific form has one digit before the point, this form has none: 1.25e+02 becomes 0.125 ×
  // 10^3.
  d.point = exponent + 1;
  TrimTrailingZeros(d);
  return d;
}

// Shortest digits that read back as the same value of its own type.
template <class T>
Decimal ShortestDigits(T value) {
  // Must stay typed as T: the float 0.1 gives "1" here, but widened to double it would give
  // 0.10000000149011612.
  char buffer[64];
  const auto r =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  return FromScientific(std::signbit(value),
                        std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
}

// Every digit of the binary value: a float needs at most 112 significant digits, a double 767.
Decimal ExactDigits(double value, int precision) {
  // Holds the largest precision passed, 770, plus leading digit, point and exponent.
  char buffer[800];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                               std::chars_format::scientific, precision);
  return FromScientific(std::signbit(value),
                        std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
}

// Takes the magnitude unsigned, so the most negative long long fits too.
Decimal IntegerDigits(bool negative, unsigned long long magnitude) {
  Decimal d;
  d.negative = negative;
  if (magnitude == 0) return d;
  d.digits = std::to_string(magnitude);
  // Set before trimming, because 1200 must keep point 4 after its zeros are dropped.
  d.point = static_cast<int>(d.digits.size());
  TrimTrailingZeros(d);
  return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the dropped ones.
void RoundTo(Decimal& d, int keep) {
  // Nothing lies beyond `keep`, so the value is already exact; missing decimals are added as zeros
  // when printing.
  if (d.IsZero() || keep >= static_cast<int>(d.digits.size())) return;
  // Even the first dropped position is a zero before the digits. For 0.001 with one decimal, keep
  // is -2 + 1 = -1, and the result is zero.
  if (keep < 0) {
    d.digits.clear();
    d.point = 0;
    return;
  }
  // One digit decides, since the digits are exact: a first dropped digit of 5 already means half
  // or more. With keep 0, 0.05 to one decimal drops the "5" and rounds up.
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    // Carries through the nines, which turn into zeros that are trimmed at the end.
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
      d.digits[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      // The carry ran past the front, so the number gains a place: 9.96 to one decimal goes from
      // "996", point 1 to "1", point 2, which is 10. With keep 0 this also creates the single
      // digit of 0.05 rounded to 0.1.
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    }
  }
  TrimTrailingZeros(d);
}

// The integer digits (empty below 1) and the fraction digits (at least `minDecimals`).
std::string IntegerPart(const Decimal& d) {
  if (d.point <= 0) return {};
  std::string out =
      d.digits.substr(0, std::min<std::size_t>(d.digits.size(), static_cast<std::size_t>(d.point)));
  // Puts back the zeros trimmed from the digits: "12" with point 4 becomes "1200".
  out.append(static_cast<std::size_t>(d.point) - out.size(), '0');
  return out;
}

std::string FractionPart(const Decimal& d, int minDecimals) {
  std::string out;
  if (!d.IsZero()) {
    // A negative point stands for zeros right after the decimal point: 0.05 has point -1, giving
    // "0" and then "5".
    if (d.point < 0) out.append(static_cast<std::size_t>(-d.point), '0');
    if (static_cast<int>(d.digits.size()) > d.point)
      out += d.digits.substr(static_cast<std::size_t>(std::max(d.point, 0)));
  }
  if (static_cast<int>(out.size()) < minDecimals)
    out.append(static_cast<std::size_t>(minDecimals) - out.size(), '0');
  return out;
}

std::string Sign(const Decimal& d) { return d.negative && !d.IsZero() ? "-" : ""; }

std::string Grouped(const std::string& digits) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Counted from the right: in "1234567" commas fall before the digits with 6 and 3 left. The
    // index test avoids a leading comma.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Expects d to be rounded already, since FractionPart pads short fractions but does not shorten
// long ones.
std::string Fixed(const Decimal& d, int decimals, bool group) {
  std::string integer = IntegerPart(d);
  if (integer.empty()) integer = "0";
  std::string out = Sign(d) + (group ? Grouped(integer) : integer);
  if (decimals > 0) out += "." + FractionPart(d, decimals);
  return out;
}

// Plain decimal form, or "d.dddE±dd" when the exponent is below −4 or at least `limit`.
std::string General(const Decimal& d, int limit) {
  if (d.IsZero()) return "0";
  // Back to one digit before the point, the form the limits are stated in. 0.0001 has exponent -4
  // and stays plain, while 0.00001 prints as "1E-05".
  const int exponent = d.point - 1;
  if (exponent < -4 || exponent >= limit) {
    std::string out = Sign(d) + d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    const int magnitude = std::abs(exponent);
    out += exponent < 0 ? "E-" : "E+";
    // The exponent has at least two digits, and three when needed, as in "1E+100".
    if (magnitude < 10) out += '0';
    return out + std::to_string(magnitude);
  }
  std::string integer = IntegerPart(d);
  std::string out = Sign(d) + (integer.empty() ? "0" : integer);
  const std::string fraction = FractionPart(d, 0);
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

// A pattern of '0', '#', '.', ',' and literal characters (see Format.h).
std::string Custom(Decimal d, std::string_view pattern) {
  const std::size_t dot = pattern.find('.');
  const std::string_view integerPattern = pattern.substr(0, dot);
  const std::string_view fractionPattern =
      dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);

  int maxDecimals = 0;
  int minDecimals = 0;
  for (char c : fractionPattern) {
    if (!IsPlaceholder(c)) continue;
    ++maxDecimals;
    // A '0' forces all places before it as well: "#0#" has at most three decimals and at least
    // two.
    if (c == '0') minDecimals = maxDecimals;
  }
  const std::size_t firstPlaceholder =
      std::find_if(integerPattern.begin(), integerPattern.end(), IsPlaceholder) - integerPattern.begin();
  const std::size_t lastPlaceholder = integerPattern.find_last_of("0#");
  const bool anyPlaceholder = firstPlaceholder < integerPattern.size() || maxDecimals > 0;
  // With nothing to put digits into, the pattern is returned as plain text and the number, sign
  // included, is left out.
  if (!anyPlaceholder) return std::string(pattern);

  // Rounding comes before the split, because a carry can reach the integer digits: 9.99 with "0.0"
  // becomes 10.0.
  RoundTo(d, d.point + maxDecimals);
  const std::string integer = IntegerPart(d);
  std::string fraction = FractionPart(d, minDecimals);

  std::string out = Sign(d);
  bool group = false;
  // A comma groups only between the first and last integer placeholder. Elsewhere it is copied
  // like a literal.
  if (lastPlaceholder != std::string_view::npos) {
    for (std::size_t i = firstPlaceholder; i < lastPlaceholder; ++i)
      group = group || integerPattern[i] == ',';
  }
  if (group) {
    // Grouping: the digits forced by the first '0' and after, then commas every three.
    const std::size_t firstZero = integerPattern.find('0');
    // For "#,##0" this is 1, so zero prints as "0"; for "#,###" it is 0, and zero prints no digit.
    int minDigits = 0;
    if (firstZero != std::string_view::npos) {
      for (std::size_t i = firstZero; i <= lastPlaceholder; ++i)
        minDigits += IsPlaceholder(integerPattern[i]) ? 1 : 0;
    }
    std::string digits = integer;
    if (static_cast<int>(digits.size()) < minDigits)
      digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    out += std::string(integerPattern.substr(0, firstPlaceholder));
    out += Grouped(digits);
    out += std::string(integerPattern.substr(lastPlaceholder + 1));
  } else if (firstPlaceholder == integerPattern.size()) {
    // No integer placeholders (".00"): the integer digits still go before the point.
    out += std::string(integerPattern);
    out += integer;
  } else {
    // Right to left: each placeholder takes the next digit; the leftmost takes all that remain.
    std::string reversed;
    int next = static_cast<int>(integer.size()) - 1;
    for (std::size_t k = integerPattern.size(); k-- > 0;) {
      const char c = integerPattern[k];
      if (!IsPlaceholder(c)) {
        reversed += c;
        continue;
      }
      if (next >= 0)
        reversed += integer[static_cast<std::size_t>(next--)];
      else if (c == '0')
        reversed += '0';
      // Without this step, a number with more digits than placeholders would lose its front: 1234
      // with "0" prints all four digits.
      if (k == firstPlaceholder) {
        while (next >= 0) reversed += integer[static_cast<std::size_t>(next--)];
      }
    }
    out.append(reversed.rbegin(), reversed.rend());
  }

  if (dot != std::string_view::npos) {
    std::size_t used = 0;
    std::string tail;
    for (char c : fractionPattern) {
      if (!IsPlaceholder(c)) {
        tail += c;
      } else if (used < fraction.size()) {
        // Once the fraction is used up, the remaining placeholders print nothing: 1.5 with "0.0##"
        // gives "1.5".
        tail += fraction[used++];
      }
    }
    // No point when no decimals remain, so 3 with "0.##" prints "3". Literals after the point are
    // still added.
    if (!fraction.empty()) out += '.';
    out += tail;
  }
  return out;
}

// A standard format: letter and optional digit count.
struct Standard {
  char letter = 0;  // upper case; 0 for a custom pattern
  int digits = -1;  // −1 when not given
};

// The letter is set last, so each early return after the empty case leaves 0 and sends the text to
// Custom. An empty format means 'G'.
Standard ParseStandard(std::string_view format) {
  Standard s;
  if (format.empty()) {
    s.letter = 'G';
    return s;
  }
  // Clearing this bit makes an ASCII letter upper case, so "f2" and "F2" are the same.
  const char c = static_cast<char>(format[0] & ~0x20);
  if (c != 'G' && c != 'R' && c != 'F' && c != 'N' && c != 'D') return s;
  if (format.size() > 1) {
    // At most three digits may follow the letter; "F1000" is treated as a pattern.
    if (format.size() > 4) return s;
    int n = 0;
    for (char ch : format.substr(1)) {
      if (ch < '0' || ch > '9') return s;
      n = n * 10 + (ch - '0');
    }
    s.digits = n;
  }
  s.letter = c;
  return s;
}

// Formats a finite number given its exact digits and, for the shortest form, its shortest ones.
std::string FormatDecimal(const Decimal& exact, const Decimal& shortest, bool isInteger,
                          std::string_view format) {
  const Standard s = ParseStandard(format);
  switch (s.letter) {
    case 'G':
    case 'R':
      if (s.letter == 'G' && s.digits > 0) {
        // Works from the exact digits, since rounding the shortest ones would round twice. The
        // digit count is also the limit for exponent form: 1234.5 with "G3" gives "1.23E+03".
        Decimal d = exact;
        RoundTo(d, s.digits);
        return General(d, s.digits);
      }
      // Integers get a limit they cannot reach and so stay plain. Other numbers switch at 1E+15.
      return General(shortest, isInteger ? std::numeric_limits<int>::max() : 15);
    case 'F':
    case 'N': {
      // Two decimals when none are given, and no more than 100.
      const int decimals = std::min(s.digits < 0 ? 2 : s.digits, 100);
      Decimal d = exact;
      // Digits to keep, counted from the first digit: 12.345 has point 2, so two decimals keep
      // four digits, and the exact binary value decides the rounding.
      RoundTo(d, d.point + decimals);
      return Fixed(d, decimals, s.letter == 'N');
    }
    case 'D': {
      if (!isInteger) return General(shortest, 15);
      std::string digits = IntegerPart(exact);
      if (digits.empty()) digits = "0";
      // Stays -1 when no count is given, so nothing is padded. The sign is added after the zeros:
      // -5 with "D3" gives "-005".
      const int width = std::min(s.digits, 100);
      if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
      return Sign(exact) + digits;
    }
    default:
      return Custom(exact, format);
  }
}

template <class T>
std::string FormatFloating(T value, std::string_view format, int exactPrecision) {
  // These have no digits to collect, so they leave before to_chars and ignore the format.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return FormatDecimal(ExactDigits(static_cast<double>(value), exactPrecision), ShortestDigits(value), false,
                       format);
}

}  // namespace

namespace format_detail {

std::string FormatSigned(long long value, std::string_view format) {
  // Negating in unsigned arithmetic also works for the smallest long long, whose positive value
  // does not fit the signed type.
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  const Decimal d = IntegerDigits(value < 0, magnitude);
  return FormatDecimal(d, d, true, format);
}

std::string FormatUnsigned(unsigned long long value, std::string_view format) {
  const Decimal d = IntegerDigits(false, value);
  return FormatDecimal(d, d, true, format);
}

}  // namespace format_detail

// The precision covers each significant digit a float can have. The surplus zeros are trimmed.
std::string FormatNumber(float value, std::string_view format) { return FormatFloating(value, format, 120); }
std::string FormatNumber(double value, std::string_view format) { return FormatFloating(value, format, 770); }

std::string FormatArg::ToText(std::string_view format) const {
  switch (kind_) {
    case Kind::Signed:
      return format_detail::FormatSigned(signed_, format);
    case Kind::Unsigned:
      return format_detail::FormatUnsigned(unsigned_, format);
    case Kind::Float:
      return FormatNumber(float_, format);
    case Kind::Double:
      return FormatNumber(double_, format);
    // Truth values, characters and texts ignore the format; in a composite string the alignment
    // still applies to them.
    case Kind::Bool:
      return FormatBool(bool_);
    case Kind::Char:
      return std::string(1, char_);
    case Kind::Text:
      return std::string(text_);
  }
  return {};
}

namespace {

struct Placeholder {
  std::size_t index = 0;
  // Positive pads on the left, negative on the right, 0 not at all.
  int alignment = 0;
  // A view into the pattern, so it may not outlive the pattern's characters.
  std::string_view format;
  std::size_t end = 0;  // one past the closing brace
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads "{index[,alignment][:format]}" at `pattern[start]`; false when malformed.
bool ReadPlaceholder(std::string_view pattern, std::size_t start, Placeholder& out) {
  std::size_t i = start + 1;
  const std::size_t n = pattern.size();
  if (i >= n || !IsDigit(pattern[i])) return false;
  std::size_t index = 0;
  int indexDigits = 0;
  while (i < n && IsDigit(pattern[i])) {
    // Stops before a long row of digits could overflow the index.
    if (++indexDigits > 6) return false;
    index = index * 10 + static_cast<std::size_t>(pattern[i++] - '0');
  }
  int alignment = 0;
  if (i < n && pattern[i] == ',') {
    ++i;
    const bool left = i < n && pattern[i] == '-';
    if (left) ++i;
    if (i >= n || !IsDigit(pattern[i])) return false;
    int width = 0;
    while (i < n && IsDigit(pattern[i])) {
      width = width * 10 + (pattern[i++] - '0');
      // Checked after each digit, so width cannot overflow, and a pattern cannot ask for more than
      // 1000 columns.
      if (width > 1000) return false;
    }
    alignment = left ? -width : width;
  }
  std::string_view format;
  if (i < n && pattern[i] == ':') {
    const std::size_t begin = ++i;
    while (i < n && pattern[i] != '}' && pattern[i] != '{') ++i;
    format = pattern.substr(begin, i - begin);
  }
  // Reached after each optional part, so anything unexpected ends here, including a '{' inside the
  // format. The output is filled in only after this test.
  if (i >= n || pattern[i] != '}') return false;
  out.index = index;
  out.alignment = alignment;
  out.format = format;
  out.end = i + 1;
  return true;
}

}  // namespace

std::string FormatComposite(std::string_view pattern, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (c == '{' || c == '}') {
      // A doubled brace prints one, and is tested first, so "{{0}}" gives "{0}" and not an
      // argument.
      if (i + 1 < pattern.size() && pattern[i + 1] == c) {
        out += c;
        i += 2;
        continue;
      }
      Placeholder p;
      // A malformed placeholder or an index without an argument is no error: the brace is copied
      // and scanning continues behind it, so "{9}" appears unchanged when there are two arguments.
      if (c == '{' && ReadPlaceholder(pattern, i, p) && p.index < args.size()) {
        std::string text = args[p.index].ToText(p.format);
        const std::size_t width = static_cast<std::size_t>(std::abs(p.alignment));
        if (text.size() < width) {
          if (p.alignment > 0)
            text.insert(0, width - text.size(), ' ');
          else
            text.append(width - text.size(), ' ');
        }
        out += text;
        i = p.end;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Splits off one sign; the rest must not start with another.
bool TakeSign(std::string_view& text, bool& negative) {
  negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // On success at least one character remains, so callers may read front(). "+-5" and a lone "-"
  // are refused.
  return !text.empty() && text.front() != '+' && text.front() != '-';
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!TakeSign(text, negative) || !IsDigit(text.front())) return std::nullopt;
  // Read without its sign, so one routine serves both signs and the limits of T are checked
  // afterwards.
  unsigned long long magnitude = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // Refuses overflow and also leftovers such as the "x" in "12x".
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  using U = unsigned long long;
  const U maxPositive = static_cast<U>(std::numeric_limits<T>::max());
  if (negative) {
    // The negative side reaches one further: for int, 2147483648 is accepted only with a minus.
    if (magnitude > maxPositive + 1) return std::nullopt;
    // The minimum is returned directly, because its magnitude does not fit T and could not be
    // negated there.
    return magnitude == maxPositive + 1 ? std::numeric_limits<T>::min() : -static_cast<T>(magnitude);
  }
  if (magnitude > maxPositive) return std::nullopt;
  return static_cast<T>(magnitude);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  }
  return true;
}

// Whether an out-of-range decimal text is too small (rather than too large) for the type.
bool IsTiny(std::string_view text) {
  const std::size_t e = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, e);
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view rest = text.substr(e + 1);
    bool negative = false;
    TakeSign(rest, negative);
    long long value = 0;
    std::from_chars(rest.data(), rest.data() + rest.size(), value);
    exponent = negative ? -value : value;
  }
  // Together these give the power of ten of the first non-zero digit: "123.4" counts 3 integer
  // digits, "0.004" counts 2 zeros after the point.
  long long integerDigits = 0;
  long long leadingZeros = 0;
  bool seenDigit = false;
  bool afterPoint = false;
  for (char c : mantissa) {
    if (c == '.') {
      afterPoint = true;
    } else if (c != '0' || seenDigit) {
      seenDigit = true;
      if (!afterPoint)
        ++integerDigits;
      else
        break;
    } else if (afterPoint) {
      ++leadingZeros;
    }
  }
  const long long magnitude = integerDigits > 0 ? integerDigits : -leadingZeros;
  // "1e-400" gives 1 - 400, which is tiny, while "1e400" gives 401, which is too large.
  return magnitude + exponent <= 0;
}

template <class T>
std::optional<T> ParseFloating(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!TakeSign(text, negative)) return std::nullopt;
  if (EqualsIgnoreCase(text, "nan")) return std::numeric_limits<T>::quiet_NaN();
  if (EqualsIgnoreCase(text, "infinity") || EqualsIgnoreCase(text, "inf")) {
    return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
  }
  // The sign is already taken and the named values are handled above, so anything else, including
  // a space after the sign, is refused before from_chars sees it.
  if (!IsDigit(text.front()) && text.front() != '.') return std::nullopt;
  T value = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // Tested before the range error, because that error also reports how far the number's text went;
  // trailing characters are refused either way.
  if (r.ptr != text.data() + text.size()) return std::nullopt;
  if (r.ec == std::errc::result_out_of_range) {
    // Too large gives no value, too small becomes zero. from_chars leaves value untouched in both
    // cases and uses one code for them, so the text decides.
    if (!IsTiny(text)) return std::nullopt;
    value = 0;
  } else if (r.ec != std::errc()) {
    return std::nullopt;
  }
  // Applied last, so "-0" and a negative number too small for the type both give negative zero.
  return negative ? -value : value;
}

// Decodes one UTF-8 sequence at `text[i]`; an invalid byte reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int length = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  // The sequence is cut off by the end of the text. Here as in the other failures, i moves by one
  // byte, so a valid character right after the bad byte is still read.
  if (i + static_cast<std::size_t>(length) > text.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < length; ++k) {
    const unsigned char b = byte(i + static_cast<std::size_t>(k));
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Smallest value that needs each length, indexed by length. C0 80 decodes to 0, below 0x80, and
  // is refused as an overlong form; surrogates and values past 0x10FFFF are refused with it.
  static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<std::size_t>(length);
  return cp;
}

// Covers ASCII and Latin-1 capitals, whose small letters lie 32 higher. 0xD7 is the multiplication
// sign and has no small letter.
char32_t Fold(char32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
  return cp;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) { return ParseInteger<int>(text); }
std::optional<long long> ParseLong(std::string_view text) { return ParseInteger<long long>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseFloating<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text); }

// Compares folded code points first, so "apple" comes before "Banana", although 'B' has the
// smaller byte value.
int CompareCulture(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t x = Fold(NextCodePoint(a, i));
    const char32_t y = Fold(NextCodePoint(b, j));
    if (x != y) return x < y ? -1 : 1;
  }
  // All shared characters were equal, so the longer text comes last.
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  // Settles texts that differ only in case or in invalid bytes: "Abc" comes before "abc". The
  // result is therefore 0 only for identical bytes, which gives sorting a fixed order.
  const int ordinal = a.compare(b);
  return ordinal < 0 ? -1 : (ordinal > 0 ? 1 : 0);
}

}  // namespace engine
