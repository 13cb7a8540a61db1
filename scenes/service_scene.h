// The services' share of a scene, split by role: the run-long service objects and the popups
// of the main canvas (service_parts.cpp), and the sheets the desktop stand-ins ask the game to
// draw above everything (service_sheets.cpp).
#pragma once

#include "scenes/scene_parts.h"

namespace wf::scenes {

// The canvas of the stand-ins' sheets; above every scene canvas, below the ads.
inline constexpr int kServiceCanvasOrder = 900;

void addServiceSheets(const SceneParts& parts);

}  // namespace wf::scenes
