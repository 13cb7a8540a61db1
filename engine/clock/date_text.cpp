/*
 * Writes a DateTime as month/day/year plus a 24-hour time, and reads the same shape back. Parsing
 * moves one cursor through the text, gives up at the first mismatch, and checks the ranges only
 * once the whole text has matched. Fractions of a second are not written, so a round trip drops
 * them.
 */
#include "platform/clock.h"

#include "engine/clock/calendar.h"

#include <cstdio>

namespace wf {

using namespace clockcal;

std::string formatDateTime(const DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.month(), t.day(), t.year(),
                t.hour(), t.minute(), t.second());
  return buf;
}

namespace {

// A cursor over the text; every read checks the end, so no input can run past it.
struct Reader {
  const std::string& s;
  std::size_t i = 0;

  void skipSpaces() {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  }
  bool atEnd() const { return i == s.size(); }
  bool take(char c) {
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  // Reads minDigits..maxDigits decimal digits.
  bool number(int minDigits, int maxDigits, int& out) {
    int n = 0, v = 0;
    while (n < maxDigits && i < s.size() && s[i] >= '0' && s[i] <= '9') {
      v = v * 10 + (s[i] - '0');
      ++i;
      ++n;
    }
    out = v;
    // A digit left over after maxDigits fails the read: "123" is refused by number(1, 2) rather
    // than split into 12 and 3.
    return n >= minDigits && !(i < s.size() && s[i] >= '0' && s[i] <= '9');
  }
};

}  // namespace

std::optional<DateTime> parseDateTime(const std::string& text) {
  Reader r{text};
  int mo = 0, d = 0, y = 0, h = 0, mi = 0, sec = 0;
  r.skipSpaces();
  if (!r.number(1, 2, mo) || !r.take('/') || !r.number(1, 2, d) || !r.take('/') ||
      !r.number(4, 4, y))
    return std::nullopt;
  const std::size_t beforeGap = r.i;
  r.skipSpaces();
  if (r.i == beforeGap) return std::nullopt;
  if (!r.number(1, 2, h) || !r.take(':') || !r.number(1, 2, mi) || !r.take(':') ||
      !r.number(1, 2, sec))
    return std::nullopt;
  r.skipSpaces();
  if (!r.atEnd()) return std::nullopt;
  // The month is checked before daysInMonth uses it as an index. Without the day check, fromFields
  // would carry 02/30 into March.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo)) return std::nullopt;
  if (h > 23 || mi > 59 || sec > 59) return std::nullopt;
  return DateTime::fromFields(y, mo, d, h, mi, sec);
}

}  // namespace wf
