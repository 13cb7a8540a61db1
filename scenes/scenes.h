// The game's scenes, built in code.
#pragma once

#include "platform/engine.h"

namespace wf {

// Registers "MainMenu" (number 0), "WaveMode" (number 1) and "InfinityMode" (number 2).
void registerScenes(Engine& engine);

}  // namespace wf
