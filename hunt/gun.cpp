#include "hunt/gun.h"

#include "hunt/bullet.h"
#include "hunt/hunt_controller.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "profile/profile_keys.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"

#include <algorithm>
#include <cmath>

namespace wf {

namespace {
constexpr double kReloadAfterLastShot = 1.0;  // seconds after the fire clip
constexpr double kFallbackBulletLife = 1.0;   // for a bullet template without a speed
constexpr float kFlashLightSeconds = 0.07f;   // real seconds the flash lights the barrel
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

// Prefers the length of the loaded clip. Without a player or without that clip, the length written
// in the AnimClip counts (0.3 s for "fire"), so scheduled steps keep their spacing.
float Gun::clipLength(const AnimClip& clip) const {
  if (AnimationPlayer* a = anim.get(); a && a->hasClip(clip.name)) return a->length(clip.name);
  return clip.length;
}

// A bare name carries no length to fall back on: without an animation player the result is 0, and
// a step scheduled with it gets no delay.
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
  sound = object().getRef<SoundSource>();
  if (SoundSource* s = sound.get()) s->volume = key::SoundVolume.get();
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
  poseStep();
  holdStep();
  if (!predictionStep()) return;
  crosshairColor = locked ? kRed : kWhite;
}

namespace {
// The shot: the gun jumps back and up at once and settles; in the second half of the clip the
// pump goes back and forward (the gun rocks with it).
constexpr float kRecoilBack = 0.09f, kRecoilPitch = 9.0f, kPumpBack = 0.035f, kPumpRoll = 6.0f;
// The reload: the gun dips and turns its loading port up, a cartridge pushed in on each beat.
constexpr float kReloadDip = 0.05f, kReloadRoll = 24.0f, kReloadPitch = 6.0f;
constexpr float kReloadPush = 0.02f;
constexpr int kReloadBeats = 3;
constexpr Color kFlashLit{1.9f, 1.6f, 1.1f, 1};

float bump(float t, float from, float to) {
  if (t <= from || t >= to) return 0;
  return std::sin((t - from) / (to - from) * 3.14159265f);
}
}  // namespace

void Gun::poseStep() {
  if (!restSaved_) {
    restPosition_ = transform().localPosition();
    restRotation_ = transform().localRotation();
    restSaved_ = true;
  }
  Vec3 offset(0);
  float pitch = 0, roll = 0;
  if (AnimationPlayer* a = anim.get(); a && a->isPlaying()) {
    const float t = a->phase();
    if (a->current() == fireAnim.name) {
      const float kick = t < 0.06f ? t / 0.06f : std::exp(-(t - 0.06f) * 9);
      offset.z -= kRecoilBack * kick;
      offset.y += 0.3f * kRecoilBack * kick;
      pitch -= kRecoilPitch * kick;
      const float pump = bump(t, 0.45f, 0.95f);
      offset.z -= kPumpBack * pump;
      roll += kPumpRoll * pump;
    } else if (a->current() == reloadAnim.name) {
      const float held = bump(t, 0.0f, 1.0f);
      const float lift = std::min(1.0f, held * 1.6f);
      offset.y -= kReloadDip * lift;
      roll += kReloadRoll * lift;
      pitch -= kReloadPitch * lift;
      offset.z += kReloadPush * bump(std::fmod(t * kReloadBeats, 1.0f), 0.2f, 0.8f) * lift;
    }
  }
  transform().setLocalPosition(restPosition_ + restRotation_ * offset);
  transform().setLocalRotation(restRotation_ * eulerDegrees(pitch, 0, roll));
  flashLeft_ = std::max(0.0f, flashLeft_ - gameClock().unscaledDeltaTime());
  if (auto* mesh = object().get<MeshRenderer>()) {
    const float lit = flashLeft_ / kFlashLightSeconds;
    mesh->color = Color{1 + (kFlashLit.r - 1) * lit, 1 + (kFlashLit.g - 1) * lit,
                        1 + (kFlashLit.b - 1) * lit, 1};
  }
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
    if (SceneObject* b = ScreenManager::GetChild(ScreenList::HUD_PANEL, name)) b->setActive(shown);
}

void Gun::Fire() {
  if (canFire && ammo >= 1 && !reloadPlaying()) {
    oneshootcount = 0;
    bulletcount += 1;
    SceneObject* muzzle = firingPosition.get();
    Transform& from = muzzle ? muzzle->transform() : transform();
    if (fireEffect) engine().spawn(fireEffect, from.position(), from.rotation());
    flashLeft_ = kFlashLightSeconds;
    if (AnimationPlayer* a = anim.get(); a && a->hasClip(fireAnim.name)) a->play(fireAnim.name);
    if (SoundSource* s = sound.get()) s->playOneShot(fireAudio);
    DecreaseAmmo();
    if (ammo <= 0) {
      setHudButtons(false);
      invoke("Reload", clipLength(fireAnim) + kReloadAfterLastShot);
    }
    spawnBullet();
    if (useJerk)
      if (HuntController* p = object().getInParents<HuntController>()) p->Jerk();
  }
  canFire = false;
}

void Gun::spawnBullet() {
  // SpecialFire() sets `prediction` before Stage1() calls Fire(), which is how the special
  // template gets chosen here.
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
  // The bullet lives as long as it needs to cover `range`: 100 at speed 50 gives 2 s. The speed
  // test also keeps the division away from zero.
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

// Loads round by round, one clip for each. With bag 4, chamber 6 and a 1 s clip, the sounds come
// at 0, 1, 2 and 3 s and the rounds at 1, 2, 3 and 4 s.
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

// Middle link of the chain that BeginReload() starts. Two rounds and a 0.5 s clip put the rounds
// at 0.5 and 1.0 s, and ReloadEnd() is due at 1.0 s together with the last one.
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
  if (SoundSource* s = sound.get()) s->playOneShot(reloadAudio);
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
