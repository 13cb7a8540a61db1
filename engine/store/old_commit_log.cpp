/*
 * Recovers preference changes from a commit log on disk and folds them into one batch. replay()
 * reads the file into memory, walks its records in order, checks each header and checksum, has
 * decode() turn the payload into a batch of its own, and merges the batches numbered above the
 * caller's folded. The first record that fails a check ends the walk; the good ones before it
 * still count. The file is only read.
 */
#include "engine/store/old_commit_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace wf::eng::oldlog {

namespace {

constexpr std::uint32_t kMagic = 0x44524657;  // "WFRD"
constexpr std::uint32_t kClearAll = 1;         // the record's first change wipes every entry
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kBlock = 4096;
// The largest log those builds could leave: a larger file is not one of theirs.
constexpr std::size_t kMostRead = 64 * 64 * kBlock;

enum Kind : unsigned char { kDelete = 0, kInt = 1, kFloat = 2, kString = 3 };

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

// Passing an earlier result as c carries the sum on over a second buffer, since the inversion on
// entry undoes the one at the return.
std::uint32_t crc32(const unsigned char* p, std::size_t n, std::uint32_t c = 0) {
  c = ~c;
  while (n--) {
    c ^= *p++;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return ~c;
}

// A failed has() leaves ok false for good: later reads give 0 or an empty string and move nothing,
// so decode() can test ok once per change.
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

// A record's changes, as a later commit overrides an earlier one; false when it is garbled.
bool decode(const unsigned char* p, std::size_t n, std::uint32_t flags, SqlitePrefs::Batch& out) {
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
      // e stays empty, which marks the key as deleted in the batch.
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

std::vector<unsigned char> readAll(const std::string& path) {
  std::vector<unsigned char> all;
  // O_NONBLOCK keeps the open from hanging on a named pipe; the S_ISREG test then turns it away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  if (fd < 0) return all;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    all.resize(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), kMostRead));
    std::size_t at = 0;
    for (ssize_t n; at < all.size() && (n = ::pread(fd, all.data() + at, all.size() - at,
                                                    static_cast<off_t>(at))) > 0;)
      at += static_cast<std::size_t>(n);
    all.resize(at);
  }
  ::close(fd);
  return all;
}

}  // namespace

int replay(const std::string& path, std::uint64_t salt, std::uint64_t folded,
           SqlitePrefs::Batch& into) {
  if (salt == 0) return 0;
  const std::vector<unsigned char> all = readAll(path);
  std::vector<SqlitePrefs::Batch> records;
  std::uint64_t lastSeq = 0;
  for (std::size_t at = 0; at + kHeaderBytes <= all.size();) {
    const unsigned char* r = all.data() + at;
    const std::uint32_t flags = get32(r + 4);
    const std::uint64_t seq = get64(r + 16);
    const std::uint32_t length = get32(r + 24);
    if (get32(r) != kMagic || get64(r + 8) != salt || (flags & ~kClearAll) != 0) break;
    // Numbers must run without a gap. With folded at 5, a log may begin at 3 or 6, but not at 7.
    if (lastSeq != 0 && seq != lastSeq + 1) break;
    // The records the file does not hold must start right after the last one it does.
    if (lastSeq == 0 && seq > folded + 1) break;
    if (length > all.size() - at - kHeaderBytes) break;
    // The sum covers the header's first 28 bytes, then the payload; the header's last four hold
    // the sum itself.
    if (crc32(r + kHeaderBytes, length, crc32(r, 28)) != get32(r + 28)) break;
    SqlitePrefs::Batch batch;
    if (!decode(r + kHeaderBytes, length, flags, batch)) break;
    // Records up to folded are checked too, to carry the sequence on, but not kept.
    if (seq > folded) records.push_back(std::move(batch));
    lastSeq = seq;
    // Records start on block boundaries: a length of 100 takes 4096 bytes, 4065 takes 8192.
    at += (kHeaderBytes + length + kBlock - 1) / kBlock * kBlock;
  }
  for (const SqlitePrefs::Batch& b : records) {
    // A wipe also discards what earlier records, or the caller, had put in the batch.
    if (b.clearAll) {
      into.changes.clear();
      into.clearAll = true;
    }
    for (const auto& [key, e] : b.changes) into.changes.insert_or_assign(key, e);
  }
  return static_cast<int>(records.size());
}

}  // namespace wf::eng::oldlog
