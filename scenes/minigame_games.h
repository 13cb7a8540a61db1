// The three shooting mini-games, each built from its own file onto the scene's canvas; the hub
// (minigame_parts.cpp) opens them.
#pragma once

#include "scenes/scene_parts.h"

namespace wf::scenes {

void addBalloonGame(const SceneParts& parts);  // minigame_balloon.cpp
void addBoardGame(const SceneParts& parts);    // minigame_board.cpp
void addDuck2DGame(const SceneParts& parts);   // minigame_duck2d.cpp

}  // namespace wf::scenes
