#include "engine/store/sqlite_prefs.h"

#include "engine/store/fault_vfs.h"
#include "engine/store/profile_file.h"
#include "engine/store/redo_log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <iostream>

namespace wf::eng {

namespace {

constexpr const char* kSavingAgain = "Your progress is being saved again.";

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
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc == SQLITE_DONE;
}

}  // namespace

SqlitePrefs::SqlitePrefs(std::string path, LogFn log) : path_(std::move(path)) {
  setLog(std::move(log));
}

SqlitePrefs::~SqlitePrefs() {
  // Not needed for safety (open() replays what the file lacks), but the file alone is then
  // the whole profile. A fold that fails leaves the records in the log.
  std::string why;
  if (db_) fold(why);
  closeLog();
  for (sqlite3_stmt* st : {upsert_, upsertBatch_, remove_, begin_, end_, setFolded_, syncLight_,
                           syncFull_})
    sqlite3_finalize(st);
  if (db_) sqlite3_close_v2(db_);
}

void SqlitePrefs::setLog(LogFn log) {
  if (!log) log = [](const std::string& line) { std::cerr << "wildfowl: " << line << "\n"; };
  log_ = std::move(log);
}

void SqlitePrefs::error(const std::string& line) const { log_(line); }

bool SqlitePrefs::adopt(sqlite3* db, std::string& why) {
  // Keys and values are only ever bound, never spliced into the SQL. Even BEGIN and COMMIT
  // are kept prepared: parsing them anew was a measurable part of a commit's CPU time.
  std::string batch = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)";
  for (int i = 1; i < kBatchRows; ++i) batch += ", (?, ?, ?)";
  const char* const sql[] = {
      "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)",
      batch.c_str(),
      "DELETE FROM prefs WHERE key = ?",
      "BEGIN IMMEDIATE",
      "COMMIT",
      "PRAGMA synchronous=NORMAL",
      "PRAGMA synchronous=FULL",
  };
  constexpr int kStatements = sizeof sql / sizeof sql[0];
  sqlite3_stmt* st[kStatements] = {};
  bool ok = true;
  for (int i = 0; i < kStatements && ok; ++i)
    ok = sqlite3_prepare_v3(db, sql[i], -1, SQLITE_PREPARE_PERSISTENT, &st[i], nullptr) == SQLITE_OK;
  if (!ok) {
    why = sqlite3_errmsg(db);
    for (sqlite3_stmt* s : st) sqlite3_finalize(s);
    return false;
  }
  // Absent in a file whose log state could not be made: then there is no log to fold.
  sqlite3_stmt* setFolded = nullptr;
  if (sqlite3_prepare_v3(db, "UPDATE prefs_log SET folded = ? WHERE id = 1", -1,
                         SQLITE_PREPARE_PERSISTENT, &setFolded, nullptr) != SQLITE_OK)
    setFolded = nullptr;
  db_ = db;
  setFolded_ = setFolded;
  upsert_ = st[0];
  upsertBatch_ = st[1];
  remove_ = st[2];
  begin_ = st[3];
  end_ = st[4];
  syncLight_ = st[5];
  syncFull_ = st[6];
  return true;
}

void SqlitePrefs::setEntries(std::map<std::string, Entry, std::less<>> entries) {
  entries_.clear();
  dirty_.clear();
  entries_.reserve(entries.size());
  for (auto& [key, e] : entries) entries_.emplace(key, Slot{std::move(e)});
}

int SqlitePrefs::getInt(const std::string& key, int fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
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
  if (!added && sameEntry(it->second.e, e)) return;
  it->second.e = std::move(e);
  if (added && !deleted_.empty()) deleted_.erase(key);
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
  if (it->second.dirty) std::erase(dirty_, &*it);
  entries_.erase(it);
  deleted_.insert(key);
}

void SqlitePrefs::deleteAll() {
  entries_.clear();
  dirty_.clear();
  deleted_.clear();
  clearAll_ = true;
}

