#include "engine/store/redo_log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace wf::eng::redo {

namespace {

constexpr std::uint32_t kMagic = 0x44524657;  // "WFRD"
constexpr std::uint32_t kClearAll = 1;         // the record's first change wipes every entry
// The largest log read back: a larger file is not one this store wrote.
constexpr std::int64_t kMostRead = 64 * kRoom;

enum Kind : unsigned char { kDelete = 0, kInt = 1, kFloat = 2, kString = 3 };

// Little-endian whatever the machine, so a profile folder copied elsewhere still replays.
void put32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void put64(unsigned char* p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint32_t get32(const unsigned char* p) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t{p[i]} << (8 * i);
  return v;
}
std::uint64_t get64(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= std::uint64_t{p[i]} << (8 * i);
  return v;
}

using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;
constexpr CrcTables crcTables() {
  CrcTables t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[0][i] = c;
  }
  for (std::size_t s = 1; s < 8; ++s)
    for (std::size_t i = 0; i < 256; ++i) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
  return t;
}
constexpr CrcTables kCrc = crcTables();

// CRC-32, eight bytes a step: the record's checksum is on the commit's path.
std::uint32_t crc32(const unsigned char* p, std::size_t n, std::uint32_t c = 0) {
  c = ~c;
  for (; n >= 8; p += 8, n -= 8) {
    const std::uint32_t lo = get32(p) ^ c, hi = get32(p + 4);
    c = kCrc[7][lo & 0xFF] ^ kCrc[6][(lo >> 8) & 0xFF] ^ kCrc[5][(lo >> 16) & 0xFF] ^
        kCrc[4][lo >> 24] ^ kCrc[3][hi & 0xFF] ^ kCrc[2][(hi >> 8) & 0xFF] ^
        kCrc[1][(hi >> 16) & 0xFF] ^ kCrc[0][hi >> 24];
  }
  for (; n > 0; ++p, --n) c = kCrc[0][(c ^ *p) & 0xFF] ^ (c >> 8);
  return ~c;
}

std::size_t wholeBlocks(std::size_t n) {
  constexpr auto block = static_cast<std::size_t>(kBlock);
  return (n + block - 1) / block * block;
}

struct Reader {
  const unsigned char* p;
  const unsigned char* end;
  bool ok = true;
  bool has(std::size_t n) { return ok = ok && static_cast<std::size_t>(end - p) >= n; }
  unsigned char u8() { return has(1) ? *p++ : 0; }
  std::uint32_t u32() {
    if (!has(4)) return 0;
    const std::uint32_t v = get32(p);
    p += 4;
    return v;
  }
  std::string bytes() {
    const std::uint32_t n = u32();
    if (!has(n)) return {};
    std::string s(reinterpret_cast<const char*>(p), n);
    p += n;
    return s;
  }
};

// Applies a record's changes to `out`, as a later commit overrides an earlier one.
bool decodePayload(const unsigned char* p, std::size_t n, std::uint32_t flags,
                   SqlitePrefs::Batch& out) {
  if (flags & kClearAll) {
    out.changes.clear();
    out.clearAll = true;
  }
  Reader r{p, p + n};
  while (r.ok && r.p < r.end) {
    const unsigned char kind = r.u8();
    std::string key = r.bytes();
    std::optional<SqlitePrefs::Entry> e;
    switch (kind) {
      case kDelete: break;
      case kInt: e = SqlitePrefs::Entry{PrefType::Int, static_cast<int>(r.u32()), 0.0f, {}}; break;
      case kFloat: {
        const std::uint32_t bits = r.u32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        e = SqlitePrefs::Entry{PrefType::Float, 0, f, {}};
        break;
      }
      case kString: e = SqlitePrefs::Entry{PrefType::String, 0, 0.0f, r.bytes()}; break;
      default: return false;
    }
    if (r.ok) out.changes.insert_or_assign(std::move(key), std::move(e));
  }
  return r.ok;
}

bool regularOrAbsent(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode);
}

// An open file of the layer, closed with it.
struct Handle {
  std::unique_ptr<unsigned char[]> mem;
  sqlite3_file* file = nullptr;
  ~Handle() { close(); }
  int open(sqlite3_vfs* vfs, const std::string& path, int flags) {
    mem = std::make_unique<unsigned char[]>(static_cast<std::size_t>(vfs->szOsFile));
    std::memset(mem.get(), 0, static_cast<std::size_t>(vfs->szOsFile));
    auto* f = reinterpret_cast<sqlite3_file*>(mem.get());
    int out = 0;
    const int rc = vfs->xOpen(vfs, path.c_str(), f, flags | SQLITE_OPEN_MAIN_JOURNAL, &out);
    if (rc == SQLITE_OK) {
      file = f;
    } else {
      if (f->pMethods) f->pMethods->xClose(f);
      mem.reset();
    }
    return rc;
  }
  void close() {
    if (file) file->pMethods->xClose(file);
    file = nullptr;
    mem.reset();
  }
};

}  // namespace

