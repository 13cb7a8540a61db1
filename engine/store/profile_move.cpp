#include "engine/store/profile_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace wf::eng::profile {

namespace fs = std::filesystem;

namespace {

// SQLite's log, index and journal go along, and the commit log of earlier builds: what they
// hold belongs to this file only.
const char* const kCompanions[] = {"-wal", "-shm", "-journal", "-redo"};

bool taken(const std::string& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// Renames without replacing: link() fails when the target exists, where rename() would
// silently overwrite it.
bool moveNoReplace(const std::string& from, const std::string& to, std::string& why) {
  if (::link(from.c_str(), to.c_str()) == 0) {
    if (::unlink(from.c_str()) == 0) return true;
    why = "cannot remove " + from + ": " + std::strerror(errno);
    ::unlink(to.c_str());
    return false;
  }
  const int err = errno;
  if (err != EPERM && err != ENOTSUP && err != EXDEV && err != EMLINK) {
    why = "cannot move " + from + ": " + std::strerror(err);
    return false;
  }
  // Folders without hard links: the name was checked free just before.
  if (taken(to) || ::rename(from.c_str(), to.c_str()) != 0) {
    why = "cannot move " + from + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

// The first "<path>.corrupt-<stamp>[-n]" whose names are all free.
std::string freeStem(const std::string& path, const std::string& stamp) {
  for (int n = 0; n < 1000; ++n) {
    std::string stem = path + ".corrupt-" + stamp + (n ? "-" + std::to_string(n) : "");
    bool free = !taken(stem);
    for (const char* c : kCompanions) free = free && !taken(stem + c);
    if (free) return stem;
  }
  return "";
}

}  // namespace

std::string moveAside(const std::string& path, const std::string& stamp, std::string& why) {
  const std::string stem = freeStem(path, stamp);
  if (stem.empty()) {
    why = "no free name to move " + path + " to";
    return "";
  }
  if (taken(path) && !moveNoReplace(path, stem, why)) return "";
  // A leftover -wal beside a fresh file would be replayed into it, so the companions must
  // follow; if one cannot, the caller must not start a profile here.
  for (const char* c : kCompanions)
    if (taken(path + c) && !moveNoReplace(path + c, stem + c, why)) return "";
  return stem;
}

std::string timestampNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  char buf[32] = "00000000-000000";
  if (localtime_r(&now, &tm)) std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace wf::eng::profile
