// Analytics on the desktop: every event, once collection is switched on, is one JSON line in
// analytics.jsonl in the data folder:
//   {"time":"2026-12-24T13:40:00","event":"L1_W1_play","param":"levelwave","value":1}
// A write that fails is logged (once until writes work again) and the game goes on.
#pragma once

#include "platform/analytics.h"

#include <string>

namespace wf::eng {

class FileAnalytics : public Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  explicit FileAnalytics(std::string folder) : folder_(std::move(folder)) {}

  void setCollectionEnabled(bool on) override { enabled_ = on; }
  void logEvent(const std::string& name, const std::string& parameter, int value) override;

  bool enabled() const { return enabled_; }
  int failedWrites() const { return failed_; }

 private:
  std::string folder_;
  bool enabled_ = false;
  bool failing_ = false;
  int failed_ = 0;
};

}  // namespace wf::eng