unsigned char* Encoder::room(std::size_t n) {
  if (at_ + n > buf_.size())
    buf_.resize(std::max<std::size_t>(2 * buf_.size(), at_ + n + static_cast<std::size_t>(kBlock)));
  unsigned char* p = buf_.data() + at_;
  at_ += n;
  return p;
}

void Encoder::text(const std::string& s) {
  unsigned char* p = room(4 + s.size());
  put32(p, static_cast<std::uint32_t>(s.size()));
  std::memcpy(p + 4, s.data(), s.size());
}

void Encoder::start(bool clearAll) {
  at_ = 0;
  clearAll_ = clearAll;
  room(kHeaderBytes);
}

void Encoder::remove(const std::string& key) {
  *room(1) = kDelete;
  text(key);
}

void Encoder::set(const std::string& key, const SqlitePrefs::Entry& e) {
  switch (e.type) {
    case PrefType::Int:
    case PrefType::Float: {
      *room(1) = e.type == PrefType::Int ? kInt : kFloat;
      text(key);
      std::uint32_t bits;
      if (e.type == PrefType::Int)
        bits = static_cast<std::uint32_t>(e.i);
      else
        std::memcpy(&bits, &e.f, sizeof bits);
      put32(room(4), bits);
      break;
    }
    default:
      *room(1) = kString;
      text(key);
      text(e.s);
      break;
  }
}

const std::vector<unsigned char>& Encoder::finish(std::uint64_t salt, std::uint64_t seq) {
  const std::size_t payload = at_ - kHeaderBytes;
  unsigned char* h = buf_.data();
  put32(h, kMagic);
  put32(h + 4, clearAll_ ? kClearAll : 0);
  put64(h + 8, salt);
  put64(h + 16, seq);
  put32(h + 24, static_cast<std::uint32_t>(payload));
  put32(h + 28, crc32(h + kHeaderBytes, payload, crc32(h, 28)));
  // The rest of the last block: zeros, never what a longer earlier record left there.
  buf_.resize(at_);
  buf_.resize(wholeBlocks(at_), 0);
  return buf_;
}

void decodeInto(const std::vector<unsigned char>& record, SqlitePrefs::Batch& into) {
  if (record.size() < kHeaderBytes) return;
  const std::size_t n = std::min<std::size_t>(get32(record.data() + 24), record.size() - kHeaderBytes);
  decodePayload(record.data() + kHeaderBytes, n, get32(record.data() + 4), into);
}

Replay read(const std::string& path, sqlite3_vfs* vfs, std::uint64_t salt, std::uint64_t folded) {
  Replay out;
  if (salt == 0 || !regularOrAbsent(path)) return out;
  Handle h;
  if (h.open(vfs, path, SQLITE_OPEN_READONLY) != SQLITE_OK) return out;
  sqlite3_int64 size = 0;
  if (h.file->pMethods->xFileSize(h.file, &size) != SQLITE_OK) size = 0;
  size = std::min<sqlite3_int64>(size, kMostRead);
  std::vector<unsigned char> all(static_cast<std::size_t>(size));
  // A short read fills with zeros, which end the records there.
  const int rc = size > 0 ? h.file->pMethods->xRead(h.file, all.data(), static_cast<int>(size), 0)
                          : SQLITE_OK;
  h.close();
  if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return out;

  std::size_t at = 0;
  while (all.size() - at >= kHeaderBytes) {
    const unsigned char* r = all.data() + at;
    const std::uint32_t flags = get32(r + 4);
    const std::uint64_t seq = get64(r + 16);
    const std::uint32_t length = get32(r + 24);
    if (get32(r) != kMagic || get64(r + 8) != salt || (flags & ~kClearAll) != 0) break;
    if (out.lastSeq != 0 && seq != out.lastSeq + 1) break;
    if (length > all.size() - at - kHeaderBytes) break;
    if (crc32(r + kHeaderBytes, length, crc32(r, 28)) != get32(r + 28)) break;
    SqlitePrefs::Batch batch;
    if (!decodePayload(r + kHeaderBytes, length, flags, batch)) break;
    if (seq > folded) out.records.emplace_back(r, r + kHeaderBytes + length);
    out.lastSeq = seq;
    at += wholeBlocks(kHeaderBytes + length);
  }
  out.end = static_cast<std::int64_t>(at);
  return out;
}

