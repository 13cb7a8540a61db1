#include "engine/services/file_analytics.h"

#include "engine/services/json_lines.h"
#include "platform/engine.h"

namespace wf::eng {

void FileAnalytics::logEvent(const std::string& name, const std::string& parameter, int value) {
  if (!enabled_) return;
  std::string line = "{\"time\":" + jsonString(isoTime(wallClock().now())) +
                     ",\"event\":" + jsonString(name) + ",\"param\":" + jsonString(parameter) +
                     ",\"value\":" + std::to_string(value) + "}";
  std::string why;
  if (appendLine(folder_, kFileName, line, why)) {
    failing_ = false;
    return;
  }
  ++failed_;
  // One line per run of failures: a full disk would otherwise fill the log instead.
  if (!failing_ && Engine::current()) gameLog().error("analytics not saved: " + why);
  failing_ = true;
}

}  // namespace wf::eng
