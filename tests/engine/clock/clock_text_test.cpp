// The stored forms of time: the signed 64-bit instant and "MM/dd/yyyy HH:mm:ss" text.
#include "engine/clock/system_wall_clock.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace wf {
namespace {

// Checks the two stored forms of a DateTime. encodeInstant takes a local time with its offset from
// UTC in seconds and packs UTC ticks under two kind bits, bit 63 set and bit 62 clear;
// decodeInstant reverses this for a given offset and yields an empty result for other patterns.
// parseInt64 brings the bits back from decimal text, while the date text carries whole seconds
// only. The last test holds the wall clock against the C library's local time.
constexpr std::uint64_t kBit63 = 1ull << 63, kBit62 = 1ull << 62;

TEST(StoredInstant, IsNegativeWithUtcTicksInTheLowBits) {
  const DateTime local = DateTime::fromFields(2026, 7, 14, 18, 30, 5).addSeconds(0.1234567);
  const int offset = 2 * 3600;  // local is two hours ahead of UTC
  const std::int64_t bits = encodeInstant(local, offset);
  const auto u = static_cast<std::uint64_t>(bits);
  EXPECT_LT(bits, 0);
  // Bit 63 is the sign bit of the signed value, so the decimal form starts with a minus.
  EXPECT_EQ(std::to_string(bits)[0], '-');
  EXPECT_NE(u & kBit63, 0u);
  EXPECT_EQ(u & kBit62, 0u);
  EXPECT_EQ(static_cast<std::int64_t>(u & (kBit62 - 1)),
            DateTime::fromFields(2026, 7, 14, 16, 30, 5).addSeconds(0.1234567).ticks);

  // Read back in the same zone, in another one, and through the decimal text.
  EXPECT_EQ(decodeInstant(bits, offset), local);
  // The stored 16:30 UTC less five hours is 11:30.
  EXPECT_EQ(decodeInstant(bits, -5 * 3600)->hour(), 11);
  EXPECT_EQ(decodeInstant(*parseInt64(std::to_string(bits)), offset), local);
}

TEST(StoredInstant, BitsOfAnotherKindDecodeToNothing) {
  const std::int64_t good = encodeInstant(DateTime::fromFields(2026, 1, 1, 0, 0, 0), 0);
  // -1 has every bit set and fails on bit 62. The fourth row has the right kind bits, but its 2^62
  // - 1 ticks, about 4.6e18, lie beyond the roughly 3.16e18 at which year 9999 ends.
  const std::int64_t cases[] = {
      0,
      123456789,                                                  // bit 63 clear
      static_cast<std::int64_t>(static_cast<std::uint64_t>(good) | kBit62),  // bit 62 set
      static_cast<std::int64_t>(kBit63 | (kBit62 - 1)),           // past year 9999
      -1,
  };
  for (std::int64_t bits : cases) EXPECT_FALSE(decodeInstant(bits, 0)) << bits;
  EXPECT_TRUE(decodeInstant(static_cast<std::int64_t>(kBit63), 0));  // 0001-01-01 UTC
}

TEST(StoredInstant, OnlyPlainDecimalIntegersParse) {
  EXPECT_EQ(parseInt64("-8585477581405775808"), -8585477581405775808LL);
  EXPECT_EQ(parseInt64("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(parseInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(parseInt64("+42"), 42);
  EXPECT_EQ(parseInt64("0"), 0);
  // The two long numbers are one past either limit, so overflow is refused rather than wrapped or
  // clamped.
  for (const char* bad : {"", "-", "+", "9223372036854775808", "-9223372036854775809", "12a",
                          " 12", "12 ", "0x10", "1e5", "+-1", "--1", "1.0"})
    EXPECT_FALSE(parseInt64(bad)) << '"' << bad << '"';
}

// The writer pads, but the reader also takes single digits and extra spaces. Adding 0.9 s still
// formats as second 02, so the fraction is cut off, not rounded.
TEST(DateText, FormatsZeroPaddedAndReadsItBack) {
  const DateTime t = DateTime::fromFields(2026, 3, 7, 9, 5, 2);
  EXPECT_EQ(formatDateTime(t), "03/07/2026 09:05:02");
  EXPECT_EQ(formatDateTime(DateTime::fromFields(1, 1, 1, 0, 0, 0)), "01/01/0001 00:00:00");
  EXPECT_EQ(parseDateTime("03/07/2026 09:05:02"), t);
  EXPECT_EQ(parseDateTime("3/7/2026 9:05:02"), t);
  EXPECT_EQ(parseDateTime("3/7/2026 9:5:2"), t);
  EXPECT_EQ(parseDateTime("  03/07/2026  09:05:02 "), t);
  EXPECT_EQ(parseDateTime("02/29/2024 23:59:59"), DateTime::fromFields(2024, 2, 29, 23, 59, 59));
  // Sub-second ticks are not part of the text.
  EXPECT_EQ(parseDateTime(formatDateTime(t.addSeconds(0.9))), t);
}

TEST(DateText, MalformedOrImpossibleTextIsAbsent) {
  // 02/29/2025 and 04/31/2026 pass simple range limits and fail only on the length of their month.
  // Hour 24 and second 60 are refused here, although fromFields would carry them into the next day
  // or minute.
  const char* cases[] = {
      "",                         "garbage",             "03/07/2026",
      "03/07/2026 09:05",         "03-07-2026 09:05:02", "03/07/26 09:05:02",
      "13/01/2026 00:00:00",      "00/10/2026 00:00:00", "02/29/2025 00:00:00",
      "02/30/2024 00:00:00",      "04/31/2026 00:00:00", "01/01/0000 00:00:00",
      "01/01/2026 24:00:00",      "01/01/2026 23:60:00", "01/01/2026 23:59:60",
      "001/01/2026 00:00:00",     "01/01/20260 00:00:00", "01/01/2026 00:00:00 PM",
      "01/01/2026T00:00:00",      "01/01/2026 -1:00:00", "99999999999/01/2026 00:00:00",
      "01/01/2026 00:00:00\x01",  "\xff\xfe/01/2026",    "01/01/2026 00:00:000",
  };
  for (const char* text : cases) EXPECT_FALSE(parseDateTime(text)) << '"' << text << '"';
}

TEST(SystemWallClock, AgreesWithTheOperatingSystem) {
  eng::SystemWallClock clock;
  // Read before the clock, so now cannot come out earlier. The value is cut to a whole second,
  // which alone can account for almost one second of difference; the limit of two leaves time for
  // the calls.
  const std::time_t before = std::time(nullptr);
  const DateTime now = clock.now();
  std::tm tm{};
  localtime_r(&before, &tm);
  // tm_year counts from 1900 and tm_mon from zero.
  const DateTime expected = DateTime::fromFields(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                                                 tm.tm_hour, tm.tm_min, tm.tm_sec);
  EXPECT_GE(now.secondsSince(expected), 0.0);
  EXPECT_LT(now.secondsSince(expected), 2.0);
  EXPECT_EQ(clock.utcOffsetSeconds(), tm.tm_gmtoff);
}

}  // namespace
}  // namespace wf
