// Every profile key is spelled once, in the key table: the game folders name a key through its
// entry, never as a string of their own, so two spellings of one key cannot drift apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTable = "profile/profile_keys.h";

// A key's name is also the name of a scene object, a tag, a command id or a label in these
// cases ("Energy" is a read-out's object, "Sound" a button, "BoardGame" a tag): such a string is
// a key only as the argument of a store call.
const std::set<std::string> kAlsoOtherNames = {"Bag",
                                               "BalloonGame",
                                               "BoardGame",
                                               "Energy",
                                               "GunUpgradeWave2",
                                               "JungleSeasonButton",
                                               "LocationUnlockWave4",
                                               "Music",
                                               "PlayRewardedGame",
                                               "RateUs",
                                               "Share",
                                               "Sound",
                                               "SpinnerGame",
                                               "Time",
                                               "WeaponUnlockWave4"};

// screens/ sits below profile/ in the folder stack and cannot include the table: its own few
// reads stay spelled out, and only these.
const std::set<std::pair<std::string, std::string>> kBelowTheTable = {
    {"screens/readouts.cpp", "TOTAL_COIN_KEY"},
    {"screens/readouts.cpp", "TOTAL_SCORE_KEY"},
    {"screens/readouts.cpp", "Energy"},
    {"screens/screen_manager.cpp", "Started"},
    {"screens/button_commands.cpp", "SceneName"},
    {"screens/button_commands.cpp", "Sound"}};

const std::vector<std::string> kGameFolders = {"screens",  "profile", "progression",
                                               "services", "hunt",    "minigames",
                                               "commands", "scenes",  "app"};

// The string literals of a line of code, comments left out.
std::vector<std::string> literals(const std::string& line) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line.compare(i, 2, "//") == 0) break;
    if (line[i] == '\'') {  // a character literal, such as '"'
      i = line.find('\'', i + 2);
      if (i == std::string::npos) break;
      continue;
    }
    if (line[i] != '"') continue;
    std::string s;
    for (++i; i < line.size() && line[i] != '"'; ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) ++i;
      s += line[i];
    }
    found.push_back(s);
  }
  return found;
}

bool callsTheStore(const std::string& line) {
  for (std::string_view call : {"getInt(", "setInt(", "getFloat(", "setFloat(", "getString(",
                                "setString(", "hasKey(", "deleteKey(", "getIndex(", "addInt("})
    if (line.find(call) != std::string::npos) return true;
  return false;
}

// The stored names of the table's entries, each with the line it is on.
std::map<std::string, std::vector<int>> tableNames(const fs::path& root) {
  std::map<std::string, std::vector<int>> names;
  std::ifstream in(root / kTable);
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    ++n;
    if (line.rfind("inline constexpr ", 0) != 0 || line.find("Key ") == std::string::npos) continue;
    auto lits = literals(line);
    if (!lits.empty()) names[lits.front()].push_back(n);
  }
  return names;
}

std::vector<std::string> strayKeys(const fs::path& root,
                                   const std::map<std::string, std::vector<int>>& names) {
  std::vector<std::string> found;
  for (const auto& dir : kGameFolders) {
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string file = fs::relative(entry.path(), root).string();
      if (file == kTable) continue;
      std::ifstream in(entry.path());
      int n = 0;
      for (std::string line; std::getline(in, line);) {
        ++n;
        for (const std::string& s : literals(line)) {
          if (!names.count(s) || kBelowTheTable.count({file, s})) continue;
          if (kAlsoOtherNames.count(s) && !callsTheStore(line)) continue;
          found.push_back(file + ":" + std::to_string(n) + ": \"" + s + "\"");
        }
      }
    }
  }
  return found;
}

TEST(ProfileKeys, TheTableNamesEachKeyOnce) {
  const fs::path root = WF_SOURCE_DIR;
  const auto names = tableNames(root);
  ASSERT_GT(names.size(), 50u) << "no key entries read from " << kTable;
  for (const auto& [name, lines] : names)
    EXPECT_EQ(lines.size(), 1u) << "\"" << name << "\" has " << lines.size() << " entries in "
                                << kTable;
  for (const auto& name : kAlsoOtherNames) EXPECT_TRUE(names.count(name)) << name << " is no key";
}

TEST(ProfileKeys, NoKeyIsSpelledOutsideTheTable) {
  const fs::path root = WF_SOURCE_DIR;
  const auto found = strayKeys(root, tableNames(root));
  std::string list;
  for (const auto& f : found) list += "  " + f + "\n";
  EXPECT_TRUE(found.empty()) << "profile keys written as strings; name them through their entry in "
                             << kTable << " (key::Coins, key::Energy.name, ...):\n"
                             << list;
}

TEST(ProfileKeys, TheCheckFindsAStrayKey) {
  EXPECT_EQ(literals(R"(prefs().getInt("TOTAL_COIN_KEY") + 1; // "Bag")"),
            std::vector<std::string>{"TOTAL_COIN_KEY"});
  EXPECT_TRUE(callsTheStore(R"(p.setInt("Energy", 7))"));
}

}  // namespace
