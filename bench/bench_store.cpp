// Cost of saving the profile: a commit of 50 changed keys (one SQLite transaction, WAL,
// synchronous=FULL) beside the floor it cannot beat, one plain write and fsync of a file in
// the same folder: 4 KiB overwritten in place, so the sync records no new file size. All run
// in the working directory, so run them from a folder on the disk the profile lives on.
#include "engine/store/sqlite_prefs.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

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

// A profile about the size of a played one, committed: the benchmarks change 50 of its 200 keys.
template <typename Store>
void seedProfile(Store& store, std::string (&keys)[200]) {
  for (int i = 0; i < 200; ++i) {
    keys[i] = "key" + std::to_string(i);
    store.setInt(keys[i], i);
  }
  store.commit();
}

void BM_StoreCommit50ChangedKeys(benchmark::State& state) {
  ScratchFolder dir;
  auto store = wf::eng::SqlitePrefs::open(dir.path.string()).store;
  std::string keys[200];
  seedProfile(*store, keys);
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

// The two side by side in one loop, a commit then a plain write and fsync, each timed on its
// own: a busy disk slows both alike, so their ratio holds where the times do not. And the
// write a commit cannot avoid: one log frame, its 24-byte header and a 4 KiB page appended in
// room the log already has, then one fdatasync, as SQLite syncs a commit.
void BM_StoreCommitAgainstFsync(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  auto micros = [](Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  };
  ScratchFolder dir;
  auto store = wf::eng::SqlitePrefs::open(dir.path.string()).store;
  std::string keys[200];
  seedProfile(*store, keys);
  const int fd = ::open((dir.path / "profile-sized.bin").c_str(), O_CREAT | O_RDWR | O_TRUNC, 0644);
  const int log = ::open((dir.path / "log-sized.bin").c_str(), O_CREAT | O_RDWR | O_TRUNC, 0644);
  static char zeros[1 << 20] = {};
  bool ok = fd >= 0 && log >= 0 && ::pwrite(log, zeros, sizeof zeros, 0) == sizeof zeros &&
            ::fdatasync(log) == 0;
  char page[4096] = {};
  std::vector<double> commit, fsync, frame;
  long at = 32, round = 0;
  for (auto _ : state) {
    ++round;
    auto t0 = Clock::now();
    for (int i = 0; i < 50; ++i) store->setInt(keys[(i * 4 + round) % 200], static_cast<int>(round * 1000 + i));
    ok = store->commit() && ok;
    commit.push_back(micros(t0));
    ++page[0];
    t0 = Clock::now();
    ok = ::pwrite(fd, page, sizeof page, 0) == sizeof page && ::fsync(fd) == 0 && ok;
    fsync.push_back(micros(t0));
    if (at + 4120 > static_cast<long>(sizeof zeros)) at = 32;
    t0 = Clock::now();
    ok = ::pwrite(log, page, 24, at) == 24 && ::pwrite(log, page, sizeof page, at + 24) == sizeof page &&
         ::fdatasync(log) == 0 && ok;
    frame.push_back(micros(t0));
    at += 4120;
  }
  if (fd >= 0) ::close(fd);
  if (log >= 0) ::close(log);
  if (!ok) return state.SkipWithError("a commit, write or sync failed");
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  const double c = median(commit), f = median(fsync), l = median(frame);
  state.counters["commit_us"] = c;
  state.counters["fsync_us"] = f;
  state.counters["log_frame_us"] = l;
  state.counters["commit_vs_fsync"] = f > 0 ? c / f : 0;
  state.counters["log_frame_vs_fsync"] = f > 0 ? l / f : 0;
}
BENCHMARK(BM_StoreCommitAgainstFsync)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
