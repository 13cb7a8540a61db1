// The balloon shoot: balloons of four colours rise for a fixed time; each one popped scores by
// its colour, a golden one adds two seconds instead, and the final score picks a prize.
#pragma once

#include "minigames/crosshair_timed_game.h"

#include <vector>

namespace wf {

class Balloon : public CrosshairTimedGame {
 public:
  Balloon();

  std::vector<Prefab> balloon;  // templates tagged "RedBalloon", "BlueBalloon", ...
  float speed = 5;
  float min = 0, max = 0, down = 0;

  void shoot() override;
  void onEnable() override;

 private:
  void spawnballoon();
  void popAt(SceneObject& hit);
};

}  // namespace wf
