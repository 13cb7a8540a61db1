// A huntable duck: flies its waypoints (or rides in a flock), can be frozen by the lock-on shot,
// dies on a bullet, glides, falls, lands with an effect and disappears. Dying pays the hunt's
// coins, score and bonus, adds infinity time, counts the kill and lets the next queued wave duck
// fly. Special ducks ("BoardGame" / "BalloonGame" tags) pay a mini-game play instead.
//
// Operations scheduled by name: "Glide", "Falling", "Fallen", "Deactivate",
// "EnableSphereCollider", "DisableKinematic", "rewardegamepopup", "Activate".
#pragma once

#include "hunt/bird_calls.h"
#include "platform/engine.h"
#include "platform/media.h"

#include <vector>

namespace wf {

class RigidBody;
class SphereCollider;

class Duck : public Component {
 public:
  Duck();

  // The duck moves itself along its waypoints; false for ducks carried by a flock. (The
  // per-frame hook is called `update`, so the flag cannot share the name.)
  bool updating = true;
  CompRef<AnimationPlayer> anim;
  CompRef<SoundSource> sound;
  AnimClip flyAnim{"fly", 0.4f, true};
  AnimClip deathAnim{"death", 0.5f};
  AnimClip glideAnim{"glide", 0.8f};
  AnimClip fallingAnim{"falling", 1.0f};  // never played
  AnimClip fallenAnim{"fallen", 0.5f};
  SoundClip deathAudio{"duck_death"};
  // A live duck calls now and then, and a falling one splashes down, heard from where it is.
  SoundClip callAudio{"quack"};
  SoundClip splashAudio{"splash"};
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  std::vector<ObjectRef> routes;
  int next = 0;
  float speed = 8.0f;
  bool editorPosition = false;
  bool isAlive = true;
  bool freeze = false;
  int coin = 15;
  int score = 0;
  bool updateCoin = true, updateScore = true;
  Prefab FallenGroundEffect, FallenWaterEffect;
  bool detachToWorld = false;
  bool special = false;

  bool IsAlive() const { return isAlive; }
  void Freeze() { freeze = true; }
  void UnFreeze() { freeze = false; }
  void Die();
  void Activate();
  void Reset();

  // Steps of the death fall and the crash, normally run as delayed calls.
  void Glide();
  void Falling();
  void Fallen();
  void Deactivate();
  void EnableSphereCollider();
  void DisableKinematic();
  void rewardegamepopup();

  void created() override;
  void start() override;
  void update() override;
  void onContact(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override;

 private:
  RigidBody* body() const;
  SphereCollider* sphere() const;
  float clipLength(const AnimClip& clip) const;
  void playClip(const AnimClip& clip);
  void playDeathSound();
  void struck();
  void flashStep();
  void placeOnFirstWaypoint();
  void faceNext();
  void landOn(const Prefab& effect);
  void payOrdinaryKill();
  void specialTriggerDeath();
  void savePose();
  bool poseSaved_ = false;
  // A duck in the air quacks every few seconds (the first soon after it takes off).
  BirdCalls calls_{{3.0f, 3.0f, 8.0f}};
  float flashLeft_ = 0;
};

}  // namespace wf
