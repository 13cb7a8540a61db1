/*
 * Spawns ducks as children of this object, the first after two seconds and then one a second, and
 * scores the hits. The static ducksalive is shared with Duck2DMovement, which lowers it when a
 * duck is shot or leaves. Opening clears old ducks before zeroing the tally.
 */
#include "minigames/duck2d_manager.h"

#include "minigames/crosshair.h"
#include "minigames/duck2d_movement.h"

namespace wf {

Duck2DManager::Duck2DManager() { expose("createduck", [this] { createduck(); }); }

void Duck2DManager::onEnable() {
  if (Camera2D* cam = camera.get()) {
    WorldBox box = worldBox(*cam, {-0.3f, 0.2f}, {1.1f, 0.75f});
    minX = box.minX, minY = box.minY, maxX = box.maxX, maxY = box.maxY;
  }
  clearLeftovers();
  ducksalive = 0;
  startGame();
  invokeRepeating("createduck", 2, 1);
}

// Ducks of an earlier game would otherwise wake with the new one and count against its
// fresh tally.
void Duck2DManager::clearLeftovers() {
  for (auto& child : object().children())
    if (child->get<Duck2DMovement>()) engine().destroy(child.get());
}

void Duck2DManager::createduck() {
  // A tally equal to the limit still passes, so a limit of 3 allows four ducks at once.
  if (ducksalive > spawnlimit || !duck) return;
  int side = engine().random().range(1, 3);
  float y = engine().random().range(minY, maxY);
  SceneObject& d =
      engine().spawn(duck, Vec3(side == 1 ? minX : maxX, y, 0), Quat(1, 0, 0, 0), &object());
  if (auto* m = d.get<Duck2DMovement>()) side == 1 ? m->changetoright() : m->changetoleft();
  d.setActive(true);
  ++count;
  ++ducksalive;
}

void Duck2DManager::shoot() {
  if (!fire()) return;
  SceneObject* o = crosshairTarget(camera, pointer);
  if (!o) return;
  if (o->tag() == "Duck2D")
    if (auto* m = o->get<Duck2DMovement>(); m && m->isalive) {
      m->die();
      score += 5;
      if (SoundSource* a = _audio.get()) a->playOneShot(SoundClip{"quack"});
    }
  showScore();
}

}  // namespace wf
