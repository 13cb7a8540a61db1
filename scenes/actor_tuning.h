// Defaults of the actor prefabs: sizes, clip lengths, magazines and the speeds a scene may tune
// further (scenes/tuning.h). A namespace of its own, so the two sets never collide.
#pragma once

namespace wf::actor_tuning {

// Ducks.
inline constexpr float kDuckRadius = 0.5f;
inline constexpr float kWaveDuckSpeed = 6.0f;    // units/s along the waypoints
inline constexpr int kFlockDuckScore = 10;
inline constexpr float kFlockDuckSpacing = 2.5f;  // apart enough that flock mates never touch
inline constexpr float kFlyClip = 0.4f, kDeathClip = 0.5f, kGlideClip = 0.8f, kFallenClip = 0.5f;

// Flocks.
inline constexpr float kFlockSpeed = 9.0f;
inline constexpr float kFlockDestroyDistance = 20.0f;

// Crows.
inline constexpr float kCrowRadius = 0.6f;
inline constexpr float kCrowSpeed = 50.0f;
inline constexpr float kCrowTurningDistance = 75.0f;
inline constexpr float kCrowDeathClip = 0.6f;

// Guns. Gun 1 is a pump shotgun with a six-round tube, so a hunt is not mostly reloading; gun 2
// starts at the magazine its upgrades give at level 0.
inline constexpr int kGun1Chamber = 6;
inline constexpr int kGun2Chamber = 3;
inline constexpr float kFireDelay = 0.5f;
inline constexpr float kLockDelay = 2.0f;
inline constexpr float kFireClip = 0.3f, kReloadClip = 1.0f, kPickClip = 0.5f;
inline constexpr float kReloadStartClip = 0.4f, kReloadCycleClip = 0.5f, kReloadEndClip = 0.4f;
inline constexpr float kMuzzleAhead = 0.7f;  // muzzle in front of the gun's pivot

// Bullets.
inline constexpr float kBulletRadius = 0.15f;
inline constexpr float kBulletSpeed = 200.0f;
inline constexpr float kSpecialBulletSpeed = 40.0f;  // slow enough for the chase camera to follow

// Effects.
inline constexpr double kEffectSeconds = 1.0;
inline constexpr double kMuzzleFlashSeconds = 0.1;

}  // namespace wf::actor_tuning
