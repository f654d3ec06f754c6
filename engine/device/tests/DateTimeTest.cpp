// Dates: calendar parts and arithmetic, the pinned clock and its advance, formatting,
// and parsing with validation.
#include "engine/device/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Checks the date type's calendar arithmetic, its clock, and its formatting and parsing, mostly
// through tables of cases that are each run through several related calls. The clock is static
// state shared by the whole process, so the fixture resets it before and after each test; a test
// that pins or advances it cannot affect the next one. Tests that only build dates do not depend
// on it.
class DateTimeTest : public ::testing::Test {
 protected:
  DateTimeTest() { DateTime::ResetClockForTest(); }
  ~DateTimeTest() override { DateTime::ResetClockForTest(); }
};

TEST_F(DateTimeTest, PartsReadBackAndWeekdaysFollowTheCalendar) {
  const DateTime d(2024, 2, 29, 13, 45, 7);
  EXPECT_EQ(d.year(), 2024);
  EXPECT_EQ(d.month(), 2);
  EXPECT_EQ(d.day(), 29);
  EXPECT_EQ(d.hour(), 13);
  EXPECT_EQ(d.minute(), 45);
  EXPECT_EQ(d.second(), 7);
  // January's 31 days plus 29 give 60, so the count starts at 1, not 0.
  EXPECT_EQ(d.dayOfYear(), 60);
  EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2024, 1, 1).dayOfWeek(), 1);  // a Monday
  EXPECT_EQ(DateTime(2000, 1, 1).dayOfWeek(), 6);  // a Saturday
  EXPECT_EQ(DateTime().ToString(), "0001-01-01 00:00:00");
  EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31 23:59:59");
}

TEST_F(DateTimeTest, DifferencesAreSecondsAcrossMonthsYearsAndLeapDays) {
  // The pairs cover a leap day present and absent, a year's end, a leap year of 366 days, 2100
  // (divisible by 100 but not by 400, so 365 days) and a negative difference.
  const struct {
    DateTime from;
    DateTime to;
    double seconds;
  } cases[] = {
      {DateTime(2024, 2, 28), DateTime(2024, 3, 1), 2 * 86400.0},
      {DateTime(2023, 2, 28), DateTime(2023, 3, 1), 86400.0},
      {DateTime(2023, 12, 31, 23, 59, 59), DateTime(2024, 1, 1), 1.0},
      {DateTime(2024, 1, 1), DateTime(2025, 1, 1), 366 * 86400.0},
      {DateTime(2100, 1, 1), DateTime(2101, 1, 1), 365 * 86400.0},
      {DateTime(2024, 5, 5, 12), DateTime(2024, 5, 5, 6), -6 * 3600.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from.ToString() + " → " + c.to.ToString());
    EXPECT_EQ(DateTime::SecondsBetween(c.from, c.to), c.seconds);
    EXPECT_EQ(c.to - c.from, c.seconds);
    // Adding the difference back must land on the end date, so subtraction and AddSeconds are held
    // to the same calendar, backwards too.
    EXPECT_EQ(c.from.AddSeconds(c.seconds), c.to);
    EXPECT_EQ(c.seconds > 0, c.from < c.to);
  }
}

TEST_F(DateTimeTest, ArithmeticStaysInsideTheCalendar) {
  EXPECT_EQ(DateTime(2024, 1, 31).AddDays(1), DateTime(2024, 2, 1));
  // Dropping the fraction means rounding toward zero: -0.9 becomes 0. Rounding down would give -1
  // and move the date into 2023.
  EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(-0.9), DateTime(2024, 1, 1));  // the fraction is dropped
  EXPECT_EQ(DateTime(2024, 1, 1).AddHours(-1), DateTime(2023, 12, 31, 23));
  EXPECT_EQ(DateTime::MaxValue().AddSeconds(10), DateTime::MaxValue());
  // Such a count fits no integer type, so the result has to be limited to the range before any
  // conversion; the earliest date is expected.
  EXPECT_EQ(DateTime(1, 1, 1, 0, 0, 5).AddDays(-1e300), DateTime::MinValue());
  // Not-a-number compares false with every bound, so a range check alone would let it through; the
  // date must stay unchanged.
  EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(std::numeric_limits<double>::quiet_NaN()), DateTime(2024, 1, 1));
  EXPECT_EQ(DateTime::FromTotalSeconds(DateTime(2024, 6, 1, 8).totalSeconds()), DateTime(2024, 6, 1, 8));
}

