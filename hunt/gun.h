// One weapon below the player: its fire cycle, its ammunition (chamber and bag, kept in "Ammo"
// and "Bag"), the three reload procedures (gun.cpp), and its aim ray, lock-on shot, zoom, laser
// and overlay (gun_aim.cpp). Upgrade tables: gun_manager.cpp.
//
// Scene layout the gun relies on: `firingPosition` (the muzzle) and "RangePosition" are children
// of the gun object; the gun object sits under a node ("Guns") whose child Gun::kChaseCameraHome is
// the chase camera's home pose.
//
// Operations scheduled or bound by name: "Fire", "SpecialFire", "Reload", "ReloadChamber",
// "MultipleReload", "AddSingleAmmo", "BeginReload", "ReloadCycle", "ReloadEnd", "ReloadAudio",
// "Pick", "resetvalues", "Stage1", "ExitPrediction", "LockTarget", "Zoom", "ZoomIn", "ZoomOut".
#pragma once

#include "platform/engine.h"
#include "platform/media.h"
#include "platform/render.h"
#include "screens/process_state.h"

#include <vector>

namespace wf {

class Gun : public Component {
 public:
  Gun();

  CompRef<AnimationPlayer> anim;
  CompRef<SoundSource> sound;
  AnimClip idleAnim{"idle", 1.0f, true};  // not played
  AnimClip fireAnim{"fire", 0.3f};
  AnimClip reloadAnim{"reload", 1.0f};
  AnimClip pickAnim{"pick", 0.5f};
  AnimClip holdAnim;  // not played
  SoundClip fireAudio{"shot"}, reloadAudio{"reload"};
  ObjectRef firingPosition;
  Prefab primaryBullet, specialBullet;
  Prefab fireEffect;
  bool canFire = false;
  float fireTimer = 0;
  float fireDelay = 0.5f;
  int bagCapacity = 0;
  int bag = 0;
  int chamber = 6;
  int ammo = 0;
  float range = 100.0f;

  // Aim and overlay.
  bool showCrosshair = true;
  Texture crosshair{"crosshair", 64, 64};
  Color crosshairColor = kWhite;
  Texture scope{"scope", 512, 512};
  bool zoom = false;
  std::vector<int> fovs{60, 40, 25, 15};
  int zoomIndex = 0;

  // Lock-on sequence.
  bool locked = false;
  bool lockTarget = false;
  float lockTime = 0;
  float lockDelay = 2.0f;
  ObjectRef specialCam;
  // The child of the gun's parent node where the chase camera rests between lock-on shots.
  static constexpr const char* kChaseCameraHome = "ChaseCameraHome";
  bool prediction = false;
  // Where the lock-on shot is: aimed and waiting for its delayed shot, the bullet flying while the
  // hunt slows down, or the camera chasing the bullet to the duck.
  enum class LockOnStage { Aiming, Slowing, Chasing };
  LockOnStage lockStage = LockOnStage::Aiming;
  // The lock-on's camera is on screen: the sequence, then a short hold on the falling duck.
  bool KillCameraOn() const { return prediction || holdLeft_ > 0; }
  ObjectRef source;  // the bullet last fired
  ObjectRef target;

  bool useJerk = true;
  float jerkPitch = 10.0f;
  float quickness = 0.3f;
  ObjectRef lastPosition;
  bool isBagEmpty = false;
  bool useLaser = false;

  // Shots fired in the current hunt, and ducks killed since the last shot.
  static inline int& bulletcount = processState.hunt.shotsFired;
  static inline int& oneshootcount = processState.hunt.killsSinceLastShot;

  bool IsBagEmpty() const { return isBagEmpty; }
  void IsBagEmpty(bool v) { isBagEmpty = v; }
  bool IsLocked() const { return locked; }

  // Fire cycle and ammunition (gun.cpp).
  void Fire();
  void DecreaseAmmo();
  void Reload();
  void ReloadChamber();
  void MultipleReload();
  void AddSingleAmmo();
  void BeginReload();
  void ReloadCycle();
  void ReloadEnd();
  void ReloadAudio();
  void Pick();
  void resetvalues();

  // Aim, zoom and lock-on (gun_aim.cpp).
  void SpecialFire();
  void Stage1();
  void ExitPrediction();
  void LockTarget() { lockTarget = true; }
  void Zoom();
  void ZoomIn();
  void ZoomOut();
  void ZoomAdjustment(int index);

  // Upgrade tables (gun_manager.cpp).
  void LoadWeapon1Upgrades();
  void LoadWeapon2Upgrades();

  void created() override;
  void start() override;
  void update() override;
  void onOverlay(Overlay& overlay) override;

 private:
  void exposeOperations();
  void fireTimerStep();
  void setHudButtons(bool shown);
  void spawnBullet();
  float clipLength(const AnimClip& clip) const;
  // The gun's held pose moved by what its clips are doing: the recoil and pump of a shot, the
  // dip and turn of a reload, the muzzle flash lighting its front.
  void poseStep();
  bool restSaved_ = false;
  Vec3 restPosition_{0};
  Quat restRotation_{1, 0, 0, 0};
  float flashLeft_ = 0;
  float clipLength(const std::string& name) const;
  bool reloadPlaying() const;
  // gun_aim.cpp
  Camera* aimCamera();
  void setUpLaser();
  void laserStep();
  void aimStep();
  // False when the sequence lost its bullet or target: the rest of the frame step is skipped.
  bool predictionStep();
  void endLostSequence();
  void chaseCameraHome();
  // The chase camera rides close behind the bullet, and after the kill watches the duck fall.
  void chaseCloser(SceneObject& cam, const SceneObject& bullet);
  void holdStep();
  float holdLeft_ = 0;
  void showOwnPlace(bool shown);
  CompRef<Camera> aimCam_;
  ObjectRef hiddenStand_;
};

}  // namespace wf
