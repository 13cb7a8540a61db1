// What is on screen, read from the scene the way a player sees it: the canvases from the top
// down, their visible children, the visible buttons with their command ids. Shared by the
// script steps, the crawler and the monkey, so they cover every screen that is built, by what
// it contains rather than by a list of names.
#pragma once

#include "platform/engine.h"

#include <string>
#include <vector>

namespace wf::program {

// Visible canvas roots of the scene and of the persistent set, topmost first (highest
// `Canvas::order`; among equals the later one, which is drawn last).
std::vector<SceneObject*> canvasesTopFirst(Engine& engine);

// The command a button runs: its `ButtonTransition.id`, else the operation it is bound to, else "".
std::string commandId(SceneObject& button);

// How scripts name an object: the path under "Canvas" for the main canvas ("HudPanel/FireButton"),
// the full path for other canvases ("AdCanvas/AdClose").
std::string scriptPath(const SceneObject& obj);
// The object a script path names, or nullptr.
SceneObject* findScriptPath(Engine& engine, const std::string& path);

struct ButtonInfo {
  SceneObject* object = nullptr;
  std::string path;  // script path
  std::string id;
  bool interactable = false;
};
// Every visible button, in drawing order (bottom canvas first).
std::vector<ButtonInfo> visibleButtons(Engine& engine);

// The button `press ID` means: visible, carrying that id, on the topmost visible canvas child
// that has one (preferring an interactable one there). nullptr and `why` when there is none.
SceneObject* buttonForId(Engine& engine, const std::string& id, std::string& why);

// "MainMenuPanel", "RewardPanel" (the visible children of "Canvas" in drawing order), then the
// visible children of the other canvases as "<canvas without its 'Canvas' suffix>:<child>"
// (a child whose name holds a ':' already, as the ads' "Ad:banner", as it is).
std::vector<std::string> visibleScreens(Engine& engine);

// The topmost visible child of "Canvas" (the screen, or the popup over it), or nullptr.
SceneObject* topOfCanvas(Engine& engine);

// Where a player taps the object: the centre of where it is drawn on the current window shape.
Vec2 tapPoint(const SceneObject& obj);
// Whether a player's tap on the centre of the object reaches it (nothing drawn over it).
bool reachableByTap(SceneObject& obj);

}  // namespace wf::program
