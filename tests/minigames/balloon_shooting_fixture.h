// The shooting mini-games driven headless: a hunt scene (every scene carries the games), a game
// opened the way the hub opens it, crosshair drags and button taps through the real UI input.
#pragma once

#include "app/window.h"
#include "engine/render/offscreen.h"
#include "minigames/balloon.h"
#include "minigames/crosshair.h"
#include "minigames/crosshair_prize.h"
#include "minigames/board.h"
#include "minigames/duck2d_manager.h"
#include "minigames/duck2d_movement.h"
#include "tests/harness/harness.h"


#include <iostream>
#include <string>

namespace wf::test {

class ShootingGames {
 public:
  explicit ShootingGames(std::uint64_t seed = 1, bool dev = false)
      : h(HarnessOptions{.scene = "WaveMode", .seed = seed, .dev = dev}) {}

  Harness h;

  SceneObject* root(const std::string& name) {
    for (auto& r : h.engine().roots())
      if (r->name() == name) return r.get();
    return nullptr;
  }
  // "Balloon", "Board" or "Duck2D": the main canvas hidden, then the game's canvas, the
  // crosshair and the game, as the hub shows them.
  void open(const std::string& game) {
    root("Canvas")->setActive(false);
    root(game + "Canvas")->setActive(true);
    root("GunPointer")->setActive(true);
    root(game + "Canvas")->findChild(game + "Game")->setActive(true);
  }
  SceneObject* at(const std::string& path) { return h.engine().findPath(path); }
  PressResult press(const std::string& path) {
    SceneObject* o = at(path);
    return o ? uiInput().click(o) : PressResult::NotFound;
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
