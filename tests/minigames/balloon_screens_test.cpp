// Pictures of the three games in play and of their popups, for looking at (run with
// --gtest_also_run_disabled_tests; WF_SHOTS names the folder).
#include "tests/minigames/balloon_shooting_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace wf::test {
namespace {

void save(ShootingGames& g, const std::string& file) {
  render::Offscreen off(1280, 720);
  ASSERT_TRUE(off.ok());
  off.draw(g.h.engine());
  const char* dir = std::getenv("WF_SHOTS");
  std::string path = std::string(dir ? dir : "/tmp") + "/" + file;
  ASSERT_TRUE(off.savePng(path));
}

TEST(BalloonScreens, DISABLED_EachGameAndPopup) {
  for (std::string game : {"Balloon", "Board", "Duck2D"}) {
    ShootingGames g;
    g.h.prefs().setInt(game == "Board" ? "BoardGame" : "BalloonGame", 3);
    g.open(game);
    g.h.run(game == "Board" ? 1.5 : 6.0);
    g.aimAt(game, {700, 330});
    save(g, game + "_play.png");
    g.press(game + "Canvas/InfoButton");
    g.h.step();
    save(g, game + "_info.png");
    g.press(game + "Canvas/" + game + "Info/OkButton");
    g.press(game + "Canvas/QuitButton");
    g.h.step();
    save(g, game + "_quit.png");
  }
}

}  // namespace
}  // namespace wf::test
