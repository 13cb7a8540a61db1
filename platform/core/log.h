// The game's log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wf {

// Plain lines and errors. Capture is for tests.
class Log {
 public:
  void line(const std::string& s);
  void error(const std::string& s);
  void setEcho(bool on) { echo_ = on; }
  void startCapture() { capture_ = true; captured_.clear(); }
  const std::vector<std::string>& captured() const { return captured_; }  // errors as "error: ..."
  bool contains(std::string_view needle) const;

 private:
  bool echo_ = false, capture_ = false;
  std::vector<std::string> captured_;
};

}  // namespace wf
