#include "minigames/crosshair.h"

#include "platform/media.h"
#include "platform/prefs.h"
#include "platform/ui.h"

#include <algorithm>

namespace wf {

void PointerSwip::start() {
  _pointertransform = pointer;
  // The screen rectangle in canvas pixels.
  min = Vec3(0, 0, 0);
  max = Vec3(kCanvasWidth, kCanvasHeight, 0);
}

void PointerSwip::onDrag(const PointerEvent& e) {
  SceneObject* p = _pointertransform.get();
  if (!p) p = pointer.get();
  if (!p) return;
  float dt = gameClock().deltaTime();
  _position = p->transform().position();
  _position += Vec3(e.delta.x * speed * dt, e.delta.y * speed * dt, 0);
  _position.x = std::clamp(_position.x, min.x, max.x);
  _position.y = std::clamp(_position.y, min.y, max.y);
  p->transform().setPosition(_position);
}

std::optional<RayHit2D> crosshairShot(const Camera2D& camera, const SceneObject& pointer) {
  Vec3 at = pointer.transform().position();
  Vec3 o = camera.canvasToWorld(Vec2(at.x, at.y));
  Vec3 d = pointer.transform().forward();
  return physics2d().raycast(Vec2(o.x, o.y), Vec2(d.x, d.y), 10);
}

void showStopped(const ObjectRef& popup) {
  gameClock().setTimeScale(0);
  if (SceneObject* o = popup.get()) o->setActive(true);
}

void hideRunning(const ObjectRef& popup) {
  gameClock().setTimeScale(1);
  if (SceneObject* o = popup.get()) o->setActive(false);
}

void toggleInfo(const ObjectRef& panel) {
  if (SceneObject* o = panel.get()) o->setActive(!o->activeSelf());
  gameClock().setTimeScale(gameClock().timeScale() == 0 ? 1 : 0);
}

void applySoundVolume(Component& game) {
  if (auto* s = game.object().get<SoundSource>()) s->volume = prefs().getFloat("Sound");
}

}  // namespace wf
