#include "platform/clock.h"

#include "engine/clock/calendar.h"

#include <charconv>

namespace wf {

using namespace clockcal;

namespace {

// Bit 63 marks an instant that was local time when saved; bits 0..61 hold its UTC ticks.
constexpr std::uint64_t kLocalFlag = 1ull << 63;
constexpr std::uint64_t kUtcFlag = 1ull << 62;
constexpr std::uint64_t kTicksMask = kUtcFlag - 1;

std::int64_t clampTicks(std::int64_t t) { return t < 0 ? 0 : (t > kMaxTicks ? kMaxTicks : t); }

}  // namespace

std::int64_t encodeInstant(const DateTime& local, int utcOffsetSeconds) {
  const std::int64_t utc =
      clampTicks(clampTicks(local.ticks) - static_cast<std::int64_t>(utcOffsetSeconds) * kTicksPerSecond);
  return static_cast<std::int64_t>(kLocalFlag | (static_cast<std::uint64_t>(utc) & kTicksMask));
}

std::optional<DateTime> decodeInstant(std::int64_t bits, int utcOffsetSeconds) {
  const auto u = static_cast<std::uint64_t>(bits);
  if ((u & kLocalFlag) == 0 || (u & kUtcFlag) != 0) return std::nullopt;
  const auto utc = static_cast<std::int64_t>(u & kTicksMask);
  if (utc > kMaxTicks) return std::nullopt;
  return DateTime{clampTicks(utc + static_cast<std::int64_t>(utcOffsetSeconds) * kTicksPerSecond)};
}

std::optional<std::int64_t> parseInt64(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes a minus sign but not a plus; both are ordinary in saved numbers.
  if (first != last && *first == '+') {
    ++first;
    if (first != last && *first == '-') return std::nullopt;
  }
  std::int64_t value = 0;
  const auto [end, err] = std::from_chars(first, last, value, 10);
  if (err != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

}  // namespace wf
