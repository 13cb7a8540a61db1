/*
 * Records SQLite's changes to one folder in a journal file, and replays that journal to give the
 * folder's contents at a chosen point. install() copies the default sqlite3_vfs, swaps in the
 * hooks here and registers the copy as the new default, so it has to run before the database is
 * opened. Each hook calls the real layer first and, on success, passes the event to append(),
 * which mark() shares for the game's own entries. read() turns the bytes back into events, and
 * Rebuilder::cutAt() applies them to in-memory files holding a synced and a current image. The
 * hooks find their state in the globals below, set by install().
 */
#include "tests/reliability/power_cut_journal.h"

#include "engine/store/vfs_shim.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace wf::test::powercut {

namespace {

constexpr std::int64_t kSector = 512;

int g_journal = -1;
std::string g_folder;  // with its trailing slash
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_io;
// The names of the journalled files that are open, by the id their file carries.
std::vector<std::string> g_names;

// Written raw before each event, then the name, then the data. With its 24 bytes, a 4096-byte
// write to a file with a 7-letter name takes 24 + 7 + 4096 = 4127 bytes. read() relies on the same
// layout.
struct Header {
  std::uint32_t kind;
  std::uint32_t nameBytes;
  std::int64_t offset;
  std::int64_t dataBytes;
};

// One event in one write, so the journal of a killed process ends at a whole event.
void append(Kind kind, const std::string& name, std::int64_t offset, const void* data,
            std::int64_t n) {
  // Before install() has opened the journal the descriptor is -1, and events are dropped.
  if (g_journal < 0) return;
  const Header h{static_cast<std::uint32_t>(kind), static_cast<std::uint32_t>(name.size()), offset, n};
  std::string rec(reinterpret_cast<const char*>(&h), sizeof h);
  rec += name;
  rec.append(static_cast<const char*>(data), static_cast<std::size_t>(n));
  // A short or failed write ends the process with status 90, as a journal with a gap would rebuild
  // wrong files.
  if (::write(g_journal, rec.data(), rec.size()) != static_cast<ssize_t>(rec.size())) ::_exit(90);
}

using eng::vfs::own;
using eng::vfs::real;

// Null for a file with a negative id, which the hooks take as not journalled. The pointer goes
// into g_names, so use it before another open can grow that vector.
const std::string* nameOf(sqlite3_file* f) {
  return own(f)->id < 0 ? nullptr : &g_names[static_cast<std::size_t>(own(f)->id)];
}

int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  // The real write goes first, so one that failed leaves no event to replay.
  const int rc = real(f)->pMethods->xWrite(real(f), b, n, o);
  if (rc == SQLITE_OK && nameOf(f)) append(Kind::Write, *nameOf(f), o, b, n);
  return rc;
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s) {
  const int rc = real(f)->pMethods->xTruncate(real(f), s);
  if (rc == SQLITE_OK && nameOf(f)) append(Kind::Truncate, *nameOf(f), s, nullptr, 0);
  return rc;
}
int xSync(sqlite3_file* f, int fl) {
  const int rc = real(f)->pMethods->xSync(real(f), fl);
  if (rc == SQLITE_OK && nameOf(f)) append(Kind::Sync, *nameOf(f), 0, nullptr, 0);
  return rc;
}
// Nothing the real layer promises (atomic or ordered writes) holds across a power cut here.
int xDeviceCharacteristics(sqlite3_file*) { return 0; }
// No memory-mapped reads: every page goes through xRead, and every change through xWrite.
int xFetch(sqlite3_file*, sqlite3_int64, int, void** p) {
  *p = nullptr;
  return SQLITE_OK;
}
int xUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

std::string inFolder(const char* name) {
  // The trailing slash in g_folder keeps a sibling such as "data2" from matching "data". SQLite
  // passes a null name for temporary files; they get "" and stay out of the journal.
  if (!name || std::strncmp(name, g_folder.c_str(), g_folder.size()) != 0) return "";
  return name + g_folder.size();
}

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  int existed = 1;
  const std::string local = inFolder(name);
  // This must be asked before the open, which may itself create the file and hide that it is new.
  if (!local.empty()) g_real->xAccess(g_real, name, SQLITE_ACCESS_EXISTS, &existed);
  const int rc = eng::vfs::openBehind(g_real, g_io, name, f, flags, outFlags);
  if (rc == SQLITE_OK && !local.empty()) {
    // The id is the index the next push_back fills. Entries are not removed on close, so ids held
    // by other open files stay valid.
    own(f)->id = static_cast<int>(g_names.size());
    g_names.push_back(local);
    if (!existed) append(Kind::Create, local, 0, nullptr, 0);
  }
  return rc;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
  const int rc = g_real->xDelete(g_real, name, syncDir);
  const std::string local = inFolder(name);
  if (rc == SQLITE_OK && !local.empty()) append(Kind::Delete, local, 0, nullptr, 0);
  return rc;
}

}  // namespace

