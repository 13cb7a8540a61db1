/*
 * Flies one duck across the screen and removes it at the far edge or after a hit. The manager
 * picks the direction through changetoright or changetoleft, and update then moves the duck until
 * it passes its exit bound or die() switches it to the falling branch. Both endings lower
 * Duck2DManager::ducksalive, each guarded so that a duck is counted out once.
 */
#include "minigames/duck2d_movement.h"

#include "minigames/crosshair.h"
#include "minigames/duck2d_manager.h"
#include "platform/media.h"
#include "platform/physics2d.h"

#include <cmath>

namespace wf {

Duck2DMovement::Duck2DMovement() {
  expose("disbaleobject", [this] { disbaleobject(); });
}

void Duck2DMovement::created() {
  isalive = true;
  yposition = transform().position().y;
  wavespeed = engine().random().range(2, 5);
  spriterenderer = object().getRef<SpriteRenderer2D>();
  SceneObject* parent = object().parentPtr();
  Duck2DManager* manager = parent ? parent->get<Duck2DManager>() : nullptr;
  // The manager spawns ducks as its own children, so the parent supplies the camera for the
  // bounds.
  if (manager) camera = manager->camera;
  if (Camera2D* cam = camera.get()) {
    WorldBox box = worldBox(*cam, {-0.3f, 0.2f}, {1.3f, 0.75f});
    minX = box.minX, minY = box.minY, maxX = box.maxX, maxY = box.maxY;
  }
}

void Duck2DMovement::changetoright() {
  isrigt = true;
  if (auto* s = object().get<SpriteRenderer2D>()) s->flipX = true;
}

void Duck2DMovement::changetoleft() {
  // This flips the sign, so a second call would send the duck right again.
  speed = -speed;
  isleft = true;
  if (auto* s = object().get<SpriteRenderer2D>()) s->flipX = false;
}

void Duck2DMovement::update() {
  float dt = gameClock().deltaTime();
  if (!isalive) {
    // Alpha drops by 0.5 a second: an opaque duck is invisible after two seconds, one before its
    // removal.
    if (SpriteRenderer2D* s = spriterenderer.get()) s->color = Color{1, 1, 1, s->color.a - 0.5f * dt};
    transform().rotate(Vec3(0, 0, 1), 65 * dt);
    transform().translate(-transform().up() * 4.0f * dt);
    return;
  }
  Vec3 p = transform().position();
  // Only the edge ahead counts, as a duck may start on or beyond the one behind it.
  if ((isleft && p.x <= minX) || (isrigt && p.x >= maxX)) {
    if (Duck2DManager::ducksalive > 0) --Duck2DManager::ducksalive;
    engine().destroy(&object());
    isalive = false;  // counted out once, even if a step runs before the removal
    return;
  }
  // The sine is added to the fixed starting height, not the current one, so the bob stays within
  // one unit and never drifts.
  float bob = std::sin(static_cast<float>(gameClock().timeSinceSceneLoad()) * wavespeed);
  transform().setPosition(Vec3(p.x + speed * dt, yposition + bob, p.z));
}

void Duck2DMovement::die() {
  if (!isalive) return;
  isalive = false;
  if (auto* c = object().get<CircleCollider2D>()) c->setEnabled(false);
  if (auto* a = object().get<Animator>()) a->speed = 0.2f;
  if (Duck2DManager::ducksalive > 0) --Duck2DManager::ducksalive;
  invoke("disbaleobject", 3);
}

void Duck2DMovement::disbaleobject() { engine().destroy(&object()); }

}  // namespace wf
