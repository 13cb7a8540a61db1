#include "scenes/minigame_games.h"

namespace wf::scenes {

void addBalloonGame(const SceneParts&) {}

}  // namespace wf::scenes
