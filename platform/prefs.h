// The preference store: typed entries (32-bit int, 32-bit float, string) kept in one file.
// Reads come from memory and a write is visible to every reader at once. `commit` writes every
// change since the last commit in one transaction; a crash loses at most the uncommitted part
// and never damages the file. Reading a key as another type than it holds gives that type's
// default (0, 0.0, "").
#pragma once

#include <climits>
#include <string>

namespace wf {

enum class PrefType { None, Int, Float, String };

class Prefs {
 public:
  virtual ~Prefs() = default;
  virtual int getInt(const std::string& key, int fallback = 0) const = 0;
  virtual float getFloat(const std::string& key, float fallback = 0.0f) const = 0;
  virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual void setInt(const std::string& key, int v) = 0;
  virtual void setFloat(const std::string& key, float v) = 0;
  virtual void setString(const std::string& key, const std::string& v) = 0;
  virtual bool hasKey(const std::string& key) const = 0;
  virtual void deleteKey(const std::string& key) = 0;
  virtual void deleteAll() = 0;
  // Makes every change so far permanent; false (and an error logged) when the disk refused.
  virtual bool commit() = 0;
  // A stored index or level, brought into [lo, hi]: a profile edited by hand or damaged must
  // not reach past the table the value selects from.
  int getIndex(const std::string& key, int lo, int hi) const {
    const int v = getInt(key);
    return v < lo ? lo : v > hi ? hi : v;
  }
  // Adds `amount` to a stored amount (coins, score, a count), stopping at the ends of the
  // 32-bit range instead of wrapping: a total near the top must not turn negative. Returns the
  // value stored.
  int addInt(const std::string& key, long long amount) {
    long long v = static_cast<long long>(getInt(key)) + amount;
    v = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : v;
    setInt(key, static_cast<int>(v));
    return static_cast<int>(v);
  }
  // What keeps progress from being saved now (a read-only folder, a full disk), worded for the
  // player; "" while saves work. Screens may show it.
  virtual std::string saveProblem() const { return {}; }
  // The type a key holds (None when absent). Stores that keep the type override this; the
  // fallback can only guess from the values, so a stored 0, 0.0 or "" reads as Int.
  virtual PrefType typeOf(const std::string& key) const {
    if (!hasKey(key)) return PrefType::None;
    if (!getString(key).empty()) return PrefType::String;
    if (getFloat(key) != 0.0f) return PrefType::Float;
    return PrefType::Int;
  }
};
Prefs& prefs();

}  // namespace wf
