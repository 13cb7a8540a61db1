#include "engine/store/profile_file.h"
#include "engine/store/sqlite_prefs.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace wf::eng {

namespace {

struct Attempt {
  sqlite3* db = nullptr;
  profile::Entries entries;
  profile::Fault fault = profile::Fault::None;
  std::string why;
};

Attempt tryOpen(const std::string& path) {
  Attempt a;
  bool empty = true;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    sqlite3* ro = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &ro, SQLITE_OPEN_READONLY, nullptr);
    a.fault = rc == SQLITE_OK ? profile::inspect(ro, empty, a.entries, a.why)
                              : profile::Fault::Unavailable;
    if (rc != SQLITE_OK) a.why = std::string("cannot open: ") + sqlite3_errstr(rc);
    sqlite3_close_v2(ro);
    if (a.fault != profile::Fault::None) return a;
  }
  const int rc = sqlite3_open_v2(path.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
  if (rc != SQLITE_OK) {
    a.why = std::string("cannot open: ") + sqlite3_errstr(rc);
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

SqlitePrefs::Opened SqlitePrefs::open(const std::string& folder, LogFn log) {
  const std::string path = (std::filesystem::path(folder) / kFileName).string();
  Opened out;
  out.store.reset(new SqlitePrefs(path, std::move(log)));
  SqlitePrefs& store = *out.store;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);

  Attempt a = tryOpen(path);
  if (a.fault == profile::Fault::NotAProfile) {
    store.error("The profile " + path + " cannot be read (" + a.why + ").");
    std::string why;
    const std::string moved = profile::moveAside(path, profile::timestampNow(), why);
    if (moved.empty()) {
      store.error("The unreadable profile stays where it is: " + why + ".");
      out.message = "Your saved progress could not be read, and this game cannot be saved "
                    "until " + path + " is moved away.";
      return out;
    }
    store.error("The unreadable profile was moved to " + moved + "; a new profile starts.");
    out.message = "Your saved progress could not be read. It was kept as " + fileName(moved) +
                  " and a new profile was started.";
    a = tryOpen(path);
  }
  std::string why = a.why;
  if (a.fault == profile::Fault::None && store.adopt(a.db, std::move(a.entries), why)) return out;
  if (a.db) sqlite3_close_v2(a.db);
  store.error("The profile " + path + " cannot be used (" + why + "); nothing will be saved.");
  if (!out.message.empty()) out.message += " ";
  out.message += "Your progress cannot be saved this time: " +
                std::string(a.fault == profile::Fault::InUse ? "another copy of the game is using it."
                                                            : "the profile file is not available.");
  return out;
}

}  // namespace wf::eng
