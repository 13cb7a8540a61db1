// Every tuning value of the two hunt scenes and their prefabs that the game leaves to its
// scenes, in one place.
// Distances are world units (about a metre), times seconds, speeds units per second.
//
// The scale is set by the guns: a gun without range upgrades reaches only 20 units, so the
// stands are close to the water and the ducks loop within shot of them for much of each lap.
#pragma once

#include "profile/profile_keys.h"

namespace wf::tuning {

// --- the player ---
inline constexpr float kEyeHeight = 1.7f;        // camera above the stand
inline constexpr float kLookSensitivity = 0.15f;  // degrees per canvas pixel of drag
inline constexpr float kLookYawLimit = 100.0f;
inline constexpr float kLookMinPitch = -20.0f, kLookMaxPitch = 60.0f;
inline constexpr float kCameraFov = 60.0f;
inline constexpr int kZoomFovs[] = {60, 40, 25};  // entry 0 is the unzoomed view
inline constexpr float kChaseCameraDepth = 10;    // above the main camera while it rides along

// --- the guns ---
inline constexpr float kFireDelay = 0.5f;
// The lock-on asks a hand to hold a moving duck in the ring: 1 s is within reach of a finger
// that follows one with a newcomer's lag (2 s was not, 1.2 s rarely, for the balance bot's aim).
inline constexpr float kLockDelay = 1.0f;
inline constexpr int kGun1Chamber = 5;            // a pump gun: five shells a load
inline constexpr float kBulletSpeed = 150.0f;     // 20..50 units of range: gone in 0.13-0.33 s
inline constexpr float kSpecialBulletSpeed = 25.0f;  // slow enough to chase


// --- timed messages (TimedMessage lifetimes) ---
inline constexpr float kWarningMessageLife = 2.0f;
inline constexpr float kDucksApproachingLife = 2.0f;
inline constexpr float kAllWavesMessageLife = 4.0f;

// --- the lake (wave mode) ---
inline constexpr float kLakeRadius = 16.0f;
inline constexpr float kStandRadius = 19.0f;      // stands ring the shore, facing the water
// Slow enough that a newcomer who lifts his thumb from the drag to press FIRE still finds the
// duck where he aimed (at 5 a touch hunter hit one shot in twenty and stalled at wave 2);
// slower still, too few ducks come round within a wave's time.
inline constexpr float kWaveDuckSpeed = 3.5f;
inline constexpr float kWaveDuckHeightMin = 5.0f, kWaveDuckHeightMax = 9.0f;
inline constexpr int kDuckScore = 10;
inline constexpr float kCrowSpeed = 7.0f;
inline constexpr float kCrowTurningDistance = 5.0f;
inline constexpr float kCrowHeight = 13.0f;

// --- the jungle (infinity mode) ---
inline constexpr float kSpawnDelay = 4.0f;
inline constexpr float kFlockSpeed = 5.0f;
inline constexpr float kFlockTurningSpeed = 3.0f;
inline constexpr float kFlockDestroyDistance = 20.0f;
inline constexpr float kFlockSpawnDistance = 45.0f;  // from the stand, where flocks appear
inline constexpr float kFlockHeight = 8.0f;

// --- the terrain ---
inline constexpr float kTerrainSize = 200.0f;
inline constexpr int kTerrainResolution = 65;

// --- the models: sizes, clip lengths and effect lifetimes of the prefabs ---
// Ducks.
// What a hunter sees is what he hits: the collider reaches over the body and the wings, and a
// little past them for a hand that trails a crossing duck. Still under half the flock spacing.
inline constexpr float kDuckRadius = 1.1f;
inline constexpr int kFlockDuckScore = 10;
inline constexpr float kFlockDuckSpacing = 2.5f;  // apart enough that flock mates never touch
inline constexpr float kFlyClip = 0.4f, kDeathClip = 0.5f, kGlideClip = 0.8f, kFallenClip = 0.5f;

// Crows.
inline constexpr float kCrowRadius = 0.6f;
inline constexpr float kCrowDeathClip = 0.6f;

// Guns: gun 2 starts at the magazine its upgrades give at level 0.
inline constexpr int kGun2Chamber = 3;
inline constexpr float kFireClip = 0.3f, kReloadClip = 1.0f, kPickClip = 0.5f;
inline constexpr float kReloadStartClip = 0.4f, kReloadCycleClip = 0.5f, kReloadEndClip = 0.4f;
inline constexpr float kMuzzleAhead = 0.7f;  // muzzle in front of the gun's pivot

// Bullets.
// A shotgun's pattern, not a rifle's bullet: wide enough that a shot a hand's shake off still
// counts, not so wide that a crow beside a duck is safe.
inline constexpr float kBulletRadius = 0.4f;
// The lock-on bullet is what the chase camera follows: farther than kSpecialBulletNear from the
// camera it is drawn larger with the distance, up to kSpecialBulletLook times its model, so it
// stays a shape to follow (not a dot) until it reaches the duck.
inline constexpr float kSpecialBulletNear = 3.0f;
inline constexpr float kSpecialBulletLook = 4.0f;

// Effects.
inline constexpr double kEffectSeconds = 1.0;
inline constexpr double kMuzzleFlashSeconds = 0.1;

// --- the menu scene and the selection screens ---
// A new player's first start is a chain of seven presses and the slide's fixed 2.5 s of rest,
// then the loading bar's 4 s or so: the parts left to the scenes are kept short so the chain
// reaches a running hunt in under 14 s.
inline constexpr float kSlideSpeed = 6400.0f;      // canvas pixels a second: across in 0.2 s
inline constexpr float kSplashLife = 4.0f;          // the splash, and the start-up popups' delay
// A pressed button shows its pressed look, then its normal look, before its command runs.
inline constexpr float kPressLook = 0.1f, kPressSettle = 0.05f;
inline constexpr float kBackdropFov = 50.0f;        // the menu's view: a longer lens than the hunter's eyes
inline constexpr float kBackdropPanSpeed = 2.5f;    // degrees a second the menu's view turns
inline constexpr float kBackdropPanArc = 50.0f;     // the view swings this far either side
inline constexpr float kBackdropDuckSpeed = 4.0f;   // the menu's ducks, units a second
inline constexpr float kLockedWaveMessageLife = 1.5f;  // "LockedWaveMessage" on the wave choice

// --- energy, cartridges and coins ---
// A unit of energy every five minutes: the seven of a full bar take 35 minutes, which is also
// the fixed absence after which the refill clock fills the bar at start. (The prices of energy
// and cartridges are in progression/catalogue.h.)
inline constexpr int kRefillTime = 300;  // seconds per energy unit

// --- the mini-games ---
// The Lucky Wheel's flat view: half its height in world units, the wheel's radius and centre.
inline constexpr float kSpinnerViewSize = 5.0f;
inline constexpr float kWheelRadius = 3.3f;
inline constexpr float kWheelCentreY = -0.45f;
// The special duck's loop: over the lake in front of every stand, around the jungle pool
// beyond the stands.
inline constexpr float kSpecialDuckSpeed = 6.0f;
inline constexpr float kSpecialLoopLake = 9.0f, kSpecialLoopJungle = 24.0f;
inline constexpr float kSpecialLoopHeight = 7.5f;
// The shooting games' canvases draw above the scene's "Canvas"; the crosshair just below them.
inline constexpr int kMiniGameCanvasOrder = 5;
// Their stage cameras draw after any flat backdrop left on behind them (up to depth 50).
inline constexpr int kMiniGameCameraDepth = 60;
inline constexpr float kCrosshairSize = 96;      // canvas pixels
inline constexpr float kCrosshairDragGain = 60;  // with 60 frames a second, the finger's motion
// Balloons: a stage 10 units high; a game of 30 s, balloons every 0.5 s living 3 s.
inline constexpr float kBalloonStageSize = 5;
inline constexpr float kBalloonGameSeconds = 30;
inline constexpr float kBalloonSpeed = 5;
inline constexpr float kBalloonRadius = 0.75f;
// The board: ten rings, each 0.22 units wide, inside a rim; it wanders at 3 units/s.
inline constexpr float kBoardStageSize = 5;
inline constexpr float kBoardSpeed = 3;
inline constexpr float kBoardOuterRadius = 2.4f;
inline constexpr float kBoardRingWidth = 0.22f;
// 2D ducks: a wider stage, so a duck at 10 units/s crosses in about 4 s.
inline constexpr float kDuck2DStageSize = 7.5f;
inline constexpr float kDuck2DGameSeconds = 30;
inline constexpr float kDuck2DRadius = 0.9f;



// --- ads and the other services ---
// Ad units: the game's own, and the network's public test units used in test mode.
inline constexpr bool kAdsTestMode = false;
inline constexpr const char* kAdBannerUnit = "wildfowl-banner-bottom";
inline constexpr const char* kAdInterstitialUnit = "wildfowl-interstitial";
inline constexpr const char* kAdRewardedUnit = "wildfowl-rewarded";
inline constexpr const char* kAdTestBannerUnit = "test-banner";
inline constexpr const char* kAdTestInterstitialUnit = "test-interstitial";
inline constexpr const char* kAdTestRewardedUnit = "test-rewarded";
inline constexpr const char* kAdTestRewardedInterstitialUnit = "test-rewarded-interstitial";
inline constexpr const char* kAdTestDevice = "wildfowl-dev-device";
inline constexpr const char* kAdKeyword = "hunting";
// Outside links (http(s) only).
inline constexpr const char* kStorePage =
    "https://play.google.com/store/apps/details?id=games.wildfowl";
inline constexpr const char* kMoreAppsPage =
    "https://play.google.com/store/apps/developer?id=Wildfowl+Games";
inline constexpr const char* kSharePicture = "https://wildfowl.games/share/duck-icon.png";
// Shares and posts.
inline constexpr const char* kShareTitle = "Wildfowl: duck hunting on the lake";
inline constexpr const char* kShareDescription =
    "Twelve waves on the lake, 26 endless states in the jungle. Can you beat my score?";
inline constexpr const char* kPostTitle = "I'm hunting ducks in Wildfowl. Come and join me!";
inline constexpr const char* kHashtag = "Wildfowl";
inline constexpr int kShareReward = 100;
inline constexpr int kPostReward = 100;
// Leaderboard: the score submitted and the board (also the key of the best submitted score).
inline constexpr const char* kLeaderboardId = "leaderboard_wildfowl_total_score";
inline constexpr const char* kScoreKey = key::TotalScore.name;
inline constexpr int kLeaderboardRows = 8;



}  // namespace wf::tuning
