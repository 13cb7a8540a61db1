// The gun's aim ray and lock-on, the special shot in slowed time with its chase camera, the zoom
// steps, the laser line and the overlay (crosshair and scope).
#include "hunt/duck.h"
#include "hunt/duck_feathers.h"
#include "hunt/gun.h"
#include "hunt/hunt_controller.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "screens/screen_manager.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace wf {

namespace {
constexpr double kStage1Delay = 0.5;
constexpr float kSlowTimeScale = 0.001f;
constexpr float kChaseTimeScale = 0.3f;  // above this the slow motion ends
constexpr float kChaseCameraSpeed = 5.0f;
constexpr float kHomingReach = 1.0f;     // the special bullet kills within this distance
// How close the chase camera rides behind and above the bullet, and how long (real seconds)
// it watches the duck fall before it goes home.
constexpr float kChaseBehind = 1.6f, kChaseAbove = 0.35f;
constexpr float kHoldSeconds = 0.9f;
}  // namespace

// The player's view. While the chase camera rides behind the special bullet it may be the
// camera the world is drawn from, but aiming and zoom stay with the player's own camera. Found
// once and kept while it stays in use: looking a camera up walks the whole scene.
Camera* Gun::aimCamera() {
  SceneObject* chase = specialCam.get();
  if (Camera* kept = aimCam_.get(); kept && kept->isActiveAndEnabled() && &kept->object() != chase)
    return kept;
  Camera* found = mainCamera();
  if (found && chase && &found->object() == chase) {
    found = nullptr;
    for (Camera* c : engine().findAll<Camera>())
      if (&c->object() != chase && c->enabled() && (!found || c->depth > found->depth)) found = c;
  }
  aimCam_ = found ? found->object().getRef<Camera>() : CompRef<Camera>();
  return found;
}

void Gun::setUpLaser() {
  if (!useLaser) return;
  LineRenderer& line = object().get<LineRenderer>() ? *object().get<LineRenderer>()
                                                    : object().add<LineRenderer>();
  line.material = "Particles/Additive";
  line.startColor = kRed;
  line.endColor = kYellow;
  line.startWidth = line.endWidth = 0.02f;
  line.points.assign(2, Vec3(0));
  SceneObject* muzzle = firingPosition.get();
  SceneObject* holder = muzzle ? muzzle->parentPtr() : nullptr;
  SceneObject* rangePoint = holder ? holder->findChild("RangePosition") : nullptr;
  if (!rangePoint) {
    gameLog().error("Gun: no RangePosition beside the muzzle of " + object().name() + ".");
    return;
  }
  lastPosition = rangePoint->ref();
  rangePoint->transform().setPosition(muzzle->transform().position() +
                                      muzzle->transform().forward() * range);
}

void Gun::laserStep() {
  LineRenderer* line = object().get<LineRenderer>();
  if (!line) return;
  if (!useLaser) {
    line->setEnabled(false);
    return;
  }
  SceneObject* muzzle = firingPosition.get();
  if (!muzzle) return;
  Vec3 from = muzzle->transform().position();
  Vec3 to = from + muzzle->transform().forward() * range;
  if (SceneObject* end = lastPosition.get()) end->transform().setPosition(to);
  line->points.assign({from, to});
  line->setEnabled(true);
}

void Gun::aimStep() {
  Camera* cam = aimCamera();
  if (!cam) return;
  Transform& eye = cam->transform();
  std::optional<RayHit> hit = physics().raycast(eye.position(), eye.forward(), range);
  SceneObject* obj = hit ? hit->object.get() : nullptr;
  if (!obj || obj->tag() != "Duck") {
    lockTime = 0;
    locked = false;
    return;
  }
  lockTime += gameClock().deltaTime();
  if (lockTime < lockDelay) return;
  Duck* duck = obj->get<Duck>();
  locked = duck && duck->IsAlive();
  if (lockTarget && duck) {
    target = obj->ref();
    duck->freeze = true;
    lockTarget = false;
  }
}

bool Gun::predictionStep() {
  if (!prediction) return true;
  // Until Stage1 fires, `source` is still an earlier bullet: nothing to chase yet.
  if (lockStage == LockOnStage::Aiming) return true;
  SceneObject* bullet = source.get();
  SceneObject* duck = target.get();
  if (!bullet || !duck) {
    endLostSequence();
    return false;
  }
  float dt = gameClock().deltaTime();
  SceneObject* cam = specialCam.get();
  Vec3 goal = duck->transform().position();
  if (lockStage == LockOnStage::Slowing) {
    GameClock& clock = gameClock();
    clock.setTimeScale(lerpClamped(clock.timeScale(), 1.0f, 2.0f * dt));
    if (cam) cam->transform().lookAt(bullet->transform().position());
    bullet->transform().lookAt(goal);
    if (cam) cam->transform().translate(cam->transform().forward() * (kChaseCameraSpeed * dt));
    if (cam) chaseCloser(*cam, *bullet);
    if (clock.timeScale() <= kChaseTimeScale) return true;
    clock.setTimeScale(1.0f);
    lockStage = LockOnStage::Chasing;
  }
  bullet->transform().lookAt(goal);
  if (cam) cam->transform().translate(cam->transform().forward() * (kChaseCameraSpeed * dt));
  if (cam) chaseCloser(*cam, *bullet);
  if (glm::length(bullet->transform().position() - goal) < kHomingReach) ExitPrediction();
  return true;
}

