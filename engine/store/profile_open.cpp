#include "engine/store/fault_vfs.h"
#include "engine/store/profile_file.h"
#include "engine/store/old_commit_log.h"
#include "engine/store/sqlite_prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/sysmacros.h>
#endif

#include <cerrno>
#include <filesystem>
#include <system_error>
#ifdef __EMSCRIPTEN__
#include <map>
#endif

namespace wf::eng {

namespace {

struct Attempt {
  sqlite3* db = nullptr;
  profile::Entries entries;  // of a damaged file: what could still be read
  profile::Fault fault = profile::Fault::None;
  std::string why;
  // The stored profile was read, whatever happened after: a folder that refuses writes still
  // lets the player play on their real progress.
  bool read = false;
  // Read without its log (which the folder could not let SQLite read): maybe older than the
  // last saves.
  bool stale = false;
  std::vector<std::string> skipped;  // rows left out: not something this store writes
  // A profile of the builds with a commit log: what that log still held (already in `entries`).
  bool oldLog = false;
  int replayed = 0;
  std::string oldLogPath;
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

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// A FIFO would hang the open for good and a device or folder is nobody's profile (nor its
// log). A link is the player's own doing and is followed, but only to a regular file that
// exists: SQLite would otherwise make one wherever a dangling link points.
bool usableKind(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return true;
  if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) return false;
  return S_ISREG(st.st_mode);
}

profile::Fault inspectFile(const std::string& name, int flags, const char* vfs, bool& empty,
                           Attempt& a) {
  sqlite3* ro = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &ro, flags, vfs);
  profile::Fault f = profile::Fault::Unavailable;
  a.entries.clear();
  a.skipped.clear();
  // A reader leaves the log and its index as it found them: they belong with the file, which
  // may yet be moved aside whole. On the desktop the read-only file cannot take the lock a
  // closing checkpoint needs; in the browser SQLite's locks are no-ops and nothing else would
  // stop this reader from emptying the log and deleting both as it closes.
  sqlite3_db_config(ro, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (rc == SQLITE_OK) {
    f = profile::inspect(ro, empty, a.entries, a.skipped, a.why);
    std::uint64_t salt = 0, folded = 0;
    a.oldLog = f == profile::Fault::None && profile::oldLogState(ro, salt, folded);
    if (a.oldLog) {
      // Named after the profile's real place, not a private copy's.
      SqlitePrefs::Batch replayed;
      a.replayed = oldlog::replay(a.oldLogPath, salt, folded, replayed);
      applyBatch(a.entries, replayed);
    }
  } else {
    a.why = std::string("cannot open: ") + sqlite3_errstr(rc);
  }
  sqlite3_close_v2(ro);
  return f;
}

bool copyIfThere(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (!exists(from)) return true;
  return std::filesystem::copy_file(from, to, ec) && !ec;
}

// A folder nobody may write to cannot hold the index a reader of the log needs: the file and
// its log are read from a private copy in the system's temporary folder instead. Unavailable
// when no copy can be made.
profile::Fault inspectCopy(const std::string& path, bool& empty, Attempt& a) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "wf-profile-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return profile::Fault::Unavailable;
  const std::string copy = tmpl + "/" + SqlitePrefs::kFileName;
  profile::Fault f = profile::Fault::Unavailable;
  if (copyIfThere(path, copy) && copyIfThere(path + "-wal", copy + "-wal"))
    f = inspectFile(copy, SQLITE_OPEN_READWRITE, nullptr, empty, a);
  std::error_code ec;
  std::filesystem::remove_all(tmpl, ec);
  return f;
}

bool walHasBytes(const std::string& path) {
  struct stat st {};
  return ::stat((path + "-wal").c_str(), &st) == 0 && st.st_size > 0;
}

// A rollback journal beside the file is a change cut short (the switch of a new profile to
// WAL is one): only a writer undoes it, and until then a reader sees the torn change.
void rollBackHotJournal(const std::string& path) {
  struct stat st {};
  if (::stat((path + "-journal").c_str(), &st) != 0 || st.st_size == 0) return;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, faults::vfsName()) == SQLITE_OK)
    sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db);
}

