/*
 * Keeps typed key-value entries in memory, tracks what changed since the last save, and writes
 * those changes to the prefs table in one SQLite transaction. Reads are answered from entries_
 * alone; setters and deletions touch memory and note the change in dirty_, deleted_ or clearAll_.
 * commit() first checks that the files on disk are still the ones open, then hands pendingSet() to
 * writeRows(), and pendingSaved() forgets the changes only once that succeeded, so a failed save
 * is tried again whole. When the file or its log has vanished, every entry is marked for writing.
 * Player messages go through trouble_, so a repeated failure is told once.
 */
#include "engine/store/sqlite_prefs.h"

#include "engine/store/fault_vfs.h"
#include "engine/store/old_commit_log.h"
#include "engine/store/profile_file.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

namespace wf::eng {

namespace {

constexpr const char* kSavingAgain = "Your progress is being saved again.";


// The type counts as part of the value: int 1 replaced by float 1.0 is a change and is saved.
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

// Steps a statement that returns no rows and leaves it ready for the next use.
bool run(sqlite3_stmt* st) {
  // The result is kept before the reset, which must follow a failure too, or the statement could
  // not be bound again.
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc == SQLITE_DONE;
}

}  // namespace

SqlitePrefs::SqlitePrefs(std::string path, LogFn log) : path_(std::move(path)) {
  setLog(std::move(log));
}

SqlitePrefs::~SqlitePrefs() {
  // The connection goes first, since closing it still writes to the profile's files.
  dropConnection();
  releaseFolder();
}

void SqlitePrefs::dropConnection() {
  for (sqlite3_stmt** st : {&upsert_, &upsertBatch_, &remove_, &begin_, &end_}) {
    // Statements are finalized before the close, because sqlite3_close_v2 keeps a connection alive
    // while any remain. Finalizing null does nothing, so this also serves when nothing was opened.
    sqlite3_finalize(*st);
    *st = nullptr;
  }
  // Closing moves SQLite's log into the file and removes the log.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqlitePrefs::setLog(LogFn log) {
  // An empty function is replaced here because error() calls log_ without testing it.
  if (!log) log = [](const std::string& line) { std::cerr << "wildfowl: " << line << "\n"; };
  log_ = std::move(log);
}

void SqlitePrefs::error(const std::string& line) const { log_(line); }

// Prepares the five statements that run() steps and takes over `db` only if all succeed. On
// failure the members are unchanged and `db` is not closed here.
bool SqlitePrefs::adopt(sqlite3* db, std::string& why) {
  // Keys and values are only ever bound, never spliced into the SQL. Even BEGIN and COMMIT
  // are kept prepared: parsing them anew was a measurable part of a commit's CPU time.
  std::string batch = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)";
  // The text above already holds the first group, so the loop starts at 1: for 4 rows it would add
  // 3 groups, 12 parameters in all.
  for (int i = 1; i < kBatchRows; ++i) batch += ", (?, ?, ?)";
  // The order here is the order of the st[0] to st[4] assignments below; change both together.
  const char* const sql[] = {
      "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)",
      batch.c_str(),
      "DELETE FROM prefs WHERE key = ?",
      "BEGIN IMMEDIATE",
      "COMMIT",
  };
  constexpr int kStatements = sizeof sql / sizeof sql[0];
  sqlite3_stmt* st[kStatements] = {};
  bool ok = true;
  for (int i = 0; i < kStatements && ok; ++i)
    ok = sqlite3_prepare_v3(db, sql[i], -1, SQLITE_PREPARE_PERSISTENT, &st[i], nullptr) == SQLITE_OK;
  if (!ok) {
    // Read before the finalizes, which use the same connection and may replace its message.
    why = sqlite3_errmsg(db);
    for (sqlite3_stmt* s : st) sqlite3_finalize(s);
    return false;
  }
  db_ = db;
  upsert_ = st[0];
  upsertBatch_ = st[1];
  remove_ = st[2];
  begin_ = st[3];
  end_ = st[4];
  return true;
}

