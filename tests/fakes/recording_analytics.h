// The analytics service as tests read it.
#pragma once

#include "platform/analytics.h"

#include <string>
#include <vector>

namespace wf {

// Keeps every event in memory.
class RecordingAnalytics : public Analytics {
 public:
  void setCollectionEnabled(bool on) override { enabled = on; }
  void logEvent(const std::string& name, const std::string& parameter, int value) override {
    events.push_back({name, parameter, value});
  }
  bool has(const std::string& name) const {
    for (auto& e : events) if (e.name == name) return true;
    return false;
  }
  bool enabled = false;
  std::vector<AnalyticsEvent> events;
};

}  // namespace wf