Attempt tryOpen(const std::string& path) {
  Attempt a;
  a.oldLogPath = path + oldlog::kSuffix;
  bool empty = true;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    if (usableKind(path + suffix)) continue;
    a.why = *suffix ? std::string("its ") + suffix + " is not a regular file" : "not a regular file";
    a.fault = profile::Fault::NotAProfile;
    return a;
  }
  if (exists(path)) {
    rollBackHotJournal(path);
    a.fault = inspectFile(path, SQLITE_OPEN_READONLY, faults::vfsName(), empty, a);
    if (a.fault == profile::Fault::Unavailable) a.fault = inspectCopy(path, empty, a);
    if (a.fault == profile::Fault::Unavailable) {
      // The file alone, as it stands, is still better than a blank profile.
      a.fault = inspectFile(fileUri(path, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            faults::vfsName(), empty, a);
      a.stale = walHasBytes(path);
    }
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
  }
  return a;
}

std::string fileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

namespace {

// The identity alone: a stat that also reads the file's times makes the kernel stamp the
// file's next write with a fine-grained time, which costs that write. False when it is gone.
bool identityOf(const std::string& path, unsigned long long& dev, unsigned long long& ino) {
#if defined(__linux__) && defined(STATX_INO)
  struct statx sx {};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_INO, &sx) == 0 && (sx.stx_mask & STATX_INO)) {
    dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    ino = sx.stx_ino;
    return true;
  }
  if (errno == ENOENT || errno == ENOTDIR) return false;
#endif
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  dev = st.st_dev;
  ino = st.st_ino;
  return true;
}

}  // namespace

bool SqlitePrefs::sameFileOnDisk() const {
  unsigned long long dev = 0, ino = 0;
  return identityOf(path_, dev, ino) && dev == fileDev_ && ino == fileIno_;
}

bool SqlitePrefs::sameWalOnDisk() const {
  if (walIno_ == 0) return true;
  unsigned long long dev = 0, ino = 0;
  return identityOf(path_ + "-wal", dev, ino) && dev == walDev_ && ino == walIno_;
}

void SqlitePrefs::rememberFile() {
  identityOf(path_, fileDev_, fileIno_);
  if (!identityOf(path_ + "-wal", walDev_, walIno_)) walDev_ = walIno_ = 0;
}

#ifdef __EMSCRIPTEN__
namespace {
// The page's Web Lock keeps a second tab off the stored folder; flock is a no-op in the
// browser, so within the one runtime the store holds the folder by name itself.
std::map<std::string, const SqlitePrefs*>& heldFolders() {
  static std::map<std::string, const SqlitePrefs*> held;
  return held;
}
}  // namespace
#endif

bool SqlitePrefs::holdFolder(const std::string& folder) {
#ifdef __EMSCRIPTEN__
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::weakly_canonical(folder, ec);
  return heldFolders().try_emplace(ec ? folder : real.string(), this).second;
#else
  // Taken before the profile is even looked at, so of two copies started together exactly one
  // gets it; SQLite's own locks come too late for that (both read, then both are refused).
  folderLock_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderLock_ < 0) return true;  // the profile's own open then says what is wrong
  if (::flock(folderLock_, LOCK_EX | LOCK_NB) == 0) return true;
  const int err = errno;
  releaseFolder();
  return err != EWOULDBLOCK;
#endif
}

