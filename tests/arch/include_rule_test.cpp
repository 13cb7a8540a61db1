// The game reaches SDL, Bullet, Box2D and SQLite only through platform/: no file of the game
// folders or of platform/ includes one of their headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Include targets that belong to the four libraries.
bool forbidden(const std::string& target) {
  static const std::regex lib(
      R"(^(SDL2?/|SDL[_.A-Za-z0-9]*\.h$|bullet/|btBulletDynamicsCommon\.h$|btBulletCollisionCommon\.h$|)"
      R"(Bullet(Collision|Dynamics|SoftBody)/|LinearMath/|box2d/|Box2D/|sqlite3(ext)?\.h$))");
  return std::regex_search(target, lib);
}

std::vector<std::string> violations(const fs::path& root, const std::vector<std::string>& dirs) {
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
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
        std::smatch m;
        if (std::regex_search(line, m, include) && forbidden(m[1]))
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
