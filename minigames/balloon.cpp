/*
 * Runs the balloon shoot on top of the shared timed crosshair game. Enabling it works out the
 * spawn range from the camera and starts a repeating spawn; balloons then rise by their own
 * velocity until shot or removed. A shot finds its target through the crosshair helpers, and the
 * target's tag decides between points and extra time.
 */
#include "minigames/balloon.h"

#include "minigames/crosshair.h"
#include "platform/physics2d.h"

namespace wf {

// The repeating call in onEnable finds the method by this name, so the two strings must match.
Balloon::Balloon() { expose("spawnballoon", [this] { spawnballoon(); }); }

void Balloon::onEnable() {
  if (Camera2D* cam = camera.get()) {
    min = cam->viewportToWorld(Vec3(0.1f, 0, 10)).x;
    max = cam->viewportToWorld(Vec3(0.9f, 1, 10)).x;
    // A viewport height of -0.2 lies below the lower edge, so balloons enter from out of sight.
    down = cam->viewportToWorld(Vec3(1, -0.2f, 10)).y;
  }
  invokeRepeating("spawnballoon", 0.5, 0.5);
  startGame();
}

void Balloon::spawnballoon() {
  if (balloon.empty()) return;
  float x = engine().random().range(min, max);
  const Prefab& p = balloon[static_cast<std::size_t>(
      engine().random().range(0, static_cast<int>(balloon.size())))];
  SceneObject& b = engine().spawn(p, Vec3(x, down, 0), Quat(1, 0, 0, 0), &object());
  // Balloons that are missed are removed by this timer, or they would pile up above the screen.
  engine().destroy(&b, 3);
  if (auto* rb = b.get<RigidBody2D>()) rb->velocity = Vec2(0, speed);
}

void Balloon::shoot() {
  if (!fire()) return;
  SceneObject* o = crosshairTarget(camera, pointer);
  if (!o) return;
  const std::string& tag = o->tag();
  if (tag == "RedBalloon") {
    score += 10;
  } else if (tag == "BlueBalloon") {
    score += 5;
  } else if (tag == "YellowBalloon") {
    score += 1;
  } else if (tag == "GoldenBalloon") {
    totaltime += 2;
  } else {
    // Leaves before popAt, so an object with another tag is neither destroyed nor scored.
    return;
  }
  popAt(*o);
  showScore();
}

// The balloon goes at once; a short burst is left where it was.
void Balloon::popAt(SceneObject& hit) {
  // Copied before the balloon is destroyed, because the burst is placed from it.
  Vec3 at = hit.transform().position();
  engine().destroy(&hit);
  SceneObject& burst = engine().create("Pop", &object());
  burst.transform().setPosition(at + Vec3(0, 0.15f, 0));
  auto& s = burst.add<SpriteRenderer2D>();
  s.sprite = "burst";
  s.size = Vec2(1.4f);
  s.order = 30;
  engine().destroy(&burst, 0.2);
  if (SoundSource* a = _audio.get()) a->playOneShot(SoundClip{"pop"});
}

}  // namespace wf
