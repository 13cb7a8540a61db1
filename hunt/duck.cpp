/*
 * Carries a duck from flight through death to landing. update moves it between waypoints until a
 * bullet arrives through onContact or onTriggerEnter. The usual death is then a chain of delayed
 * calls: a short hang, DisableKinematic, Die, Glide and Falling, after which contact with ground
 * or water leads through landOn to Fallen and Deactivate. isAlive guards the payments, and Reset
 * restores the state for another flight.
 */
#include "hunt/duck.h"

#include "hunt/duck_feathers.h"
#include "hunt/gun.h"
#include "hunt/hunt_signals.h"
#include "hunt/hunt_controller.h"
#include "hunt/kill_counters.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "profile/profile_keys.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace wf {

namespace {

constexpr float kWaypointReach = 2.0f;    // units: close enough to take the next waypoint
// One push along the duck's forward direction, given when the glide begins.
constexpr float kGlideForce = 50.0f;
constexpr double kUntangleSeconds = 0.7;  // ducks pass through each other this long
constexpr double kHitSeconds = 0.15;      // a hit duck hangs still before it dies
constexpr double kLandedSeconds = 2.0;    // a landed duck lies this long after its clip
// Must stay longer than kLandedSeconds: a crashed duck also has the Deactivate queued by Fallen,
// which has to come due before the Activate that brings the duck back.
constexpr double kCrashReturnSeconds = 4.0;
constexpr double kSpecialVanishSeconds = 3.0;
constexpr int kBonusCoins = 10;
constexpr float kInfinityTimeBonus = 5.0f;
constexpr float kHitFlashSeconds = 0.12f, kHitFlashGain = 2.4f;

void addInt(const std::string& key, int amount) { prefs().addInt(key, amount); }

}  // namespace

// The strings must match those passed to invoke, which schedules these steps by name.
Duck::Duck() {
  expose("Glide", [this] { Glide(); });
  expose("Falling", [this] { Falling(); });
  expose("Fallen", [this] { Fallen(); });
  expose("Deactivate", [this] { Deactivate(); });
  expose("EnableSphereCollider", [this] { EnableSphereCollider(); });
  expose("DisableKinematic", [this] { DisableKinematic(); });
  expose("rewardegamepopup", [this] { rewardegamepopup(); });
  expose("Activate", [this] { Activate(); });
}

RigidBody* Duck::body() const { return object().get<RigidBody>(); }
SphereCollider* Duck::sphere() const { return object().get<SphereCollider>(); }

// Falls back to the length written in the AnimClip when the player or the clip is missing, so the
// delays between the death steps still have a value.
float Duck::clipLength(const AnimClip& clip) const {
  if (AnimationPlayer* a = anim.get(); a && a->hasClip(clip.name)) return a->length(clip.name);
  return clip.length;
}

void Duck::playClip(const AnimClip& clip) {
  if (AnimationPlayer* a = anim.get(); a && a->hasClip(clip.name)) a->play(clip.name);
}

void Duck::playDeathSound() {
  if (SoundSource* s = sound.get()) {
    s->volume = key::SoundVolume.get();  // an effect: the player's effect volume
    s->playOneShot(deathAudio);
  }
}

// Reports the hit only. Payment waits for Die, or for specialTriggerDeath.
void Duck::struck() {
  HuntSignals::Hit(transform().position());
  burstFeathers(transform().position(), FeatherKind::Duck);
  flashLeft_ = kHitFlashSeconds;
}

// The struck duck blinks bright for a moment, in real time.
void Duck::flashStep() {
  if (flashLeft_ <= 0) return;
  flashLeft_ = std::max(0.0f, flashLeft_ - gameClock().unscaledDeltaTime());
  if (auto* mesh = object().get<MeshRenderer>()) {
    // Brightness falls in a straight line to 1: with 0.06 of the 0.12 seconds left it is 1 + 1.4 *
    // 0.5 = 1.7.
    const float lit = 1 + (kHitFlashGain - 1) * flashLeft_ / kHitFlashSeconds;
    mesh->color = Color{lit, lit, lit, 1};
  }
}

void Duck::savePose() {
  position = transform().position();
  rotation = transform().rotation();
  poseSaved_ = true;
}

void Duck::created() {
  if (!poseSaved_) savePose();
  anim = object().getRef<AnimationPlayer>();
  sound = object().getRef<SoundSource>();
}

// The remainder keeps next inside the list: a route of three points continues at 1, a route of one
// stays at 0.
void Duck::placeOnFirstWaypoint() {
  if (editorPosition || routes.empty() || !routes[0]) return;
  transform().setPosition(routes[0]->transform().position());
  next = 1 % static_cast<int>(routes.size());
}