SqlitePrefs::Changes SqlitePrefs::pendingSet() const {
  Changes out;
  for (const std::string& key : deleted_) out.emplace(key, std::nullopt);
  for (const auto& it : dirty_) out.insert_or_assign(it->first, it->second.e);
  return out;
}

void SqlitePrefs::pendingSaved() {
  for (const auto& it : dirty_) it->second.dirty = false;
  dirty_.clear();
  deleted_.clear();
  clearAll_ = false;
}

void SqlitePrefs::tell(const std::string& message) {
  if (message == trouble_) return;
  trouble_ = message;
  if (notice_) notice_(message.empty() ? std::string(kSavingAgain) : message);
}

bool SqlitePrefs::commit() {
  if (watch_) watch_(false, false);
  const bool ok = commitNow();
  if (watch_) watch_(true, ok);
  return ok;
}

bool SqlitePrefs::commitNow() {
  if (!db_) {
    error("The profile was not saved: no profile file could be opened this run.");
    return false;
  }
  std::string why;
  if (!sameFileOnDisk()) {
    if (!reopenRemoved(why)) {
      error("The profile file " + path_ + " was removed and cannot be made again (" + why + ").");
      tell("Your profile file was removed while the game ran, and a new one cannot be made: "
           "your progress is not being saved.");
      return false;
    }
    error("The profile file " + path_ + " was removed while the game ran; it was written again.");
    if (writeRows(pendingSet(), clearAll_, std::nullopt, why)) {
      pendingSaved();
      ++writtenCommits_;
      trouble_.clear();
      copyTrouble_ = false;
      if (notice_) notice_("Your profile file was removed while the game ran. It has been "
                           "written again with all your progress.");
      return true;
    }
  } else if (pendingChanges() == 0) {
    return true;
  } else if (save(why)) {
    pendingSaved();
    ++writtenCommits_;
    // A copy that failed to be written is still behind; only its own next write clears that.
    if (!copyTrouble_) tell("");
    return true;
  }
  const bool full = (failRc_ & 0xff) == SQLITE_FULL;
  error("The profile was not saved: " + why + ".");
  tell(full ? "Your progress could not be saved: the disk is full. The game goes on and saves "
              "again once there is room."
            : "Your progress could not be saved (" + why + "). The game goes on and tries again "
              "at the next save.");
  return false;
}

bool SqlitePrefs::save(std::string& why) {
  if (redo_ && !redo_->sameOnDisk()) {
    // The log was removed under us: what it held must be in the file before a new log starts,
    // or a crash would replay the new log's records without the old ones.
    if (!fold(why)) return false;
    error("The commit log beside " + path_ + " was removed while the game ran; it was made again.");
    startLog(salt_, folded_, {}, 0, 0);
  }
  if (!redo_) return fold(why) && writeRows(pendingSet(), clearAll_, std::nullopt, why);
  redo::Encoder& enc = *encoder_;
  enc.start(clearAll_);
  for (const std::string& key : deleted_) enc.remove(key);
  for (const auto& it : dirty_) enc.set(it->first, it->second.e);
  const std::vector<unsigned char>& record = enc.finish(salt_, nextSeq_);
  const auto size = static_cast<std::int64_t>(record.size());
  if (logAt_ + size > redo::kRoom) {
    if (!fold(why)) return false;
    // Larger than the whole log (a save of most of a big profile): straight into the file,
    // which holds every earlier commit now.
    if (size > redo::kRoom) return writeRows(pendingSet(), clearAll_, std::nullopt, why);
  }
  const int rc = redo_->write(record.data(), record.size(), logAt_);
  if (rc != SQLITE_OK) {
    failRc_ = rc;
    why = sqlite3_errstr(rc);
    return false;
  }
  logAt_ += size;
  ++nextSeq_;
  unfolded_.emplace_back(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(enc.used()));
  foldTrouble_ = false;
  return true;
}

