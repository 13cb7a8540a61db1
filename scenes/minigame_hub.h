// The mini-game hub's scene content (internal to scenes/): the "MiniGame" panel and the hub's
// popups (minigame_hub.cpp) and the spinner game (minigame_spinner.cpp).
#pragma once

#include "scenes/scene_parts.h"

namespace wf {
class MiniGameManager;
}

namespace wf::scenes {

// The "MiniGame" panel on the scene's canvas, "FirstSpinPopup" and "MiniGamePopup" on it too,
// and the root "MiniGameCanvas" with "RewardPopup" and "NoRewardPopup"; wired into `hub`.
void buildHubScreens(const SceneParts& parts, MiniGameManager& hub);
// The root "SpinnerGame" (its own canvas, camera, wheel and marker), hidden; wired into `hub`.
void buildSpinnerGame(Engine& engine, MiniGameManager& hub);

inline constexpr int kSpinnerCanvasOrder = 10;
inline constexpr int kMiniGameCanvasOrder = 30;  // the prize popups, above every game

}  // namespace wf::scenes
