// A calendar date and time of day to the second, with a clock that tests pin and the
// runtime advances, fixed-pattern formatting and parsing, and differences in seconds.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A local date and time in the proleptic Gregorian calendar, years 1…9999, to the second.
/// No time zone is attached: `Now()` is local time.
class DateTime {
 public:
  /// The pattern `ToString` writes and `Parse` reads by default.
  static constexpr std::string_view kDefaultPattern = "yyyy-MM-dd HH:mm:ss";

  /// 0001-01-01 00:00:00.
  constexpr DateTime() = default;
  /// A date from its parts; out-of-range parts are clamped (month to 1…12, day to the
  /// month's days, …). Use `Make` to refuse them instead.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  /// The date of these parts, or nothing when one is out of range (29 February only in leap years).
  static std::optional<DateTime> Make(int year, int month, int day, int hour = 0, int minute = 0,
                                      int second = 0);

  /// The earliest date, 0001-01-01 00:00:00.
  static DateTime MinValue() { return DateTime(); }
  /// The latest date, 9999-12-31 23:59:59.
  static DateTime MaxValue();
  /// True for Gregorian leap years (divisible by 4, and centuries only when divisible by 400).
  static bool IsLeapYear(int year);
  /// Days of `month` (1…12) in `year`; 0 for a month out of range.
  static int DaysInMonth(int year, int month);

  /// Year, 1…9999.
  int year() const;
  /// Month, 1…12.
  int month() const;
  /// Day of the month, 1…31.
  int day() const;
  /// Hour, 0…23.
  int hour() const;
  /// Minute, 0…59.
  int minute() const;
  /// Second, 0…59.
  int second() const;
  /// Day of the week, 0 Sunday … 6 Saturday.
  int dayOfWeek() const;
  /// Day of the year, 1…366.
  int dayOfYear() const;
  /// The same day at 00:00:00.
  DateTime Date() const;

  /// Seconds since 0001-01-01 00:00:00 (for storing a date as a number).
  std::int64_t totalSeconds() const { return seconds_; }
  /// The date `seconds` after 0001-01-01 00:00:00, clamped to the valid range.
  static DateTime FromTotalSeconds(std::int64_t seconds);

  /// This date moved by `seconds` (the fraction dropped toward zero), clamped to the valid range; NaN moves
  /// nothing.
  DateTime AddSeconds(double seconds) const;
  /// This date moved by `minutes` (whole seconds kept).
  DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
  /// This date moved by `hours`.
  DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
  /// This date moved by `days`.
  DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
  /// Seconds from `from` to `to` (negative when `to` is earlier).
  static double SecondsBetween(const DateTime& from, const DateTime& to) { return to - from; }
  /// Seconds from `b` to `a`.
  friend double operator-(const DateTime& a, const DateTime& b) {
    return static_cast<double>(a.seconds_ - b.seconds_);
  }
  /// Earlier dates order first.
  friend auto operator<=>(const DateTime&, const DateTime&) = default;
  /// Same second.
  friend bool operator==(const DateTime&, const DateTime&) = default;

  /// Writes the date with "yyyy" (4-digit year), "MM", "dd", "HH" (24-hour), "mm", "ss"
  /// (2 digits each); every other character is copied as it stands.
  std::string Format(std::string_view pattern) const;
  /// `Format("yyyy-MM-dd HH:mm:ss")`.
  std::string ToString() const { return Format(kDefaultPattern); }
  /// Reads `text` written with `pattern` (same tokens as `Format`, exact digit counts,
  /// literal characters matched exactly, nothing left over); parts the pattern lacks are
  /// 0001-01-01 00:00:00's. Nothing for malformed text or an invalid date; never throws.
  static std::optional<DateTime> Parse(std::string_view text, std::string_view pattern = kDefaultPattern);

  /// The current local date and time: the system clock in the viewer, else the settable clock.
  static DateTime Now();
  /// The current date and time in UTC; the settable clock has no zone and answers as `Now`.
  static DateTime UtcNow();
  /// Pins the settable clock at `now` and reads it from then on (the system clock is left).
  static void SetClockForTest(const DateTime& now);
  /// Moves the settable clock by `seconds` (fractions add up across calls; NaN and
  /// infinities are ignored). The runtime calls it with each frame's unscaled delta.
  static void AdvanceClock(double seconds);
  /// Reads the system clock (the viewer) or the settable clock (headless runs, tests).
  static void UseSystemClock(bool useSystem);
  /// True while `Now` reads the system clock.
  static bool usingSystemClock();
  /// The settable clock back at 2024-01-01 00:00:00 and in use.
  static void ResetClockForTest();

 private:
  explicit constexpr DateTime(std::int64_t seconds, int /*raw*/) : seconds_(seconds) {}
  std::int64_t seconds_ = 0;
};

}  // namespace engine
