#include "engine/store/profile_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace wf::eng::profile {

namespace {

// 'WFPR' in the file header: tells our profile from any other SQLite file, whatever its tables.
constexpr int kApplicationId = 0x57465052;
constexpr int kSchemaVersion = 1;

// A checkpoint after this many WAL frames sends the log back to its start, so the log never
// outgrows the room reserved for it and a commit overwrites blocks the file already owns.
constexpr int kCheckpointFrames = 200;
// Frames reserved in the log: the checkpoint interval plus room for one larger save.
constexpr int kReservedFrames = 256;
constexpr long long kWalHeaderBytes = 32, kFrameHeaderBytes = 24;

Fault classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return Fault::NotAProfile;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Fault::InUse;
    default:
      return Fault::Unavailable;
  }
}

Fault fail(sqlite3* db, int rc, const std::string& what, std::string& why) {
  why = what + ": " + sqlite3_errstr(rc) + " (" + sqlite3_errmsg(db) + ")";
  return classify(rc);
}

// Runs a statement without parameters and collects the first column of every row as text.
Fault rows(sqlite3* db, const char* sql, std::vector<std::string>& out, std::string& why) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return fail(db, rc, sql, why);
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? Fault::None : fail(db, rc, sql, why);
}

Fault exec(sqlite3* db, const char* sql, std::string& why) {
  std::vector<std::string> ignored;
  return rows(db, sql, ignored, why);
}

Fault checkIntegrity(sqlite3* db, std::string& why) {
  std::vector<std::string> out;
  if (Fault f = rows(db, "PRAGMA quick_check", out, why); f != Fault::None) return f;
  if (out.size() == 1 && out[0] == "ok") return Fault::None;
  why = "damaged: " + (out.empty() ? std::string("no answer") : out[0]);
  return Fault::NotAProfile;
}

// The commit log's state: one row. Its salt marks the log records that belong to this file.
constexpr const char* kLogTable =
    "CREATE TABLE IF NOT EXISTS prefs_log(id INTEGER PRIMARY KEY CHECK (id = 1), "
    "salt INTEGER NOT NULL, folded INTEGER NOT NULL);";

std::string newLogState() {
  std::random_device rd;
  std::uint64_t salt = 0;
  while (salt == 0)
    salt = ((std::uint64_t{rd()} << 32) ^ rd() ^ static_cast<std::uint64_t>(::getpid())) >> 1;
  return std::string(kLogTable) + "INSERT OR IGNORE INTO prefs_log VALUES(1, " +
         std::to_string(salt) + ", 0);";
}

Fault createSchema(sqlite3* db, std::string& why) {
  const std::string sql =
      "BEGIN IMMEDIATE;"
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
      "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
      "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";" + newLogState() +
      "COMMIT;";
  char* msg = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
  if (rc == SQLITE_OK) return Fault::None;
  why = std::string("cannot create the profile: ") + (msg ? msg : sqlite3_errstr(rc));
  sqlite3_free(msg);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return classify(rc);
}

// A file with no tables at all is a profile that was never written (or a zero-length file).
// Anything else must carry our id and our table.
Fault checkIdentity(sqlite3* db, bool& empty, std::string& why) {
  std::vector<std::string> objects, id, columns;
  if (Fault f = rows(db, "SELECT name FROM sqlite_master", objects, why); f != Fault::None) return f;
  if (Fault f = rows(db, "PRAGMA application_id", id, why); f != Fault::None) return f;
  empty = objects.empty() && (id.empty() || id[0] == "0");
  if (empty) return Fault::None;
  if (id.empty() || id[0] != std::to_string(kApplicationId)) {
    why = "not a Wildfowl profile (another program's database)";
    return Fault::NotAProfile;
  }
  if (Fault f = rows(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", columns, why);
      f != Fault::None)
    return f;
  if (columns != std::vector<std::string>{"key", "type", "value"}) {
    why = "the profile table has an unknown layout";
    return Fault::NotAProfile;
  }
  return Fault::None;
}

// One stored row back into an entry; false when the row is not something this store wrote.
bool decodeRow(sqlite3_stmt* st, SqlitePrefs::Entry& e) {
  const int type = sqlite3_column_int(st, 1);
  const int storage = sqlite3_column_type(st, 2);
  switch (type) {
    case kInt: {
      if (storage != SQLITE_INTEGER) return false;
      const sqlite3_int64 v = sqlite3_column_int64(st, 2);
      if (v < INT_MIN || v > INT_MAX) return false;
      e.type = PrefType::Int;
      e.i = static_cast<int>(v);
      return true;
    }
    case kFloat:
      // SQLite keeps a NaN as NULL.
      if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER && storage != SQLITE_NULL) return false;
      e.type = PrefType::Float;
      e.f = storage == SQLITE_NULL ? std::nanf("") : static_cast<float>(sqlite3_column_double(st, 2));
      return true;
    case kString: {
      if (storage != SQLITE_TEXT) return false;
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
      e.type = PrefType::String;
      e.s.assign(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 2)));
      return true;
    }
    default:
      return false;
  }
}

