// Reading the commit log that earlier builds kept beside the profile (profile.db-redo), so a
// profile they left after a crash opens with every save that had returned. Nothing writes such
// a log any more: open() applies what it still holds once, in the same transaction that drops
// the file's record of it, and then deletes it. Only engine/store includes this.
//
// A record is a 32-byte header (magic "WFRD", flags, the profile's salt, its sequence number,
// the payload's length, a CRC-32 of header and payload) and its changes, at a 4 KiB boundary.
#pragma once

#include "engine/store/sqlite_prefs.h"

#include <cstdint>
#include <string>

namespace wf::eng::oldlog {

constexpr const char* kSuffix = "-redo";

// Applies, oldest first, the records of the log at `path` that the file does not hold yet:
// those after `folded`, of this profile's `salt`, in unbroken sequence from folded + 1. A log
// whose first such record does not follow `folded` belongs to a later base than the file and
// gives nothing. Returns how many records were applied.
int replay(const std::string& path, std::uint64_t salt, std::uint64_t folded,
           SqlitePrefs::Batch& into);

}  // namespace wf::eng::oldlog
