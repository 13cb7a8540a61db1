// The "Player" rig: look controller first (it sets the view anew every frame, so the recoil
// kick applied later in the frame does not add up), then the hunt controller, its sound
// source, the cameras and the guns.
#include "hunt/bullet.h"
#include "hunt/gun.h"
#include "hunt/gun_manager.h"
#include "hunt/hunt_controller.h"
#include "platform/look.h"
#include "platform/media.h"
#include "platform/render.h"
#include "profile/profile_keys.h"
#include "scenes/hunt_scene.h"
#include "scenes/prefabs.h"
#include "scenes/tuning.h"

namespace wf::scenes {

namespace {

// The bullet a gun of this scene fires, at this scene's bullet speed.
Prefab withSpeed(Prefab base, float speed) {
  return Prefab{base.name, [base, speed](SceneObject& root) {
                  base.build(root);
                  if (auto* b = root.get<Bullet>()) b->speed = speed;
                }};
}

// The lock-on shot is a round slug with a glowing trail: the chase camera rides right behind it.
Prefab asSlug(Prefab base) {
  return Prefab{base.name, [base](SceneObject& root) {
                  base.build(root);
                  if (auto* m = root.getInChildren<MeshRenderer>()) m->mesh = "slug";
                }};
}

void tuneGun(Gun& gun, ObjectRef chaseCamera) {
  gun.fireDelay = tuning::kFireDelay;
  gun.lockDelay = tuning::kLockDelay;
  gun.fovs.assign(std::begin(tuning::kZoomFovs), std::end(tuning::kZoomFovs));
  gun.specialCam = chaseCamera;
  gun.primaryBullet = withSpeed(prefabs::primaryBullet(), tuning::kBulletSpeed);
  gun.specialBullet = asSlug(withSpeed(prefabs::specialBullet(), tuning::kSpecialBulletSpeed));
}

SceneObject& buildGun(Engine& engine, SceneObject& guns, const Prefab& prefab, Vec3 at) {
  SceneObject& gun = engine.spawn(prefab, Vec3(0), Quat(1, 0, 0, 0), &guns);
  gun.transform().setLocalPosition(at);
  // The barrel points where the crosshair does, meeting the line of sight at a typical range.
  gun.transform().setLocalRotation(lookRotation(Vec3(0, 0, 12) - at));
  return gun;
}

// The place's own sound (wind, water and reeds by the lake; insects in the jungle), at the
// effect volume and following the slider while it plays.
class Ambience : public Component {
 public:
  CompRef<SoundSource> sound;
  void start() override {
    if (SoundSource* s = sound.get()) {
      s->volume = key::SoundVolume.get();
      s->play();
    }
  }
  void update() override {
    SoundSource* s = sound.get();
    const float want = key::SoundVolume.get();
    if (s && s->volume != want) s->setVolume(want);
  }
};

// A root of its own: the player rig's children are the hunter's body and guns.
void buildAmbience(Engine& engine, bool waveMode) {
  SceneObject& o = engine.create("Ambience");
  SoundSource& s = o.add<SoundSource>();
  s.clip = SoundClip{waveMode ? "ambience_lake" : "ambience_jungle"};
  s.loop = true;
  Ambience& a = o.add<Ambience>();
  a.sound = o.getRef<SoundSource>();
}

}  // namespace

HuntController& buildPlayer(Engine& engine, bool waveMode) {
  SceneObject& root = engine.create("Player");
  root.setTag("Player");
  LookController& look = root.add<LookController>();
  look.sensitivity = tuning::kLookSensitivity;
  look.yawLimit = tuning::kLookYawLimit;
  look.minPitch = tuning::kLookMinPitch;
  look.maxPitch = tuning::kLookMaxPitch;
  HuntController& player = root.add<HuntController>();
  player.isWaveMode = waveMode;
  player.failsound = SoundClip{"fail"};
  player.completesound = SoundClip{"pass"};
  root.add<SoundSource>();

  SceneObject& camera = engine.create("Main Camera", &root);
  camera.add<Camera>().fieldOfView = tuning::kCameraFov;

  SceneObject& guns = engine.create("Guns", &root);
  GunManager& manager = guns.add<GunManager>();
  SceneObject& gun1 = buildGun(engine, guns, prefabs::gun1(), Vec3(0.22f, -0.28f, 0.35f));
  SceneObject& gun2 = buildGun(engine, guns, prefabs::gun2(), Vec3(0.22f, -0.28f, 0.35f));
  // Where the chase camera rests between lock-on shots: at the eyes, so
  // that while it waits for its bullet (and is the camera the aim ray is cast from) it sees
  // exactly what the hunter saw when the shot was asked.
  SceneObject& home = engine.create(Gun::kChaseCameraHome, &guns);
  SceneObject& chase = engine.create("ChaseCamera", &guns);
  chase.transform().setLocalPosition(home.transform().localPosition());
  Camera& chaseCam = chase.add<Camera>();
  chaseCam.fieldOfView = tuning::kCameraFov;
  chaseCam.depth = static_cast<int>(tuning::kChaseCameraDepth);
  chase.setActive(false);

  manager.guns = {gun1.ref(), gun2.ref()};
  if (Gun* g = gun1.get<Gun>()) {
    tuneGun(*g, chase.ref());
    g->chamber = tuning::kGun1Chamber;
  }
  if (Gun* g = gun2.get<Gun>()) tuneGun(*g, chase.ref());
  player.gunManager = guns.getRef<GunManager>();
  buildAmbience(engine, waveMode);
  return player;
}

}  // namespace wf::scenes
