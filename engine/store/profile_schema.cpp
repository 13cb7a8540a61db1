#include "engine/store/profile_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <cstdlib>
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
    case SQLITE_FULL:
      return Fault::DiskFull;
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

bool diskFull(sqlite3* db) {
  return profile::diskFull(sqlite3_extended_errcode(db), sqlite3_system_errno(db));
}

Fault fail(sqlite3* db, int rc, const std::string& what, std::string& why) {
  why = what + ": " + sqlite3_errstr(rc) + " (" + sqlite3_errmsg(db) + ")";
  return diskFull(db) ? Fault::DiskFull : classify(rc);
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
  // Not quick_check: it passes a file whose rows are out of key order, where duplicate keys
  // would make later saves land beside the value that is read back.
  if (Fault f = rows(db, "PRAGMA integrity_check", out, why); f != Fault::None) return f;
  if (out.size() == 1 && out[0] == "ok") return Fault::None;
  why = "damaged: " + (out.empty() ? std::string("no answer") : out[0]);
  return Fault::NotAProfile;
}

Fault createSchema(sqlite3* db, std::string& why) {
  const std::string sql =
      "BEGIN IMMEDIATE;"
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
      "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
      "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
      "COMMIT;";
  char* msg = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
  if (rc == SQLITE_OK) return Fault::None;
  why = std::string("cannot create the profile: ") + (msg ? msg : sqlite3_errstr(rc));
  sqlite3_free(msg);
  const Fault f = diskFull(db) ? Fault::DiskFull : classify(rc);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return f;
}

std::uint32_t be32(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// SQLite's log checksum over `n` bytes (a multiple of 8), continuing from s[0], s[1].
void walChecksum(const unsigned char* p, std::size_t n, bool bigEndian, std::uint32_t s[2]) {
  for (std::size_t i = 0; i + 8 <= n; i += 8) {
    std::uint32_t x0 = be32(p + i), x1 = be32(p + i + 4);
    if (!bigEndian) {
      x0 = __builtin_bswap32(x0);
      x1 = __builtin_bswap32(x1);
    }
    s[0] += x0 + s[1];
    s[1] += x1 + s[0];
  }
}

// Whether SQLite's log beside `db` lost a transaction that another one followed. SQLite reads
// a log up to its first frame that fails its checksum and drops the rest without a word, which
// is right for the last transaction (a crash can cut it short: it never returned), but with
// synchronous=FULL a transaction is only followed by another once it is on disk, so a broken
// one with a later one behind it is damage: the saves in it returned.
bool walLostATransaction(sqlite3* db, int pageSize) {
  constexpr std::size_t kHeader = kWalHeaderBytes, kFrameHeader = kFrameHeaderBytes;
  const char* wal = sqlite3_filename_wal(sqlite3_db_filename(db, "main"));
  const int fd = wal ? ::open(wal, O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1;
  if (fd < 0) return false;
  std::vector<unsigned char> log;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= (64 << 20)) {
    log.resize(static_cast<std::size_t>(st.st_size));
    if (::pread(fd, log.data(), log.size(), 0) != static_cast<ssize_t>(log.size())) log.clear();
  }
  ::close(fd);
  if (log.size() < kHeader) return false;
  const unsigned char* h = log.data();
  const bool bigEndian = (be32(h) & 1) != 0;
  const std::uint32_t headerPage = be32(h + 8);
  const std::size_t page = headerPage >= 512 && headerPage <= 65536 && (headerPage & (headerPage - 1)) == 0
                               ? headerPage : static_cast<std::size_t>(pageSize);
  std::uint32_t sum[2] = {0, 0};
  walChecksum(h, 24, bigEndian, sum);
  bool broken = (be32(h) & ~1u) != 0x377f0682u || sum[0] != be32(h + 24) || sum[1] != be32(h + 28);
  const std::size_t frame = kFrameHeader + page;
  // Where the broken transaction ends: SQLite pads a commit with copies of its last frame up
  // to the next sector boundary (4 KiB on this system's layer), so only a frame from there on
  // belongs to a later transaction.
  constexpr std::size_t kSector = 4096;
  std::size_t brokenEnd = 0;
  const unsigned char* lastCommit = nullptr;  // of the valid frames
  for (std::size_t at = kHeader; at + frame <= log.size(); at += frame) {
    const unsigned char* f = log.data() + at;
    if (std::memcmp(f + 8, h + 16, 8) != 0) break;  // another generation's frame: the log ends
    if (!broken) {
      walChecksum(f, 8, bigEndian, sum);
      walChecksum(f + kFrameHeader, page, bigEndian, sum);
      broken = sum[0] != be32(f + 16) || sum[1] != be32(f + 20);
      if (!broken) {
        if (be32(f + 4) != 0) lastCommit = f;
        continue;
      }
      // A copy of the commit right before it: padding, whose part past the synced sector a
      // cut may tear. The commit itself is whole; the next transaction may follow.
      if (lastCommit == f - frame && std::memcmp(f, lastCommit, 8) == 0) return false;
    }
    if (brokenEnd && at >= brokenEnd) return true;
    if (!brokenEnd && be32(f + 4) != 0) brokenEnd = (at + frame + kSector - 1) / kSector * kSector;
  }
  return false;
}

// A file with no tables at all is a profile that was never written (or a zero-length file).
// Anything else must carry our id and our table.
Fault checkIdentity(sqlite3* db, bool& empty, std::string& why) {
  std::vector<std::string> objects, id, columns;
  if (Fault f = rows(db, "SELECT name FROM sqlite_master", objects, why); f != Fault::None) return f;
  if (Fault f = rows(db, "PRAGMA application_id", id, why); f != Fault::None) return f;
  empty = objects.empty() && (id.empty() || id[0] == "0");
  std::vector<std::string> page;
  if (rows(db, "PRAGMA page_size", page, why) == Fault::None && !page.empty() &&
      walLostATransaction(db, std::atoi(page[0].c_str()))) {
    empty = false;
    why = "the profile's log is damaged: saves in it cannot be read";
    return Fault::NotAProfile;
  }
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

// Every row that decodes goes into `out`, the keys of the others into `skipped`; reading stops
// at the first error, which is returned (SQLITE_DONE when there is none).
int readRows(sqlite3* db, Entries& out, std::vector<std::string>& skipped) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    SqlitePrefs::Entry e;
    if (decodeRow(st, e))
      out[std::move(key)] = std::move(e);
    else
      skipped.push_back(std::move(key));
  }
  sqlite3_finalize(st);
  return rc;
}

