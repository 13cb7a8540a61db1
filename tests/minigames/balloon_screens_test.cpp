// Pictures of the three games in play and of their popups, for looking at (run with
// --gtest_also_run_disabled_tests; WF_SHOTS names the folder).
#include "tests/minigames/balloon_shooting_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace wf::test {
namespace {

void save(ShootingGames& g, const std::string& file, int w = 1280, int h = 720) {
  render::Offscreen off(w, h);
  ASSERT_TRUE(off.ok());
  off.draw(g.h.engine());
  const char* dir = std::getenv("WF_SHOTS");
  std::string path = std::string(dir ? dir : "/tmp/mg_shots") + "/" + file;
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
    save(g, game + "_wide.png", 2340, 1080);
    g.press(game + "Canvas/InfoButton");
    g.h.step();
    save(g, game + "_info.png");
    g.press(game + "Canvas/" + game + "Info/OkButton");
    g.press(game + "Canvas/QuitButton");
    g.h.step();
    save(g, game + "_quit.png");
    g.press(game + "Canvas/QuitPopup/NoButton");
    // The end of a game and the hub's popup over it.
    if (game == "Board") {
      g.aimAt(game, {640, 650});
      g.press("BoardCanvas/FireButton");
    } else {
      // A game that scored 140 and has half a second to go.
      float end = static_cast<float>(gameClock().timeSinceSceneLoad()) + 0.5f;
      std::string score = game == "Balloon" ? "BalloonCanvas" : "Duck2DCanvas";
      g.at(score + "/SecondTextBox/SecondText")->get<Text>()->text = "140";
      if (game == "Balloon") g.balloon().score = 140, g.balloon().totaltime = end;
      if (game == "Duck2D") g.ducks().score = 140, g.ducks().totaltime = end;
    }
    g.h.run(1.2);
    save(g, game + "_result.png");
  }
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

// A flat backdrop another part may leave on behind a game (a quiet gradient behind a panel):
// the game's stage is drawn over it, not the other way round.
TEST(BalloonScreens, StageDrawsOverABackdropLeftOn) {
  ShootingGames g;
  SceneObject& backdrop = g.h.engine().create("Backdrop");
  Camera2D& cam = backdrop.add<Camera2D>();
  cam.depth = 50;
  cam.backgroundTop = cam.backgroundBottom = Color{0.1f, 0.16f, 0.26f, 1};
  g.open("Balloon");
  g.h.step();
  render::Offscreen off(1280, 720);
  ASSERT_TRUE(off.ok());
  off.draw(g.h.engine());
  Color sky = off.pixel(400, 300);
  EXPECT_GT(sky.b, 0.7f) << sky.r << "," << sky.g << "," << sky.b;
}

}  // namespace
}  // namespace wf::test
