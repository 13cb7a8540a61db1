// The game reaches SDL, Bullet, Box2D and SQLite only through platform/: no file of the game
// folders or of platform/ includes one of their headers. And the folders stack: a file includes
// only its own folder and the folders below it, so no two folders include each other.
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

bool startsWith(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}
bool endsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Include targets that belong to the four libraries. Plain string tests rather than <regex>,
// whose GCC 12 code trips -Wmaybe-uninitialized in the sanitizer build.
bool forbidden(const std::string& target) {
  for (std::string_view dir : {"SDL/", "SDL2/", "bullet/", "BulletCollision/", "BulletDynamics/",
                               "BulletSoftBody/", "LinearMath/", "box2d/", "Box2D/"})
    if (startsWith(target, dir)) return true;
  for (std::string_view file : {"btBulletDynamicsCommon.h", "btBulletCollisionCommon.h",
                                "sqlite3.h", "sqlite3ext.h"})
    if (target == file) return true;
  // SDL.h, SDL_mixer.h, SDL_ttf.h, ...: a single SDL header without a folder.
  return startsWith(target, "SDL") && endsWith(target, ".h") &&
         target.find('/') == std::string::npos;
}

// The target of an #include line ("" when the line is no include).
std::string includeTarget(const std::string& line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return "";
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
  i = line.find_first_of("<\"", i + 7);
  if (i == std::string::npos) return "";
  const char close = line[i] == '<' ? '>' : '"';
  const std::size_t j = line.find(close, i + 1);
  return j == std::string::npos ? "" : line.substr(i + 1, j - i - 1);
}

