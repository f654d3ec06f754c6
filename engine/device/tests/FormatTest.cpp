// Invariant number formatting (shortest, G, F, N, D and custom patterns), composite
// formatting with bad placeholders, parsing, locale independence and the culture order.
#include "engine/device/Format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <locale>
#include <string>
#include <vector>

namespace engine {
namespace {

// The tests are mostly tables: a row pairs an input with its exact result, and a loop runs the
// formatting, parsing or comparing call on it, naming the failing input. A new case is therefore
// usually just a new row. The round-trip test ties formatting to parsing by reading back what
// FormatNumber wrote. The locale test repeats one composite call under a German locale, and its
// guard object is the one place that changes process-wide state, which it sets to the classic
// locale when it goes out of scope.
struct FloatCase {
  float value;
  const char* format;
  const char* expected;
};

const FloatCase kFloatCases[] = {
    // Shortest round-trip form, exponent below 1e-4 and from 1e15.
    {0.1f, "", "0.1"},
    {1.5f, "", "1.5"},
    {100.0f, "", "100"},
    {1.0f / 3, "", "0.33333334"},
    {16777216.0f, "", "16777216"},
    {1e14f, "", "100000000000000"},
    {1e15f, "", "1E+15"},
    {1e20f, "", "1E+20"},
    {0.0001f, "", "0.0001"},
    {0.00001f, "", "1E-05"},
    {-1.25e-7f, "", "-1.25E-07"},
    {3.4028235e38f, "", "3.4028235E+38"},
    {-0.0f, "", "0"},
    {0.5f, "R", "0.5"},
    // G7: seven significant digits, exponent below −4 or from 7.
    {1234567.0f, "G7", "1234567"},
    {12345678.0f, "G7", "1.234568E+07"},
    {0.0001f, "G7", "0.0001"},
    {0.00001f, "G7", "1E-05"},
    {-0.0f, "G7", "0"},
    {1.0f / 3, "G7", "0.3333333"},
    {2.0f / 3, "G7", "0.6666667"},
    {9999999.5f, "G7", "1E+07"},
    {-123.456f, "g3", "-123"},
    // Fixed decimals, halves away from zero on the exact binary value.
    {2.345f, "F2", "2.35"},  // 2.34500002861…
    {1.005f, "F2", "1.00"},  // 1.00499999523…
    {0.125f, "F2", "0.13"},  // an exact half
    {-0.125f, "F2", "-0.13"},
    {2.5f, "F0", "3"},
    {-2.5f, "F0", "-3"},
    {0.4f, "F0", "0"},
    {-0.001f, "F2", "0.00"},  // rounds to zero: no minus sign
    {7.0f, "F", "7.00"},
    {99.996f, "f2", "100.00"},
    {1234567.5f, "N1", "1,234,567.5"},
    {-999.5f, "N0", "-1,000"},
    // Custom patterns.
    {3.14159f, "0.00", "3.14"},
    {3.0f, "0.00", "3.00"},
    {0.5f, "0.00", "0.50"},
    {3.14159f, "#.##", "3.14"},
    {3.1f, "#.##", "3.1"},
    {3.0f, "#.##", "3"},
    {0.5f, "#.##", ".5"},
    {0.0f, "#.##", ""},
    {7.0f, "000", "007"},
    {1234.0f, "000", "1234"},
    {7.6f, "00", "08"},
    {-7.5f, "00", "-08"},
    {2.25f, "0.0#", "2.25"},
    {2.0f, "0.0#", "2.0"},
    {12.5f, ".00", "12.50"},
    {1.5f, "0.0x", "1.5x"},
    {42.0f, "Score: 0", "Score: 42"},
    {1234567.0f, "#,##0", "1,234,567"},
    {12.0f, "#,##0", "12"},
    {0.0f, "#,##0.00", "0.00"},
    {-0.004f, "0.00", "0.00"},
    {5.0f, "abc", "abc"},  // no placeholder: the pattern alone
    // Not-a-number and infinities, whatever the format.
    {std::numeric_limits<float>::quiet_NaN(), "F2", "NaN"},
    {std::numeric_limits<float>::infinity(), "", "Infinity"},
    {-std::numeric_limits<float>::infinity(), "0.00", "-Infinity"},
};

TEST(FormatNumberTest, FloatsFollowTheStandardAndCustomFormats) {
  for (const FloatCase& c : kFloatCases) {
    EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << "format \"" << c.format << "\"";
  }
}

TEST(FormatNumberTest, DoublesUseTheirOwnDigits) {
  EXPECT_EQ(FormatNumber(0.1), "0.1");
  // Widening keeps the float's rounding error, and the shortest form of a double has to show it.
  EXPECT_EQ(FormatNumber(static_cast<double>(0.1f)), "0.10000000149011612");
  EXPECT_EQ(FormatNumber(2.345, "F2"), "2.35");  // 2.34500000000000019…
  // This double's shortest form is 1.005, but its exact value lies just below the half. Rounding
  // the short digits instead of the exact value would give 1.01.
  EXPECT_EQ(FormatNumber(1.0049999999999999, "F2"), "1.00");
  EXPECT_EQ(FormatNumber(1e300, ""), "1E+300");
  EXPECT_EQ(FormatNumber(123456789012.0, "G7"), "1.234568E+11");
  // The smallest double is about 4.94e-324, so three significant digits show 4.94 although the
  // literal says 5.
  EXPECT_EQ(FormatNumber(5e-324, "G3"), "4.94E-324");
}

TEST(FormatNumberTest, IntegersFollowTheSameFormats) {
  // D3 counts digits without the sign, so -7 becomes -007. G7 does use an exponent for integers,
  // as 12345678 shows; the empty format does not.
  const struct {
    long long value;
    const char* format;
    const char* expected;
  } cases[] = {
      {42, "", "42"},
      {-7, "D3", "-007"},
      {7, "D", "7"},
      {0, "", "0"},
      {1234567, "N0", "1,234,567"},
      {5, "F2", "5.00"},
      {12345678, "G7", "1.234568E+07"},
      {7, "000", "007"},
      {1234567, "#,##0", "1,234,567"},
      {0, "#,##0", "0"},
      {-5, "0.0", "-5.0"},
      {std::numeric_limits<long long>::min(), "", "-9223372036854775808"},
      {1000000000000000000, "", "1000000000000000000"},  // integers never switch to the exponent form
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.value << " \"" << c.format << "\"";
  }
  // This value does not fit the table's long long; passed through a signed type it would print as
  // -1.
  EXPECT_EQ(FormatNumber(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(FormatNumber(static_cast<short>(-3), "00"), "-03");
  EXPECT_EQ(FormatBool(true), "True");
  EXPECT_EQ(FormatBool(false), "False");
}

TEST(FormatNumberTest, ShortestFormReadsBackToTheSameFloat) {
  // The values include the smallest subnormal, the smallest normal and the largest float, and both
  // sides of the switch to an exponent at 1e15. 16777217 is not representable as a float and is
  // stored as 16777216.
  const float values[] = {0.1f,        1.0f / 3,   16777217.0f,  1e-45f, 1.17549435e-38f, 3.4028235e38f,
                          -2.7182817f, 123456.79f, 9.999999e14f, 1e15f,  4.2e-5f};
  for (float v : values) {
    const std::string text = FormatNumber(v);
    const auto back = ParseFloat(text);
    // Stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(back.has_value()) << text;
    // Compares the bits, which is stricter than ==. Negative zero cannot join the list, because it
    // is formatted as "0" and loses its sign.
    EXPECT_EQ(std::memcmp(&*back, &v, sizeof v), 0) << text;
  }
}

TEST(FormatCompositeTest, PlaceholdersAreReplacedAndBadOnesStayAsWritten) {
  const std::string name = "ab";
  // Each pattern gets the same six arguments, numbered 0 to 5: 3, 0.5f, true, "ab", 1.5 and 'x'.
  // That is why {5} is replaced while {6} and {7} stay. A width pads but does not cut: {3,1} still
  // prints ab. In "{0{1}}" the first brace opens no valid placeholder, so "{0" is kept, {1}
  // becomes 0.5 and the last brace is kept, giving {00.5}.
  const struct {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"{0} HP {1:F2}", "3 HP 0.50"},
      {"{1:F1}", "0.5"},
      {"{2} / {3} / {4} / {5}", "True / ab / 1.5 / x"},
      {"{0:000}|{1:0.0#}|{0:}", "003|0.5|3"},
      {"[{0,4}] [{0,-4}] [{3,1}]", "[   3] [3   ] [ab]"},
      {"{{0}} {{{0}}}", "{0} {3}"},
      {"{", "{"},
      {"}", "}"},
      {"{x}", "{x}"},
      {"{5}", "x"},
      {"{7}", "{7}"},
      {"{6}", "{6}"},
      {"{0", "{0"},
      {"{0:F2", "{0:F2"},
      {"{ 0}", "{ 0}"},
      {"{-1}", "{-1}"},
      {"{0,}", "{0,}"},
      {"{0,99999}", "{0,99999}"},
      {"{99999999999999999999}", "{99999999999999999999}"},
      {"{0{1}}", "{00.5}"},
      {"a}b{c", "a}b{c"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.pattern, 3, 0.5f, true, name, 1.5, 'x'), c.expected) << c.pattern;
  }
  EXPECT_EQ(Format("{0}"), "{0}");
  EXPECT_EQ(Format("{{}}"), "{}");
  // A null C string formats as empty text.
  EXPECT_EQ(Format("{0}{1}", std::string_view("v"), static_cast<const char*>(nullptr)), "v");
  EXPECT_EQ(Format("{0:N0} coins", 1500u), "1,500 coins");
}

TEST(FormatParseTest, IntegersParseOnlyWholeDecimalTexts) {
  // nullopt marks a refused text. Blanks are accepted around the number but not inside it, so "-
  // 1" fails. The limit rows sit on and one past each end of int; the lowest value comes from
  // numeric_limits because 2147483648 is not an int literal that could be negated.
  const struct {
    const char* text;
    std::optional<int> expected;
  } cases[] = {
      {"42", 42},
      {"  -17\t", -17},
      {"+7", 7},
      {"-0", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"1.0", std::nullopt},
      {"12abc", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {"- 1", std::nullopt},
      {"1 2", std::nullopt},
      {"0x10", std::nullopt},
      {"1e3", std::nullopt},
      {"+", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseInt(c.text), c.expected) << '"' << c.text << '"';
  }
  EXPECT_EQ(ParseLong("-9223372036854775808"), std::numeric_limits<long long>::min());
  EXPECT_EQ(ParseLong("9223372036854775808"), std::nullopt);
}

TEST(FormatParseTest, FloatsParseInvariantTextsAndRefuseGarbage) {
  // Too small and too large are treated differently: 1e-50 succeeds as zero, while 1e50 is refused
  // instead of becoming infinity.
  const struct {
    const char* text;
    std::optional<float> expected;
  } cases[] = {
      {"1.5", 1.5f},
      {"  -2e3 ", -2000.0f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"+1", 1.0f},
      {"1E-2", 0.01f},
      {"0.1", 0.1f},
      {"1e-50", 0.0f},  // too small for a float: 0
      {"-1e-50", -0.0f},
      {"1e50", std::nullopt},  // too large: a failure
      {"1,5", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"1e", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"1.5f", std::nullopt},
      {"0x1p3", std::nullopt},
      {"1 000", std::nullopt},
  };
  for (const auto& c : cases) {
    // Compared exactly but by value: "1E-2" has to give the very float of 0.01f, while zeros match
    // whatever their sign.
    EXPECT_EQ(ParseFloat(c.text), c.expected) << '"' << c.text << '"';
  }
  // NaN equals nothing, itself included, so it cannot be a table row.
  EXPECT_TRUE(std::isnan(*ParseFloat("NaN")));
  EXPECT_EQ(ParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
  // 1e50 is refused as a float but lies within a double's range, which ends near 1.8e308.
  EXPECT_EQ(ParseDouble("1e50"), 1e50);
  EXPECT_EQ(ParseDouble("1e400"), std::nullopt);
  EXPECT_EQ(ParseDouble("0.5e-400"), 0.0);
}

// Switches the process to a locale with ',' as its decimal separator for one test.
class GermanLocale {
 public:
  GermanLocale() {
    // Systems spell the locale's name differently; the first one setlocale accepts is used.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
      if (std::setlocale(LC_ALL, name)) {
        active_ = true;
        // std::locale throws when the C++ library does not know the name. The C locale is already
        // switched by then, so the guard still counts as active.
        try {
          std::locale::global(std::locale(name));
        } catch (const std::runtime_error&) {
        }
        return;
      }
    }
  }
  // Sets the classic locale, not whichever was active before. It also runs when the test is
  // skipped, since GTEST_SKIP returns from the body.
  ~GermanLocale() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
  }
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

TEST(FormatLocaleTest, OutputAndParsingIgnoreTheProcessLocale) {
  // Formatted before the guard exists, so it serves as the reference for the same call under the
  // German locale.
  const std::string before =
      Format("{0} {1:F2} {2:G7} {3:#,##0.0} {4}", 1.5f, 2.345f, 1.0f / 3, 1234.5, -0.25);
  GermanLocale german;
  if (!german.active()) GTEST_SKIP() << "no German locale installed";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  ASSERT_STREQ(probe, "1,5");  // the locale really is in force
  EXPECT_EQ(Format("{0} {1:F2} {2:G7} {3:#,##0.0} {4}", 1.5f, 2.345f, 1.0f / 3, 1234.5, -0.25), before);
  // Pins the reference to a literal, because two equally wrong outputs would still match each
  // other.
  EXPECT_EQ(before, "1.5 2.35 0.3333333 1,234.5 -0.25");
  EXPECT_EQ(ParseFloat("1.5"), 1.5f);
  EXPECT_EQ(ParseFloat("1,5"), std::nullopt);
  EXPECT_EQ(ParseDouble("-2.25e1"), -22.5);
}

// Reduces a comparison result to -1, 0 or 1, so the tests depend on its sign and not its size.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(FormatCultureOrderTest, OrdersByFoldedCodePointsThenByBytes) {
  // Some literals are split because a hex escape takes in every hex digit after it: "\x89cole"
  // would read the c as part of the escape. Folding comes before bytes, so apple sorts before
  // Banana although 'B' is the smaller byte. U+FFFD lies far above the letters, which puts an
  // invalid byte after "a".
  const struct {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"apple", "Banana", -1},
      {"Zebra", "apple", 1},
      {"Apple", "apple", -1},  // equal when folded: upper case first, by bytes
      {"apple", "apple", 0},
      {"a", "ab", -1},
      {"", "a", -1},
      {"level10", "level2", -1},  // code points, not numbers
      {"\xC3\x89"
       "cole",
       "\xC3\xA9"
       "cole",
       -1},                                             // "École" / "école": folded equal
      {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89Z", -1},  // "été" < "ÉTÉZ"
      {"\xC3\xA9"
       "cole",
       "zebra", 1},  // é comes after z
      {"\xC3\x97"
       "b",
       "\xC3\xB7"
       "a",
       -1},                       // × and ÷ are not letters: not folded together
      {"\xFF", "a", 1},           // an invalid byte reads as U+FFFD
      {"a\xC3", "a\xC3\xA9", 1},  // so does a cut sequence
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(Sign(CompareCulture(c.a, c.b)), c.order);
    // Swapping the arguments has to flip the sign, as a sort relies on it.
    EXPECT_EQ(Sign(CompareCulture(c.b, c.a)), -c.order);
  }
}

}  // namespace
}  // namespace engine
