// Calendar arithmetic shared by the clock files: days since 0001-01-01 in the proleptic
// Gregorian calendar, both ways. Only engine/clock includes this.
#pragma once

#include <cstdint>

namespace wf::clockcal {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// 9999-12-31 23:59:59.9999999, the last instant that four-digit years can write.
inline constexpr std::int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;

struct Civil {
  std::int64_t year;
  int month;  // 1..12
  int day;    // 1..31
};

inline constexpr bool isLeap(std::int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

inline constexpr int daysInMonth(std::int64_t y, int m) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return (m == 2 && isLeap(y)) ? 29 : kDays[m - 1];
}

// Floor division, so instants before 0001-01-01 still land on a real day.
inline constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Era-based conversion (400-year cycles of 146097 days), shifted so day 0 is 0001-01-01.
inline constexpr std::int64_t kEpochShift = 306;  // days from 0000-03-01 to 0001-01-01

inline constexpr std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = floorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146'097 + doe - kEpochShift;
}

inline constexpr Civil civilFromDays(std::int64_t days) {
  days += kEpochShift;
  const std::int64_t era = floorDiv(days, 146'097);
  const std::int64_t doe = days - era * 146'097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

static_assert(daysFromCivil(1, 1, 1) == 0);
static_assert(daysFromCivil(1970, 1, 1) == 719'162);
static_assert(daysFromCivil(10000, 1, 1) == 3'652'059);

}  // namespace wf::clockcal
