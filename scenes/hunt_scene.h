// The pieces the two hunt scenes are built from (internal to scenes/).
#pragma once

#include "platform/engine.h"

#include <string>
#include <vector>

namespace wf {
class HuntController;
}

namespace wf::scenes {

enum class Biome { Lake, Jungle };

// hunt_world.cpp: ground height of the biome at (x, z), the terrain, the water and the decor.
// Decor keeps clear of `stands` (ground points), so no reed or tree stands in the hunter's face.
float groundHeight(Biome biome, float x, float z);
void buildWorld(Engine& engine, Biome biome, const std::vector<Vec3>& stands);

// hunt_player.cpp: the "Player" rig (look controller, hunt controller, cameras, guns).
HuntController& buildPlayer(Engine& engine, bool waveMode);

// hunt_canvas.cpp and hunt_popups.cpp: the system objects (EventSystem, ScreenManager,
// ButtonCommands) and the "Canvas" with every screen and popup, wired to the controller.
void buildCanvas(Engine& engine, HuntController& player, bool waveMode);
void buildPopups(SceneObject& canvas, HuntController& player, bool waveMode);
// result_progress.cpp: on the pass and failure screens, the road of waves or states, the
// kills against the target after a failure and the coins a pass banked counting up.
void buildResultProgress(SceneObject& canvas, HuntController& player, bool waveMode);
// hunt_feedback.cpp: the hit marker, the kills' rising coins, the jungle's kill counter and
// the failure screen's reason, after the canvas is built.
void buildHuntFeedback(Engine& engine, SceneObject& canvas, HuntController& player, bool waveMode);
// hunt_hints.cpp: the one-time hints of a new hunter, on a card a tap closes.
void buildHuntHints(Engine& engine, SceneObject& canvas, HuntController& player, bool waveMode);
// A banner that shows itself for `life` seconds (then opens its TimedMessage's trigger, when
// given), a notice the hunt goes on under.
SceneObject& timedMessage(SceneObject& canvas, const std::string& name, const std::string& text,
                          float life, Color color, float y = 200, Vec2 size = Vec2(720, 90));

// A stand: an object at ground level facing `lookAt`, with the platform model.
SceneObject& buildStand(Engine& engine, SceneObject& parent, int index, Vec3 at, Vec3 lookAt);

void buildWaveMode(Engine& engine);
void buildInfinityMode(Engine& engine);

}  // namespace wf::scenes
