// Calendar arithmetic on a count of seconds, the settable and system clocks, and the
// fixed-pattern formatting and parsing.
#include "engine/device/DateTime.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace engine {

namespace {

// Every day has this length, so the count has no room for leap seconds; FromTm holds them at
// second 59.
constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to a civil date (proleptic Gregorian), valid for any year.
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March here, so January and February belong to the year before and the
  // leap day falls at the very end.
  y -= m <= 2 ? 1 : 0;
  // Finds the 400-year block, rounding down for negative years too: for y = -1, -400 / 400 gives
  // -1 where plain division would give 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Day of the March-based year, from 0. The factor 153 / 5 reproduces the run of 31- and 30-day
  // months: 1 March gives 0, 1 January gives 1532 / 5 = 306.
  const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A block has 146097 days, and the last number moves day 0 to 1970-01-01. For that date the
  // block is 4, yoe is 369 and doe is 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

// The inverse of DaysFromCivil, undoing its steps in reverse order; the two must share the same
// offset and March-based year.
constexpr Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last term matters on a block's final day:
  // 146096 - 100 + 4 - 1 = 145999, which still gives year 399, not 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Turns the day of the year back into a month counted from March: day 306 gives 1532 / 153 = 10,
  // which is January.
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

// Day counts here start at 1970 while DateTime counts from year 1. This offset, -719162, converts
// between them.
constexpr std::int64_t kEpochDays = DaysFromCivil(1, 1, 1);
constexpr std::int64_t kMaxSeconds =
    (DaysFromCivil(9999, 12, 31) - kEpochDays) * kSecondsPerDay + kSecondsPerDay - 1;

// Checks nothing; the constructor clamps its parts before calling it.
std::int64_t ToSeconds(int year, int month, int day, int hour, int minute, int second) {
  return (DaysFromCivil(year, month, day) - kEpochDays) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

// Adds a possibly huge or fractional number of seconds, staying inside the valid range.
std::int64_t AddClamped(std::int64_t base, double delta) {
  // Drops the fraction toward zero, so -1.9 moves back one second. The delta must not be NaN,
  // which would pass through the clamp into the cast; both callers filter it out.
  const double whole = std::trunc(delta);
  const double limit = static_cast<double>(kMaxSeconds) + 1.0;
  // Clamping before the cast matters because converting a double outside the integer's range is
  // undefined. The limit is still wide enough to carry any valid base past either end, where the
  // final clamp stops it.
  const auto step = static_cast<std::int64_t>(std::clamp(whole, -limit, limit));
  return std::clamp<std::int64_t>(base + step, 0, kMaxSeconds);
}

// The default values are also the state that ResetClockForTest restores. In system mode the stored
// seconds remain as the fallback when the time conversion fails.
struct ClockState {
  bool system = false;
  std::int64_t seconds = ToSeconds(2024, 1, 1, 0, 0, 0);
  double fraction = 0.0;  // seconds advanced but not yet whole, in [0, 1)
};

// A function-local static is built on first use, so the clock also works when called during static
// initialisation.
ClockState& Clock() {
  static ClockState clock;
  return clock;
}

DateTime FromTm(const std::tm& tm) {
  return DateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                  std::min(tm.tm_sec, 59));
}

// Pads with zeros on the left, so 7 at width 2 becomes "07"; a longer number is not cut. Values
// are expected to be non-negative, since zeros would land before a minus sign.
void AppendNumber(std::string& out, int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width)
    out.append(static_cast<std::size_t>(width) - digits.size(), '0');
  out += digits;
}

struct Token {
  std::string_view text;
  int width;
};
// The order must match the values arrays in Format and Parse, which are indexed by token position,
// and the count must match the loop in TokenAt. Case separates months (MM) from minutes (mm).
constexpr Token kTokens[] = {{"yyyy", 4}, {"MM", 2}, {"dd", 2}, {"HH", 2}, {"mm", 2}, {"ss", 2}};

// Index into kTokens of the token starting at `pattern[i]`, or −1 for a literal character.
int TokenAt(std::string_view pattern, std::size_t i) {
  for (int k = 0; k < 6; ++k) {
    // Near the end of the pattern substr returns a shorter piece, which matches no token. The
    // index must not exceed the pattern's size, or substr throws.
    if (pattern.substr(i, kTokens[k].text.size()) == kTokens[k].text) return k;
  }
  return -1;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
  // Year and month are clamped first because the day's limit depends on both: 31 February 2023
  // becomes the 28th.
  year = std::clamp(year, 1, 9999);
  month = std::clamp(month, 1, 12);
  day = std::clamp(day, 1, DaysInMonth(year, month));
  seconds_ = ToSeconds(year, month, day, std::clamp(hour, 0, 23), std::clamp(minute, 0, 59),
                       std::clamp(second, 0, 59));
}

std::optional<DateTime> DateTime::Make(int year, int month, int day, int hour, int minute, int second) {
  // The month is checked before DaysInMonth is asked. Parts that pass reach the constructor in
  // range, so its clamping changes nothing.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return std::nullopt;
  }
  return DateTime(year, month, day, hour, minute, second);
}

