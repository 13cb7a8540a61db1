// The 2D duck shoot: ducks cross the screen from either side for a fixed time, each one shot
// scores 5, and the score is paid on the balloon shoot's ladder.
#pragma once

#include "minigames/crosshair_timed_game.h"
#include "screens/process_state.h"

namespace wf {

class Duck2DManager : public CrosshairTimedGame {
 public:
  Duck2DManager();

  Prefab duck;  // builds an inactive duck with Duck2DMovement and a collider tagged "Duck2D"
  int count = 0;
  int spawnlimit = 3;
  inline static int& ducksalive = processState.hunt.miniGameDucksAlive;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  void shoot() override;
  void onEnable() override;

 private:
  void createduck();
  void clearLeftovers();
};

}  // namespace wf