void SqlitePrefs::setEntries(std::map<std::string, Entry, std::less<>> entries) {
  entries_.clear();
  // dirty_ holds pointers into entries_, so it must be emptied whenever the entries are.
  dirty_.clear();
  entries_.reserve(entries.size());
  for (auto& [key, e] : entries) entries_.emplace(key, Slot{std::move(e)});
}

int SqlitePrefs::getInt(const std::string& key, int fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  // The fallback is for absent keys only. A key that holds the string "7" gives 0 here, whatever
  // the fallback; the float and string getters follow the same rule.
  return it->second.e.type == PrefType::Int ? it->second.e.i : 0;
}

float SqlitePrefs::getFloat(const std::string& key, float fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  return it->second.e.type == PrefType::Float ? it->second.e.f : 0.0f;
}

std::string SqlitePrefs::getString(const std::string& key, const std::string& fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  return it->second.e.type == PrefType::String ? it->second.e.s : std::string();
}

void SqlitePrefs::put(const std::string& key, Entry e) {
  // One search of the entries: the game sets dozens of keys before a save.
  auto [it, added] = entries_.try_emplace(key);
  // An unchanged value returns before anything is marked, so setting the same number again costs
  // no write. A newly added slot skips the test, as it has no earlier value to compare.
  if (!added && sameEntry(it->second.e, e)) return;
  it->second.e = std::move(e);
  // A key deleted and set again before a save becomes a plain write. Only an added key can be in
  // deleted_, since deleteKey() removes the entry as it records the deletion.
  if (added && !deleted_.empty()) deleted_.erase(key);
  // The flag keeps each entry in dirty_ at most once, however often it is set between saves.
  if (!it->second.dirty) {
    it->second.dirty = true;
    dirty_.push_back(&*it);
  }
}

void SqlitePrefs::setInt(const std::string& key, int v) { put(key, Entry{PrefType::Int, v, 0.0f, {}}); }
void SqlitePrefs::setFloat(const std::string& key, float v) { put(key, Entry{PrefType::Float, 0, v, {}}); }
void SqlitePrefs::setString(const std::string& key, const std::string& v) {
  put(key, Entry{PrefType::String, 0, 0.0f, v});
}

std::vector<std::string> SqlitePrefs::keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.first);
  // Sorted so that callers get the same order whatever order entries_ iterates in.
  std::sort(out.begin(), out.end());
  return out;
}

bool SqlitePrefs::hasKey(const std::string& key) const { return entries_.count(key) != 0; }

PrefType SqlitePrefs::typeOf(const std::string& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? PrefType::None : it->second.e.type;
}

void SqlitePrefs::deleteKey(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  // The pointer must leave dirty_ before the entry is erased, or the next save would read a
  // destroyed entry.
  if (it->second.dirty) std::erase(dirty_, &*it);
  entries_.erase(it);
  // Recorded even if the key never reached the disk; deleting a row that is not there is harmless.
  deleted_.insert(key);
}

void SqlitePrefs::deleteAll() {
  entries_.clear();
  dirty_.clear();
  // The wipe covers single deletions. Keys set afterwards survive it, because writeRows() empties
  // the table before it writes rows.
  deleted_.clear();
  clearAll_ = true;
}

SqlitePrefs::Changes SqlitePrefs::pendingSet() const {
  Changes out;
  for (const std::string& key : deleted_) out.emplace(key, std::nullopt);
  for (const auto& it : dirty_) out.insert_or_assign(it->first, it->second.e);
  return out;
}

// Makes the next save a full rewrite: with clearAll_ set and every entry dirty, the table ends up
// equal to memory whatever it held before.
void SqlitePrefs::markAllDirty() {
  clearAll_ = true;
  for (auto& entry : entries_) {
    if (entry.second.dirty) continue;
    entry.second.dirty = true;
    dirty_.push_back(&entry);
  }
}

void SqlitePrefs::pendingSaved() {
  // The flags are reset through the list, so this comes before the list is cleared. A flag left
  // set would keep later changes to that entry out of dirty_.
  for (const auto& it : dirty_) it->second.dirty = false;
  dirty_.clear();
  deleted_.clear();
  clearAll_ = false;
}