// The camera's own step leaves it far behind a fast bullet; the chase is worth watching only
// close: it is pulled up to just behind and above the bullet, looking where the bullet looks.
void Gun::chaseCloser(SceneObject& cam, const SceneObject& bullet) {
  const Transform& b = bullet.transform();
  const Vec3 want = b.position() - b.forward() * kChaseBehind + Vec3(0, kChaseAbove, 0);
  Transform& c = cam.transform();
  if (glm::length(c.position() - b.position()) > kChaseBehind + kChaseAbove) c.setPosition(want);
  c.lookAt(b.position() + b.forward() * 4.0f);
}

void Gun::holdStep() {
  if (holdLeft_ <= 0) return;
  holdLeft_ -= gameClock().unscaledDeltaTime();
  SceneObject* cam = specialCam.get();
  if (SceneObject* duck = target.get(); cam && duck) cam->transform().lookAt(duck->transform().position());
  if (holdLeft_ > 0) return;
  holdLeft_ = 0;
  chaseCameraHome();
  showOwnPlace(true);
}

// The bullet flew its range or the target vanished before the two met: rather than leave the
// hunt crawling at a thousandth of its speed with the crosshair gone, end the sequence as if the
// bullet had arrived (no kill without a target).
void Gun::endLostSequence() {
  gameClock().setTimeScale(1.0f);
  ExitPrediction();
}

void Gun::SpecialFire() {
  if (!canFire || ammo < 1 || reloadPlaying()) return;
  oneshootcount = 0;
  lockTarget = true;
  lockStage = LockOnStage::Aiming;
  holdLeft_ = 0;  // a new lock-on shot takes the camera from a hold still running
  if (SceneObject* cam = specialCam.get()) {
    cam->setParent(nullptr, true);
    cam->setActive(true);
  }
  showCrosshair = false;
  prediction = true;
  invoke("Stage1", kStage1Delay);
}

void Gun::Stage1() {
  Fire();
  gameClock().setTimeScale(kSlowTimeScale);
  lockStage = LockOnStage::Slowing;
  showOwnPlace(false);
}

namespace {
void setModelsShown(SceneObject& root, bool shown) {
  if (MeshRenderer* m = root.get<MeshRenderer>()) m->setEnabled(shown);
  for (auto& child : root.children()) setModelsShown(*child, shown);
}
}  // namespace

// From here the chase camera turns to the bullet at the muzzle and rides off behind it: the gun
// in hand and the stand's rails and posts would fill its view from inside. They are the
// hunter's, not the bullet's, so they are left out until the camera is home again.
void Gun::showOwnPlace(bool shown) {
  setModelsShown(object(), shown);
  if (shown) {
    if (SceneObject* stand = hiddenStand_.get()) setModelsShown(*stand, true);
    hiddenStand_ = {};
    return;
  }
  HuntController* player = object().getInParents<HuntController>();
  if (SceneObject* stand = player ? player->currentStand.get() : nullptr) {
    setModelsShown(*stand, false);
    hiddenStand_ = stand->ref();
  }
}

void Gun::chaseCameraHome() {
  SceneObject* cam = specialCam.get();
  if (!cam) return;
  cam->setActive(false);
  SceneObject* home = object().parentPtr();
  SceneObject* homePose = home ? home->findChild(kChaseCameraHome) : nullptr;
  if (!homePose) {
    gameLog().error("Gun: no home pose for the chase camera.");
    return;
  }
  Transform& pose = homePose->transform();
  cam->setParent(home, true);
  cam->transform().setPosition(pose.position());
  cam->transform().setRotation(pose.rotation());
}

void Gun::ExitPrediction() {
  prediction = false;
  showCrosshair = true;
  if (SceneObject* bullet = source.get()) engine().destroy(bullet);
  Duck* killed = nullptr;
  if (SceneObject* duckObj = target.get())
    if (Duck* duck = duckObj->get<Duck>(); duck && duck->IsAlive()) killed = duck;
  // A kill is watched a moment from the chase camera; a lost shot goes straight home.
  if (killed && specialCam.get() && specialCam->activeSelf()) {
    holdLeft_ = kHoldSeconds;
  } else {
    chaseCameraHome();
    showOwnPlace(true);
  }
  if (killed) {
    burstFeathers(killed->transform().position(), FeatherKind::Duck);
    killed->Die();
  }
}

void Gun::Zoom() {
  zoom = true;
  zoomIndex = 1;
}

void Gun::ZoomIn() {
  zoomIndex = std::min(zoomIndex + 1, static_cast<int>(fovs.size()) - 1);
}

void Gun::ZoomOut() {
  zoomIndex -= 1;
  if (zoomIndex < 0) {
    zoom = false;
    zoomIndex = 0;
  }
}

void Gun::ZoomAdjustment(int index) {
  Camera* cam = aimCamera();
  if (!cam || fovs.empty()) return;
  int i = std::clamp(index, 0, static_cast<int>(fovs.size()) - 1);
  cam->fieldOfView =
      lerpClamped(cam->fieldOfView, static_cast<float>(fovs[i]), gameClock().deltaTime());
}

void Gun::onOverlay(Overlay& overlay) {
  float w = overlay.width(), h = overlay.height();
  if (zoom && !scope.empty()) {
    overlay.drawTexture(w / 2 - 0.75f * h, h / 2 - 0.75f * h, 1.5f * h, 1.5f * h, scope);
    return;
  }
  if (zoom || !showCrosshair || holdLeft_ > 0 || !ScreenManager::Started || crosshair.empty())
    return;
  overlay.setColor(crosshairColor);
  float cw = static_cast<float>(crosshair.width), ch = static_cast<float>(crosshair.height);
  overlay.drawTexture(w / 2 - cw / 2, h / 2 - ch / 2, cw, ch, crosshair);
  overlay.setColor(kWhite);
}

}  // namespace wf
