// The game reaches SDL, Bullet, Box2D and SQLite only through platform/: no file of the game
// folders or of platform/ includes one of their headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

std::vector<std::string> violations(const fs::path& root, const std::vector<std::string>& dirs) {
  std::vector<std::string> found;
  for (const auto& dir : dirs) {
    if (!fs::exists(root / dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp")) continue;
      std::ifstream in(entry.path());
      int n = 0;
      for (std::string line; std::getline(in, line);) {
        ++n;
        if (forbidden(includeTarget(line)))
          found.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(n) +
                          ": " + line);
      }
    }
  }
  return found;
}

TEST(IncludeRule, RecognisesTheLibrariesHeaders) {
  for (const char* bad : {"SDL.h", "SDL2/SDL.h", "SDL_mixer.h", "SDL_ttf.h", "sqlite3.h",
                          "box2d/box2d.h", "btBulletDynamicsCommon.h", "LinearMath/btVector3.h",
                          "BulletCollision/CollisionShapes/btSphereShape.h", "bullet/btBulletCollisionCommon.h"})
    EXPECT_TRUE(forbidden(bad)) << bad;
  for (const char* good : {"platform/physics.h", "hunt/bullet.h", "screens/escape.h", "vector",
                           "glm/glm.hpp", "profile/data_list.h"})
    EXPECT_FALSE(forbidden(good)) << good;
  EXPECT_EQ(includeTarget("  #  include <SDL.h>"), "SDL.h");
  EXPECT_EQ(includeTarget("#include \"sqlite3.h\" // store"), "sqlite3.h");
  EXPECT_EQ(includeTarget("// #include <SDL.h>"), "");
}

TEST(IncludeRule, GameFoldersAndPlatformUseOnlyThePlatform) {
  const fs::path root = WF_SOURCE_DIR;
  ASSERT_TRUE(fs::exists(root / "platform"));
  auto found = violations(root, {"platform", "profile", "hunt", "screens", "progression",
                                 "minigames", "services", "scenes"});
  std::string report;
  for (auto& f : found) report += f + "\n";
  EXPECT_TRUE(found.empty()) << report;
}

}  // namespace
