#include "platform/clock.h"

#include "engine/clock/calendar.h"

#include <cmath>

namespace wf {

using namespace clockcal;

namespace {

// Results outside the four-digit years would print and encode as nonsense; they stop at the
// ends of the calendar instead, the way a saturating counter would.
std::int64_t clampTicks(__int128 t) {
  if (t < 0) return 0;
  if (t > kMaxTicks) return kMaxTicks;
  return static_cast<std::int64_t>(t);
}

std::int64_t dayOf(std::int64_t ticks) { return floorDiv(ticks, kTicksPerDay); }
std::int64_t tickOfDay(std::int64_t ticks) { return ticks - dayOf(ticks) * kTicksPerDay; }

}  // namespace

DateTime DateTime::addSeconds(double s) const {
  const double delta = std::round(s * static_cast<double>(kTicksPerSecond));
  if (std::isnan(delta)) return *this;
  // Anything past the calendar's whole span saturates; this also keeps the cast defined.
  constexpr double kSpan = static_cast<double>(kMaxTicks) + 1.0;
  if (delta >= kSpan) return DateTime{kMaxTicks};
  if (delta <= -kSpan) return DateTime{0};
  return DateTime{clampTicks(static_cast<__int128>(ticks) + static_cast<std::int64_t>(delta))};
}

double DateTime::secondsSince(const DateTime& other) const {
  const __int128 diff = static_cast<__int128>(ticks) - other.ticks;
  const std::int64_t whole = static_cast<std::int64_t>(diff / kTicksPerSecond);
  const std::int64_t frac = static_cast<std::int64_t>(diff % kTicksPerSecond);
  return static_cast<double>(whole) + static_cast<double>(frac) / kTicksPerSecond;
}

DateTime DateTime::fromFields(int year, int month, int day, int hour, int minute, int second) {
  // Out-of-range fields carry over (month 13 is January of the next year, second 60 the next
  // minute), as calendar arithmetic on a normalised date would.
  std::int64_t y = year;
  std::int64_t m0 = static_cast<std::int64_t>(month) - 1;
  y += floorDiv(m0, 12);
  m0 -= floorDiv(m0, 12) * 12;
  if (y < 0) y = 0;  // keeps the arithmetic in range; the result clamps to year 1 anyway
  if (y > 10'000) y = 10'000;
  const __int128 days = daysFromCivil(y, static_cast<int>(m0) + 1, 1) + (static_cast<std::int64_t>(day) - 1);
  const __int128 secs = static_cast<__int128>(hour) * 3600 + static_cast<__int128>(minute) * 60 + second;
  return DateTime{clampTicks(days * kTicksPerDay + secs * kTicksPerSecond)};
}

int DateTime::year() const { return static_cast<int>(civilFromDays(dayOf(ticks)).year); }
int DateTime::month() const { return civilFromDays(dayOf(ticks)).month; }
int DateTime::day() const { return civilFromDays(dayOf(ticks)).day; }
int DateTime::hour() const { return static_cast<int>(tickOfDay(ticks) / (3600 * kTicksPerSecond)); }
int DateTime::minute() const { return static_cast<int>(tickOfDay(ticks) / (60 * kTicksPerSecond) % 60); }
int DateTime::second() const { return static_cast<int>(tickOfDay(ticks) / kTicksPerSecond % 60); }

}  // namespace wf
