/*
 * Builds JSON text and timestamps for one-line records and appends each record to a file.
 * appendLine() checks the names, opens the file, writes and closes it within one call, so no
 * handle stays open between records.
 */
#include "engine/services/json_lines.h"

#include "engine/core/data_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace wf::eng {

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    // Unsigned, because UTF-8 bytes above 0x7f can be negative as plain char and would then pass
    // the c < 0x20 test and be escaped.
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string isoTime(const DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year(), t.month(), t.day(),
                t.hour(), t.minute(), t.second());
  return buf;
}

bool appendLine(const std::string& folder, const std::string& fileName, const std::string& line,
                std::string& why) {
  if (folder.empty() || fileName.empty() || fileName.find('/') != std::string::npos ||
      fileName == "." || fileName == "..") {
    why = "no data folder for " + fileName;
    return false;
  }
  std::string path = folder + "/" + fileName;
  const int fd = openToAppend(path, why);
  if (fd < 0) return false;
  std::string lineWhy;
  bool ok = appendWhole(fd, line + "\n", lineWhy);
  if (!ok) why = path + ": " + lineWhy;
  // A failed close counts as a failed write, since some systems report write errors only then. An
  // earlier failure keeps its own reason.
  if (::close(fd) != 0 && ok) {
    why = path + ": " + std::strerror(errno);
    ok = false;
  }
  return ok;
}

}  // namespace wf::eng
