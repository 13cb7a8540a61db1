/*
 * Moves a bullet by speed times frame time, about 3.3 units per 1/60 second frame, and picks its
 * hit effect by tag.
 */
#include "hunt/bullet.h"

namespace wf {

void Bullet::update() {
  transform().translate(transform().forward() * (speed * gameClock().deltaTime()));
}

void Bullet::onContact(const Contact& c) {
  const Prefab* effect = nullptr;
  if (c.otherTag == "Terrain") effect = &GroundHitEffect;
  else if (c.otherTag == "Water") effect = &WaterHitEffect;
  if (effect && *effect) engine().spawn(*effect, transform().position());
}

}  // namespace wf
