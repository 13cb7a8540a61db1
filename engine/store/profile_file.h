// The profile file itself: its schema, the checks that tell a profile from anything else, and
// moving an unreadable file out of the way. Only engine/store includes this.
#pragma once

#include "engine/store/sqlite_prefs.h"

#include <cstdint>
#include <map>
#include <string>

struct sqlite3;

namespace wf::eng::profile {

enum class Fault {
  None,
  NotAProfile,  // not SQLite, someone else's tables, damaged: move it aside and start fresh
  InUse,        // locked by another running copy: leave it alone
  Unavailable,  // the folder or the disk refuses: leave it alone
};

// The type column of a row.
enum TypeCode { kInt = 1, kFloat = 2, kString = 3 };

using Entries = std::map<std::string, SqlitePrefs::Entry, std::less<>>;

// Checks what `db` holds and loads every entry; `empty` when it has no tables at all (a new or
// zero-length file). Run on a read-only connection, so a file that turns out not to be a
// profile (or its -wal) is not touched before it is moved aside.
Fault inspect(sqlite3* db, bool& empty, Entries& out, std::string& why);
// On the read-write connection of an inspected file: the exclusive lock on the profile, WAL
// journal, synchronous FULL, room reserved in the log, the schema when the file was empty, and
// the commit log's state when the file has none yet.
// InUse when another running copy holds the profile.
Fault prepareForWrites(sqlite3* db, bool empty, std::string& why);

// The commit log's salt (never 0) and the sequence of the last log record the file holds; false
// (both 0) when the file keeps no log state: a profile from before the log, or a read-only one
// that was never opened for writing since.
bool logState(sqlite3* db, std::uint64_t& salt, std::uint64_t& folded);

// Renames `path` and its -wal, -shm and -redo files to `path`.corrupt-<stamp>[-n] without replacing
// anything. Returns the new name of the main file, or "" (and `why`) when it could not.
std::string moveAside(const std::string& path, const std::string& stamp, std::string& why);

// "YYYYMMDD-HHMMSS" in local time.
std::string timestampNow();

}  // namespace wf::eng::profile
