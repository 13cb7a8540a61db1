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
// Installs the service (nullptr: none, events are dropped). The caller keeps ownership.
void setAnalytics(Analytics* a);

}  // namespace wf
