// The preference store on SQLite: one file, profile.db, in the data folder.
//
// Every entry lives in memory; reads never touch the disk and a write is visible at once.
// commit() writes every change since the last successful commit in one transaction (WAL
// journal, synchronous FULL), so a crash or a killed process loses at most what was not yet
// committed and never leaves a half-written profile. A failed commit keeps its changes pending
// for the next one.
//
// open() never loses a profile silently: a file that cannot be read as one (not SQLite, another
// program's tables, damaged pages) is renamed to profile.db.corrupt-<YYYYMMDD-HHMMSS> together
// with its -wal and -shm files, and a fresh profile starts. When the folder cannot hold a
// profile at all the store keeps working in memory and every commit() reports failure.
//
// Needs no engine: the app opens it before the engine exists, installs it with
// eng::installPrefs, shows Opened::message to the player when it is not empty, and may route
// the log to the engine's with setLog once there is one. Not thread-safe; the game has one
// thread. Other tables in the same file are fine. The store holds the file exclusively while
// it is open, so other connections (another copy of the game, a tool) wait or are refused.
#pragma once

#include "platform/prefs.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace wf::eng {

class SqlitePrefs : public Prefs {
 public:
  // Receives the store's error lines. The default writes them to stderr.
  using LogFn = std::function<void(const std::string&)>;

  struct Opened {
    std::unique_ptr<SqlitePrefs> store;  // never null
    // For the player, empty when the profile opened normally: says that a profile was moved
    // aside (and where), or that progress cannot be saved this run.
    std::string message;
  };

  static constexpr const char* kFileName = "profile.db";

  // Opens `folder`/profile.db, creating the folder and the file when missing.
  static Opened open(const std::string& folder, LogFn log = {});

  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  int getInt(const std::string& key, int fallback = 0) const override;
  float getFloat(const std::string& key, float fallback = 0.0f) const override;
  std::string getString(const std::string& key, const std::string& fallback = "") const override;
  void setInt(const std::string& key, int v) override;
  void setFloat(const std::string& key, float v) override;
  void setString(const std::string& key, const std::string& v) override;
  bool hasKey(const std::string& key) const override;
  void deleteKey(const std::string& key) override;
  void deleteAll() override;
  bool commit() override;
  PrefType typeOf(const std::string& key) const override;

  // The app's two save points besides the game's own: an orderly exit, and going to the
  // background (a phone may end a backgrounded game without telling it). Both just commit.
  bool commitOnExit() { return commit(); }
  bool commitOnBackground() { return commit(); }
  // Commits, then moves the log's pages into the profile file and empties the log, so the file
  // alone holds every saved value (the browser keeps a small copy of it when the page closes).
  bool commitIntoFile();

  void setLog(LogFn log);

  // Tells the player when saving stops working, at the moment it happens and once per trouble
  // (a failed save, the profile file removed and written again); again when it works once more.
  using NoticeFn = std::function<void(const std::string&)>;
  void setNotice(NoticeFn notice) { notice_ = std::move(notice); }
  // What is wrong with saving now, for the player; "" while saves work.
  std::string saveProblem() const override { return trouble_; }
  // False when the store runs in memory only (the folder could not hold a profile).
  bool persistent() const { return db_ != nullptr; }
  // The open profile file, for engine parts that keep their own tables in it (nullptr in memory).
  sqlite3* connection() const { return db_; }
  // Such a part holds the connection: when the file is removed and made again, every holder is
  // told nullptr before the old connection closes and the new one once it is open, so it can
  // write its rows again. Returns an id for removeHolder.
  using HolderFn = std::function<void(sqlite3*)>;
  int addHolder(HolderFn holder);
  void removeHolder(int id);
  const std::string& path() const { return path_; }
  // Every key held, in order (tools that compare whole profiles: the crawler, the monkey).
  std::vector<std::string> keys() const;
  // Successful commits that wrote something, so a front end that keeps a copy of the file
  // elsewhere (the browser's storage) knows when to write that copy.
  unsigned long writtenCommits() const { return writtenCommits_; }
  // How the last write of that copy went. A failed one is told as a failed save is (the game
  // goes on); the next good one says saving works again.
  enum class CopyResult { Saved, Full, Refused };
  void copyResult(CopyResult result);
  // Changes not yet committed (writes and deletions), for tests and diagnostics.
  std::size_t pendingChanges() const { return pending_.size() + (clearAll_ ? 1 : 0); }

  struct Entry {
    PrefType type = PrefType::None;
    int i = 0;
    float f = 0.0f;
    std::string s;
  };

 private:
  SqlitePrefs(std::string path, LogFn log);
  // Prepares the statements on a checked profile and takes it over; false (db untouched) when
  // SQLite refuses them.
  bool adopt(sqlite3* db, std::map<std::string, Entry, std::less<>> entries, std::string& why);
  void put(const std::string& key, Entry e);
  bool writeChanges(std::string& why);
  void error(const std::string& line) const;
  void tell(const std::string& message);
  // The profile file at path_ is still the one opened (not removed or replaced meanwhile).
  bool sameFileOnDisk() const;
  void rememberFile();
  // The file was removed while the game ran: a new one at the same place, holding every entry.
  bool reopenRemoved(std::string& why);

  std::string path_;
  LogFn log_;
  sqlite3* db_ = nullptr;
  // Rows written by one statement: each run of a statement costs about as much as the rows
  // it writes, so a save writes its changes in batches of this many and the rest one by one.
  static constexpr int kBatchRows = 16;

  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* upsertBatch_ = nullptr;  // kBatchRows rows
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* end_ = nullptr;
  std::map<std::string, Entry, std::less<>> entries_;
  // Changes since the last commit: an entry to write, or nullopt for a deletion.
  std::map<std::string, std::optional<Entry>, std::less<>> pending_;
  bool clearAll_ = false;  // deleteAll() since the last commit: wipe the table first
  NoticeFn notice_;
  std::string trouble_;    // the player has been told this; "" while saves work
  bool copyTrouble_ = false;  // trouble_ is about the copy, not the file
  unsigned long writtenCommits_ = 0;
  unsigned long long fileDev_ = 0, fileIno_ = 0;
  std::vector<std::pair<int, HolderFn>> holders_;
  int nextHolder_ = 0;
  void tellHolders(sqlite3* db) const;
};

}  // namespace wf::eng
