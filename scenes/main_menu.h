// The pieces of the menu scene "MainMenu" (internal to scenes/), and the loading screen and
// slide that the hunt scenes share with it.
#pragma once

#include "platform/engine.h"

#include <string>

namespace wf::scenes {

// main_menu.cpp: the scene: system objects, the live backdrop, the canvas in drawing order.
void buildMainMenu(Engine& engine);

// main_menu_panel.cpp: the splash, the main menu with its top bar, and the quit prompt.
void buildSplash(SceneObject& canvas);
SceneObject& buildMainMenuPanel(SceneObject& canvas);
// Keeps the menu's left column of buttons closed up when one of them is hidden.
void closeUpSideColumn(Engine& engine, SceneObject& mainMenuPanel);
void buildExitPanel(SceneObject& canvas);
// A read-out box of the menus' top bars: icon, value label (returned), optional "+" button.
SceneObject& topBarBox(SceneObject& bar, const std::string& name, const std::string& icon,
                       Vec2 at, float width, const std::string& plusId);

// main_menu_popups.cpp: the first-time reward offers.
void buildRewardPanels(SceneObject& canvas, SceneObject& mainMenuPanel);

// menu_loading.cpp: "LoadingPanel" with its Loading, and "LoadingSlide" with its LoadingSlide and the
// two markers it slides between (root objects outside the canvas).
SceneObject& buildLoadingPanel(SceneObject& canvas);
SceneObject& buildLoadingSlide(Engine& engine, SceneObject& canvas);

}  // namespace wf::scenes
