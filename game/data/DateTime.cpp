/*
 * Converts between tick counts, calendar parts and ISO text. Calendar arithmetic goes through a
 * day number: daysFromCivil and civilFromDays are inverses counted from 1970-01-01, and
 * kDaysTo1970 shifts them to the tick origin at 0001-01-01. The zone offset comes from the C
 * library, asked either by UTC moment or by wall-clock time; the two look-ups are not
 * interchangeable, since wall ticks differ from UTC ticks by the very offset sought. Moments
 * computed here are clamped to 0..kMaxTicks, which lets ToIso divide without handling negatives.
 */
#include "game/data/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

namespace lh {
namespace {

constexpr int64_t kTicksPerMinute = DateTime::kTicksPerSecond * 60;
constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;

// Days from 1970-01-01 to the given proleptic Gregorian date (negative before it).
constexpr int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day falls at its end. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080;
  // 4 * 146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  // Integer division truncates toward zero, so a negative year is moved down first to land in its
  // own 400-year era.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int64_t year;
  unsigned month, day;
};

constexpr Civil civilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out the leap days counted so far, so that dividing by 365 gives the year
  // of the era, 0 to 399, even on the last day of a leap year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}

constexpr int64_t kDaysTo1970 = -daysFromCivil(1, 1, 1);  // days from 0001-01-01 to 1970-01-01
constexpr int64_t kUnixEpochTicks = kDaysTo1970 * DateTime::kTicksPerDay;

// Rounds toward minus infinity where plain division rounds toward zero: floorDiv(-1, 10) is -1,
// not 0. Moments before 1970 need this to fall in the second they belong to.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool isLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
unsigned daysInMonth(int64_t y, unsigned m) {
  static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

int64_t clampTicks(int64_t t) { return std::clamp<int64_t>(t, 0, DateTime::kMaxTicks); }

// The local zone's offset from UTC (seconds) at a UTC moment given in ticks.
int64_t localOffsetAtUtc(int64_t utcTicks) {
  const time_t seconds = static_cast<time_t>(floorDiv(utcTicks - kUnixEpochTicks, DateTime::kTicksPerSecond));
  tm parts{};
  // Without an answer from the library the offset is 0, which treats local time as UTC.
  if (!localtime_r(&seconds, &parts)) return 0;
  return parts.tm_gmtoff;
}

// The local zone's offset (seconds) in force at a local wall-clock moment.
int64_t localOffsetAtWall(int64_t wallTicks) {
  const int64_t day = floorDiv(wallTicks, DateTime::kTicksPerDay);
  const int64_t secondOfDay = floorDiv(wallTicks - day * DateTime::kTicksPerDay, DateTime::kTicksPerSecond);
  const Civil c = civilFromDays(day - kDaysTo1970);
  tm parts{};
  parts.tm_year = static_cast<int>(c.year - 1900);
  parts.tm_mon = static_cast<int>(c.month) - 1;
  parts.tm_mday = static_cast<int>(c.day);
  parts.tm_hour = static_cast<int>(secondOfDay / 3600);
  parts.tm_min = static_cast<int>(secondOfDay / 60 % 60);
  parts.tm_sec = static_cast<int>(secondOfDay % 60);
  // A negative value leaves it to mktime to decide whether daylight saving applies at this wall
  // time.
  parts.tm_isdst = -1;
  const time_t seconds = mktime(&parts);
  if (seconds == static_cast<time_t>(-1)) return 0;
  tm back{};
  if (!localtime_r(&seconds, &back)) return 0;
  return back.tm_gmtoff;
}

// Offsets are written as hours and minutes; seconds of historical zones are dropped.
int64_t offsetMinutes(int64_t offsetSeconds) { return offsetSeconds / 60; }

// The sign is written apart from the digits, so -330 minutes gives "-05:30".
std::string offsetText(int64_t offsetSeconds) {
  const int64_t minutes = offsetMinutes(offsetSeconds);
  const int64_t a = minutes < 0 ? -minutes : minutes;
  return fmt::format("{}{:02}:{:02}", minutes < 0 ? '-' : '+', a / 60, a % 60);
}

// Reads exactly `count` decimal digits; signs and spaces are refused, and `out` is written only on
// success. The length is tested first, so a short text is refused rather than read past its end.
bool digits(std::string_view s, size_t at, size_t count, int& out) {
  if (at + count > s.size()) return false;
  int v = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  out = v;
  return true;
}

}  // namespace

DateTime DateTime::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const int64_t utc = kUnixEpochTicks + static_cast<int64_t>(now.tv_sec) * kTicksPerSecond + now.tv_nsec / 100;
  return {clampTicks(utc + localOffsetAtUtc(utc) * kTicksPerSecond), Kind::Local};
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int64_t fractionTicks, Kind kind) {
  const int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
  const int64_t t = days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
                    second * kTicksPerSecond + fractionTicks;
  return {clampTicks(t), kind};
}

