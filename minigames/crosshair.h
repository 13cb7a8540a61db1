// The crosshair shared by the shooting mini-games: the drag that moves it (`PointerSwip`) and
// the shot test that finds what lies under it.
#pragma once

#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/sprites2d.h"

#include <optional>

namespace wf {

// On a screen-filling drag area: the crosshair follows the finger's motion, not its position,
// and never leaves the screen.
class PointerSwip : public Component {
 public:
  ObjectRef pointer;
  float speed = 60;  // drag gain
  Vec3 min{0}, max{0};
  ObjectRef _pointertransform;
  Vec3 _position{0};

  void start() override;
  void onDrag(const PointerEvent& e) override;
};

// What the crosshair covers: its canvas position as a world point of `camera`, cast along the
// crosshair's forward axis (x and y only) for 10 units; a collider containing that point counts.
std::optional<RayHit2D> crosshairShot(const Camera2D& camera, const SceneObject& pointer);
// The same through a game's references; nothing when either is gone.
std::optional<RayHit2D> crosshairShot(const CompRef<Camera2D>& camera, const ObjectRef& pointer);
// The object under the crosshair, or nullptr.
SceneObject* crosshairTarget(const CompRef<Camera2D>& camera, const ObjectRef& pointer);

// The world rectangle between two viewport points of `camera` (depth 10, as the games ask).
struct WorldBox {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
};
WorldBox worldBox(const Camera2D& camera, Vec2 viewportLow, Vec2 viewportHigh);

// The game clock stops under a quit question and an information panel, and runs again when
// they close.
void showStopped(const ObjectRef& popup);
void hideRunning(const ObjectRef& popup);
// An information panel: toggles it and the clock (0 becomes 1, anything else 0).
void toggleInfo(const ObjectRef& panel);
// "Sound" as the volume of a game's shot source.
void applySoundVolume(Component& game);

}  // namespace wf
