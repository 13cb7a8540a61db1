/*
 * Registers a second SQLite file layer that forwards calls to the system's and refuses some of
 * them according to g_mode. xOpen wraps each file the system opens, and the calls on that file
 * then come through g_io and are passed on by real(). The mode is read at every call, so a change
 * also reaches files already open. install must come before a profile is opened by the layer's
 * name.
 */
#include "engine/store/fault_vfs.h"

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

// Our file wraps the system's, which lives right behind it in the same allocation.
struct File {
  // Must stay the first member: SQLite passes around a sqlite3_file pointer, and the casts to File
  // rely on both having the same address.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int xClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  if (g_mode == Mode::DiskFull) return SQLITE_FULL;
  if (g_mode == Mode::ReadOnlyFolder) return SQLITE_READONLY;
  return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s) {
  // A full disk does not refuse this call; only the read-only folder does.
  if (g_mode == Mode::ReadOnlyFolder) return SQLITE_READONLY;
  return real(f)->pMethods->xTruncate(real(f), s);
}
int xSync(sqlite3_file* f, int fl) { return real(f)->pMethods->xSync(real(f), fl); }
int xFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int xFileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int pg, int sz, int extend, void volatile** p) {
  // The shared-memory index is a file beside the profile, which a read-only folder cannot hold.
  if (g_mode == Mode::ReadOnlyFolder) return SQLITE_CANTOPEN;
  return real(f)->pMethods->xShmMap(real(f), pg, sz, extend, p);
}
int xShmLock(sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); }
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); }
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = reinterpret_cast<File*>(f);
  // SQLite calls xClose after a failed open when pMethods is set, so it is cleared before the
  // early return below.
  file->base.pMethods = nullptr;
  // file + 1 is the first byte after our struct; build asks SQLite for enough room there through
  // szOsFile.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  if (g_mode == Mode::ReadOnlyFolder && (flags & SQLITE_OPEN_READWRITE)) {
    // As the system does with a file it may not write: open it for reading, or not at all
    // when it would have to be created.
    int exists = 0;
    // A temporary file has no name, so exists stays 0 and the open is refused, as for a file that
    // is not there.
    if (name) g_real->xAccess(g_real, name, SQLITE_ACCESS_EXISTS, &exists);
    if (!exists) return SQLITE_CANTOPEN;
    // An existing file asked for with READWRITE and CREATE is opened with READONLY instead, and
    // outFlags lets SQLite see what it got.
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
  // The system's layer sets its methods when the file needs closing, even if the open failed. Ours
  // are set in the same case, so xClose has a real file to pass on to.
  if (file->real->pMethods) {
    // The number tells SQLite which calls it may use: the shared-memory ones come with version 2,
    // xFetch and xUnfetch with version 3.
    g_io.iVersion = file->real->pMethods->iVersion;
    file->base.pMethods = &g_io;
  }
  return rc;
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
  // Null asks for SQLite's default layer.
  g_real = sqlite3_vfs_find(nullptr);
  g_vfs = *g_real;  // the calls we do not wrap only read the layer's settings
  g_vfs.zName = "wf-faults";
  // SQLite allocates this many bytes per file: with 16 for File and 120 for the system's part,
  // 136.
  g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
  g_vfs.xOpen = xOpen;
  g_vfs.xDelete = xDelete;
  g_vfs.xAccess = xAccess;
  // The copied link belongs to SQLite's own list of layers; registering sets it anew.
  g_vfs.pNext = nullptr;
  g_io = sqlite3_io_methods{3,         xClose,    xRead,     xWrite,       xTruncate,
                            xSync,     xFileSize, xLock,     xUnlock,      xCheckReservedLock,
                            xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap,
                            xShmLock,  xShmBarrier, xShmUnmap, xFetch,     xUnfetch};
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
