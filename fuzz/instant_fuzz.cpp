// The stored refill instant "Time": any text is read without a crash; a decoded instant
// encodes back to the same bits.
#include "platform/clock.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first two bytes choose the UTC offset (within a day either way), the rest is the text.
  int offset = 0;
  if (size >= 2) {
    offset = (static_cast<int>(data[0]) << 8 | data[1]) % (2 * 86400) - 86400;
    data += 2;
    size -= 2;
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<std::int64_t> bits = wf::parseInt64(text);
  if (!bits) return 0;
  std::optional<wf::DateTime> local = wf::decodeInstant(*bits, offset);
  if (!local) return 0;
  // An instant whose local time falls before year 1 or after 9999 is held at the calendar's
  // end, so only instants well inside it must come back as the same bits.
  if (local->year() < 2 || local->year() > 9998) return 0;
  if (wf::encodeInstant(*local, offset) != *bits) std::abort();
  return 0;
}
