// One JSON object per line, appended to a file of fixed name in the data folder: the record of
// the analytics and share stand-ins. A failed write (full disk, read-only folder) is reported
// to the caller, never thrown.
#pragma once

#include "platform/clock.h"

#include <string>

namespace wf::eng {

// `text` as a JSON string literal, quotes included; control characters escaped.
std::string jsonString(const std::string& text);
// "yyyy-MM-ddTHH:mm:ss", the local time.
std::string isoTime(const DateTime& t);
// Appends `line` and a line break to `folder`/`fileName` (a bare name: no folder parts).
// False, with `why`, when the line could not be written whole.
bool appendLine(const std::string& folder, const std::string& fileName, const std::string& line,
                std::string& why);

}  // namespace wf::eng