void Duck::faceNext() {
  if (next < 0 || next >= static_cast<int>(routes.size()) || !routes[next]) return;
  Vec3 to = routes[next]->transform().position();
  // A target at the duck's own position gives no direction to look in, so the old heading stays.
  if (glm::length(to - transform().position()) > 1e-4f) transform().lookAt(to);
}

void Duck::start() {
  coin = 15;
  if (updating) {
    placeOnFirstWaypoint();
    faceNext();
  }
  playClip(flyAnim);
}

// Makes the duck ready to fly again. Only a duck that moves itself returns to its saved pose and
// first waypoint; a carried one stays where it is.
void Duck::Reset() {
  // A duck of a wave object that was hidden from the start is reset before it was ever
  // created: where it stands now is its starting pose.
  if (!poseSaved_) savePose();
  if (updating) {
    transform().setPosition(position);
    transform().setRotation(rotation);
    next = 0;
    placeOnFirstWaypoint();
    faceNext();
  }
  playClip(flyAnim);
  // Undoes what Falling and Fallen did to the collider and body, and clears leftover motion so
  // that none of it enters the new flight.
  if (SphereCollider* s = sphere()) s->setEnabled(true);
  if (RigidBody* b = body()) {
    b->useGravity = false;
    b->velocity = Vec3(0);
    b->angularVelocity = Vec3(0);
    b->pendingForce = Vec3(0);
    b->isKinematic = false;
  }
  isAlive = true;
  freeze = false;
}

void Duck::Activate() {
  Reset();
  object().setActive(true);
}

// The flash and the calls come before the updating test, so ducks carried by a flock have them
// too.
void Duck::update() {
  flashStep();
  calls_.step(*this, sound.get(), callAudio, isAlive && ScreenManager::Started);
  if (!updating) return;
  // Does not ask for isAlive: a dying duck keeps moving forward through its glide and fall until
  // landOn sets freeze.
  if (!freeze && ScreenManager::Started)
    transform().translate(transform().forward() * (speed * gameClock().deltaTime()));
  if (!isAlive || routes.empty()) return;
  if (next < 0 || next >= static_cast<int>(routes.size())) next = 0;
  if (!routes[next]) return;
  // The duck turns only on coming within reach of a waypoint. The reach spans 4 units, half a
  // second of flight at the default speed of 8, so an ordinary frame does not step over it. After
  // the last waypoint the route starts again at the first.
  if (glm::length(routes[next]->transform().position() - transform().position()) < kWaypointReach) {
    next = (next + 1) % static_cast<int>(routes.size());
    faceNext();
  }
}

// Pays for the duck once; later calls stop at the isAlive test. Gun::Fire sets oneshootcount to
// zero, so it counts the kills since the last shot, and only the second one earns the bonus.
void Duck::Die() {
  if (!isAlive) return;
  Gun::oneshootcount += 1;
  const bool second = Gun::oneshootcount == 2;
  if (second) addInt(key::HuntBonus.name, kBonusCoins);
  // Leaves its parent first, so that the parent's further movement does not carry the falling duck
  // along.
  if (detachToWorld) object().setParent(nullptr, true);
  playClip(deathAnim);
  playDeathSound();
  const std::string& tag = object().tag();
  if (special) {
    // The tag is also the name of the stored counter, so it serves directly as the key.
    if (tag == key::BoardPlays.name || tag == key::BalloonPlays.name) addInt(tag, 1);
    invoke("rewardegamepopup", 0);
  } else {
    payOrdinaryKill();
  }
  // Reports what was paid: an ordinary second kill gives 15 coins and a separate bonus of 10, a
  // special duck 0 coins.
  HuntSignals::Killed({transform().position(), special || !updateCoin ? 0 : coin,
                       second ? kBonusCoins : 0, special});
  invoke("Glide", clipLength(deathAnim));
  isAlive = false;
}

void Duck::payOrdinaryKill() {
  if (key::HuntScene.get() == "InfinityMode") {
    SceneObject* p = engine().find("Player");
    if (HuntController* player = p ? p->get<HuntController>() : nullptr) {
      player->timeLeft += kInfinityTimeBonus;
      gameLog().line("level 2");
    }
  }
  if (updateCoin) addInt(key::HuntCoins.name, coin);
  if (updateScore) addInt(key::HuntScore.name, score);
  if (HuntController* player = findPlayer(); player && player->isWaveMode) player->releaseNextDuck();
  KillCounters::Killed += 1;
}

