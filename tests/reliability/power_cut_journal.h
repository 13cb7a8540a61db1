// Power cuts, the way SQLite's own crash tests make them: a file layer over the system's that
// journals every write, truncation, sync and deletion of the files in one folder, and a
// rebuilder that makes that folder as a cut at any point of the journal leaves it: what was
// synced, and optionally a torn random subset of the 512-byte sectors written since.
//
// A killed process loses nothing the system was given, so a crash is no event here: the
// journal runs on across processes (each appends to the same file) and only a cut loses data.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace wf::test::powercut {

enum class Kind : std::uint32_t {
  Create = 1,    // a file made (its name in the folder is kept from then on)
  Write = 2,
  Truncate = 3,
  Sync = 4,
  Delete = 5,
  // The game's own marks: a save about to be written (`data`: the whole profile it writes),
  // and that save returned, `offset` 1 when it succeeded.
  SaveBegins = 6,
  SaveReturned = 7,
};

struct Event {
  Kind kind{};
  std::string file;  // the name inside the folder; "" for the marks
  std::int64_t offset = 0;
  std::string data;
};

// From now on in this process, every file under `folder` that SQLite opens through its default
// layer is journalled to `journal` (appended). Call once, before the store opens.
void install(const std::string& folder, const std::string& journal);
// Appends one of the game's marks to the journal of this process.
void mark(Kind kind, std::int64_t offset, const std::string& data);

std::vector<Event> read(const std::string& journal);

// The folder's files as a cut before event `at` leaves them, built by walking the events once
// in order: call cutAt() with rising `at`.
class Rebuilder {
 public:
  explicit Rebuilder(const std::vector<Event>& events) : events_(events) {}
  // `tornSeed` 0: only synced data; otherwise a random subset (from that seed) of the unsynced
  // sectors and truncations reached the disk too.
  std::map<std::string, std::string> cutAt(std::size_t at, std::uint32_t tornSeed);

 private:
  struct File {
    std::string synced;
    std::vector<const Event*> unsynced;  // writes and truncations since the last sync
    std::string now;                     // what the system holds
  };
  const std::vector<Event>& events_;
  std::size_t next_ = 0;
  std::map<std::string, File> files_;
};

}  // namespace wf::test::powercut