void SqlitePrefs::releaseFolder() {
#ifdef __EMSCRIPTEN__
  auto& held = heldFolders();
  for (auto it = held.begin(); it != held.end();)
    it = it->second == this ? held.erase(it) : std::next(it);
#endif
  if (folderLock_ >= 0) ::close(folderLock_);
  folderLock_ = -1;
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

bool SqlitePrefs::reopen(std::string& why) {
  tellHolders(nullptr);
  // Closing first lets SQLite move its log into the file it belongs to and delete the log, so
  // the new file cannot pick up a log that is not its own.
  dropConnection();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  Attempt a = tryOpen(path_);
  why = a.why;
  retryOpen_ = a.fault == profile::Fault::DiskFull;
  if (a.fault != profile::Fault::None || !adopt(a.db, why)) {
    if (a.db) sqlite3_close_v2(a.db);
    return false;
  }
  rememberFile();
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
  if (!store.holdFolder(folder)) {
    store.error("The data folder " + folder + " is in use by another running copy of the game.");
    out.message = "The game is already open. This copy cannot use your profile: it plays on a "
                  "blank one and saves nothing.";
    store.trouble_ = out.message;
    return out;
  }

  Attempt a = tryOpen(path);
  profile::Entries salvaged;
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
    salvaged = std::move(a.entries);
    store.error("The unreadable profile was moved to " + moved + "; a new profile starts" +
                (salvaged.empty() ? "" : " with the " + std::to_string(salvaged.size()) +
                                             " entries that could still be read") + ".");
    out.message = "Your saved progress could not be read. It was kept as " + fileName(moved) +
                  (salvaged.empty() ? " and a new profile was started."
                                    : "; what could still be read of it was kept.");
    a = tryOpen(path);
  }
  for (const std::string& key : a.skipped)
    store.error("The entry \"" + key + "\" of " + path + " holds a value of the wrong kind; it "
                "is read as absent.");
  std::string why = a.why;
  if (a.fault == profile::Fault::None && store.adopt(a.db, why)) {
    const bool fromElsewhere = a.replayed > 0 || !salvaged.empty();
    store.setEntries(salvaged.empty() ? std::move(a.entries) : std::move(salvaged));
    store.rememberFile();
    if (a.oldLog) {
      // The commit log of earlier builds is retired in the next transaction, which writes what
      // it still held; a crash before that only replays it again.
      store.dropOldLog_ = true;
      if (a.replayed > 0) store.error("Replayed " + std::to_string(a.replayed) +
                                      " commits from the old commit log of " + path + ".");
    } else if (exists(path + oldlog::kSuffix)) {
      ::unlink((path + oldlog::kSuffix).c_str());
    }
    // What came from elsewhere than the file (the old log, a damaged file) is written at once.
    if (fromElsewhere) store.markAllDirty();
    if (store.dropOldLog_ || store.pendingChanges() > 0) store.commit();
    return out;
  }
  if (a.db) sqlite3_close_v2(a.db);
  if (!out.message.empty()) out.message += " ";
  if (a.fault == profile::Fault::DiskFull) {
    store.error("The profile " + path + " cannot be made now (" + why + "); it is tried again at "
                "every save.");
    store.setEntries(std::move(a.entries));
    store.retryOpen_ = true;
    out.message += kDiskFull;
    store.trouble_ = out.message;
    return out;
  }
  store.error("The profile " + path + " cannot be used (" + why + "); nothing will be saved.");
  if (a.fault == profile::Fault::Unavailable && a.read) {
    // Read but not writable: play on the stored progress rather than a blank profile.
    store.setEntries(std::move(a.entries));
    out.message += a.stale
        ? "Your progress cannot be saved this time: the data folder cannot be written. You play "
          "on with your progress as the profile file holds it, which may lack your latest saves; "
          "what you do now is not kept."
        : "Your progress cannot be saved this time: the data folder cannot be written. You play "
          "on with your saved progress, but what you do now is not kept.";
  } else {
    out.message += a.fault == profile::Fault::InUse
        ? "Your progress cannot be saved this time: another program is using the profile file."
        : "Your progress cannot be saved this time: the profile file is not available.";
  }
  store.trouble_ = out.message;
  return out;
}

}  // namespace wf::eng
