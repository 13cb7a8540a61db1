#include "engine/store/fault_vfs.h"
#include "engine/store/profile_file.h"
#include "engine/store/redo_log.h"
#include "engine/store/sqlite_prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#ifdef __linux__
#include <sys/sysmacros.h>
#endif

#include <cerrno>
#include <filesystem>
#include <system_error>
#ifdef __EMSCRIPTEN__
#include <fstream>
#include <iterator>
#include <optional>
#endif

namespace wf::eng {

namespace {

struct Attempt {
  sqlite3* db = nullptr;
  profile::Entries entries;
  profile::Fault fault = profile::Fault::None;
  std::string why;
  // The stored profile was read, whatever happened after: a folder that refuses writes still
  // lets the player play on their real progress.
  bool read = false;
  // The commit log's state in the file, and the commits read back from the log (already in
  // `entries`).
  std::uint64_t salt = 0, folded = 0;
  redo::Replay replay;
};

void applyBatch(profile::Entries& entries, const SqlitePrefs::Batch& b) {
  if (b.clearAll) entries.clear();
  for (const auto& [key, e] : b.changes) {
    if (e)
      entries.insert_or_assign(key, *e);
    else
      entries.erase(key);
  }
}

// A URI naming the file, for the open flags only a URI can carry.
std::string fileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '?' || c == '#' || c == '%') {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      uri += hex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

profile::Fault inspectFile(const std::string& name, int flags, bool& empty, Attempt& a) {
  sqlite3* ro = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &ro, flags, faults::vfsName());
  profile::Fault f = profile::Fault::Unavailable;
  if (rc == SQLITE_OK) {
    a.entries.clear();
    f = profile::inspect(ro, empty, a.entries, a.why);
    if (f == profile::Fault::None) profile::logState(ro, a.salt, a.folded);
  } else {
    a.why = std::string("cannot open: ") + sqlite3_errstr(rc);
  }
  sqlite3_close_v2(ro);
  return f;
}

Attempt tryOpen(const std::string& path) {
  Attempt a;
  bool empty = true;
  // A FIFO would hang the open for good and a device or folder is nobody's profile. A link is
  // the player's own doing and is followed, but only to a regular file that exists: SQLite
  // would otherwise make one wherever a dangling link points.
  struct stat st {};
  const bool link = ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  if ((link && (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))) ||
      (!link && ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))) {
    a.why = "not a regular file";
    a.fault = profile::Fault::NotAProfile;
    return a;
  }
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    a.fault = inspectFile(path, SQLITE_OPEN_READONLY, empty, a);
    // A folder nobody may write to cannot hold the index a reader of the log needs; the file
    // itself is still readable as it stands.
    if (a.fault == profile::Fault::Unavailable)
      a.fault = inspectFile(fileUri(path, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            empty, a);
    if (a.fault != profile::Fault::None) return a;
    a.read = !empty;
  }
  const int rc = sqlite3_open_v2(path.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 faults::vfsName());
  if (rc != SQLITE_OK) {
    a.why = std::string("cannot open: ") + sqlite3_errstr(rc);
    a.fault = profile::Fault::Unavailable;
  } else if (sqlite3_db_readonly(a.db, "main") == 1) {
    a.why = "the file or its folder cannot be written";
    a.fault = profile::Fault::Unavailable;
  } else {
    a.fault = profile::prepareForWrites(a.db, empty, a.why);
  }
  if (a.fault != profile::Fault::None) {
    sqlite3_close_v2(a.db);
    a.db = nullptr;
  } else {
    profile::logState(a.db, a.salt, a.folded);
  }
  // Commits that reached the log but not the file yet; read-only too, for a folder that
  // refuses writes.
  if (a.fault == profile::Fault::None || a.read) {
    a.replay = redo::read(path + redo::kSuffix, sqlite3_vfs_find(faults::vfsName()), a.salt, a.folded);
    SqlitePrefs::Batch replayed;
    for (const auto& record : a.replay.records) redo::decodeInto(record, replayed);
    applyBatch(a.entries, replayed);
  }
  return a;
}

#ifdef __EMSCRIPTEN__
// In the browser SQLite's file locks are no-ops, so a reader of a damaged profile believes it
// is the log's last user and empties a stale -wal as it closes; on the desktop the log is left
// as it was. What the companions held is kept here first and put back where they were moved.
struct Companions {
  std::optional<std::string> wal, shm;
};
std::optional<std::string> contents(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
Companions readCompanions(const std::string& path) {
  return {contents(path + "-wal"), contents(path + "-shm")};
}
void restoreCompanions(const Companions& was, const std::string& movedStem) {
  for (const auto& [suffix, bytes] : {std::pair{"-wal", &was.wal}, std::pair{"-shm", &was.shm}}) {
    if (!*bytes) continue;
    const std::string to = movedStem + suffix;
    if (contents(to) == *bytes) continue;
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << **bytes;
  }
}
#endif

std::string fileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

bool SqlitePrefs::sameFileOnDisk() const {
#if defined(__linux__) && defined(STATX_INO)
  // The identity alone, on every commit: a stat that also reads the file's times makes the
  // kernel stamp the file's next write with a fine-grained time, which costs that write.
  struct statx sx {};
  if (::statx(AT_FDCWD, path_.c_str(), 0, STATX_INO, &sx) == 0 && (sx.stx_mask & STATX_INO))
    return makedev(sx.stx_dev_major, sx.stx_dev_minor) == fileDev_ && sx.stx_ino == fileIno_;
  if (errno == ENOENT || errno == ENOTDIR) return false;
#endif
  struct stat st {};
  return ::stat(path_.c_str(), &st) == 0 && st.st_dev == fileDev_ && st.st_ino == fileIno_;
}

void SqlitePrefs::rememberFile() {
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0) fileDev_ = st.st_dev, fileIno_ = st.st_ino;
}