void SqlitePrefs::tell(const std::string& message) {
  // An empty message means all is well. Two equal failures give one notice, the first success
  // after them gives kSavingAgain, and further successes give none.
  if (message == trouble_) return;
  trouble_ = message;
  if (notice_) notice_(message.empty() ? std::string(kSavingAgain) : message);
}

bool SqlitePrefs::commit() {
  // The watcher is called before and after every commit, also one that finds nothing to write.
  if (watch_) watch_(false, false);
  const bool ok = commitNow();
  if (watch_) watch_(true, ok);
  return ok;
}

bool SqlitePrefs::commitNow() {
  std::string why;
  if (!db_) {
    if (!retryOpen_) {
      error("The profile was not saved: no profile file could be opened this run.");
      return false;
    }
    return reopenAndWriteAll("could not be made at the start");
  }
  if (!sameFileOnDisk())
    return reopenAndWriteAll("was removed while the game ran");
  if (!sameWalOnDisk()) {
    // SQLite would go on writing a log nobody can find again after a crash. Closing moves
    // what that log holds into the file; a new log starts beside it.
    error("The log beside the profile file " + path_ + " was removed while the game ran.");
    if (!reopen(why)) {
      retryOpen_ = true;  // the next commit makes the profile again
      return failedSave(why);
    }
    markAllDirty();
  }
  // A pending removal of the old log needs a transaction even when no entry changed.
  if (pendingChanges() == 0 && !dropOldLog_) return true;
  if (writeRows(pendingSet(), clearAll_, why)) {
    pendingSaved();
    ++writtenCommits_;
    if (walIno_ == 0) rememberFile();  // the log is made at the first write
    // A copy that failed to be written is still behind; only its own next write clears that.
    if (!copyTrouble_) tell("");
    return true;
  }
  return failedSave(why);
}

// Leaves the pending changes as they are, so the next commit includes them. Returns false so that
// callers can return its result directly.
bool SqlitePrefs::failedSave(const std::string& why) {
  error("The profile was not saved: " + why + ".");
  tell(diskFull() ? kDiskFull
                  : "Your progress could not be saved (" + why + "). The game goes on and tries "
                    "again at the next save.");
  return false;
}

bool SqlitePrefs::reopenAndWriteAll(const std::string& what) {
  std::string why;
  // Taken before reopen(), which may change db_; it chooses between the two wordings below.
  const bool wasOpen = db_ != nullptr;
  if (!reopen(why)) {
    error("The profile file " + path_ + " " + what + " and cannot be made now (" + why + ").");
    tell(retryOpen_ ? kDiskFull
         : wasOpen  ? "Your profile file was removed while the game ran, and a new one cannot be "
                      "made: your progress is not being saved."
                    : "Your progress cannot be saved: the profile file cannot be made (" + why + ").");
    return false;
  }
  retryOpen_ = false;
  markAllDirty();
  if (!writeRows(pendingSet(), clearAll_, why)) return failedSave(why);
  pendingSaved();
  ++writtenCommits_;
  // Cleared directly instead of through tell(""), which could add a second notice to the one sent
  // below.
  trouble_.clear();
  copyTrouble_ = false;
  error("The profile file " + path_ + " " + what + "; it was written with every entry.");
  if (notice_)
    notice_(wasOpen ? "Your profile file was removed while the game ran. It has been written "
                      "again with all your progress."
                    : std::string(kSavingAgain));
  return true;
}

bool SqlitePrefs::diskFull() const { return profile::diskFull(failRc_, failErrno_); }

bool SqlitePrefs::commitIntoFile() {
  if (!commit()) return false;
  // Commits live in SQLite's write-ahead log until a checkpoint; TRUNCATE also cuts that log to
  // zero bytes. A failure here loses nothing committed, but the file alone is not yet complete.
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) !=
      SQLITE_OK) {
    error(std::string("The profile's log was not moved into its file: ") + sqlite3_errmsg(db_) + ".");
    return false;
  }
  return true;
}

