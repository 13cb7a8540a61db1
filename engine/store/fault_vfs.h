// Storage faults on demand, for tests: a SQLite file layer over the system's that can act as a
// folder nobody may write to, or a disk that is full. Installed, every profile opened afterwards
// goes through it; uninstalled, profiles open on the system's layer again.
#pragma once

namespace wf::eng::faults {

enum class Mode {
  None,            // passes everything through
  ReadOnlyFolder,  // nothing can be created, written or deleted; existing files read fine
  DiskFull,        // every write fails as on a full disk
};

void install();    // profiles opened from now on use the fault layer
void uninstall();  // back to the system's layer for new profiles
void set(Mode m);  // takes effect at once, for profiles already open too
Mode mode();
// The layer's name for sqlite3_open_v2, or nullptr when it is not installed.
const char* vfsName();

}  // namespace wf::eng::faults
