#include "scenes/minigame_games.h"

namespace wf::scenes {

void addDuck2DGame(const SceneParts&) {}

}  // namespace wf::scenes