TEST_F(DateTimeTest, MakeRefusesInvalidPartsWhileTheConstructorClampsThem) {
  EXPECT_FALSE(DateTime::Make(2023, 2, 29).has_value());
  EXPECT_FALSE(DateTime::Make(1900, 2, 29).has_value());
  EXPECT_TRUE(DateTime::Make(2000, 2, 29).has_value());
  EXPECT_FALSE(DateTime::Make(2024, 4, 31).has_value());
  EXPECT_FALSE(DateTime::Make(0, 1, 1).has_value());
  EXPECT_FALSE(DateTime::Make(2024, 1, 1, 24).has_value());
  // The day is limited to the length of its own month, so 30 February 2023 becomes the 28th and
  // does not run over into March.
  EXPECT_EQ(DateTime(2023, 2, 30), DateTime(2023, 2, 28));
  // Each part is limited by itself with no carry: month 13 to 12, hour 25 to 23, minute -3 to 0,
  // second 99 to 59.
  EXPECT_EQ(DateTime(2024, 13, 1, 25, -3, 99), DateTime(2024, 12, 1, 23, 0, 59));
}

TEST_F(DateTimeTest, PinnedClockAdvancesWithFractionsAddingUp) {
  EXPECT_EQ(DateTime::Now(), DateTime(2024, 1, 1));
  DateTime::SetClockForTest(DateTime(2024, 3, 10, 23, 59, 58));
  EXPECT_FALSE(DateTime::usingSystemClock());
  // Three steps of 0.4 make 1.2 s: one whole second shows, and the remaining 0.2 must be kept for
  // the next step. Dropping the fraction at each step would leave the clock at 58.
  for (int i = 0; i < 3; ++i) DateTime::AdvanceClock(0.4);
  EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 10, 23, 59, 59));
  DateTime::AdvanceClock(0.8);  // 2.0 s in all
  EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 11));
  // An infinite step must leave the clock as it was; the 30 days added next then lead from 11
  // March to 10 April.
  DateTime::AdvanceClock(std::numeric_limits<double>::infinity());
  DateTime::AdvanceClock(86400.0 * 30);
  EXPECT_EQ(DateTime::Now(), DateTime(2024, 4, 10));
  EXPECT_EQ(DateTime::UtcNow(), DateTime::Now());
}

TEST_F(DateTimeTest, FormatAndParseRoundTripOverPatterns) {
  const DateTime d(2024, 7, 4, 9, 5, 3);
  const struct {
    const char* pattern;
    const char* text;
    DateTime parsed;  // what reading the text back gives (parts the pattern lacks are defaults)
  } cases[] = {
      {"yyyy-MM-dd HH:mm:ss", "2024-07-04 09:05:03", d}, {"dd/MM/yyyy", "04/07/2024", DateTime(2024, 7, 4)},
      {"yyyyMMddHHmmss", "20240704090503", d},           {"yyyy-MM-ddTHH:mm:ss", "2024-07-04T09:05:03", d},
      {"HH:mm", "09:05", DateTime(1, 1, 1, 9, 5)},       {"Day dd of MM", "Day 04 of 07", DateTime(1, 7, 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(d.Format(c.pattern), c.text);
    const auto back = DateTime::Parse(c.text, c.pattern);
    // An assertion that ends the test, because the next line dereferences the result.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c.parsed);
  }
  EXPECT_EQ(DateTime(5, 1, 2).ToString(), "0005-01-02 00:00:00");
}

TEST_F(DateTimeTest, ParseRefusesMalformedTextAndInvalidDates) {
  // Each text breaks one rule of the default pattern: a part out of range, a wrong digit count, a
  // different literal, text left over or missing, or a sign where a digit belongs.
  const char* bad[] = {
      "2023-02-29 00:00:00",  // not a leap year
      "1900-02-29 00:00:00",  // centuries are not, unless divisible by 400
      "2024-04-31 00:00:00",  "2024-13-01 00:00:00", "2024-00-10 00:00:00", "2024-01-00 00:00:00",
      "0000-01-01 00:00:00",  "2024-01-01 24:00:00", "2024-01-01 23:60:00", "2024-01-01 23:59:60",
      "24-01-01 00:00:00",    // too few year digits
      "2024-1-01 00:00:00",   // too few month digits
      "2024/01/01 00:00:00",  // literal mismatch
      "2024-01-01 00:00:00x", "2024-01-01 00:00:0",  "2024-01-01",          "",
      "abcd-01-01 00:00:00",  "+024-01-01 00:00:00", "2024-01-01 00:00:-1",
  };
  for (const char* text : bad) {
    EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
  }
  // An empty result compares unequal to any date, so these lines check success and value together.
  EXPECT_EQ(DateTime::Parse("2024-02-29 23:59:59"), DateTime(2024, 2, 29, 23, 59, 59));
  EXPECT_EQ(DateTime::Parse("2000-02-29 00:00:00"), DateTime(2000, 2, 29));
}

}  // namespace
}  // namespace engine
