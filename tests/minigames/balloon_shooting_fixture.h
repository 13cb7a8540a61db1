// The shooting mini-games driven headless: a hunt scene (every scene carries the games), a game
// opened the way the hub opens it, crosshair drags and button taps through the real UI input.
#pragma once

#include "app/window.h"
#include "engine/render/offscreen.h"
#include "minigames/balloon.h"
#include "minigames/crosshair.h"
#include "minigames/crosshair_game.h"
#include "minigames/crosshair_prize.h"
#include "minigames/board.h"
#include "minigames/duck2d_manager.h"
#include "minigames/duck2d_movement.h"
#include "minigames/mini_game_manager.h"
#include "tests/harness/harness.h"


#include <iostream>
#include <string>

namespace wf::test {

// Analytics events sent so far whose name starts with `prefix`.
inline int eventCount(Harness& h, const std::string& prefix) {
  int n = 0;
  for (auto& e : h.analytics().events)
    if (e.name.rfind(prefix, 0) == 0) ++n;
  return n;
}

// One row of a prize table: what is played (a score, an area), the event it sends, the
// profile key it credits and by how much (1 for a limited-time upgrade's flag).
struct PrizeRow {
  int played;
  const char* event;
  const char* key;
  int gain;
};

class ShootingGames {
 public:
  // Plays for every game unless a test sets its own before opening.
  explicit ShootingGames(std::uint64_t seed = 1, bool dev = false)
      : h(HarnessOptions{.scene = "WaveMode",
                         .seed = seed,
                         .sets = {{"BoardGame", "5"}, {"BalloonGame", "5"}},
                         .dev = dev}) {}

  Harness h;

  SceneObject* root(const std::string& name) {
    for (auto& r : h.engine().roots())
      if (r->name() == name) return r.get();
    return nullptr;
  }
  MiniGameManager& hub() { return *root("MiniGames")->get<MiniGameManager>(); }
  // "Balloon", "Board" or "Duck2D" opened by the hub's button operation.
  void open(const std::string& game) {
    if (game == "Board") hub().BoardGameclicked();
    if (game == "Balloon") hub().BalloonGameclicked();
    if (game == "Duck2D") hub().Duck2DGameclicked();
  }
  // The same steps without the hub's test of the counter.
  void openDirect(const std::string& game) {
    root("Canvas")->setActive(false);
    root(game + "Canvas")->setActive(true);
    root("GunPointer")->setActive(true);
    root(game + "Canvas")->findChild(game + "Game")->setActive(true);
  }
  SceneObject* at(const std::string& path) { return h.engine().findPath(path); }
  PressResult press(const std::string& path) {
    SceneObject* o = at(path);
    return o ? uiInput().tap(o) : PressResult::NotFound;
  }
  SceneObject& pointer() { return *root("GunPointer"); }
  Vec2 crosshair() {
    Vec3 p = pointer().transform().position();
    return {p.x, p.y};
  }
  // Moves the crosshair onto a canvas point by dragging the game's drag area.
  void aimAt(const std::string& game, Vec2 target) {
    for (int i = 0; i < 200 && glm::distance(crosshair(), target) > 0.5f; ++i) {
      Vec2 d = target - crosshair();
      float gain = tuningGain(game) * gameClock().deltaTime();
      uiInput().drag(at(game + "Canvas/DragArea"), d / (gain > 0 ? gain : 1));
    }
  }
  float tuningGain(const std::string& game) {
    auto* s = root(game + "Canvas")->findChild("DragArea")->get<PointerSwip>();
    return s ? s->speed : 60;
  }
  Balloon& balloon() { return *root("BalloonCanvas")->findChild("BalloonGame")->get<Balloon>(); }
  Board& board() { return *root("BoardCanvas")->findChild("BoardGame")->get<Board>(); }
  Duck2DManager& ducks() {
    return *root("Duck2DCanvas")->findChild("Duck2DGame")->get<Duck2DManager>();
  }
  Camera2D& camera(const std::string& game) {
    return *root(game + "Canvas")->findChild("StageCamera")->get<Camera2D>();
  }
  Vec2 onCanvas(const std::string& game, Vec3 world) { return camera(game).worldToCanvas(world); }
  int plays(const std::string& key) { return h.prefs().getInt(key); }
  // The hub's result popups on "MiniGameCanvas": the text shown, or "" while hidden.
  std::string popupText(const std::string& popup) {
    SceneObject* p = at("MiniGameCanvas/" + popup);
    return p && p->visible() ? p->findChild("Message")->get<Text>()->text : "";
  }
  // Back on the scene's main canvas with every game hidden.
  bool backAtHub() {
    for (const char* r : {"BalloonCanvas", "BoardCanvas", "Duck2DCanvas", "GunPointer"})
      if (root(r)->visible()) return false;
    return root("Canvas")->visible() && gameClock().timeScale() == 1;
  }
};

}  // namespace wf::test

#include "app/shooting_bot.h"

namespace wf::test {

// The shooting bot plays the open game to its end; false if it had not ended after `seconds`.
inline bool botPlays(ShootingGames& g, program::ShootingBot& bot, double seconds = 60) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (!bot.step()) return bot.finished();
    g.h.step();
  }
  return false;
}

}  // namespace wf::test