void install(const std::string& folder, const std::string& journal) {
  g_folder = folder + "/";
  g_journal = ::open(journal.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  g_real = sqlite3_vfs_find(nullptr);
  g_vfs = *g_real;
  g_vfs.zName = "wf-powercut";
  // SQLite allocates this many bytes per open file: room for the wrapper's File and for the real
  // layer's own file.
  g_vfs.szOsFile = static_cast<int>(sizeof(eng::vfs::File)) + g_real->szOsFile;
  g_vfs.xOpen = xOpen;
  g_vfs.xDelete = xDelete;
  g_vfs.pNext = nullptr;
  g_io = eng::vfs::passThrough();
  g_io.xWrite = xWrite;
  g_io.xTruncate = xTruncate;
  g_io.xSync = xSync;
  g_io.xDeviceCharacteristics = xDeviceCharacteristics;
  g_io.xFetch = xFetch;
  g_io.xUnfetch = xUnfetch;
  sqlite3_vfs_register(&g_vfs, 1);
}

void mark(Kind kind, std::int64_t offset, const std::string& data) {
  append(kind, "", offset, data.data(), static_cast<std::int64_t>(data.size()));
}

std::vector<Event> read(const std::string& journal) {
  std::ifstream in(journal, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<Event> out;
  std::size_t at = 0;
  Header h{};
  while (at + sizeof h <= bytes.size()) {
    std::memcpy(&h, bytes.data() + at, sizeof h);
    at += sizeof h;
    // An event whose name or data runs past the end of the journal is dropped, and reading stops
    // there.
    if (at + h.nameBytes + static_cast<std::size_t>(h.dataBytes) > bytes.size()) break;
    Event e;
    e.kind = static_cast<Kind>(h.kind);
    e.file = bytes.substr(at, h.nameBytes);
    at += h.nameBytes;
    e.offset = h.offset;
    e.data = bytes.substr(at, static_cast<std::size_t>(h.dataBytes));
    at += static_cast<std::size_t>(h.dataBytes);
    out.push_back(std::move(e));
  }
  return out;
}

namespace {

void writeAt(std::string& file, std::int64_t offset, const char* data, std::size_t n) {
  const auto end = static_cast<std::size_t>(offset) + n;
  // A write past the end fills the gap with zeros: 10 bytes at offset 200 of a 100-byte file give
  // 210 bytes, with 100 to 199 zero.
  if (file.size() < end) file.resize(end, '\0');
  std::memcpy(file.data() + offset, data, n);
}

void resize(std::string& file, std::int64_t size) { file.resize(static_cast<std::size_t>(size), '\0'); }

}  // namespace

std::map<std::string, std::string> Rebuilder::cutAt(std::size_t at, std::uint32_t tornSeed) {
  // next_ keeps its place between calls, and events already applied are not undone, so a smaller
  // `at` than before would give the later state. Event `at` itself is not applied.
  for (; next_ < at && next_ < events_.size(); ++next_) {
    const Event& e = events_[next_];
    switch (e.kind) {
      // The lookup alone makes an empty entry, so a new file appears in the result even if it was
      // not synced.
      case Kind::Create: files_[e.file];
        break;
      case Kind::Write:
        writeAt(files_[e.file].now, e.offset, e.data.data(), e.data.size());
        // Only a pointer is kept, so the caller's event vector must outlive the Rebuilder and stay
        // unchanged.
        files_[e.file].unsynced.push_back(&e);
        break;
      case Kind::Truncate:
        resize(files_[e.file].now, e.offset);
        files_[e.file].unsynced.push_back(&e);
        break;
      case Kind::Sync: {
        File& f = files_[e.file];
        // A sync makes the whole current image durable, and nothing before it can be torn any
        // more.
        f.synced = f.now;
        f.unsynced.clear();
        break;
      }
      // A deletion counts as durable at once: the synced image goes too, with no sync needed.
      case Kind::Delete: files_.erase(e.file);
        break;
      case Kind::SaveBegins:
      case Kind::SaveReturned:
        break;
    }
  }
  // Seeded afresh on each call, so the same cut and seed give the same torn files.
  std::mt19937 rng(tornSeed);
  std::bernoulli_distribution reached(0.5);
  std::map<std::string, std::string> out;
  for (const auto& [name, f] : files_) {
    // Tearing works on a copy, which leaves the synced image intact for later cuts.
    std::string image = f.synced;
    if (tornSeed != 0) {
      // Replayed in journal order, so where two writes overlap, the later one wins if its sector
      // was drawn.
      for (const Event* e : f.unsynced) {
        if (e->kind == Kind::Truncate) {
          if (reached(rng)) resize(image, e->offset);
          continue;
        }
        // Each sector the write touched reaches the disk whole or not at all.
        const std::int64_t end = e->offset + static_cast<std::int64_t>(e->data.size());
        // Starts at the sector boundary at or below the offset. A write of 600 bytes at 1000 ends
        // at 1600 and is drawn as three pieces: 1000 to 1024, 1024 to 1536 and 1536 to 1600.
        for (std::int64_t s = e->offset / kSector * kSector; s < end; s += kSector) {
          if (!reached(rng)) continue;
          const std::int64_t from = std::max(s, e->offset), to = std::min(s + kSector, end);
          writeAt(image, from, e->data.data() + (from - e->offset), static_cast<std::size_t>(to - from));
        }
      }
    }
    out.emplace(name, std::move(image));
  }
  return out;
}

}  // namespace wf::test::powercut