DateTime DateTime::MaxValue() { return DateTime(kMaxSeconds, 0); }

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Must come before the table lookup, which would otherwise read outside the array.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The stored count is never negative, so plain division and remainder split it correctly into day
// and time of day.
int DateTime::year() const { return CivilFromDays(seconds_ / kSecondsPerDay + kEpochDays).year; }
int DateTime::month() const { return CivilFromDays(seconds_ / kSecondsPerDay + kEpochDays).month; }
int DateTime::day() const { return CivilFromDays(seconds_ / kSecondsPerDay + kEpochDays).day; }
int DateTime::hour() const { return static_cast<int>(seconds_ % kSecondsPerDay / 3600); }
int DateTime::minute() const { return static_cast<int>(seconds_ % 3600 / 60); }
int DateTime::second() const { return static_cast<int>(seconds_ % 60); }
// 0001-01-01 was a Monday.
int DateTime::dayOfWeek() const { return static_cast<int>((seconds_ / kSecondsPerDay + 1) % 7); }
int DateTime::dayOfYear() const {
  const std::int64_t days = seconds_ / kSecondsPerDay + kEpochDays;
  return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}
DateTime DateTime::Date() const { return DateTime(seconds_ - seconds_ % kSecondsPerDay, 0); }

DateTime DateTime::FromTotalSeconds(std::int64_t seconds) {
  // The second argument carries no value; it selects the private constructor that takes a raw
  // count, which is why the clamp has to happen here.
  return DateTime(std::clamp<std::int64_t>(seconds, 0, kMaxSeconds), 0);
}

DateTime DateTime::AddSeconds(double seconds) const {
  // Infinities need no such check, as AddClamped takes them to the first or last valid second.
  if (std::isnan(seconds)) return *this;
  return DateTime(AddClamped(seconds_, seconds), 0);
}

std::string DateTime::Format(std::string_view pattern) const {
  const Civil c = CivilFromDays(seconds_ / kSecondsPerDay + kEpochDays);
  const int values[6] = {c.year, c.month, c.day, hour(), minute(), second()};
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    // Tokens are recognised anywhere and there is no escape: the "mm" inside a word like "summer"
    // would be replaced by the minutes.
    const int k = TokenAt(pattern, i);
    if (k < 0) {
      out += pattern[i++];
      continue;
    }
    AppendNumber(out, values[k], kTokens[k].width);
    i += kTokens[k].text.size();
  }
  return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string_view pattern) {
  // Starting values for parts the pattern lacks. If a token appears twice, the later one wins.
  int values[6] = {1, 1, 1, 0, 0, 0};
  std::size_t t = 0;
  for (std::size_t p = 0; p < pattern.size();) {
    const int k = TokenAt(pattern, p);
    if (k < 0) {
      if (t >= text.size() || text[t] != pattern[p]) return std::nullopt;
      ++t;
      ++p;
      continue;
    }
    int value = 0;
    // Requires exactly the token's width in digits, so "2024-1-05" fails at the dash when MM
    // expects a second digit. At most four digits are read, so the value cannot overflow.
    for (int n = 0; n < kTokens[k].width; ++n, ++t) {
      if (t >= text.size() || text[t] < '0' || text[t] > '9') return std::nullopt;
      value = value * 10 + (text[t] - '0');
    }
    values[k] = value;
    p += kTokens[k].text.size();
  }
  if (t != text.size()) return std::nullopt;
  // Digits alone do not make a date: 2023-02-30 reads without trouble and is refused here.
  return Make(values[0], values[1], values[2], values[3], values[4], values[5]);
}

DateTime DateTime::Now() {
  const ClockState& clock = Clock();
  if (!clock.system) return DateTime(clock.seconds, 0);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return DateTime(clock.seconds, 0);
  return FromTm(local);
}

DateTime DateTime::UtcNow() {
  const ClockState& clock = Clock();
  if (!clock.system) return DateTime(clock.seconds, 0);
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (!gmtime_r(&now, &utc)) return DateTime(clock.seconds, 0);
  return FromTm(utc);
}

void DateTime::SetClockForTest(const DateTime& now) {
  ClockState& clock = Clock();
  clock.system = false;
  clock.seconds = now.seconds_;
  // Dropping the leftover fraction keeps earlier frames from tipping the pinned time into the next
  // second too soon.
  clock.fraction = 0.0;
}

void DateTime::AdvanceClock(double seconds) {
  // An infinity would turn the stored fraction into NaN and spoil later calls as well.
  if (!std::isfinite(seconds)) return;
  ClockState& clock = Clock();
  clock.fraction += seconds;
  // Steps of 0.4 add up to 1.2 on the third call, which moves the clock one second and keeps 0.2.
  // Floor, unlike truncation, keeps the fraction in range for negative steps: 0.25 - 0.5 = -0.25
  // goes back one second and keeps 0.75.
  const double whole = std::floor(clock.fraction);
  clock.fraction -= whole;
  clock.seconds = AddClamped(clock.seconds, whole);
}

// Switches the source and leaves the settable time alone, so switching back continues from its own
// value.
void DateTime::UseSystemClock(bool useSystem) { Clock().system = useSystem; }
bool DateTime::usingSystemClock() { return Clock().system; }
void DateTime::ResetClockForTest() { Clock() = ClockState(); }

}  // namespace engine
