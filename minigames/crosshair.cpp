/*
 * Moves the crosshair by drag and turns its canvas position into a 2D physics query, with small
 * helpers for popups, clock and volume. A drag shifts the pointer object itself, and a later shot
 * reads that object's transform, so the two share no other state. The popup helpers act on the one
 * game clock, which makes their calls affect everything that runs on it.
 */
#include "minigames/crosshair.h"

#include "platform/media.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "profile/profile_keys.h"

#include <algorithm>

namespace wf {

namespace {

// The screen rectangle in canvas pixels: a window of another shape than the reference canvas
// reaches past it on two sides.
void screenRect(Vec3& min, Vec3& max) {
  // A margin of 40 on x widens the range to -40 up to kCanvasWidth + 40; without a margin it is
  // the canvas itself.
  Vec2 margin = uiInput().view().margin();
  min = Vec3(-margin.x, -margin.y, 0);
  max = Vec3(kCanvasWidth + margin.x, kCanvasHeight + margin.y, 0);
}

}  // namespace

void PointerSwip::start() {
  _pointertransform = pointer;
  screenRect(min, max);
}

void PointerSwip::onDrag(const PointerEvent& e) {
  SceneObject* p = _pointertransform.get();
  // Covers a drag that comes before start has filled _pointertransform, or after that reference
  // has gone.
  if (!p) p = pointer.get();
  if (!p) return;
  screenRect(min, max);  // the window may have been resized since
  float dt = gameClock().deltaTime();
  _position = p->transform().position();
  // With speed 60 and a 1/60 s frame the factor is 1, so a delta of 10 moves the crosshair 10
  // pixels; a 1/30 s frame doubles that to 20.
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

WorldBox worldBox(const Camera2D& camera, Vec2 viewportLow, Vec2 viewportHigh) {
  Vec3 lo = camera.viewportToWorld(Vec3(viewportLow, 10));
  Vec3 hi = camera.viewportToWorld(Vec3(viewportHigh, 10));
  return {lo.x, lo.y, hi.x, hi.y};
}

std::optional<RayHit2D> crosshairShot(const CompRef<Camera2D>& camera, const ObjectRef& pointer) {
  Camera2D* cam = camera.get();
  SceneObject* cross = pointer.get();
  if (!cam || !cross) return std::nullopt;
  return crosshairShot(*cam, *cross);
}

SceneObject* crosshairTarget(const CompRef<Camera2D>& camera, const ObjectRef& pointer) {
  auto hit = crosshairShot(camera, pointer);
  // nullptr covers a missing camera or pointer, a cast that met nothing, and a hit whose object is
  // gone.
  return hit ? hit->object.get() : nullptr;
}

void showStopped(const ObjectRef& popup) {
  gameClock().setTimeScale(0);
  if (SceneObject* o = popup.get()) o->setActive(true);
}

void hideRunning(const ObjectRef& popup) {
  // Sets the scale to 1 whatever it was before the popup, and does so even if the popup no longer
  // exists.
  gameClock().setTimeScale(1);
  if (SceneObject* o = popup.get()) o->setActive(false);
}

void toggleInfo(const ObjectRef& panel) {
  if (SceneObject* o = panel.get()) o->setActive(!o->activeSelf());
  // Panel and clock each flip from their own state, so they stay in step only if the panel is
  // opened while the clock runs.
  gameClock().setTimeScale(gameClock().timeScale() == 0 ? 1 : 0);
}

void applySoundVolume(Component& game) {
  if (auto* s = game.object().get<SoundSource>()) s->volume = key::SoundVolume.get();
}

}  // namespace wf
