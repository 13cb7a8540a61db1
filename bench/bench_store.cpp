// Cost of saving the profile: a commit of 50 changed keys beside the floor it cannot beat, one
// plain write and fsync of a file in the same folder: 4 KiB overwritten in place, so the sync
// records no new file size. (A commit writes at least one 4 KiB page plus its 24-byte frame
// header, two file-system blocks.) Both run in the working directory, so run them from a
// folder on the disk the profile lives on.
#include "engine/store/sqlite_prefs.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ScratchFolder {
  fs::path path = fs::current_path() / ("wf-bench-store-" + std::to_string(::getpid()));
  ScratchFolder() { fs::create_directories(path); }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

void BM_StoreCommit50ChangedKeys(benchmark::State& state) {
  ScratchFolder dir;
  auto store = wf::eng::SqlitePrefs::open(dir.path.string()).store;
  // A profile about the size of a played one: the 50 keys change among 200.
  std::string keys[200];
  for (int i = 0; i < 200; ++i) {
    keys[i] = "key" + std::to_string(i);
    store->setInt(keys[i], i);
  }
  store->commit();
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < 50; ++i) store->setInt(keys[(i * 4 + round) % 200], round * 1000 + i);
    if (!store->commit()) state.SkipWithError("commit failed");
  }
}
BENCHMARK(BM_StoreCommit50ChangedKeys)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PlainWriteAndFsync(benchmark::State& state) {
  ScratchFolder dir;
  const std::string file = (dir.path / "profile-sized.bin").string();
  const int fd = ::open(file.c_str(), O_CREAT | O_RDWR | O_TRUNC, 0644);
  char page[4096] = {};
  for (auto _ : state) {
    ++page[0];
    if (::pwrite(fd, page, sizeof page, 0) != static_cast<ssize_t>(sizeof page) || ::fsync(fd) != 0)
      state.SkipWithError("write or fsync failed");
  }
  ::close(fd);
}
BENCHMARK(BM_PlainWriteAndFsync)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
