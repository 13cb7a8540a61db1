// Analytics: each event is a name, one parameter name and an integer value (the game sends 1).
#pragma once

#include <string>
#include <vector>

namespace wf {

struct AnalyticsEvent {
  std::string name, parameter;
  int value = 1;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void setCollectionEnabled(bool on) = 0;
  virtual void logEvent(const std::string& name, const std::string& parameter, int value) = 0;
  // An event without a parameter (parameter "").
  void logEvent(const std::string& name) { logEvent(name, "", 1); }
};
Analytics& analytics();

// Keeps every event in memory; the default until a real service is installed, and what tests
// read.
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

// Replaces the service (nullptr restores the built-in recorder). The caller keeps ownership.
void setAnalytics(Analytics* a);
RecordingAnalytics& builtinAnalytics();

}  // namespace wf
