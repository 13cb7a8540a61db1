// Pieces shared by the three flat shooting games' scenes: the game's own canvas with its
// camera, the crosshair, the read-outs, the buttons and the two popups.
#pragma once

#include "minigames/crosshair_timed_game.h"
#include "platform/engine.h"
#include "platform/sprites2d.h"
#include "platform/ui.h"
#include "scenes/scene_parts.h"

#include <functional>
#include <string>
#include <vector>

namespace wf::scenes {

// Calls an exposed operation of the game's component (bound buttons).
using GameOp = std::function<void(const std::string& op)>;

// A hidden root canvas for one game, drawn above the scene's "Canvas".
SceneObject& gameCanvas(const SceneParts& parts, const std::string& name);
// The crosshair every shooting game aims with: one hidden root "GunPointer" per scene, made on
// first use, its position the crosshair's point on the canvas.
SceneObject& gunPointer(const SceneParts& parts);
// The stage camera, a child of the canvas: it draws the sprites under the canvas.
Camera2D& stageCamera(SceneObject& canvas, float orthographicSize, Color top, Color bottom);
// A flat picture on the stage.
SpriteRenderer2D& stageSprite(SceneObject& parent, const std::string& name,
                              const std::string& sprite, Vec2 at, Vec2 size, Color color,
                              int order);
// The screen-filling area whose drags move the crosshair (first child: below the buttons).
void dragArea(SceneObject& canvas, SceneObject& pointer);

struct GameHud {
  ObjectRef quitButton, fireButton, quitPopup, infoPanel;
  CompRef<Text> first, second;  // the two read-outs (time and score, or the shots left)
};
// Title, quit and info buttons, the fire button, two read-outs, the quit question and the
// information panel with `rules`.
// The bound buttons' way to the game's operations (by name, through a weak handle).
template <class T>
GameOp operationsOf(SceneObject& game) {
  CompRef<T> ref = game.getRef<T>();
  return [ref](const std::string& op) {
    if (T* g = ref.get()) g->call(op);
  };
}
GameHud gameHud(SceneObject& canvas, const std::string& title, const std::string& firstCaption,
                const std::string& secondCaption, const std::string& infoName,
                const std::vector<std::string>& rules, const GameOp& op);

// The read-outs, buttons and quit question of a timed game (balloons, 2D ducks).
void wireTimedGame(CrosshairTimedGame& game, const GameHud& hud);

}  // namespace wf::scenes
