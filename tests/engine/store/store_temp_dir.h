// A scratch data folder per test, removed afterwards, and a quiet store log that tests can read.
#pragma once

#include "engine/store/sqlite_prefs.h"
#include "tests/engine/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace wf::test {

struct TempDir {
  TempFolder folder{"wf-store-"};
  std::filesystem::path path{folder.path()};
  std::string str() const { return path.string(); }
  std::filesystem::path profile() const { return path / "profile.db"; }
  // Names in the folder that start with `prefix`.
  std::vector<std::string> files(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(path)) {
      std::string n = e.path().filename().string();
      if (n.rfind(prefix, 0) == 0) out.push_back(n);
    }
    return out;
  }
};

struct LogLines {
  std::vector<std::string> lines;
  eng::SqlitePrefs::LogFn fn() {
    return [this](const std::string& l) { lines.push_back(l); };
  }
};

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A profile that another writer left in `dir` with Coins 250, Volume 0.5 and Name "Mallard":
// the store opens it with those values and saves over them.
inline void expectTheStoreOpensAndSavesOverIt(const TempDir& dir) {
  auto opened = eng::SqlitePrefs::open(dir.str(), [](const std::string&) {});
  EXPECT_EQ(opened.message, "");
  EXPECT_EQ(opened.store->getInt("Coins"), 250);
  EXPECT_EQ(opened.store->getFloat("Volume"), 0.5f);
  EXPECT_EQ(opened.store->getString("Name"), "Mallard");
  opened.store->setInt("Coins", 251);
  ASSERT_TRUE(opened.store->commit());
  opened.store.reset();
  auto again = eng::SqlitePrefs::open(dir.str(), [](const std::string&) {}).store;
  EXPECT_EQ(again->getInt("Coins"), 251);
  EXPECT_EQ(again->getString("Name"), "Mallard");
}

}  // namespace wf::test
