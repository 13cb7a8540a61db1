/*
 * Keeps typed preferences in one in-memory map, where the last setter decides both the value and
 * the type of a key. Reads never convert between types, and the contents are lost with the object.
 */
#include "engine/core/memory_prefs.h"

namespace wf::eng {

// A key held as another type reads as the asked type's default, not the caller's fallback:
// the key exists, it just is not that kind of value.
int MemoryPrefs::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // get_if() gives null on a type mismatch instead of throwing. After setFloat("a", 2.5f),
  // getInt("a", 7) returns 0, neither 7 nor 2.
  auto* v = std::get_if<int>(&it->second);
  return v ? *v : 0;
}

float MemoryPrefs::getFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  auto* v = std::get_if<float>(&it->second);
  return v ? *v : 0.0f;
}

std::string MemoryPrefs::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string();
}

void MemoryPrefs::setInt(const std::string& key, int v) { values_[key] = v; }
void MemoryPrefs::setFloat(const std::string& key, float v) { values_[key] = v; }
void MemoryPrefs::setString(const std::string& key, const std::string& v) { values_[key] = v; }
bool MemoryPrefs::hasKey(const std::string& key) const { return values_.count(key) > 0; }
PrefType MemoryPrefs::typeOf(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return PrefType::None;
  // The numbers follow the order of the variant's alternatives in the header; reordering those
  // would silently change the reported types.
  switch (it->second.index()) {
    case 0: return PrefType::Int;
    case 1: return PrefType::Float;
    default: return PrefType::String;
  }
}

void MemoryPrefs::deleteKey(const std::string& key) { values_.erase(key); }
void MemoryPrefs::deleteAll() { values_.clear(); }

// Nothing is written, so this cannot fail; the counter lets callers check that a commit was asked
// for.
bool MemoryPrefs::commit() {
  ++commits;
  return true;
}

}  // namespace wf::eng