// Calls `fn(folder, file, line number, line)` for every line of the sources in `dirs`.
template <typename Fn>
void forEachSourceLine(const fs::path& root, const std::vector<std::string>& dirs, Fn fn) {
  for (const auto& dir : dirs) {
    if (!fs::exists(root / dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp")) continue;
      std::ifstream in(entry.path());
      int n = 0;
      for (std::string line; std::getline(in, line);) fn(dir, entry.path(), ++n, line);
    }
  }
}

std::string where(const fs::path& root, const fs::path& file, int n, const std::string& line) {
  return fs::relative(file, root).string() + ":" + std::to_string(n) + ": " + line;
}

std::vector<std::string> violations(const fs::path& root, const std::vector<std::string>& dirs) {
  std::vector<std::string> found;
  forEachSourceLine(root, dirs, [&](const std::string&, const fs::path& file, int n,
                                    const std::string& line) {
    if (forbidden(includeTarget(line))) found.push_back(where(root, file, n, line));
  });
  return found;
}

// The stack, bottom first. A folder may include the folders of a lower level; folders of one
// level know nothing of each other. engine/ implements platform/ and only app/ wires it in.
const std::vector<std::vector<std::string>>& levels() {
  static const std::vector<std::vector<std::string>> stack = {
      {"platform"},
      {"engine", "screens"},  // the engine; the screen spine every subsystem uses
      {"profile"},
      {"progression", "services"},
      {"hunt"},
      {"minigames"},
      {"commands"},  // the command families, which use every subsystem
      {"scenes"},
      {"app"},
  };
  return stack;
}

int levelOf(const std::string& folder) {
  for (std::size_t i = 0; i < levels().size(); ++i)
    for (const auto& f : levels()[i])
      if (f == folder) return static_cast<int>(i);
  return -1;
}

bool mayInclude(const std::string& from, const std::string& to) {
  if (from == to) return true;
  if (to == "engine") return from == "app";
  const int a = levelOf(from), b = levelOf(to);
  return a >= 0 && b >= 0 && b < a;
}

// The first folder of a quoted project include ("hunt/gun.h" -> "hunt"), "" for anything else.
std::string includedFolder(const std::string& line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return "";
  const std::string target = includeTarget(line);
  const std::size_t slash = target.find('/');
  if (slash == std::string::npos || line.find('"') == std::string::npos) return "";
  const std::string folder = target.substr(0, slash);
  return levelOf(folder) >= 0 ? folder : "";
}

// Calls `fn(folder, file, line number, line, included folder)` for every project include in
// the folders of the stack.
template <typename Fn>
void forEachProjectInclude(const fs::path& root, Fn fn) {
  std::vector<std::string> dirs;
  for (const auto& level : levels()) dirs.insert(dirs.end(), level.begin(), level.end());
  forEachSourceLine(root, dirs, [&](const std::string& dir, const fs::path& file, int n,
                                    const std::string& line) {
    const std::string to = includedFolder(line);
    if (!to.empty()) fn(dir, file, n, line, to);
  });
}

// Every include that climbs the stack, as "file:line: include".
std::vector<std::string> climbs(const fs::path& root) {
  std::vector<std::string> found;
  forEachProjectInclude(root, [&](const std::string& dir, const fs::path& file, int n,
                                  const std::string& line, const std::string& to) {
    if (!mayInclude(dir, to))
      found.push_back(where(root, file, n, line) + "   (" + dir + " may not include " + to + ")");
  });
  return found;
}

TEST(IncludeRule, RecognisesTheLibrariesHeaders) {
  for (const char* bad : {"SDL.h", "SDL2/SDL.h", "SDL_mixer.h", "SDL_ttf.h", "sqlite3.h",
                          "box2d/box2d.h", "btBulletDynamicsCommon.h", "LinearMath/btVector3.h",
                          "BulletCollision/CollisionShapes/btSphereShape.h", "bullet/btBulletCollisionCommon.h"})
    EXPECT_TRUE(forbidden(bad)) << bad;
  for (const char* good : {"platform/physics.h", "hunt/bullet.h", "screens/back_target.h", "vector",
                           "glm/glm.hpp", "profile/data_list.h"})
    EXPECT_FALSE(forbidden(good)) << good;
  EXPECT_EQ(includeTarget("  #  include <SDL.h>"), "SDL.h");
  EXPECT_EQ(includeTarget("#include \"sqlite3.h\" // store"), "sqlite3.h");
  EXPECT_EQ(includeTarget("// #include <SDL.h>"), "");
}

TEST(IncludeRule, GameFoldersAndPlatformUseOnlyThePlatform) {
  const fs::path root = WF_SOURCE_DIR;
  ASSERT_TRUE(fs::exists(root / "platform"));
  auto found = violations(root, {"platform", "screens", "profile", "progression", "services",
                                 "hunt", "minigames", "commands", "scenes"});
  std::string report;
  for (auto& f : found) report += f + "\n";
  EXPECT_TRUE(found.empty()) << report;
}

TEST(IncludeOrder, TheStackAllowsOnlyDownwardIncludes) {
  EXPECT_TRUE(mayInclude("hunt", "screens"));
  EXPECT_TRUE(mayInclude("commands", "hunt"));
  EXPECT_TRUE(mayInclude("app", "engine"));
  EXPECT_TRUE(mayInclude("minigames", "minigames"));
  EXPECT_FALSE(mayInclude("screens", "hunt"));
  EXPECT_FALSE(mayInclude("progression", "services"));  // one level: strangers
  EXPECT_FALSE(mayInclude("services", "progression"));
  EXPECT_FALSE(mayInclude("scenes", "engine"));
  EXPECT_FALSE(mayInclude("engine", "screens"));
  EXPECT_EQ(includedFolder("#include \"hunt/gun.h\""), "hunt");
  EXPECT_EQ(includedFolder("#include <glm/glm.hpp>"), "");
  EXPECT_EQ(includedFolder("#include \"tests/harness/harness.h\""), "");
}

TEST(IncludeOrder, NoIncludeClimbsTheStack) {
  const fs::path root = WF_SOURCE_DIR;
  auto found = climbs(root);
  std::string report;
  for (auto& f : found) report += f + "\n";
  EXPECT_TRUE(found.empty()) << report;
}

// No folder includes a folder that includes it back (what the stack rules out, counted from
// the includes themselves).
TEST(IncludeOrder, NoTwoFoldersIncludeEachOther) {
  const fs::path root = WF_SOURCE_DIR;
  std::map<std::string, std::set<std::string>> reaches;
  forEachProjectInclude(root, [&](const std::string& dir, const fs::path&, int, const std::string&,
                                  const std::string& to) {
    if (to != dir) reaches[dir].insert(to);
  });
  std::string pairs;
  for (const auto& [from, targets] : reaches)
    for (const auto& to : targets)
      if (from < to && reaches[to].count(from)) pairs += from + " <-> " + to + "\n";
  EXPECT_TRUE(pairs.empty()) << pairs;
}

}  // namespace
