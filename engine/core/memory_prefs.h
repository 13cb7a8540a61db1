// A preference store held in memory only: the fallback before the real store is installed, and
// a fast stand-in for tests. Typed like the real one.
#pragma once

#include "platform/prefs.h"

#include <map>
#include <string>
#include <variant>

namespace wf::eng {

class MemoryPrefs : public Prefs {
 public:
  int getInt(const std::string& key, int fallback = 0) const override;
  float getFloat(const std::string& key, float fallback = 0.0f) const override;
  std::string getString(const std::string& key, const std::string& fallback = "") const override;
  void setInt(const std::string& key, int v) override;
  void setFloat(const std::string& key, float v) override;
  void setString(const std::string& key, const std::string& v) override;
  bool hasKey(const std::string& key) const override;
  PrefType typeOf(const std::string& key) const override;
  void deleteKey(const std::string& key) override;
  void deleteAll() override;
  bool commit() override;

  int commits = 0;  // how often commit() was called

 private:
  std::map<std::string, std::variant<int, float, std::string>, std::less<>> values_;
};

}  // namespace wf::eng
