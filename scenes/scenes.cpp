/*
 * Ties each scene's name and number to its builder, which is passed on here, not called.
 */
#include "scenes/scenes.h"

#include "scenes/hunt_scene.h"
#include "scenes/main_menu.h"

namespace wf {

void registerScenes(Engine& engine) {
  engine.registerScene("MainMenu", 0, scenes::buildMainMenu);
  engine.registerScene("WaveMode", 1, scenes::buildWaveMode);
  engine.registerScene("InfinityMode", 2, scenes::buildInfinityMode);
}

}  // namespace wf
