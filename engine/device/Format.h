// Invariant text formatting and parsing of numbers (never the process locale: '.' is
// always the decimal separator), composite formatting, and a culture-style string order.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Number formats, as the `format` argument below and after ':' in a placeholder:
//   ""  "G"  "R"  shortest text that reads back to the same value; floats switch to the
//                 exponent form "1E+20" / "1E-05" when the decimal exponent is below −4
//                 or at least 15. Integers are written in full.
//   "G<n>"        n significant digits, trailing zeros dropped, exponent form "E±dd" when
//                 the decimal exponent is below −4 or at least n.
//   "F<n>"        n decimals (default 2, at most 100).      "N<n>": the same with "," every three digits.
//   "D<n>"        integers only: at least n digits, zero-padded (a float writes its shortest form).
//   otherwise     a custom pattern: '0' a digit always written, '#' a digit written when
//                 significant, the first '.' the decimal point, ',' between digit
//                 placeholders groups thousands; every other character is copied. As
//                 usual for such patterns "#.##" writes 0.5 as ".5" and 0 as "".
// Rounding is half away from zero on the exact decimal value of the binary number
// (2.345f is 2.34500002861… so F2 gives "2.35"; the double 2.345 is 2.34499999… and gives
// "2.34"). A result that rounds to zero carries no minus sign ("-0" is written "0").
// Not-a-number is "NaN", infinities "Infinity" and "-Infinity".

// The integer formatting behind `FormatNumber`, out of line.
namespace format_detail {
std::string FormatSigned(long long value, std::string_view format);
std::string FormatUnsigned(unsigned long long value, std::string_view format);
}  // namespace format_detail

/// An integer in one of the formats above.
template <std::integral T>
requires(!std::same_as<T, bool>) std::string FormatNumber(T value, std::string_view format = {}) {
  if constexpr (std::is_signed_v<T>)
    return format_detail::FormatSigned(static_cast<long long>(value), format);
  else
    return format_detail::FormatUnsigned(static_cast<unsigned long long>(value), format);
}
/// A float in one of the formats above (shortest form judged as a float: 0.1f is "0.1").
std::string FormatNumber(float value, std::string_view format = {});
/// A double in one of the formats above.
std::string FormatNumber(double value, std::string_view format = {});
/// "True" or "False".
inline std::string FormatBool(bool value) { return value ? "True" : "False"; }

/// One argument of `Format`: an integer, float, double, bool, character or text (the
/// text is referenced, not copied: it must outlive the `Format` call).
class FormatArg {
 public:
  /// Kind of value held.
  enum class Kind { Signed, Unsigned, Float, Double, Bool, Char, Text };

  /// Holds an integer of any width (written as a number; `char` is a character).
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>)
      FormatArg(T value) {  // NOLINT(google-explicit-constructor)
    if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Signed;
      signed_ = value;
    } else {
      kind_ = Kind::Unsigned;
      unsigned_ = value;
    }
  }
  /// Holds a bool, written "True" or "False".
  FormatArg(bool value) : kind_(Kind::Bool), bool_(value) {}  // NOLINT(google-explicit-constructor)
  /// Holds one character.
  FormatArg(char value) : kind_(Kind::Char), char_(value) {}  // NOLINT(google-explicit-constructor)
  /// Holds a float (shortest form judged as a float).
  FormatArg(float value) : kind_(Kind::Float), float_(value) {}  // NOLINT(google-explicit-constructor)
  /// Holds a double.
  FormatArg(double value) : kind_(Kind::Double), double_(value) {}  // NOLINT(google-explicit-constructor)
  /// References a text.
  FormatArg(std::string_view value)
      : kind_(Kind::Text), text_(value) {}  // NOLINT(google-explicit-constructor)
  /// References a text.
  FormatArg(const std::string& value)
      : kind_(Kind::Text), text_(value) {}  // NOLINT(google-explicit-constructor)
  /// References a C text; null writes nothing.
  FormatArg(const char* value)
      : kind_(Kind::Text), text_(value ? value : "") {}  // NOLINT(google-explicit-constructor)

  /// The value written with `format` (ignored for bools and texts).
  std::string ToText(std::string_view format) const;

 private:
  Kind kind_ = Kind::Text;
  long long signed_ = 0;
  unsigned long long unsigned_ = 0;
  float float_ = 0;
  double double_ = 0;
  bool bool_ = false;
  char char_ = 0;
  std::string_view text_;
};

/// `pattern` with each placeholder "{index[,alignment][:format]}" replaced by that
/// argument (alignment: width padded with spaces, on the left when positive, on the right
/// when negative, at most 1000). "{{" and "}}" write one brace. A malformed placeholder or
/// an index without argument stays as written. Never throws.
std::string FormatComposite(std::string_view pattern, std::span<const FormatArg> args);

/// `FormatComposite` over the arguments: `Format("{0} HP {1:F2}", 3, 0.5f)` → "3 HP 0.50".
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatComposite(pattern, list);
}

/// A decimal integer with optional sign and surrounding white space; nothing for
/// anything else or a value out of range. Never throws.
std::optional<int> ParseInt(std::string_view text);
/// As `ParseInt` for 64-bit integers.
std::optional<long long> ParseLong(std::string_view text);
/// A decimal number with optional sign, fraction and exponent ("1.5", "-2e3", ".5") and
/// surrounding white space, or "NaN" / "Infinity"; nothing for anything else or a finite
/// text beyond the float range (a text too small for it reads as 0). Never throws.
std::optional<float> ParseFloat(std::string_view text);
/// As `ParseFloat` for doubles.
std::optional<double> ParseDouble(std::string_view text);

/// Culture-style order of UTF-8 texts: code points compared after case folding (ASCII and
/// the Latin-1 letters À…Þ), then, for texts equal that way, by bytes ("Apple" < "apple").
/// Negative, zero or positive.
int CompareCulture(std::string_view a, std::string_view b);

}  // namespace engine
