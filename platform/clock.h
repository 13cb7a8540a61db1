// The wall clock and date-time text. Game time (the game clock) is in engine.h; this is real,
// local calendar time, used by the energy refill credit and the daily spin clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace wf {

// A local date and time with sub-second precision, counted as 100 ns ticks since
// 0001-01-01 00:00:00 local time (proleptic Gregorian calendar).
struct DateTime {
  std::int64_t ticks = 0;
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;

  DateTime addSeconds(double s) const;
  DateTime addDays(double d) const { return addSeconds(d * 86400.0); }
  // this − other, in seconds with fraction (negative when other is later).
  double secondsSince(const DateTime& other) const;
  static DateTime fromFields(int year, int month, int day, int hour, int minute, int second);
  int year() const; int month() const; int day() const;
  int hour() const; int minute() const; int second() const;
  bool operator==(const DateTime&) const = default;
  auto operator<=>(const DateTime&) const = default;
};

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual DateTime now() const = 0;           // local time
  virtual int utcOffsetSeconds() const = 0;   // local − UTC, for encoding
};
WallClock& wallClock();

// The signed 64-bit instant encoding of the stored refill instant: bit 63 set, bit 62 clear,
// bits 0..61 the instant in UTC as ticks since 0001-01-01 (the text is therefore negative).
std::int64_t encodeInstant(const DateTime& local, int utcOffsetSeconds);
// Back to local time; nothing when the bits do not describe such an instant.
std::optional<DateTime> decodeInstant(std::int64_t bits, int utcOffsetSeconds);
// Decimal text of a signed 64-bit integer; nothing for anything else (empty, junk, overflow).
std::optional<std::int64_t> parseInt64(const std::string& text);

// "MM/dd/yyyy HH:mm:ss" (24-hour clock, zero-padded).
std::string formatDateTime(const DateTime& t);
// Reads that pattern (also single-digit month, day and hour); nothing for malformed text or an
// impossible date. Never throws.
std::optional<DateTime> parseDateTime(const std::string& text);

}  // namespace wf
