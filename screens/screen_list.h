// Screen names that code compares against. "GamePlay" is not a canvas child: it is what the
// current screen name reads while the hunt's heads-up screen is up and the hunt runs.
#pragma once

#include <string>

namespace wf {

struct ScreenList {
  inline static const std::string LOADING_PANEL = "LoadingPanel";
  inline static const std::string GAMEPLAY = "GamePlay";
  inline static const std::string HUD_PANEL = "HudPanel";
};

}  // namespace wf