int File::open(const std::string& path, sqlite3_vfs* vfs, bool direct, std::string& why) {
  close();
  path_ = path;
  if (!regularOrAbsent(path_)) {
    why = path_ + " is not a regular file";
    return SQLITE_CANTOPEN;
  }
  Handle h;
  int rc = h.open(vfs, path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (rc != SQLITE_OK) {
    why = std::string("cannot open the commit log: ") + sqlite3_errstr(rc);
    return rc;
  }
  sqlite3_file* f = h.file;
  sqlite3_int64 size = 0;
  rc = f->pMethods->xFileSize(f, &size);
  static const unsigned char zeros[16 * kBlock] = {};
  for (sqlite3_int64 at = size; rc == SQLITE_OK && at < kRoom; at += sizeof zeros)
    rc = f->pMethods->xWrite(f, zeros, static_cast<int>(std::min<sqlite3_int64>(sizeof zeros, kRoom - at)), at);
  // Also makes the new file's name durable (the layer syncs the folder at a file's first sync).
  if (rc == SQLITE_OK) rc = f->pMethods->xSync(f, SQLITE_SYNC_NORMAL);
  if (rc != SQLITE_OK) {
    why = std::string("cannot prepare the commit log: ") + sqlite3_errstr(rc);
    return rc;
  }
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0) dev_ = st.st_dev, ino_ = st.st_ino;
#if defined(__linux__) && defined(O_DIRECT)
  // The blocks exist and are synced, so a write that goes straight to them with O_DSYNC is the
  // whole commit in one call, without the page cache's write-back (a tenth of a plain write
  // and fdatasync, measured). Folders that refuse it (tmpfs) keep the layer's writes.
  if (direct) direct_ = ::open(path_.c_str(), O_RDWR | O_DIRECT | O_DSYNC | O_CLOEXEC);
#else
  (void)direct;  // no such writes here: the layer's write and sync serve every commit
#endif
  watch_ = direct_ >= 0 ? direct_ : ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  file_ = f;
  h.file = nullptr;
  mem_ = std::move(h.mem);
  return SQLITE_OK;
}

void File::close() {
  if (watch_ >= 0 && watch_ != direct_) ::close(watch_);
  if (direct_ >= 0) ::close(direct_);
  watch_ = direct_ = -1;
  if (file_) file_->pMethods->xClose(file_);
  file_ = nullptr;
  mem_.reset();
}

bool File::sameOnDisk() const {
#if defined(__linux__) && defined(STATX_NLINK)
  // The link count of the open file, asked for alone: a stat that reads the file's times makes
  // the kernel stamp the next write with a fine-grained time, which made each commit's write
  // and sync about a tenth dearer. Removed or replaced, the open file has no name left.
  struct statx sx {};
  if (watch_ >= 0 && ::statx(watch_, "", AT_EMPTY_PATH, STATX_NLINK, &sx) == 0 &&
      (sx.stx_mask & STATX_NLINK))
    return sx.stx_nlink > 0;
#endif
  struct stat st {};
  return ::stat(path_.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_;
}

int File::write(const unsigned char* bytes, std::size_t n, std::int64_t at) {
  if (direct_ >= 0) {
    // Direct writes need memory aligned like the blocks.
    if (aligned_.size < n) {
      aligned_.size = n;
      aligned_.mem.reset(static_cast<unsigned char*>(std::aligned_alloc(kBlock, n)));
      if (!aligned_.mem) {
        aligned_.size = 0;
        return SQLITE_NOMEM;
      }
    }
    std::memcpy(aligned_.mem.get(), bytes, n);
    for (;;) {
      const ssize_t put = ::pwrite(direct_, aligned_.mem.get(), n, at);
      if (put == static_cast<ssize_t>(n)) return SQLITE_OK;
      if (put < 0 && errno == EINTR) continue;
      // A short write leaves a record its checksum refuses; the commit is reported failed.
      return put < 0 && (errno == ENOSPC || errno == EDQUOT) ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    }
  }
  const int rc = file_->pMethods->xWrite(file_, bytes, static_cast<int>(n), at);
  if (rc != SQLITE_OK) return rc;
  return file_->pMethods->xSync(file_, SQLITE_SYNC_NORMAL | SQLITE_SYNC_DATAONLY);
}

}  // namespace wf::eng::redo
