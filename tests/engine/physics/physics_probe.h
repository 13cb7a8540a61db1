// A component that keeps every physics notification its object receives.
#pragma once

#include "platform/engine.h"

#include <functional>
#include <string>
#include <vector>

namespace wf::test {

class Hits : public Component {
 public:
  std::vector<Contact> contacts, triggers, stays;
  std::function<void(const Contact&)> onAny;  // runs inside the notification

  void onContact(const Contact& c) override { contacts.push_back(c), call(c); }
  void onTriggerEnter(const Contact& c) override { triggers.push_back(c), call(c); }
  void onTriggerStay2D(const Contact& c) override { stays.push_back(c), call(c); }

  int count(const std::vector<Contact>& v, const std::string& otherName) const {
    int n = 0;
    for (auto& c : v) n += c.otherName == otherName;
    return n;
  }

 private:
  void call(const Contact& c) {
    if (onAny) onAny(c);
  }
};

}  // namespace wf::test
