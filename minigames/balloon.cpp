#include "minigames/balloon.h"

#include "minigames/crosshair.h"
#include "minigames/crosshair_game.h"
#include "minigames/crosshair_prize.h"
#include "platform/analytics.h"
#include "platform/input.h"
#include "platform/physics2d.h"

#include <cmath>

namespace wf {

Balloon::Balloon() {
  expose("spawnballoon", [this] { spawnballoon(); });
  expose("shoot", [this] { shoot(); });
  expose("quitgame", [this] { quitgame(); });
  expose("proceedquit", [this] { proceedquit(); });
  expose("quitcancel", [this] { quitcancel(); });
}

void Balloon::created() {
  temptime = totaltime;
  _audio = object().getRef<SoundSource>();
}

void Balloon::onEnable() {
  // The volume may have changed in the settings since the last game.
  applySoundVolume(*this);
  if (Camera2D* cam = camera.get()) {
    min = cam->viewportToWorld(Vec3(0.1f, 0, 10)).x;
    max = cam->viewportToWorld(Vec3(0.9f, 1, 10)).x;
    down = cam->viewportToWorld(Vec3(1, -0.2f, 10)).y;
  }
  invokeRepeating("spawnballoon", 0.5, 0.5);
  score = 0;
  setText(scoretext, std::to_string(score));
  totaltime = temptime + static_cast<float>(gameClock().timeSinceSceneLoad());
  istimeover = false;
  setQuitUsable(quitbutton, true);
  spendPlay("BalloonGame");
  checktime();
}

// A game hidden without its quit confirmation (a scene change, the hub closing everything)
// must not go on spawning into a hidden stage.
void Balloon::onDisable() { cancelInvoke(); }

void Balloon::update() {
  if (istimeover) return;
  checktime();
  if (!istimeover && input().keyDown(Key::F)) shoot();
}

void Balloon::checktime() {
  timeleft = totaltime - static_cast<float>(gameClock().timeSinceSceneLoad());
  int t = static_cast<int>(std::trunc(timeleft));
  minut = t / 60;
  second = t % 60;
  setText(timetext, clockText(minut, second));
  if (second <= 0 && minut <= 0) {
    istimeover = true;
    cancelInvoke();
    setQuitUsable(quitbutton, false);
    prizedistribution();
  }
}

void Balloon::spawnballoon() {
  if (balloon.empty()) return;
  float x = engine().random().range(min, max);
  const Prefab& p = balloon[static_cast<std::size_t>(
      engine().random().range(0, static_cast<int>(balloon.size())))];
  SceneObject& b = engine().spawn(p, Vec3(x, down, 0), Quat(1, 0, 0, 0), &object());
  engine().destroy(&b, 3);
  if (auto* rb = b.get<RigidBody2D>()) rb->velocity = Vec2(0, speed);
}

void Balloon::shoot() {
  if (istimeover) return;
  if (SoundSource* a = _audio.get()) a->playOneShot(firesound);
  Camera2D* cam = camera.get();
  SceneObject* cross = pointer.get();
  if (!cam || !cross) return;
  auto hit = crosshairShot(*cam, *cross);
  SceneObject* o = hit ? hit->object.get() : nullptr;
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
    return;
  }
  popAt(*o);
  setText(scoretext, std::to_string(score));
}

// The balloon goes at once; a short burst is left where it was.
void Balloon::popAt(SceneObject& hit) {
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

void Balloon::prizedistribution() { payShotPrize(balloonPrize(score), "No Balloon Shot"); }

void Balloon::quitgame() { showStopped(quitpopup); }

void Balloon::quitcancel() { hideRunning(quitpopup); }

void Balloon::proceedquit() {
  cancelInvoke();
  analytics().logEvent("BLN_QUIT", "quit", 1);
  if (SceneObject* q = quitpopup.get()) q->setActive(false);
  returnToHub();
}

}  // namespace wf
