// The commit log in front of the profile file: profile.db-redo, beside it.
//
// A commit is one checksummed record written at a 4 KiB boundary of this preallocated file and
// synced once; that is the whole cost a save makes the player wait for. The rows reach SQLite
// later, in one transaction that also records the sequence of the last record it holds (the
// "fold"), and only then is the file's room written over again. Opening reads the records that
// follow the folded one, in order, and stops at the first that is torn, garbled or missing: a
// torn last record is a commit that never returned.
//
// Records carry the profile's salt, a random number kept in the profile file, so a log that
// belongs to another profile file (one removed and made again, one copied in) is never
// replayed into this one. Only engine/store includes this.
#pragma once

#include "engine/store/sqlite_prefs.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

struct sqlite3_file;
struct sqlite3_vfs;

namespace wf::eng::redo {

constexpr const char* kSuffix = "-redo";
constexpr std::int64_t kBlock = 4096;
// Room for 64 one-block saves between folds; the app folds after every frame that saved, so
// the room only runs out in a burst of saves (or in a benchmark).
constexpr std::int64_t kRoom = 64 * kBlock;
constexpr std::size_t kHeaderBytes = 32;

// Builds one commit's record: start(), the deletions and then the writes, finish().
class Encoder {
 public:
  void start(bool clearAll);
  void remove(const std::string& key);
  void set(const std::string& key, const SqlitePrefs::Entry& e);
  // Seals the record (header and checksum) and pads it with zeros to whole blocks, ready to
  // write; the first used() bytes are the record itself.
  const std::vector<unsigned char>& finish(std::uint64_t salt, std::uint64_t seq);
  std::size_t used() const { return at_; }

 private:
  unsigned char* room(std::size_t n);
  void text(const std::string& s);
  std::vector<unsigned char> buf_;
  std::size_t at_ = 0;
  bool clearAll_ = false;
};

// Applies the changes of a record that Encoder made or read() returned to `into`, over what it
// holds (records applied oldest first make one change set of them all).
void decodeInto(const std::vector<unsigned char>& record, SqlitePrefs::Batch& into);

struct Replay {
  std::vector<std::vector<unsigned char>> records;  // those after `folded`, oldest first
  std::uint64_t lastSeq = 0;                        // of the last valid record read (0: none)
  std::int64_t end = 0;                             // where the next record goes
};
// Reads the log at `path` (absent or unreadable: nothing to replay). Records of another salt,
// out of sequence, torn or garbled end the reading.
Replay read(const std::string& path, sqlite3_vfs* vfs, std::uint64_t salt, std::uint64_t folded);

// The open log file, written through the profile's own file layer (so a full disk or a folder
// that refuses writes behaves for it as for the profile file).
class File {
 public:
  File() = default;
  ~File() { close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens the log for writing, making it when missing, and makes sure kRoom bytes of it exist
  // on disk (written and synced once here, so a commit's sync never records a new size).
  // `direct`: commits may write around the file layer, straight to the disk, where the system
  // allows it (not while a test's fault layer must see every write). Returns an SQLite code;
  // on failure the file is closed and `why` says what went wrong.
  int open(const std::string& path, sqlite3_vfs* vfs, bool direct, std::string& why);
  void close();
  bool isOpen() const { return file_ != nullptr; }
  // The file at the log's path is still the one open (not removed or replaced since).
  bool sameOnDisk() const;
  // Writes `bytes` at `at` and syncs them: an SQLite code.
  int write(const unsigned char* bytes, std::size_t n, std::int64_t at);

 private:
  std::string path_;  // the file layer keeps a pointer to the name while the file is open
  std::unique_ptr<unsigned char[]> mem_;  // the layer's file lives in it
  sqlite3_file* file_ = nullptr;
  int direct_ = -1;  // the same file opened for direct, synchronous writes; -1 without
  int watch_ = -1;   // a descriptor of the same file, to ask for its link count
  struct FreeDeleter {
    void operator()(unsigned char* p) const { std::free(p); }
  };
  struct {
    std::unique_ptr<unsigned char, FreeDeleter> mem;
    std::size_t size = 0;
  } aligned_;
  unsigned long long dev_ = 0, ino_ = 0;
};

}  // namespace wf::eng::redo
