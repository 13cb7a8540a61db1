#include "engine/store/redo_log.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace wf::eng::redo {

namespace {

constexpr std::uint32_t kMagic = 0x44524657;  // "WFRD"
constexpr std::uint32_t kClearAll = 1;         // the record's first change wipes every entry
// The largest log read back: a larger file is not one this store wrote.
constexpr std::int64_t kMostRead = 64 * kRoom;

enum Kind : unsigned char { kDelete = 0, kInt = 1, kFloat = 2, kString = 3 };

constexpr std::array<std::uint32_t, 256> crcTable() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}
constexpr auto kCrc = crcTable();

std::uint32_t crc32(const unsigned char* p, std::size_t n, std::uint32_t c = 0) {
  c = ~c;
  for (std::size_t i = 0; i < n; ++i) c = kCrc[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return ~c;
}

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

std::size_t wholeBlocks(std::size_t n) {
  return (n + kBlock - 1) / kBlock * kBlock;
}

struct Writer {
  std::vector<unsigned char>& out;
  void u8(unsigned char v) { out.push_back(v); }
  void u32(std::uint32_t v) {
    const std::size_t at = out.size();
    out.resize(at + 4);
    put32(out.data() + at, v);
  }
  void bytes(const std::string& s) {
    u32(static_cast<std::uint32_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
  }
};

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

bool decode(const unsigned char* p, std::size_t n, std::uint32_t flags, SqlitePrefs::Batch& out) {
  out.clearAll = (flags & kClearAll) != 0;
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

void encode(const SqlitePrefs::Changes& changes, bool clearAll, std::uint64_t salt,
            std::uint64_t seq, std::vector<unsigned char>& out) {
  out.clear();
  out.resize(kHeaderBytes);
  Writer w{out};
  for (const auto& [key, e] : changes) {
    if (!e) {
      w.u8(kDelete);
      w.bytes(key);
      continue;
    }
    switch (e->type) {
      case PrefType::Int:
        w.u8(kInt);
        w.bytes(key);
        w.u32(static_cast<std::uint32_t>(e->i));
        break;
      case PrefType::Float: {
        std::uint32_t bits;
        std::memcpy(&bits, &e->f, sizeof bits);
        w.u8(kFloat);
        w.bytes(key);
        w.u32(bits);
        break;
      }
      default:
        w.u8(kString);
        w.bytes(key);
        w.bytes(e->s);
        break;
    }
  }
  const std::size_t payload = out.size() - kHeaderBytes;
  unsigned char* h = out.data();
  put32(h, kMagic);
  put32(h + 4, clearAll ? kClearAll : 0);
  put64(h + 8, salt);
  put64(h + 16, seq);
  put32(h + 24, static_cast<std::uint32_t>(payload));
  const std::uint32_t c = crc32(out.data() + kHeaderBytes, payload, crc32(h, 28));
  put32(h + 28, c);
  // The rest of the last block: zeros, never what a longer earlier record left there.
  out.resize(wholeBlocks(out.size()), 0);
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
    if (!decode(r + kHeaderBytes, length, flags, batch)) break;
    if (seq > folded) out.batches.push_back(std::move(batch));
    out.lastSeq = seq;
    at += wholeBlocks(kHeaderBytes + length);
  }
  out.end = static_cast<std::int64_t>(at);
  return out;
}

int File::open(const std::string& path, sqlite3_vfs* vfs, std::string& why) {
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
  file_ = f;
  h.file = nullptr;
  mem_ = std::move(h.mem);
  return SQLITE_OK;
}

void File::close() {
  if (file_) file_->pMethods->xClose(file_);
  file_ = nullptr;
  mem_.reset();
}

bool File::sameOnDisk() const {
  struct stat st {};
  return ::stat(path_.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_;
}

int File::write(const std::vector<unsigned char>& bytes, std::int64_t at) {
  const int rc = file_->pMethods->xWrite(file_, bytes.data(), static_cast<int>(bytes.size()), at);
  if (rc != SQLITE_OK) return rc;
  return file_->pMethods->xSync(file_, SQLITE_SYNC_NORMAL | SQLITE_SYNC_DATAONLY);
}

}  // namespace wf::eng::redo
