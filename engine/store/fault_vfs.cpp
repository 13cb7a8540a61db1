#include "engine/store/fault_vfs.h"

#include "engine/store/vfs_shim.h"

#include <sqlite3.h>

#include <cstring>

namespace wf::eng::faults {

namespace {

Mode g_mode = Mode::None;
bool g_installed = false;
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
// One method table shared by the files opened through the layer.
sqlite3_io_methods g_io;

using vfs::real;

int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  if (g_mode == Mode::DiskFull) return SQLITE_FULL;
  if (g_mode == Mode::ReadOnlyFolder) return SQLITE_READONLY;
  return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s) {
  if (g_mode == Mode::ReadOnlyFolder) return SQLITE_READONLY;
  return real(f)->pMethods->xTruncate(real(f), s);
}
int xShmMap(sqlite3_file* f, int pg, int sz, int extend, void volatile** p) {
  // The shared-memory index is a file beside the profile, which a read-only folder cannot hold.
  if (g_mode == Mode::ReadOnlyFolder) return SQLITE_CANTOPEN;
  return real(f)->pMethods->xShmMap(real(f), pg, sz, extend, p);
}

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  if (g_mode == Mode::ReadOnlyFolder && (flags & SQLITE_OPEN_READWRITE)) {
    // As the system does with a file it may not write: open it for reading, or not at all
    // when it would have to be created.
    int exists = 0;
    if (name) g_real->xAccess(g_real, name, SQLITE_ACCESS_EXISTS, &exists);
    if (!exists) return SQLITE_CANTOPEN;
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  return vfs::openBehind(g_real, g_io, name, f, flags, outFlags);
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
  if (g_mode == Mode::ReadOnlyFolder) return SQLITE_IOERR_DELETE;
  return g_real->xDelete(g_real, name, syncDir);
}

int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  const int rc = g_real->xAccess(g_real, name, flags, out);
  // Only the question about writing gets a changed answer; whether a file exists is still told
  // truly.
  if (g_mode == Mode::ReadOnlyFolder && flags == SQLITE_ACCESS_READWRITE) *out = 0;
  return rc;
}

void build() {
  g_real = sqlite3_vfs_find(nullptr);
  g_vfs = *g_real;  // the calls we do not wrap only read the layer's settings
  g_vfs.zName = "wf-faults";
  g_vfs.szOsFile = static_cast<int>(sizeof(vfs::File)) + g_real->szOsFile;
  g_vfs.xOpen = xOpen;
  g_vfs.xDelete = xDelete;
  g_vfs.xAccess = xAccess;
  g_vfs.pNext = nullptr;
  g_io = vfs::passThrough();
  g_io.xWrite = xWrite;
  g_io.xTruncate = xTruncate;
  g_io.xShmMap = xShmMap;
}

}  // namespace

void install() {
  if (!g_installed) {
    build();
    // Zero keeps the system's layer the default, so a connection uses this one only when opened
    // with vfsName().
    sqlite3_vfs_register(&g_vfs, 0);
    g_installed = true;
  }
}

void uninstall() {
  // Files still open keep working, since the tables are static, and with the mode back at None
  // their calls pass through.
  if (g_installed) sqlite3_vfs_unregister(&g_vfs);
  g_installed = false;
  g_mode = Mode::None;
}

void set(Mode m) { g_mode = m; }
Mode mode() { return g_mode; }
// A null name makes sqlite3_open_v2 take the default layer, so callers can pass the result on
// unchecked.
const char* vfsName() { return g_installed ? g_vfs.zName : nullptr; }

}  // namespace wf::eng::faults
