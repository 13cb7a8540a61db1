// A profile file of arbitrary bytes: the store opens it or moves it aside and says so, never
// crashes; whatever it opened, what it commits opens again as the same profile.
#include "engine/store/sqlite_prefs.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string& folder() {
  static const std::string dir = [] {
    // Memory-backed when the machine has it: every input is written, opened and saved.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "wf-fuzz-profile-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  return dir;
}

void quiet(const std::string&) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder(), ec)) fs::remove_all(e.path(), ec);
  const std::string path = folder() + "/" + wf::eng::SqlitePrefs::kFileName;
  {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  int coins = 0;
  {
    auto opened = wf::eng::SqlitePrefs::open(folder(), quiet);
    wf::eng::SqlitePrefs& store = *opened.store;
    if (!store.persistent()) return 0;
    for (const std::string& k : store.keys()) (void)store.getString(k);
    // A new value whatever was stored (an increment would overflow at INT_MAX).
    coins = store.getInt("TOTAL_COIN_KEY") == 7 ? 8 : 7;
    store.setInt("TOTAL_COIN_KEY", coins);
    if (!store.commit()) return 0;
  }
  auto again = wf::eng::SqlitePrefs::open(folder(), quiet);
  // Our own commit must never read as damaged.
  if (!again.message.empty() || !again.store->persistent()) std::abort();
  if (again.store->getInt("TOTAL_COIN_KEY") != coins) std::abort();
  return 0;
}
