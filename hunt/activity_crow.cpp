#include "hunt/activity_crow.h"

#include "hunt/duck_feathers.h"

#include "platform/physics.h"
#include "screens/timed_message.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"

#include <glm/geometric.hpp>

namespace wf {

namespace {
constexpr double kDeadSeconds = 5.0;  // a shot crow falls this long before it is hidden
constexpr int kWarnedHits = 3;        // hits that still only warn
}  // namespace

ActivityCrow::ActivityCrow() {
  expose("Deactivate", [this] { Deactivate(); });
  expose("Activate", [this] { Activate(); });
  expose("Reset", [this] { Reset(); });
}

void ActivityCrow::placeAtA() {
  SceneObject* a = flyingPointA.get();
  SceneObject* b = flyingPointB.get();
  if (!a || !b) {
    gameLog().error("ActivityCrow: flight points missing on " + object().name() + ".");
    return;
  }
  transform().setPosition(a->transform().position());
  transform().lookAt(b->transform().position());
  target = flyingPointB;
}

void ActivityCrow::start() {
  placeAtA();
  IsAlive = true;
}

void ActivityCrow::Fly() {
  transform().translate(transform().forward() * (movingSpeed * gameClock().deltaTime()));
}

void ActivityCrow::Turn() {
  if (SceneObject* t = target.get()) transform().lookAt(t->transform().position());
}

void ActivityCrow::update() {
  holdBody();
  if (!ScreenManager::Started || !IsAlive) return;
  calls_.step(*this, object().get<SoundSource>(), callAudio, true);
  Fly();
  SceneObject* t = target.get();
  SceneObject* a = flyingPointA.get();
  SceneObject* b = flyingPointB.get();
  if (!t || !a || !b) return;
  Vec3 here = transform().position();
  if (glm::length(t->transform().position() - here) >= turningDistance) return;
  float dA = glm::length(a->transform().position() - here);
  float dB = glm::length(b->transform().position() - here);
  if (dA < dB) target = flyingPointB;
  else if (dA > dB) target = flyingPointA;
  Turn();
}

// The body is only there to be hit and, once shot, to fall. A living crow flies by code alone,
// so any speed its body picked up (a falling duck bumping it) is dropped; a falling crow hangs
// in the air while the hunt is stopped, like the ducks, and falls on when it runs again.
void ActivityCrow::holdBody() {
  RigidBody* body = object().get<RigidBody>();
  if (!body) return;
  if (IsAlive) {
    body->velocity = Vec3(0);
    return;
  }
  body->isKinematic = !ScreenManager::Started;
}

void ActivityCrow::Die() {
  IsAlive = false;
  if (RigidBody* body = object().get<RigidBody>()) body->useGravity = true;
  if (SphereCollider* s = object().get<SphereCollider>()) s->setEnabled(false);
  if (AnimationPlayer* anim = object().get<AnimationPlayer>(); anim && anim->hasClip(deathClip.name))
    anim->play(deathClip.name);
  invoke("Deactivate", kDeadSeconds);
}

void ActivityCrow::onContact(const Contact& c) {
  if (c.otherTag != "Bullet" || !updating) return;
  burstFeathers(transform().position(), FeatherKind::Crow);
  Die();
  WarningCounter += 1;
  if (WarningCounter <= kWarnedHits)
    if (SceneObject* msg = ScreenManager::GetChild("Canvas", ScreenList::WARNING_MESSAGE))
      if (TimedMessage* d = msg->get<TimedMessage>()) d->Activate();
  updating = false;
}

void ActivityCrow::Deactivate() {
  object().setActive(false);
  Reset();
}

void ActivityCrow::Reset() {
  if (AnimationPlayer* anim = object().get<AnimationPlayer>(); anim && anim->hasClip("fly"))
    anim->play("fly");
  if (RigidBody* body = object().get<RigidBody>()) {
    body->useGravity = false;
    body->isKinematic = false;
    body->velocity = Vec3(0);  // the fall must not carry over into the next flight
  }
  if (SphereCollider* s = object().get<SphereCollider>()) s->setEnabled(true);
  placeAtA();
  IsAlive = true;
}

void ActivityCrow::Activate() {
  Reset();
  object().setActive(true);
}

void ActivityCrow::ReturnForNewHunt() {
  // A crow still in the air keeps its flight; a shot one is back as a scene start would have it.
  if (IsAlive && updating && object().activeSelf()) return;
  cancelInvoke("Deactivate");
  updating = true;
  Activate();
}

}  // namespace wf
