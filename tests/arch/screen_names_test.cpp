// A screen's name is written once, in screens/screen_list.h; everything else reaches the screen
// through that declaration, so renaming a screen cannot leave one of its callers behind. The
// check reads the names out of the declaration and fails on any of them as a string literal in
// the game's code (comments may still name a screen).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kDeclaration = "screens/screen_list.h";

// The string literals of a line of code, up to a line comment. Escapes are skipped over, not
// decoded: no screen name holds one.
std::vector<std::string> literals(const std::string& line) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line.compare(i, 2, "//") == 0) break;
    if (line[i] != '"' && line[i] != '\'') continue;
    const char quote = line[i];
    std::size_t j = i + 1;
    while (j < line.size() && line[j] != quote) j += line[j] == '\\' ? 2 : 1;
    if (quote == '"') out.push_back(line.substr(i + 1, j - i - 1));
    i = j;
  }
  return out;
}

bool isInclude(const std::string& line) {
  const std::size_t i = line.find_first_not_of(" \t");
  return i != std::string::npos && line[i] == '#';
}

std::set<std::string> declaredNames(const fs::path& root) {
  std::ifstream in(root / kDeclaration);
  std::set<std::string> names;
  for (std::string line; std::getline(in, line);)
    if (line.find("inline static const std::string") != std::string::npos)
      for (const auto& s : literals(line)) names.insert(s);
  return names;
}

std::vector<std::string> strayLiterals(const fs::path& root, const std::set<std::string>& names) {
  std::vector<std::string> found;
  for (const char* dir : {"profile", "progression", "services", "hunt", "minigames", "scenes",
                          "screens", "commands", "app"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const fs::path rel = fs::relative(entry.path(), root);
      if (rel == kDeclaration) continue;
      std::ifstream in(entry.path());
      int n = 0;
      for (std::string line; std::getline(in, line);) {
        ++n;
        if (isInclude(line)) continue;
        for (const auto& s : literals(line))
          if (names.count(s))
            found.push_back(rel.generic_string() + ":" + std::to_string(n) + ": \"" + s + "\"");
      }
    }
  }
  return found;
}

TEST(ScreenNames, ScanReadsTheDeclarationAndSkipsComments) {
  const auto names = declaredNames(WF_SOURCE_DIR);
  EXPECT_TRUE(names.count("MainMenuPanel"));
  EXPECT_TRUE(names.count("RewardedGame Popup"));
  EXPECT_EQ(literals(R"(show("MainMenuPanel"); // "HudPanel")"),
            std::vector<std::string>{"MainMenuPanel"});
  EXPECT_EQ(literals(R"(f('"', "a\"b", "c");)"), (std::vector<std::string>{"a\\\"b", "c"}));
}

TEST(ScreenNames, NoScreenNameIsWrittenOutsideItsDeclaration) {
  const auto stray = strayLiterals(WF_SOURCE_DIR, declaredNames(WF_SOURCE_DIR));
  std::ostringstream list;
  for (const auto& s : stray) list << "\n  " << s;
  EXPECT_TRUE(stray.empty()) << "screen names written out instead of taken from "
                             << kDeclaration.string() << ":" << list.str();
}

}  // namespace
