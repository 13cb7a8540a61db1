// Numbers read from and written to text exactly as std::from_chars / std::to_chars do, also
// with a standard library that has those only for integers (libc++ 13, the browser build's):
// there the floating-point forms fall back to strtod and the shortest "%g" that reads back.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace wf::program {

// The whole of `text` as a number of type T (no blanks, no leading '+' for integers, as
// from_chars). False, `out` unchanged, when it is not one.
template <class T>
bool readNumber(std::string_view text, T& out) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
#if !defined(__cpp_lib_to_chars)
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars takes neither blanks, a '+', nor hexadecimal; strtod takes all three.
    if (text.empty() || text[0] == '+' || text[0] == ' ' || text[0] == '\t' || text[0] == '\n' ||
        text[0] == '\r' || text[0] == '\f' || text[0] == '\v' ||
        text.find_first_of("xX") != std::string_view::npos)
      return false;
    std::string copy(text);
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    out = static_cast<T>(v);
    return true;
  } else
#endif
  {
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
  }
}

// The shortest text that reads back as `v`.
inline std::string shortestText(float v) {
  char buf[48];
#if defined(__cpp_lib_to_chars)
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("?");
#else
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return buf;
#endif
}

}  // namespace wf::program
