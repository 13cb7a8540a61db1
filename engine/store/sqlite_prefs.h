// The preference store on SQLite: one file, profile.db, in the data folder.
//
// Every entry lives in memory; reads never touch the disk and a write is visible at once.
// commit() makes every change since the last successful commit durable in one SQLite
// transaction (WAL journal, synchronous=FULL): when it returns true a crash, a killed process
// or a power cut loses nothing of it, and a crash during it leaves the profile as the commit
// before. Nothing else writes the file between frames. A failed commit keeps its changes
// pending for the next one.
//
// open() never loses a profile silently: a file that cannot be read as one (not SQLite, another
// program's tables, damaged pages, a damaged log beside an empty file) is renamed to
// profile.db.corrupt-<YYYYMMDD-HHMMSS> together with its -wal and -shm files, what could still be
// read from it goes into the fresh profile, and the player is told. When the folder cannot hold
// a profile the store keeps working in memory and every commit() reports failure; when only the
// disk was full, each commit tries to make the profile again.
//
// Needs no engine: the app opens it before the engine exists, installs it with
// eng::installPrefs, shows Opened::message to the player when it is not empty, and may route
// the log to the engine's with setLog once there is one. Not thread-safe; the game has one
// thread. Other tables in the same file are fine. One copy of the game holds the data folder
// while its store is open: a second copy is refused the profile and plays on a blank one.
#pragma once

#include "platform/prefs.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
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
  // background (a phone may end a backgrounded game without telling it).
  bool commitOnExit() { return commit(); }
  bool commitOnBackground() { return commit(); }
  // Commits, then moves SQLite's log pages into the profile file and empties that log, so the
  // file alone holds every saved value (the browser keeps a small copy of it when the page
  // closes).
  bool commitIntoFile();

  void setLog(LogFn log);

  // Tells the player when saving stops working, at the moment it happens and once per trouble
  // (a failed save, the profile file removed and written again); again when it works once more.
  using NoticeFn = std::function<void(const std::string&)>;
  void setNotice(NoticeFn notice) { notice_ = std::move(notice); }
  // Told as each commit starts (returned false) and when it returns (returned true, and
  // whether it succeeded), for tests that follow the saves against what reaches the disk.
  using CommitWatch = std::function<void(bool returned, bool ok)>;
  void watchCommits(CommitWatch watch) { watch_ = std::move(watch); }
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
  std::size_t pendingChanges() const { return dirty_.size() + deleted_.size() + (clearAll_ ? 1 : 0); }

  struct Entry {
    PrefType type = PrefType::None;
    int i = 0;
    float f = 0.0f;
    std::string s;
  };
  // Changes by key: an entry to write, or nullopt for a deletion.
  using Changes = std::map<std::string, std::optional<Entry>, std::less<>>;
  // One commit's changes; `clearAll` wipes every entry before them (deleteAll()).
  struct Batch {
    Changes changes;
    bool clearAll = false;
  };

 private:
  static constexpr const char* kDiskFull =
      "Your progress could not be saved: the disk is full. The game goes on and saves again "
      "once there is room.";
  SqlitePrefs(std::string path, LogFn log);
  // Prepares the statements on a checked profile and takes it over; false (db untouched) when
  // SQLite refuses them.
  bool adopt(sqlite3* db, std::string& why);
  void dropConnection();
  void setEntries(std::map<std::string, Entry, std::less<>> entries);
  void put(const std::string& key, Entry e);
  // The pending changes as one change set, for a write into the file.
  Changes pendingSet() const;
  void pendingSaved();
  // Every entry is written again at the next commit (into a new file).
  void markAllDirty();
  bool commitNow();
  // Writes `changes` into the file in one transaction. On failure nothing is written and
  // failRc_ says why.
  bool writeRows(const Changes& changes, bool clearAll, std::string& why);
  bool diskFull() const;
  // Logs a failed save and tells the player; false.
  bool failedSave(const std::string& why);
  // Holds the data folder for this copy of the game; false when another copy holds it.
  bool holdFolder(const std::string& folder);
  void releaseFolder();
  void error(const std::string& line) const;
  void tell(const std::string& message);
  // The profile file and its -wal at path_ are still the ones open (not removed or replaced).
  bool sameFileOnDisk() const;
  bool sameWalOnDisk() const;
  void rememberFile();
  // The file (or its log) was removed while the game ran, or could not be made at the start:
  // a profile at the same place, holding every entry.
  bool reopen(std::string& why);
  bool reopenAndWriteAll(const std::string& what);

  std::string path_;
  LogFn log_;
  sqlite3* db_ = nullptr;
  // The data folder held for this copy of the game (-1 when not held).
  int folderLock_ = -1;
  // Rows written by one statement: each run of a statement costs about as much as the rows
  // it writes, so a save writes its changes in batches of this many and the rest one by one.
  static constexpr int kBatchRows = 16;

  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* upsertBatch_ = nullptr;  // kBatchRows rows
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* end_ = nullptr;
  // An entry and whether it changed since the last commit.
  struct Slot {
    Entry e;
    bool dirty = false;
  };
  // Hashed: a save's dozens of writes each find their entry in one probe, where a search of
  // an ordered map walked a dozen nodes the sync before had let go cold. keys() sorts.
  using Slots = std::unordered_map<std::string, Slot>;
  Slots entries_;
  // The changes since the last commit: the entries marked dirty (so a save searches the map
  // once per write and allocates nothing more), and the keys deleted. Elements of the map
  // stay where they are when it grows.
  std::vector<Slots::value_type*> dirty_;
  std::set<std::string, std::less<>> deleted_;
  bool clearAll_ = false;  // deleteAll() since the last commit: wipe the table first
  int failRc_ = 0;         // the SQLite code of the last failed write
  int failErrno_ = 0;      // and the system's, when it had one
  // The profile could not be made at the start only because the disk was full: each commit
  // tries again.
  bool retryOpen_ = false;
  // The file was written by a build with its own commit log: the next transaction drops the
  // log's state (and then the log), with what the log still held.
  bool dropOldLog_ = false;
  NoticeFn notice_;
  CommitWatch watch_;
  std::string trouble_;    // the player has been told this; "" while saves work
  bool copyTrouble_ = false;  // trouble_ is about the copy, not the file
  unsigned long writtenCommits_ = 0;
  unsigned long long fileDev_ = 0, fileIno_ = 0;
  unsigned long long walDev_ = 0, walIno_ = 0;  // 0: no -wal was there at the last look
  std::vector<std::pair<int, HolderFn>> holders_;
  int nextHolder_ = 0;
  void tellHolders(sqlite3* db) const;
};

}  // namespace wf::eng
