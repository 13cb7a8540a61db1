/*
 * Flies a flock as one object whose children are its ducks. Initialize places it on the first
 * route point, aims it at the second and starts it; Whistle only changes the target rotation,
 * which update eases towards while moving. Dispose removes the flock and sets the flag that lets
 * DuckManager spawn another.
 */
#include "hunt/duck_group.h"

#include "hunt/duck_manager.h"
#include "screens/screen_manager.h"

#include <glm/geometric.hpp>

namespace wf {

namespace {
constexpr float kPassDistance = 10.0f;  // a whistled flock within this of the player has passed
}

void DuckGroup::Initialize(const std::vector<ObjectRef>& spawnerRoutes, ObjectRef lakePoint) {
  routes = spawnerRoutes;
  lake = lakePoint;
  if (routes.size() < 2 || !routes[0] || !routes[1]) {
    gameLog().error("DuckGroup: the spawner gave fewer than two route points.");
    return;
  }
  transform().setPosition(routes[routeIndex]->transform().position());
  routeIndex += 1;
  destination = routes[1];
  Vec3 heading = routes[1]->transform().position() - transform().position();
  lookRot = lookRotation(heading);
  transform().setRotation(lookRot);
  updating = true;
}

void DuckGroup::Whistle() {
  if (!lake) {
    gameLog().error("DuckGroup: no lake point to turn to.");
    return;
  }
  lookRot = lookRotation(lake->transform().position() - transform().position());
  whistled = true;
}

void DuckGroup::Dispose() {
  updating = false;
  engine().destroy(&object());
  DuckManager::initialize = true;
}

void DuckGroup::update() {
  if (!updating || !ScreenManager::Started) return;
  float dt = gameClock().deltaTime();
  transform().translate(transform().forward() * (speed * dt));
  // At 60 frames a second the default factor is 3 / 60 = 0.05, so each frame closes about a
  // twentieth of the remaining turn.
  transform().setRotation(slerpClamped(transform().rotation(), lookRot, dt * tunringSpeed));
  if (object().childCount() == 0) {
    Dispose();
    return;
  }
  // The player stays for the whole scene; looking it up every frame would walk the scene.
  if (!player_) {
    SceneObject* found = engine().findWithTag("Player");
    if (!found) return;
    player_ = found->ref();
  }
  SceneObject* player = player_.get();
  float distance = glm::length(player->transform().position() - transform().position());
  // Removal takes two stages: a whistled flock must first come within 10 units, then get beyond
  // destroyDistance. Without the first, a flock spawned far away would vanish at once.
  if (whistled && distance < kPassDistance) {
    whistled = false;
    calculation = true;
  }
  if (calculation && distance > destroyDistance) Dispose();
}

}  // namespace wf
