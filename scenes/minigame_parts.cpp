#include "scenes/minigame_games.h"
#include "scenes/scene_parts.h"

namespace wf::scenes {

void addMiniGameParts(const SceneParts& parts) {
  addBalloonGame(parts);
  addBoardGame(parts);
  addDuck2DGame(parts);
}

}  // namespace wf::scenes
