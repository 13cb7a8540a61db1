// A component that writes every hook it receives into a shared journal, so tests can compare
// the exact order in which the engine called them.
#pragma once

#include "platform/engine.h"

#include <string>
#include <vector>

namespace wf::test {

struct Journal {
  std::vector<std::string> lines;
  void add(const std::string& s) { lines.push_back(s); }
  void clear() { lines.clear(); }
  int count(const std::string& s) const {
    int n = 0;
    for (auto& l : lines) n += l == s;
    return n;
  }
  // Position of the first line equal to s, or -1.
  int at(const std::string& s) const {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == s) return static_cast<int>(i);
    return -1;
  }
};

class Probe : public Component {
 public:
  Probe(Journal& j, std::string id) : j_(j), id_(std::move(id)) {
    expose("Ping", [this] { j_.add(id_ + ".Ping"); });
  }
  void created() override { j_.add(id_ + ".created"); }
  void onEnable() override { j_.add(id_ + ".onEnable"); }
  void start() override { j_.add(id_ + ".start"); }
  void update() override { j_.add(id_ + ".update"); }
  void lateUpdate() override { j_.add(id_ + ".lateUpdate"); }
  void onDisable() override { j_.add(id_ + ".onDisable"); }
  void onDestroy() override { j_.add(id_ + ".onDestroy"); }

 private:
  Journal& j_;
  std::string id_;
};

}  // namespace wf::test