int SqlitePrefs::addHolder(HolderFn holder) {
  holders_.emplace_back(++nextHolder_, std::move(holder));
  return nextHolder_;
}

void SqlitePrefs::removeHolder(int id) {
  std::erase_if(holders_, [id](const auto& h) { return h.first == id; });
}

void SqlitePrefs::tellHolders(sqlite3* db) const {
  for (const auto& h : holders_)
    if (h.second) h.second(db);
}

bool SqlitePrefs::reopenRemoved(std::string& why) {
  tellHolders(nullptr);
  // Closing first lets SQLite fold its log into the file that was removed and delete the log,
  // so the new file cannot pick up a log that is not its own.
  for (sqlite3_stmt** st : {&upsert_, &upsertBatch_, &remove_, &begin_, &end_, &setFolded_,
                           &syncLight_, &syncFull_}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
  // The new file receives every entry, so what the old log held is not needed; a log left at
  // the path belongs to the old file (its salt tells), and is written over from its start.
  closeLog();
  unfolded_.clear();
  sqlite3_close_v2(db_);
  db_ = nullptr;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  Attempt a = tryOpen(path_);
  why = a.why;
  if (a.fault != profile::Fault::None || !adopt(a.db, why)) {
    if (a.db) sqlite3_close_v2(a.db);
    return false;
  }
  rememberFile();
  // Numbered past any record left at the path, so none of those can follow ours in a replay.
  startLog(a.salt, a.folded, {}, a.replay.lastSeq, 0);
  // Everything the player has goes into the new file, not only what changed since the last save.
  clearAll_ = true;
  for (auto& entry : entries_) {
    if (entry.second.dirty) continue;
    entry.second.dirty = true;
    dirty_.push_back(&entry);
  }
  tellHolders(db_);
  return true;
}

SqlitePrefs::Opened SqlitePrefs::open(const std::string& folder, LogFn log) {
  const std::string path = (std::filesystem::path(folder) / kFileName).string();
  Opened out;
  out.store.reset(new SqlitePrefs(path, std::move(log)));
  SqlitePrefs& store = *out.store;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);

#ifdef __EMSCRIPTEN__
  const Companions companions = readCompanions(path);
#endif
  Attempt a = tryOpen(path);
  if (a.fault == profile::Fault::NotAProfile) {
    store.error("The profile " + path + " cannot be read (" + a.why + ").");
    std::string why;
    const std::string moved = profile::moveAside(path, profile::timestampNow(), why);
    if (moved.empty()) {
      store.error("The unreadable profile stays where it is: " + why + ".");
      out.message = "Your saved progress could not be read, and this game cannot be saved "
                    "until " + path + " is moved away.";
      store.trouble_ = out.message;
      return out;
    }
#ifdef __EMSCRIPTEN__
    restoreCompanions(companions, moved);
#endif
    store.error("The unreadable profile was moved to " + moved + "; a new profile starts.");
    out.message = "Your saved progress could not be read. It was kept as " + fileName(moved) +
                  " and a new profile was started.";
    a = tryOpen(path);
  }
  std::string why = a.why;
  if (a.fault == profile::Fault::None && store.adopt(a.db, why)) {
    store.setEntries(std::move(a.entries));
    store.rememberFile();
    store.startLog(a.salt, a.folded, std::move(a.replay.records), a.replay.lastSeq, a.replay.end);
    // The file alone holds the whole profile again (the app's other parts read it too).
    std::string foldWhy;
    if (!store.fold(foldWhy))
      store.error("The commits replayed from the log stay there for now: " + foldWhy + ".");
    return out;
  }
  if (a.db) sqlite3_close_v2(a.db);
  store.error("The profile " + path + " cannot be used (" + why + "); nothing will be saved.");
  if (!out.message.empty()) out.message += " ";
  if (a.fault == profile::Fault::Unavailable && a.read) {
    // Read but not writable: play on the stored progress rather than a blank profile.
    store.setEntries(std::move(a.entries));
    out.message += "Your progress cannot be saved this time: the data folder cannot be written. "
                   "You play on with your saved progress, but what you do now is not kept.";
  } else {
    out.message += "Your progress cannot be saved this time: " +
                   std::string(a.fault == profile::Fault::InUse
                                   ? "another copy of the game is using it."
                                   : "the profile file is not available.");
  }
  store.trouble_ = out.message;
  return out;
}

}  // namespace wf::eng