// Does nothing once the kill target is reached.
void Duck::rewardegamepopup() {
  if (KillCounters::Killed >= KillCounters::Target) return;
  ScreenManager::SetActive("Canvas", ScreenList::REWARDED_GAME_POPUP);
  ScreenManager::Menu();
}

void Duck::Glide() {
  playClip(glideAnim);
  if (RigidBody* b = body()) b->addForce(transform().forward() * kGlideForce);
  invoke("Falling", clipLength(glideAnim));
}

// The last timed step of the fall. With the default clip lengths it comes 0.5 + 0.8 = 1.3 seconds
// after Die; from here landing depends on contact.
void Duck::Falling() {
  if (RigidBody* b = body()) b->useGravity = true;
}

// Stops the body and switches the collider off, so the lying duck takes no more hits. With the
// default clip it is removed after 0.5 + 2 = 2.5 seconds.
void Duck::Fallen() {
  playClip(fallenAnim);
  if (RigidBody* b = body()) {
    b->useGravity = false;
    b->velocity = Vec3(0);
    b->angularVelocity = Vec3(0);
    b->pendingForce = Vec3(0);
    b->isKinematic = true;
  }
  if (SphereCollider* s = sphere()) s->setEnabled(false);
  invoke("Deactivate", clipLength(fallenAnim) + kLandedSeconds);
}

// Hides the duck before Reset moves it, so the jump back to the start is not seen. Reset also
// makes isAlive true again.
void Duck::Deactivate() {
  object().setActive(false);
  Reset();
  if (detachToWorld) engine().destroy(&object());
}

void Duck::EnableSphereCollider() {
  if (SphereCollider* s = sphere()) s->isTrigger = false;
}

void Duck::DisableKinematic() {
  if (RigidBody* b = body()) b->isKinematic = false;
  Die();
}

void Duck::onContact(const Contact& c) {
  if (c.otherTag == "Duck") {
    // As a trigger the sphere lets the ducks pass through each other; bullets are then handled by
    // onTriggerEnter.
    if (SphereCollider* s = sphere()) s->isTrigger = true;
    invoke("EnableSphereCollider", kUntangleSeconds);
    if (RigidBody* b = body()) {
      b->angularVelocity = Vec3(0);
      b->velocity = Vec3(0);
    }
    return;
  }
  if (c.otherTag == "Bullet") {
    if (!isAlive) return;
    struck();
    if (RigidBody* b = body()) b->isKinematic = true;
    // The duck is still alive during this wait, so a second bullet can queue another call, but Die
    // pays only for the first.
    invoke("DisableKinematic", kHitSeconds);
    return;
  }
  if (c.otherTag == "Terrain") landOn(FallenGroundEffect);
  else if (c.otherTag == "Water") landOn(FallenWaterEffect);
}

void Duck::landOn(const Prefab& effect) {
  // Still alive on landing means it flew into the ground or water unshot. This is read before
  // Deactivate, whose Reset would make every duck look alive.
  bool crashed = isAlive;
  freeze = true;
  Fallen();
  if (effect) engine().spawn(effect, transform().position());
  // Compares addresses, not contents, so the splash sounds even when no water effect is set. The
  // caller must pass the member itself.
  if (&effect == &FallenWaterEffect)
    if (SoundSource* s = sound.get()) playFromWhereItIs(*s, splashAudio);
  if (!crashed) return;
  Deactivate();
  // A crash pays nothing but still counts towards the wave's kills.
  if (HuntController* player = findPlayer(); player && player->isWaveMode) KillCounters::Killed += 1;
  if (!detachToWorld) invoke("Activate", clipLength(fallenAnim) + kCrashReturnSeconds);
}

void Duck::onTriggerEnter(const Contact& c) {
  if (c.otherTag != "Bullet") return;
  if (!isAlive) return;
  struck();
  if (special) {
    specialTriggerDeath();
    return;
  }
  if (RigidBody* b = body()) b->isKinematic = true;
  invoke("DisableKinematic", kHitSeconds);
}

// Bypasses Die: no glide, fall, popup or bonus count, just the death clip until the object is
// removed.
void Duck::specialTriggerDeath() {
  gameLog().line("speical hunt");
  const std::string& tag = object().tag();
  if (tag == key::BoardPlays.name || tag == key::BalloonPlays.name) addInt(tag, 1);
  // Counted once: a second bullet in the same three seconds must not pay another play.
  isAlive = false;
  HuntSignals::Killed({transform().position(), 0, 0, true});
  playClip(deathAnim);
  playDeathSound();
  engine().destroy(&object(), kSpecialVanishSeconds);
}

}  // namespace wf