bool SqlitePrefs::fold(std::string& why, FoldSync sync) {
  const bool light = sync == FoldSync::Light;
  // A durable fold with nothing new still has to sync what light folds left unsynced.
  if (unfolded_.empty() && (light || !lightFolded_)) return true;
  Batch all;
  for (const auto& record : unfolded_) redo::decodeInto(record, all);
  const std::uint64_t last = nextSeq_ - 1;
  // SQLite's log in NORMAL mode writes the transaction without syncing it; a later FULL
  // commit's sync (or a checkpoint's) covers it, and until then the records stay in our log,
  // which open() replays over whatever a power cut took from the file.
  if (light && !run(syncLight_)) {
    why = sqlite3_errmsg(db_);
    return false;
  }
  const bool ok = writeRows(all.changes, all.clearAll, last, why);
  // Back to FULL whatever happened: the games service's table shares the connection.
  if (light && !run(syncFull_) && ok) {
    why = sqlite3_errmsg(db_);
    return false;
  }
  if (!ok) return false;
  unfolded_.clear();
  folded_ = last;
  if (light) {
    lightFolded_ = true;
    return true;
  }
  lightFolded_ = false;
  logAt_ = 0;
  return true;
}

bool SqlitePrefs::commitAndFold() {
  if (!commit()) return false;
  std::string why;
  if (!fold(why)) error("The saved progress stays in the commit log for now: " + why + ".");
  return true;
}

void SqlitePrefs::idle() {
  if (unfolded_.empty() || foldTrouble_ || !db_) return;
  std::string why;
  // Light folds until half the log's room is used, then a durable one frees it, well before
  // a commit would find it full and have to fold (and sync) while the player waits.
  const FoldSync sync = logAt_ * 2 > redo::kRoom ? FoldSync::Durable : FoldSync::Light;
  if (!fold(why, sync)) {
    foldTrouble_ = true;
    error("The saved progress stays in the commit log for now: " + why + ".");
  }
}

bool SqlitePrefs::commitIntoFile() {
  if (!commit()) return false;
  std::string why;
  if (!fold(why)) {
    error("The profile's commit log was not folded into its file: " + why + ".");
    return false;
  }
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

bool SqlitePrefs::writeRows(const Changes& changes, bool clearAll,
                            std::optional<std::uint64_t> folded, std::string& why) {
  auto failed = [&] {
    failRc_ = sqlite3_extended_errcode(db_);
    why = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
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
    for (int i = 0; i < n; ++i) bindRow(upsertBatch_, 3 * i + 1, rows[i]->first, *rows[i]->second);
    if (!run(upsertBatch_)) return failed();
    n = 0;
  }
  for (int i = 0; i < n; ++i) {
    bindRow(upsert_, 1, rows[i]->first, *rows[i]->second);
    if (!run(upsert_)) return failed();
  }
  if (folded && setFolded_) {
    sqlite3_bind_int64(setFolded_, 1, static_cast<sqlite3_int64>(*folded));
    if (!run(setFolded_)) return failed();
  }
  return run(end_) || failed();
}

void SqlitePrefs::startLog(std::uint64_t salt, std::uint64_t folded,
                           std::vector<std::vector<unsigned char>> replay, std::uint64_t lastSeq,
                           std::int64_t end) {
  closeLog();
  salt_ = salt;
  folded_ = folded;
  unfolded_ = std::move(replay);
  nextSeq_ = std::max(folded, lastSeq) + 1;
  // What the log holds stays until a durable fold: a killed game may have left its last light
  // folds in the system's cache only, so the file read back now may still lack them on disk.
  logAt_ = end;
  lightFolded_ = end > 0;
  foldTrouble_ = false;
  if (salt_ == 0 || !setFolded_) return;
  auto log = std::make_unique<redo::File>();
  std::string why;
  const char* layer = faults::vfsName();
  if (log->open(path_ + redo::kSuffix, sqlite3_vfs_find(layer), layer == nullptr, why) != SQLITE_OK) {
    error("Saves go straight into the profile file, without the commit log: " + why + ".");
    return;
  }
  redo_ = std::move(log);
  if (!encoder_) encoder_ = std::make_unique<redo::Encoder>();
}

void SqlitePrefs::closeLog() { redo_.reset(); }

}  // namespace wf::eng
