#include "scenes/minigame_games.h"

namespace wf::scenes {

void addBoardGame(const SceneParts&) {}

}  // namespace wf::scenes