Fault loadEntries(sqlite3* db, Entries& out, std::vector<std::string>& skipped, std::string& why) {
  const int rc = readRows(db, out, skipped);
  return rc == SQLITE_DONE ? Fault::None : fail(db, rc, "reading the profile", why);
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

bool oldLogState(sqlite3* db, std::uint64_t& salt, std::uint64_t& folded) {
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

bool diskFull(int extendedRc, int sysErrno) {
  if ((extendedRc & 0xff) == SQLITE_FULL) return true;
  if ((extendedRc & 0xff) != SQLITE_IOERR) return false;
  // A write past a file-size limit (its signal ignored) fails with EFBIG.
  if (sysErrno == ENOSPC || sysErrno == EFBIG || sysErrno == EDQUOT) return true;
  // SQLite reports the errno current when it is asked, which may no longer be the write's:
  // a failed write under a file-size limit is taken as one past it.
  rlimit limit{};
  return extendedRc == SQLITE_IOERR_WRITE && ::getrlimit(RLIMIT_FSIZE, &limit) == 0 &&
         limit.rlim_cur != RLIM_INFINITY;
}


Fault inspect(sqlite3* db, bool& empty, Entries& out, std::vector<std::string>& skipped,
              std::string& why) {
  sqlite3_busy_timeout(db, 2000);
  if (Fault f = checkIntegrity(db, why); f != Fault::None) {
    // What a damaged profile still gives is kept for the one that replaces it.
    if (f == Fault::NotAProfile) readRows(db, out, skipped);
    return f;
  }
  if (Fault f = checkIdentity(db, empty, why); f != Fault::None) return f;
  return empty ? Fault::None : loadEntries(db, out, skipped, why);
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
  if (Fault f = limitWal(db, why); f != Fault::None) return f;
  reserveWal(db);
  return Fault::None;
}

}  // namespace wf::eng::profile
