#pragma once
// DateTime: a calendar moment as the save document keeps it. The value is wall-clock time in
// ticks of 100 ns counted from 0001-01-01T00:00:00, together with what that wall clock is:
// the device's local time, UTC, or unspecified (the minimum date "never" is unspecified).
//
// Text form (ISO 8601): "2024-05-01T09:30:12.5+07:00" for local time (up to seven fraction
// digits, trailing zeros dropped, the local offset of that moment), "...Z" for UTC and no
// suffix for unspecified. Reading a local time written with another offset converts it to
// this device's local time, so the calendar date is always the player's own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lh {

struct DateTime {
  enum class Kind { Unspecified, Utc, Local };

  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
  // Ticks of 9999-12-31T23:59:59.9999999, the largest moment the text form can hold.
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

  int64_t ticks = 0;  // 100 ns steps since 0001-01-01T00:00:00 on this value's wall clock, 0..kMaxTicks
  Kind kind = Kind::Unspecified;

  // 0001-01-01T00:00:00, unspecified: "never".
  static DateTime MinValue() { return {}; }
  // The device's local time now.
  static DateTime Now();
  // A wall-clock moment from its parts (month 1-12, day 1-31, hour 0-23...). No range check
  // beyond what the arithmetic needs; callers pass real dates.
  static DateTime FromParts(int year, int month, int day, int hour, int minute, int second,
                            int64_t fractionTicks = 0, Kind kind = Kind::Local);

  // Days since 0001-01-01 of the calendar date on the player's local clock (UTC values are
  // turned into local time first).
  int64_t LocalDayNumber() const;
  // The same moment on the local wall clock (a local or unspecified value is returned as it is).
  DateTime ToLocal() const;

  std::string ToIso() const;
  // Parses the text form; nullopt when it is not a date-time this game writes or accepts.
  static std::optional<DateTime> ParseIso(std::string_view text);

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace lh
