/*
 * Appends to and replaces files so that a failure is reported through `why` and does as little
 * harm as possible to what was there. Appending takes two calls: openToAppend gives the
 * descriptor, which the caller then owns, and appendWhole writes through it. replaceFile stands
 * alone and removes its temporary file when the write or the rename fails.
 */
#include "engine/core/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace wf::eng {

int openToAppend(const std::string& path, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                        0644);
  if (fd < 0) {
    why = path + ": " + (errno == ELOOP ? std::string("a link, not followed") : std::strerror(errno));
    return -1;
  }
  // The type is read from the open descriptor, not the path, so it describes the very file that
  // was opened.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = path + ": not a regular file";
    ::close(fd);
    return -1;
  }
  return fd;
}

bool appendWhole(int fd, const std::string& bytes, std::string& why) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
    return false;
  }
  const off_t start = st.st_size;
  std::string whole;
  char last = '\n';
  // An empty file, or a last byte that cannot be read, counts as ending in a line break.
  if (start > 0 && ::pread(fd, &last, 1, start - 1) != 1) last = '\n';
  if (last != '\n') whole += '\n';
  whole += bytes;
  ssize_t n;
  do {
    n = ::write(fd, whole.data(), whole.size());
  } while (n < 0 && errno == EINTR);
  if (n == static_cast<ssize_t>(whole.size())) return true;
  // A short write sets no errno, so a full disk is reported as the cause.
  const int err = n < 0 ? errno : ENOSPC;
  if (n > 0 && ::ftruncate(fd, start) != 0) {
    why = std::string(std::strerror(err)) + "; a part was left: " + std::strerror(errno);
    return false;
  }
  why = std::strerror(err);
  return false;
}

bool replaceFile(const std::string& path,
                 bool (*write)(const std::string& tempPath, void* ctx, std::string& why), void* ctx,
                 std::string& why) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    why = path + " is not a regular file; left alone";
    return false;
  }
  // mkstemp overwrites the six X's in place, so it needs a writable buffer ending in a NUL.
  std::vector<char> name(path.begin(), path.end());
  for (char c : std::string(".tmp-XXXXXX")) name.push_back(c);
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    why = path + ": no temporary file: " + std::strerror(errno);
    return false;
  }
  // mkstemp's 0600 would keep the picture from anyone else the player shows it to.
  ::fchmod(fd, 0644);
  ::close(fd);
  const std::string temp(name.data());
  if (!write(temp, ctx, why)) {
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    why = path + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace wf::eng
