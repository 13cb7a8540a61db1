#include "minigames/mini_game_manager.h"

namespace wf {

void MiniGameManager::showfirstspinpopup() {}

MiniGameManager* findMiniGameManager() {
  SceneObject* o = engine().find("MiniGames");
  return o ? o->get<MiniGameManager>() : nullptr;
}

}  // namespace wf
