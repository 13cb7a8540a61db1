// The mini-game family of every scene: the prize service, the hub on "MiniGames" with its
// panel, popups and the Lucky Wheel, the flat camera "MiniCamera", the three shooting games,
// and in the hunts the special ducks that earn plays.
#include "minigames/menu_offer_buttons.h"
#include "minigames/mini_game_manager.h"
#include "minigames/prize_distribution.h"
#include "minigames/special_duck.h"
#include "platform/sprites2d.h"
#include "scenes/minigame_games.h"
#include "scenes/minigame_hub.h"
#include "scenes/prefabs.h"
#include "scenes/scene_parts.h"
#include "scenes/tuning.h"
#include "screens/screen_list.h"

#include <cmath>

namespace wf::scenes {

namespace {

constexpr float kPi = 3.14159265f;

// The menu scene brings "MiniGames" itself; a hunt gets one here.
MiniGameManager& hubObject(Engine& engine) {
  SceneObject* o = nullptr;
  for (auto& r : engine.roots())
    if (r->name() == "MiniGames") o = r.get();
  if (!o) o = &engine.create("MiniGames");
  if (MiniGameManager* hub = o->get<MiniGameManager>()) return *hub;
  return o->add<MiniGameManager>();
}

// The flat camera the rewarded-game commands switch on around the hub panel in a hunt: a quiet
// backdrop in place of the paused hunt (a root: it clears the view and has no stage to draw).
void buildMiniCamera(Engine& engine) {
  SceneObject& o = engine.create("MiniCamera");
  Camera2D& c = o.add<Camera2D>();
  c.orthographicSize = tuning::kSpinnerViewSize;
  c.depth = 50;
  c.backgroundTop = Color{0.1f, 0.16f, 0.26f, 1};
  c.backgroundBottom = Color{0.2f, 0.3f, 0.42f, 1};
  c.setEnabled(false);
}

// "MainMenuPanel" carries the mini-game button (with its "Count") and the video button.
void wireMenuButtons(SceneObject& canvas) {
  SceneObject* panel = canvas.findChild(ScreenList::MAIN_MENU_PANEL);
  if (!panel) {
    gameLog().error("Invalid name for parent or for : MainMenuPanel.");
    return;
  }
  MenuOfferButtons& hide = panel->get<MenuOfferButtons>() ? *panel->get<MenuOfferButtons>()
                                                   : panel->add<MenuOfferButtons>();
  if (SceneObject* btn = panel->findChild("MiniGameButton")) {
    hide.minigamebtn = btn->ref();
    // The badge shows whenever the button does: the button itself goes with the last play.
    if (SceneObject* count = btn->findChild("Count")) {
      hide.minigamesumtext = count->getRef<Text>();
      count->setActive(true);
    }
  }
  if (SceneObject* video = panel->findChild("VideoAdButton")) hide.videoadbtn = video->ref();
}

std::vector<ObjectRef> specialLoop(Engine& engine, bool lake) {
  SceneObject& path = engine.create("SpecialDuckPath");
  const float radius = lake ? tuning::kSpecialLoopLake : tuning::kSpecialLoopJungle;
  const int n = 16;
  std::vector<ObjectRef> points;
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * i / n;
    SceneObject& p = engine.create("Point " + std::to_string(i), &path);
    float h = tuning::kSpecialLoopHeight + std::sin(a * 2) * 1.5f;
    p.transform().setPosition(Vec3(std::cos(a) * radius, h, std::sin(a) * radius));
    points.push_back(p.ref());
  }
  return points;
}

void buildSpecialDucks(Engine& engine, bool lake) {
  std::vector<ObjectRef> loop = specialLoop(engine, lake);
  SceneObject& root = engine.create("SpecialDucks");
  SpecialDuck& special = root.add<SpecialDuck>();
  Vec3 start = loop[0]->transform().position();
  SceneObject& balloon = engine.spawn(prefabs::balloonDuck(loop, tuning::kSpecialDuckSpeed),
                                      start, Quat(1, 0, 0, 0), &root);
  SceneObject& board = engine.spawn(prefabs::boardDuck(loop, tuning::kSpecialDuckSpeed), start,
                                    Quat(1, 0, 0, 0), &root);
  balloon.setActive(false);
  board.setActive(false);
  special.balloonduck = balloon.ref();
  special.boardduck = board.ref();
}

}  // namespace

void addMiniGameParts(const SceneParts& parts) {
  Engine& engine = parts.engine;
  engine.create("PrizeDistribution").add<PrizeDistribution>();
  MiniGameManager& hub = hubObject(engine);
  buildHubScreens(parts, hub);
  buildSpinnerGame(engine, hub);
  buildMiniCamera(engine);
  if (parts.hunt())
    buildSpecialDucks(engine, parts.waveMode());
  else
    wireMenuButtons(parts.canvas);
  addBalloonGame(parts);
  addBoardGame(parts);
  addDuck2DGame(parts);
  hub.resettext();
}

}  // namespace wf::scenes
