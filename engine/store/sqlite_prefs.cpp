#include "engine/store/sqlite_prefs.h"

#include "engine/store/profile_file.h"

#include <sqlite3.h>

#include <cstring>
#include <iostream>

namespace wf::eng {

namespace {

bool sameEntry(const SqlitePrefs::Entry& a, const SqlitePrefs::Entry& b) {
  if (a.type != b.type) return false;
  switch (a.type) {
    case PrefType::Int: return a.i == b.i;
    // Bitwise, so -0.0 over 0.0 and one NaN over another still reach the disk.
    case PrefType::Float: return std::memcmp(&a.f, &b.f, sizeof a.f) == 0;
    case PrefType::String: return a.s == b.s;
    case PrefType::None: return true;
  }
  return false;
}

int typeCode(PrefType t) {
  switch (t) {
    case PrefType::Int: return profile::kInt;
    case PrefType::Float: return profile::kFloat;
    default: return profile::kString;
  }
}

}  // namespace

SqlitePrefs::SqlitePrefs(std::string path, LogFn log) : path_(std::move(path)) {
  setLog(std::move(log));
}

SqlitePrefs::~SqlitePrefs() {
  for (sqlite3_stmt* st : {upsert_, remove_, begin_, end_}) sqlite3_finalize(st);
  if (db_) sqlite3_close_v2(db_);
}

void SqlitePrefs::setLog(LogFn log) {
  if (!log) log = [](const std::string& line) { std::cerr << "wildfowl: " << line << "\n"; };
  log_ = std::move(log);
}

void SqlitePrefs::error(const std::string& line) const { log_(line); }

bool SqlitePrefs::adopt(sqlite3* db, std::map<std::string, Entry, std::less<>> entries,
                        std::string& why) {
  // Keys and values are only ever bound, never spliced into the SQL. Even BEGIN and COMMIT
  // are kept prepared: parsing them anew was a measurable part of a commit's CPU time.
  const char* const sql[] = {
      "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)",
      "DELETE FROM prefs WHERE key = ?1",
      "BEGIN IMMEDIATE",
      "COMMIT",
  };
  sqlite3_stmt* st[4] = {};
  bool ok = true;
  for (int i = 0; i < 4 && ok; ++i)
    ok = sqlite3_prepare_v3(db, sql[i], -1, SQLITE_PREPARE_PERSISTENT, &st[i], nullptr) == SQLITE_OK;
  if (!ok) {
    why = sqlite3_errmsg(db);
    for (sqlite3_stmt* s : st) sqlite3_finalize(s);
    return false;
  }
  db_ = db;
  upsert_ = st[0];
  remove_ = st[1];
  begin_ = st[2];
  end_ = st[3];
  entries_ = std::move(entries);
  return true;
}

int SqlitePrefs::getInt(const std::string& key, int fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  return it->second.type == PrefType::Int ? it->second.i : 0;
}

float SqlitePrefs::getFloat(const std::string& key, float fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  return it->second.type == PrefType::Float ? it->second.f : 0.0f;
}

std::string SqlitePrefs::getString(const std::string& key, const std::string& fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  return it->second.type == PrefType::String ? it->second.s : std::string();
}

void SqlitePrefs::put(const std::string& key, Entry e) {
  // One search of the entries instead of three: the game sets dozens of keys before a save.
  auto it = entries_.lower_bound(key);
  if (it != entries_.end() && it->first == key) {
    if (sameEntry(it->second, e)) return;
    it->second = e;
  } else {
    entries_.emplace_hint(it, key, e);
  }
  pending_.insert_or_assign(key, std::move(e));
}

void SqlitePrefs::setInt(const std::string& key, int v) { put(key, Entry{PrefType::Int, v, 0.0f, {}}); }
void SqlitePrefs::setFloat(const std::string& key, float v) { put(key, Entry{PrefType::Float, 0, v, {}}); }
void SqlitePrefs::setString(const std::string& key, const std::string& v) {
  put(key, Entry{PrefType::String, 0, 0.0f, v});
}

bool SqlitePrefs::hasKey(const std::string& key) const { return entries_.count(key) != 0; }

PrefType SqlitePrefs::typeOf(const std::string& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? PrefType::None : it->second.type;
}

void SqlitePrefs::deleteKey(const std::string& key) {
  if (entries_.erase(key) == 0) return;
  pending_[key] = std::nullopt;
}

void SqlitePrefs::deleteAll() {
  entries_.clear();
  pending_.clear();
  clearAll_ = true;
}

bool SqlitePrefs::commit() {
  if (!db_) {
    error("The profile was not saved: no profile file could be opened this run.");
    return false;
  }
  if (pending_.empty() && !clearAll_) return true;
  std::string why;
  if (!writeChanges(why)) {
    error("The profile was not saved: " + why + ".");
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  pending_.clear();
  clearAll_ = false;
  return true;
}

namespace {

// Steps a statement that returns no rows and leaves it ready for the next use.
bool run(sqlite3_stmt* st) {
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc == SQLITE_DONE;
}

}  // namespace

bool SqlitePrefs::writeChanges(std::string& why) {
  auto failed = [&] {
    why = sqlite3_errmsg(db_);
    return false;
  };
  if (!run(begin_)) return failed();
  if (clearAll_ && sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
    return failed();
  for (const auto& [key, change] : pending_) {
    sqlite3_stmt* st = change ? upsert_ : remove_;
    sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (change) {
      sqlite3_bind_int(st, 2, typeCode(change->type));
      if (change->type == PrefType::Int)
        sqlite3_bind_int(st, 3, change->i);
      else if (change->type == PrefType::Float)
        sqlite3_bind_double(st, 3, change->f);
      else
        sqlite3_bind_text64(st, 3, change->s.data(), change->s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) failed();
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) return false;
  }
  return run(end_) || failed();
}

}  // namespace wf::eng
