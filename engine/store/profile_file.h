// The profile file itself: its schema, the checks that tell a profile from anything else, and
// moving an unreadable file out of the way. Only engine/store includes this.
#pragma once

#include "engine/store/sqlite_prefs.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct sqlite3;

namespace wf::eng::profile {

enum class Fault {
  None,
  NotAProfile,  // not SQLite, someone else's tables, damaged: move it aside and start fresh
  InUse,        // locked by another running copy: leave it alone
  DiskFull,     // no room for it now: leave it alone and try again later
  Unavailable,  // the folder refuses: leave it alone
};

// The type column of a row.
enum TypeCode { kInt = 1, kFloat = 2, kString = 3 };

using Entries = std::map<std::string, SqlitePrefs::Entry, std::less<>>;

// Checks what `db` holds and loads every entry; `empty` when it has no tables at all (a new or
// zero-length file whose log holds nothing either). A row this store cannot have written is
// left out and its key added to `skipped`. Run on a read-only connection, so a file that turns
// out not to be a profile (or its -wal) is not touched before it is moved aside. For a file
// with damaged pages `out` holds the rows that could still be read.
Fault inspect(sqlite3* db, bool& empty, Entries& out, std::vector<std::string>& skipped,
              std::string& why);
// On the read-write connection of an inspected file: the exclusive lock on the profile, WAL
// journal, synchronous FULL, room reserved in the log, and the schema when the file was empty.
// InUse when another running copy holds the profile.
Fault prepareForWrites(sqlite3* db, bool empty, std::string& why);
// Whether an SQLite error (its extended code, and the system's errno behind it) means the
// disk is full, a file-size limit included.
bool diskFull(int extendedRc, int sysErrno);

// A profile written by the builds that kept a commit log of their own beside the file: its
// salt (never 0) and the sequence of the last log record the file holds. False when the file
// has no such state.
bool oldLogState(sqlite3* db, std::uint64_t& salt, std::uint64_t& folded);

// Renames `path` and its -wal, -shm, -journal and -redo files to `path`.corrupt-<stamp>[-n] without replacing
// anything. Returns the new name of the main file, or "" (and `why`) when it could not.
std::string moveAside(const std::string& path, const std::string& stamp, std::string& why);

// "YYYYMMDD-HHMMSS" in local time.
std::string timestampNow();

}  // namespace wf::eng::profile
