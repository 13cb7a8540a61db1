#include "hunt/gun.h"

#include "hunt/bullet.h"
#include "hunt/player.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "profile/profile_keys.h"
#include "screens/screen_manager.h"

#include <algorithm>

namespace wf {

namespace {
constexpr double kReloadAfterLastShot = 1.0;  // seconds after the fire clip
constexpr double kFallbackBulletLife = 1.0;   // for a bullet template without a speed
}  // namespace

Gun::Gun() { exposeOperations(); }

void Gun::exposeOperations() {
  expose("Fire", [this] { Fire(); });
  expose("SpecialFire", [this] { SpecialFire(); });
  expose("Reload", [this] { Reload(); });
  expose("ReloadChamber", [this] { ReloadChamber(); });
  expose("MultipleReload", [this] { MultipleReload(); });
  expose("AddSingleAmmo", [this] { AddSingleAmmo(); });
  expose("BeginReload", [this] { BeginReload(); });
  expose("ReloadCycle", [this] { ReloadCycle(); });
  expose("ReloadEnd", [this] { ReloadEnd(); });
  expose("ReloadAudio", [this] { ReloadAudio(); });
  expose("Pick", [this] { Pick(); });
  expose("resetvalues", [this] { resetvalues(); });
  expose("Stage1", [this] { Stage1(); });
  expose("ExitPrediction", [this] { ExitPrediction(); });
  expose("LockTarget", [this] { LockTarget(); });
  expose("Zoom", [this] { Zoom(); });
  expose("ZoomIn", [this] { ZoomIn(); });
  expose("ZoomOut", [this] { ZoomOut(); });
}

float Gun::clipLength(const AnimClip& clip) const {
  if (AnimationPlayer* a = anim.get(); a && a->hasClip(clip.name)) return a->length(clip.name);
  return clip.length;
}

float Gun::clipLength(const std::string& name) const {
  AnimationPlayer* a = anim.get();
  if (!a) {
    gameLog().error("Gun: no animation player for " + name + ".");
    return 0;
  }
  return a->length(name);
}

bool Gun::reloadPlaying() const {
  AnimationPlayer* a = anim.get();
  return a && a->isPlaying(reloadAnim.name);
}

void Gun::created() {
  anim = object().getRef<AnimationPlayer>();
  audi = object().getRef<SoundSource>();
  if (SoundSource* s = audi.get()) s->volume = key::SoundVolume.get();
}

void Gun::start() {
  bagCapacity = key::BagCapacity.get();
  bag = key::BagCartridges.get();
  ammo = key::GunLoaded.get();
  bulletcount = 0;
  oneshootcount = 0;
  if (ammo == 0) Reload();
  setUpLaser();
}

void Gun::update() {
  laserStep();
  if (input().keyDown(Key::F)) {
    if (locked) SpecialFire();
    else Fire();
  }
  fireTimerStep();
  // Each frame, not only when a frame is drawn: a headless hunt zooms like a windowed one.
  if (zoom && !scope.empty()) ZoomAdjustment(zoomIndex);
  aimStep();
  if (!predictionStep()) return;
  crosshairColor = locked ? kRed : kWhite;
}

void Gun::fireTimerStep() {
  if (canFire) return;
  fireTimer += gameClock().deltaTime();
  if (fireTimer > fireDelay) {
    fireTimer = 0;
    canFire = true;
  }
}

// Fire and pause go while the gun reloads and come back with the loaded chamber.
void Gun::setHudButtons(bool shown) {
  for (const char* name : {"PauseButton", "FireButton"})
    if (SceneObject* b = ScreenManager::GetChild("HudPanel", name)) b->setActive(shown);
}

void Gun::Fire() {
  if (canFire && ammo >= 1 && !reloadPlaying()) {
    oneshootcount = 0;
    bulletcount += 1;
    SceneObject* muzzle = firingPosition.get();
    Transform& from = muzzle ? muzzle->transform() : transform();
    if (fireEffect) engine().spawn(fireEffect, from.position(), from.rotation());
    if (AnimationPlayer* a = anim.get(); a && a->hasClip(fireAnim.name)) a->play(fireAnim.name);
    if (SoundSource* s = audi.get()) s->playOneShot(fireAudio);
    DecreaseAmmo();
    if (ammo <= 0) {
      setHudButtons(false);
      invoke("Reload", clipLength(fireAnim) + kReloadAfterLastShot);
    }
    spawnBullet();
    if (useJerk)
      if (Player* p = object().getInParents<Player>()) p->Jerk();
  }
  canFire = false;
}

void Gun::spawnBullet() {
  const Prefab& prefab = prediction ? specialBullet : primaryBullet;
  if (!prefab) {
    gameLog().error("Gun: no bullet template on " + object().name() + ".");
    return;
  }
  SceneObject* muzzle = firingPosition.get();
  Transform& from = muzzle ? muzzle->transform() : transform();
  SceneObject& b = engine().spawn(prefab, from.position(), from.rotation());
  source = b.ref();
  Bullet* bullet = b.get<Bullet>();
  double life = bullet && bullet->speed > 0 ? range / bullet->speed : kFallbackBulletLife;
  engine().destroy(&b, life);
}

void Gun::DecreaseAmmo() {
  ammo = std::max(ammo - 1, 0);
  key::GunLoaded.set(ammo);
}

void Gun::Reload() {
  if (bag > 0) {
    if (AnimationPlayer* a = anim.get(); a && a->hasClip(reloadAnim.name)) a->play(reloadAnim.name);
    ReloadAudio();
    invoke("ReloadChamber", clipLength(reloadAnim));
  }
  if (ammo <= 0 && bag <= 0) isBagEmpty = true;
}

void Gun::ReloadChamber() {
  if (bag >= chamber) {
    bag -= chamber;
    ammo += chamber;
  } else {
    // Whatever is still loaded stays loaded; the rest of the bag joins it.
    ammo += bag;
    bag = 0;
  }
  key::BagCartridges.set(bag);
  key::GunLoaded.set(ammo);
  isBagEmpty = false;
  setHudButtons(true);
}

void Gun::MultipleReload() {
  if (bag > 0) {
    int k = std::min(bag, chamber);
    float len = clipLength(reloadAnim);
    AnimationPlayer* a = anim.get();
    for (int i = 0; i < k; ++i) {
      if (i == 0) ReloadAudio();
      else invoke("ReloadAudio", i * len);
      invoke("AddSingleAmmo", (i + 1) * len);
      if (a && a->hasClip(reloadAnim.name)) a->playQueued(reloadAnim.name);
    }
    isBagEmpty = false;
  }
  if (ammo <= 0 && bag <= 0) isBagEmpty = true;
}

void Gun::AddSingleAmmo() {
  // With the bag already empty there is nothing to load; the chamber keeps what it holds.
  if (bag < 1) return;
  bag -= 1;
  ammo += 1;
  key::GunLoaded.set(ammo);
  key::BagCartridges.set(bag);
}

void Gun::BeginReload() {
  if (AnimationPlayer* a = anim.get()) a->play("ReloadStart");
  invoke("ReloadCycle", clipLength("ReloadStart"));
}

void Gun::ReloadCycle() {
  if (bag > 0) {
    int n = std::min(bag, chamber);
    float len = clipLength("ReloadCycle");
    AnimationPlayer* a = anim.get();
    for (int i = 1; i <= n; ++i) {
      if (a) a->playQueued("ReloadCycle");
      invoke("AddSingleAmmo", i * len);
    }
    invoke("ReloadEnd", n * len);
    isBagEmpty = false;
  }
  if (ammo <= 0 && bag <= 0) isBagEmpty = true;
}

void Gun::ReloadEnd() {
  if (AnimationPlayer* a = anim.get()) a->play("ReloadEnd");
  key::BagCartridges.set(bag);
  setHudButtons(true);
}

void Gun::ReloadAudio() {
  if (SoundSource* s = audi.get()) s->playOneShot(reloadAudio);
}

void Gun::Pick() {
  if (AnimationPlayer* a = anim.get(); a && a->hasClip(pickAnim.name)) a->play(pickAnim.name);
}

void Gun::resetvalues() {
  bagCapacity = key::BagCapacity.get();
  bag = key::BagCartridges.get();
  ammo = key::GunLoaded.get();
  bulletcount = 0;
  // A reload that finished after the last hunt's clock ran out came back to no running hunt:
  // a loaded gun starts the next one with its fire and pause buttons.
  // (By path: the heads-up screen is still hidden behind the wave choice.)
  if (ammo > 0)
    for (const char* name : {"PauseButton", "FireButton"})
      if (SceneObject* b = engine().findPath(std::string("Canvas/HudPanel/") + name)) b->setActive(true);
}

}  // namespace wf