void SqlitePrefs::copyResult(CopyResult result) {
  switch (result) {
    case CopyResult::Saved:
      // Only a copy that had failed before clears the message, so a good copy does not hide a
      // failed save of the file itself.
      if (copyTrouble_) {
        copyTrouble_ = false;
        tell("");
      }
      return;
    case CopyResult::Full:
      error("The copy of the profile in the browser's storage was not written: it is full.");
      copyTrouble_ = true;
      tell("Your progress could not be saved: the browser's storage is full. The game goes on "
           "and saves again once there is room.");
      return;
    case CopyResult::Refused:
      error("The copy of the profile in the browser's storage was not written: refused.");
      copyTrouble_ = true;
      tell("Your progress could not be saved: the browser refuses to store it. The game goes "
           "on and tries again at the next save.");
      return;
  }
}

namespace {

void bindKey(sqlite3_stmt* st, int param, const std::string& key) {
  // SQLITE_STATIC makes SQLite keep the pointer without copying, so the string must stay unchanged
  // until the statement has run.
  sqlite3_bind_text64(st, param, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Binds one row's key, type and value from parameter `first` on.
void bindRow(sqlite3_stmt* st, int first, const std::string& key, const SqlitePrefs::Entry& e) {
  bindKey(st, first, key);
  sqlite3_bind_int(st, first + 1, typeCode(e.type));
  if (e.type == PrefType::Int)
    sqlite3_bind_int(st, first + 2, e.i);
  else if (e.type == PrefType::Float)
    sqlite3_bind_double(st, first + 2, e.f);
  else
    sqlite3_bind_text64(st, first + 2, e.s.data(), e.s.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

// Writes the whole change set or none of it. Deletions run as they are met, while writes gather
// into full batches and the rest go one by one: with batches of 16, 35 writes take two batches and
// 3 single rows.
bool SqlitePrefs::writeRows(const Changes& changes, bool clearAll, std::string& why) {
  auto failed = [&] {
    // The codes and message are read before the rollback, which would overwrite them. The
    // autocommit test skips the rollback when BEGIN failed or SQLite has already rolled back by
    // itself.
    failRc_ = sqlite3_extended_errcode(db_);
    failErrno_ = sqlite3_system_errno(db_);
    why = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  // BEGIN IMMEDIATE takes the write lock at once, so another writer makes the save fail here,
  // before any row is touched.
  if (!run(begin_)) return failed();
  if (clearAll && sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
    return failed();
  // Keys are unique in a change set, so the order of the writes does not matter.
  const std::pair<const std::string, std::optional<Entry>>* rows[kBatchRows];
  int n = 0;
  for (const auto& change : changes) {
    if (!change.second) {
      bindKey(remove_, 1, change.first);
      if (!run(remove_)) return failed();
      continue;
    }
    rows[n++] = &change;
    if (n < kBatchRows) continue;
    // Each row takes three parameters counted from 1, so rows 0, 1 and 2 start at 1, 4 and 7.
    for (int i = 0; i < n; ++i) bindRow(upsertBatch_, 3 * i + 1, rows[i]->first, *rows[i]->second);
    if (!run(upsertBatch_)) return failed();
    n = 0;
  }
  for (int i = 0; i < n; ++i) {
    bindRow(upsert_, 1, rows[i]->first, *rows[i]->second);
    if (!run(upsert_)) return failed();
  }
  if (dropOldLog_ &&
      sqlite3_exec(db_, "DROP TABLE IF EXISTS prefs_log", nullptr, nullptr, nullptr) != SQLITE_OK)
    return failed();
  if (!run(end_)) return failed();
  // Only after COMMIT: until then the old log may still be needed, and a failed save keeps the
  // flag for the next try.
  if (dropOldLog_) {
    dropOldLog_ = false;
    ::unlink((path_ + oldlog::kSuffix).c_str());
  }
  return true;
}

}  // namespace wf::eng