Fault loadEntries(sqlite3* db, Entries& out, std::string& why) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
  if (rc != SQLITE_OK) return fail(db, rc, "reading the profile", why);
  Fault fault = Fault::None;
  while (fault == Fault::None && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    SqlitePrefs::Entry e;
    if (!decodeRow(st, e)) {
      why = "the entry \"" + key + "\" holds a value of the wrong kind";
      fault = Fault::NotAProfile;
    } else {
      out[std::move(key)] = std::move(e);
    }
  }
  if (fault == Fault::None && rc != SQLITE_DONE) fault = fail(db, rc, "reading the profile", why);
  sqlite3_finalize(st);
  return fault;
}

// Without a first read the exclusive lock would only be taken at the first commit, and a
// second copy of the game would seem to open the profile and then fail to save.
Fault takeLock(sqlite3* db, std::string& why) {
  std::vector<std::string> ignored;
  return rows(db, "SELECT count(*) FROM prefs", ignored, why);
}

long long walBytes(sqlite3* db) {
  std::vector<std::string> page;
  std::string why;
  if (rows(db, "PRAGMA page_size", page, why) != Fault::None || page.empty()) return 0;
  return kWalHeaderBytes + kReservedFrames * (std::atoll(page[0].c_str()) + kFrameHeaderBytes);
}

// A save larger than the reserved room grows the log; the next restart of the log cuts it
// back to the reserved size.
Fault limitWal(sqlite3* db, std::string& why) {
  const std::string sql = "PRAGMA journal_size_limit=" + std::to_string(walBytes(db)) + ";";
  std::vector<std::string> ignored;
  return rows(db, sql.c_str(), ignored, why);
}

// Fills the log up to its reserved size with zeros and syncs that once, so that a commit's
// sync never has to record a new file size (a journal commit of the file system, as costly
// as the write itself). Zeros past the last frame are no frames to SQLite: their salt cannot
// match the log's. Best effort: without the room commits are only slower.
void reserveWal(sqlite3* db) {
  const char* wal = sqlite3_filename_wal(sqlite3_db_filename(db, "main"));
  const long long want = walBytes(db);
  if (!wal || want <= 0) return;
  const int fd = ::open(wal, O_WRONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0) return;
  if (::fstat(fd, &st) == 0 && st.st_size < want) {
    static const char zeros[64 * 1024] = {};
    bool ok = true;
    for (long long at = st.st_size; ok && at < want;) {
      const auto n = static_cast<std::size_t>(std::min<long long>(sizeof zeros, want - at));
      const ssize_t put = ::pwrite(fd, zeros, n, at);
      ok = put > 0;
      at += put;
    }
    if (ok) ::fdatasync(fd);
  }
  ::close(fd);
}

}  // namespace

bool logState(sqlite3* db, std::uint64_t& salt, std::uint64_t& folded) {
  salt = folded = 0;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT salt, folded FROM prefs_log WHERE id = 1", -1, &st, nullptr) !=
      SQLITE_OK)
    return false;
  if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int64(st, 0) > 0 &&
      sqlite3_column_int64(st, 1) >= 0) {
    salt = static_cast<std::uint64_t>(sqlite3_column_int64(st, 0));
    folded = static_cast<std::uint64_t>(sqlite3_column_int64(st, 1));
  }
  sqlite3_finalize(st);
  return salt != 0;
}

Fault inspect(sqlite3* db, bool& empty, Entries& out, std::string& why) {
  sqlite3_busy_timeout(db, 2000);
  if (Fault f = checkIntegrity(db, why); f != Fault::None) return f;
  if (Fault f = checkIdentity(db, empty, why); f != Fault::None) return f;
  return empty ? Fault::None : loadEntries(db, out, why);
}

Fault prepareForWrites(sqlite3* db, bool empty, std::string& why) {
  sqlite3_busy_timeout(db, 2000);
  // Exclusive before WAL: the log index then lives in this process's memory instead of a
  // shared -shm file, which spares every commit its lock and unlock calls. A second running
  // copy of the game cannot open the profile at all then; open() tells the player.
  if (Fault f = exec(db, "PRAGMA locking_mode=EXCLUSIVE", why); f != Fault::None) return f;
  if (Fault f = exec(db, "PRAGMA journal_mode=WAL", why); f != Fault::None) return f;
  if (Fault f = exec(db, "PRAGMA synchronous=FULL", why); f != Fault::None) return f;
  const std::string sizes = "PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointFrames) + ";";
  if (Fault f = exec(db, sizes.c_str(), why); f != Fault::None) return f;
  if (Fault f = empty ? createSchema(db, why) : takeLock(db, why); f != Fault::None) return f;
  std::uint64_t salt = 0, folded = 0;
  if (!empty && !logState(db, salt, folded)) {
    // A profile from before the commit log gets its state now. Without it (a refused write)
    // commits go straight to the file, as they always did.
    const std::string sql = "BEGIN IMMEDIATE;" + newLogState() + "COMMIT;";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (Fault f = limitWal(db, why); f != Fault::None) return f;
  reserveWal(db);
  return Fault::None;
}

}  // namespace wf::eng::profile