DateTime DateTime::ToLocal() const {
  if (kind != Kind::Utc) return *this;
  return {clampTicks(ticks + localOffsetAtUtc(ticks) * kTicksPerSecond), Kind::Local};
}

// Moments of one local date give the same number, so a difference counts calendar days, not
// 24-hour spans: 23:59 and 00:01 the next day differ by 1.
int64_t DateTime::LocalDayNumber() const { return ToLocal().ticks / kTicksPerDay; }

std::string DateTime::ToIso() const {
  const int64_t day = ticks / kTicksPerDay;
  const int64_t inDay = ticks % kTicksPerDay;
  const Civil c = civilFromDays(day - kDaysTo1970);
  std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", c.year, c.month, c.day,
                                 inDay / kTicksPerHour, inDay / kTicksPerMinute % 60,
                                 inDay / kTicksPerSecond % 60);
  if (const int64_t fraction = inDay % kTicksPerSecond; fraction != 0) {
    // Padding to seven digits keeps the leading zeros: 5,000,000 ticks end as ".5" and 50 ticks as
    // ".000005". The trimming loop stops because a fraction other than 0 has a nonzero digit.
    std::string f = fmt::format("{:07}", fraction);
    while (f.back() == '0') f.pop_back();
    text += '.';
    text += f;
  }
  if (kind == Kind::Utc) text += 'Z';
  if (kind == Kind::Local) text += offsetText(localOffsetAtWall(ticks));
  return text;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view s) {
  int year, month, day, hour, minute, second;
  // The size test stands before the first indexed character, since digits checks only its own
  // span.
  if (!digits(s, 0, 4, year) || s.size() < 19 || s[4] != '-' || !digits(s, 5, 2, month) || s[7] != '-' ||
      !digits(s, 8, 2, day) || s[10] != 'T' || !digits(s, 11, 2, hour) || s[13] != ':' ||
      !digits(s, 14, 2, minute) || s[16] != ':' || !digits(s, 17, 2, second))
    return std::nullopt;
  // The month is tested before daysInMonth, which uses it as an array index.
  if (year < 1 || month < 1 || month > 12 || day < 1 || static_cast<unsigned>(day) > daysInMonth(year, month) ||
      hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  size_t at = 19;
  int64_t fraction = 0;
  if (at < s.size() && s[at] == '.') {
    ++at;
    const size_t start = at;
    // The scale shrinks tenfold before each digit is added: ".25" gives 2 * 1,000,000 + 5 *
    // 100,000 = 2,500,000 ticks.
    int64_t scale = kTicksPerSecond;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
      scale /= 10;  // digits beyond the seventh are below a tick and dropped
      fraction += (s[at] - '0') * scale;
      ++at;
    }
    if (at == start) return std::nullopt;
  }
  DateTime wall = FromParts(year, month, day, hour, minute, second, fraction, Kind::Unspecified);
  if (at == s.size()) return wall;
  if (s[at] == 'Z' && at + 1 == s.size()) return DateTime{wall.ticks, Kind::Utc};
  int oh, om;
  // The offset must have the exact form "+hh:mm" and end the text; its length is tested before
  // s[at + 3] is touched.
  if ((s[at] != '+' && s[at] != '-') || at + 6 != s.size() || !digits(s, at + 1, 2, oh) || s[at + 3] != ':' ||
      !digits(s, at + 4, 2, om) || oh > 14 || om > 59)
    return std::nullopt;
  const int64_t written = (s[at] == '-' ? -1 : 1) * (oh * 60 + om);
  // Written on this clock (or one with the same offset then): the wall time stands as it is.
  if (written == offsetMinutes(localOffsetAtWall(wall.ticks))) return DateTime{wall.ticks, Kind::Local};
  // For example, 09:30 written with +02:00 is 07:30 UTC, which a device at +07:00 keeps as 14:30.
  const int64_t utc = clampTicks(wall.ticks - written * kTicksPerMinute);
  return DateTime{utc, Kind::Utc}.ToLocal();
}

}  // namespace lh
