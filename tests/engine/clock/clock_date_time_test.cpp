// Calendar arithmetic of DateTime: ticks since 0001-01-01, fields, carry-over and spans.
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace wf {
namespace {

constexpr std::int64_t kTicksPerDay = 86'400LL * DateTime::kTicksPerSecond;

TEST(DateTime, FieldsRoundTripAcrossTheCalendar) {
  struct Row {
    int y, mo, d, h, mi, s;
    std::int64_t ticks;  // -1: not checked
  };
  const Row rows[] = {
      {1, 1, 1, 0, 0, 0, 0},
      {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000},
      {2000, 1, 1, 0, 0, 0, 630'822'816'000'000'000},
      {2000, 2, 29, 23, 59, 59, -1},  // divisible by 400: leap
      {1900, 2, 28, 12, 0, 0, -1},    // divisible by 100 only: not leap
      {2024, 2, 29, 6, 30, 15, -1},
      {2026, 12, 31, 23, 59, 59, -1},
      {9999, 12, 31, 23, 59, 59, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.y << "-" << r.mo << "-" << r.d);
    const DateTime t = DateTime::fromFields(r.y, r.mo, r.d, r.h, r.mi, r.s);
    if (r.ticks >= 0) {
      EXPECT_EQ(t.ticks, r.ticks);
    }
    EXPECT_EQ(t.year(), r.y);
    EXPECT_EQ(t.month(), r.mo);
    EXPECT_EQ(t.day(), r.d);
    EXPECT_EQ(t.hour(), r.h);
    EXPECT_EQ(t.minute(), r.mi);
    EXPECT_EQ(t.second(), r.s);
  }
  // 1900 has no 29 February: the day after the 28th is 1 March.
  const DateTime next = DateTime::fromFields(1900, 2, 28, 0, 0, 0).addDays(1);
  EXPECT_EQ(next.month(), 3);
  EXPECT_EQ(next.day(), 1);
}

TEST(DateTime, OutOfRangeFieldsCarryOver) {
  EXPECT_EQ(DateTime::fromFields(2025, 13, 1, 0, 0, 0), DateTime::fromFields(2026, 1, 1, 0, 0, 0));
  EXPECT_EQ(DateTime::fromFields(2026, 0, 1, 0, 0, 0), DateTime::fromFields(2025, 12, 1, 0, 0, 0));
  EXPECT_EQ(DateTime::fromFields(2026, 1, 32, 0, 0, 0), DateTime::fromFields(2026, 2, 1, 0, 0, 0));
  EXPECT_EQ(DateTime::fromFields(2026, 1, 1, 23, 59, 60), DateTime::fromFields(2026, 1, 2, 0, 0, 0));
  // Beyond the four-digit years the value stops at the ends instead of wrapping.
  EXPECT_EQ(DateTime::fromFields(0, 1, 1, 0, 0, 0).ticks, 0);
  EXPECT_EQ(DateTime::fromFields(2'000'000'000, 1, 1, 0, 0, 0).year(), 9999);
  EXPECT_EQ(DateTime::fromFields(2026, 1, 1, 2'000'000'000, 0, 0).year(), 9999);
}

TEST(DateTime, SpansAreSignedAndKeepFractions) {
  const DateTime a = DateTime::fromFields(2026, 3, 1, 0, 0, 0);
  const DateTime b = a.addSeconds(-0.25);
  EXPECT_EQ(b.month(), 2);
  EXPECT_EQ(b.day(), 28);
  EXPECT_DOUBLE_EQ(a.secondsSince(b), 0.25);
  EXPECT_DOUBLE_EQ(b.secondsSince(a), -0.25);
  EXPECT_EQ(a.addDays(1.5).hour(), 12);
  EXPECT_DOUBLE_EQ(a.addDays(365).secondsSince(a), 365 * 86400.0);
  // Far dates from each other, then extreme and undefined inputs: no overflow, no wrap.
  const DateTime first{0}, last = DateTime::fromFields(9999, 12, 31, 23, 59, 59);
  EXPECT_NEAR(last.secondsSince(first), 3'652'059.0 * 86400 - 1, 1e-3);
  EXPECT_EQ(a.addSeconds(1e300), last.addSeconds(1));
  EXPECT_EQ(a.addSeconds(-1e300).ticks, 0);
  EXPECT_EQ(a.addSeconds(std::nan("")), a);
  EXPECT_EQ(DateTime{INT64_MIN}.secondsSince(DateTime{INT64_MAX}) < 0, true);
  EXPECT_EQ(DateTime{-kTicksPerDay}.day(), 31);  // before year 1 still reads as a real day
}

}  // namespace
}  // namespace wf
