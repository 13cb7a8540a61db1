#include "minigames/duck2d_manager.h"

#include "minigames/crosshair.h"
#include "minigames/crosshair_game.h"
#include "minigames/crosshair_prize.h"
#include "minigames/duck2d_movement.h"
#include "platform/analytics.h"
#include "platform/input.h"

#include <cmath>

namespace wf {

Duck2DManager::Duck2DManager() {
  expose("createduck", [this] { createduck(); });
  expose("shoot", [this] { shoot(); });
  expose("quitgame", [this] { quitgame(); });
  expose("proceedquit", [this] { proceedquit(); });
  expose("quitcancel", [this] { quitcancel(); });
}

void Duck2DManager::created() { temptime = totaltime; }

void Duck2DManager::onEnable() {
  _audio = object().getRef<SoundSource>();
  applySoundVolume(*this);
  if (Camera2D* cam = camera.get()) {
    Vec3 lo = cam->viewportToWorld(Vec3(-0.3f, 0.2f, 10));
    Vec3 hi = cam->viewportToWorld(Vec3(1.1f, 0.75f, 10));
    minX = lo.x;
    minY = lo.y;
    maxX = hi.x;
    maxY = hi.y;
  }
  clearLeftovers();
  ducksalive = 0;
  score = 0;
  setText(scoretext, std::to_string(score));
  totaltime = temptime + static_cast<float>(gameClock().timeSinceSceneLoad());
  istimeover = false;
  setQuitUsable(quitbutton, true);
  spendPlay("BalloonGame");
  invokeRepeating("createduck", 2, 1);
  checktime();
}

// Ducks of an earlier game would otherwise wake with the new one and count against its
// fresh tally.
void Duck2DManager::clearLeftovers() {
  for (auto& child : object().children())
    if (child->get<Duck2DMovement>()) engine().destroy(child.get());
}

void Duck2DManager::onDisable() { cancelInvoke(); }

void Duck2DManager::update() {
  if (istimeover) return;
  checktime();
  if (!istimeover && input().keyDown(Key::F)) shoot();
}

void Duck2DManager::checktime() {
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

void Duck2DManager::createduck() {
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
  if (istimeover) return;
  if (SoundSource* a = _audio.get()) a->playOneShot(firesound);
  Camera2D* cam = camera.get();
  SceneObject* cross = pointer.get();
  if (!cam || !cross) return;
  auto hit = crosshairShot(*cam, *cross);
  SceneObject* o = hit ? hit->object.get() : nullptr;
  if (!o) return;
  if (o->tag() == "Duck2D")
    if (auto* m = o->get<Duck2DMovement>(); m && m->isalive) {
      m->die();
      score += 5;
      if (SoundSource* a = _audio.get()) a->playOneShot(SoundClip{"quack"});
    }
  setText(scoretext, std::to_string(score));
}

void Duck2DManager::prizedistribution() { payShotPrize(balloonPrize(score), "No Balloon Shot"); }

void Duck2DManager::quitgame() { showStopped(quitpopup); }

void Duck2DManager::quitcancel() { hideRunning(quitpopup); }

void Duck2DManager::proceedquit() {
  cancelInvoke();
  analytics().logEvent("BLN_QUIT", "quit", 1);
  if (SceneObject* q = quitpopup.get()) q->setActive(false);
  returnToHub();
}

}  // namespace wf
