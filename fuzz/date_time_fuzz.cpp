// The date-time text of "SpinDate": any text is read without a crash, and what it reads back
// is printed as the same instant again.
#include "platform/clock.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<wf::DateTime> t = wf::parseDateTime(text);
  if (!t) return 0;
  // The text holds whole seconds, so its own printing must read back to the same instant.
  const std::string again = wf::formatDateTime(*t);
  std::optional<wf::DateTime> u = wf::parseDateTime(again);
  if (!u || *u != *t) std::abort();
  return 0;
}
