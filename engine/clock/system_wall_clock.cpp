/*
 * Builds the game's local time from the system's real-time clock and time zone. Each call takes
 * its own reading, so now() and utcOffsetSeconds() can fall on either side of a zone change.
 */
#include "engine/clock/system_wall_clock.h"

#include <ctime>

namespace wf::eng {

namespace {

struct LocalNow {
  std::tm fields{};
  long nanoseconds = 0;
  bool ok = false;
};

LocalNow localNow() {
  LocalNow out;
  timespec ts{};
  if (clock_gettime(CLOCK_REALTIME, &ts) != 0) return out;
  const std::time_t secs = ts.tv_sec;
  out.ok = localtime_r(&secs, &out.fields) != nullptr;
  out.nanoseconds = ts.tv_nsec;
  return out;
}

}  // namespace

DateTime SystemWallClock::now() const {
  const LocalNow n = localNow();
  if (!n.ok) return DateTime{};
  const std::tm& f = n.fields;
  // tm_sec can be 60 on a leap second; fromFields carries it into the next minute.
  DateTime t = DateTime::fromFields(f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour,
                                    f.tm_min, f.tm_sec);
  // A tick is 100 ns, so 1,500 ns adds 15 ticks; fromFields gives whole seconds only.
  t.ticks += n.nanoseconds / 100;
  return t;
}

int SystemWallClock::utcOffsetSeconds() const {
  const LocalNow n = localNow();
  return n.ok ? static_cast<int>(n.fields.tm_gmtoff) : 0;
}

}  // namespace wf::eng
