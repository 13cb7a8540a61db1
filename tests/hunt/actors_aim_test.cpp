/*
 * Tests how a gun aims, locks on, fires its special shot, zooms and draws its overlay and laser.
 * Each test builds its own ActorHunt, spawns a gun and mostly one duck on or off the aim line,
 * runs frames through the harness and reads the gun's public state. Bullet and kill counts are
 * static, so the exact counts expected here rely on the hunt starting them from zero.
 */
#include "tests/hunt/actors_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// The camera looks along +Z from (0, 1.6, 0); gun 1 reaches 20 units at range level 0.
constexpr Vec3 kAhead{0, 1.6f, 15};

TEST(ActorsAim, TheLockDelayOnALivingDuckLocksAndTurnsTheCrosshairRed) {
  ActorHunt t;
  Gun& g = t.gun(6, 10);
  Duck& duck = t.waveDuck(kAhead);
  // The two runs bracket the delay: 0.1 s short of it there is no lock, and 0.05 s past it there
  // is one.
  t.h.run(g.lockDelay - 0.1);
  EXPECT_FALSE(g.IsLocked());
  EXPECT_EQ(g.crosshairColor, kWhite);
  t.h.run(0.15);
  EXPECT_TRUE(g.IsLocked());
  EXPECT_EQ(g.crosshairColor, kRed);
  // The duck is sqrt(8 * 8 + 15 * 15) = 17 units off in the ground plane, still within the range
  // of 20. The lock is lost because the aim misses it, and the lock time starts again from zero.
  duck.object().transform().setPosition(Vec3(8, 1.6f, 15));
  t.h.step();
  EXPECT_FALSE(g.IsLocked());
  EXPECT_FLOAT_EQ(g.lockTime, 0);
  EXPECT_EQ(g.crosshairColor, kWhite);
}

TEST(ActorsAim, ADeadDuckCountsLockTimeButNeverLocks) {
  ActorHunt t;
  Gun& g = t.gun(6, 10);
  Duck& duck = t.waveDuck(kAhead);
  duck.isAlive = false;
  // Lock time runs for whatever duck is aimed at; being alive is a separate condition of the lock
  // itself.
  t.h.run(2.2);
  EXPECT_GE(g.lockTime, 2.0f);
  EXPECT_FALSE(g.IsLocked());
}

TEST(ActorsAim, DucksBeyondTheRangeAreNotAimedAt) {
  ActorHunt t;
  Gun& g = t.gun(6, 10);
  t.waveDuck(Vec3(0, 1.6f, 25));
  t.h.run(2.5);
  EXPECT_FALSE(g.IsLocked());
  EXPECT_FLOAT_EQ(g.lockTime, 0);
}

TEST(ActorsAim, SpecialShotFreezesTheLockedDuckAndKillsIt) {
  ActorHunt t;
  Gun& g = t.gun(6, 10);
  // No route and zero speed keep the duck on the aim line until the lock is complete.
  Duck& duck = t.waveDuck(kAhead, {}, 0);
  SceneObject* chase = g.specialCam.get();
  t.h.run(2.1);
  ASSERT_TRUE(g.IsLocked());
  g.SpecialFire();
  EXPECT_TRUE(g.prediction);
  EXPECT_FALSE(g.showCrosshair);
  EXPECT_TRUE(chase->activeSelf());
  // The chase camera is detached for the flight, so it no longer moves with the gun's parent. The
  // end of the test checks that it is put back.
  EXPECT_EQ(chase->parentPtr(), nullptr);
  t.h.step();
  EXPECT_EQ(g.target.get(), &duck.object());
  EXPECT_TRUE(duck.freeze);
  t.h.run(0.5);
  EXPECT_EQ(g.lockStage, Gun::LockOnStage::Slowing);
  // Only the game clock slows down. The harness goes on feeding whole frames, so the waits below
  // are in unscaled seconds.
  EXPECT_LT(gameClock().timeScale(), 0.01f);
  ASSERT_NE(t.h.find("SpecialBullet"), nullptr);
  // Held as a reference that can be asked whether its object exists, because the bullet is
  // destroyed before the check and a plain pointer would dangle.
  ObjectRef bullet = t.h.find("SpecialBullet")->ref();

  ASSERT_TRUE(t.h.runUntil([&] { return !g.prediction; }, 10.0));
  EXPECT_EQ(g.lockStage, Gun::LockOnStage::Chasing);
  EXPECT_FALSE(duck.IsAlive());
  EXPECT_FLOAT_EQ(gameClock().timeScale(), 1.0f);
  EXPECT_TRUE(g.showCrosshair);
  t.h.step();
  EXPECT_FALSE(bullet.exists());
  // The chase camera watches the duck fall a moment, then goes home.
  EXPECT_TRUE(chase->activeSelf());
  ASSERT_TRUE(t.h.runUntil([&] { return !g.KillCameraOn(); }, 2.0));
  EXPECT_FALSE(chase->activeSelf());
  EXPECT_EQ(chase->parentPtr(), g.object().parentPtr());
  EXPECT_EQ(Gun::bulletcount, 1);
  EXPECT_EQ(KillCounters::Killed, 1);
}

TEST(ActorsAim, SpecialShotWithoutATargetEndsInsteadOfCrawling) {
  ActorHunt t;
  Gun& g = t.gun(6, 10);
  t.ready(g);
  g.SpecialFire();
  // With no duck to chase, the shot has to end by itself and restore the time scale; otherwise the
  // game would stay in slow motion with nothing to hit.
  t.h.run(0.55);
  t.h.step();
  EXPECT_FALSE(g.prediction);
  EXPECT_FLOAT_EQ(gameClock().timeScale(), 1.0f);
  EXPECT_TRUE(g.showCrosshair);
  EXPECT_FALSE(g.specialCam->activeSelf());
}

TEST(ActorsAim, SpecialShotThatCannotFireStartsNothing) {
  ActorHunt t;
  Gun& g = t.gun(0, 0);
  t.ready(g);
  g.SpecialFire();
  EXPECT_FALSE(g.prediction);
  EXPECT_TRUE(g.showCrosshair);
  EXPECT_FALSE(g.specialCam->activeSelf());
}

TEST(ActorsAim, ZoomStepsStopAtTheEndsAndZoomingOutOfStepZeroLeaves) {
  ActorHunt t;
  Gun& g = t.gun(6, 10);
  g.fovs = {60, 40, 25, 15};
  g.Zoom();
  EXPECT_TRUE(g.zoom);
  // Zoom() enters at step 1, not 0. Of the five ZoomIn calls two reach step 3, the last of four,
  // and the rest do nothing; three ZoomOut calls lead back to step 0, still zoomed.
  EXPECT_EQ(g.zoomIndex, 1);
  for (int i = 0; i < 5; ++i) g.ZoomIn();
  EXPECT_EQ(g.zoomIndex, 3);
  for (int i = 0; i < 3; ++i) g.ZoomOut();
  EXPECT_EQ(g.zoomIndex, 0);
  EXPECT_TRUE(g.zoom);
  g.ZoomOut();
  EXPECT_FALSE(g.zoom);
  EXPECT_EQ(g.zoomIndex, 0);
}

TEST(ActorsAim, OverlayDrawsTheScopeWhileZoomedAndTheCrosshairOtherwise) {
  ActorHunt t;
  Gun& g = t.gun(6, 10);
  Camera* cam = mainCamera();
  ASSERT_NE(cam, nullptr);
  cam->fieldOfView = 60;
  g.Zoom();
  t.h.step();
  RecordingOverlay zoomed;
  g.onOverlay(zoomed);
  ASSERT_EQ(zoomed.draws.size(), 1u);
  EXPECT_EQ(zoomed.draws[0].texture, "scope");
  // The scope is a square of 1080 centred on (640, 360), so its left edge is at 100 and its top at
  // -180, above the screen.
  EXPECT_FLOAT_EQ(zoomed.draws[0].left, 640 - 540);
  EXPECT_FLOAT_EQ(zoomed.draws[0].top, 360 - 540);
  EXPECT_FLOAT_EQ(zoomed.draws[0].w, 1080);
  EXPECT_LT(cam->fieldOfView, 60.0f) << "the view eases towards the step's field of view";
  EXPECT_GT(cam->fieldOfView, 40.0f);

  // Two calls are needed: the first goes from step 1 to step 0, the second leaves the zoom.
  g.ZoomOut();
  g.ZoomOut();
  g.crosshairColor = kRed;
  RecordingOverlay plain;
  g.onOverlay(plain);
  ASSERT_EQ(plain.draws.size(), 1u);
  EXPECT_EQ(plain.draws[0].texture, "crosshair");
  EXPECT_FLOAT_EQ(plain.draws[0].left, 640 - 32);
  EXPECT_FLOAT_EQ(plain.draws[0].w, 64);
  EXPECT_EQ(plain.draws[0].color, kRed);
  // The red belongs to the crosshair draw alone. The tint must be white afterwards, or later draws
  // would be coloured too.
  EXPECT_EQ(plain.tint(), kWhite);

  ScreenManager::Menu();
  RecordingOverlay stopped;
  g.onOverlay(stopped);
  EXPECT_TRUE(stopped.draws.empty());
}

TEST(ActorsAim, LaserRunsFromTheMuzzleToTheRangePoint) {
  ActorHunt t;
  t.h.prefs().setInt("Ammo", 6);
  SceneObject& holder = t.h.engine().create("Guns", t.h.find("Player"));
  SceneObject& o = t.h.engine().spawn(prefabs::gun1(), Vec3(0, 1.4f, 0.3f), Quat(1, 0, 0, 0), &holder);
  // Laser and range are set before the first frame, so the line is built with them from the start.
  Gun& g = *o.get<Gun>();
  g.useLaser = true;
  g.range = 30;
  t.h.step();
  t.h.step();
  auto* line = o.get<LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->material, "Particles/Additive");
  ASSERT_EQ(line->points.size(), 2u);
  Vec3 muzzle = g.firingPosition->transform().position();
  EXPECT_LT(glm::length(line->points[0] - muzzle), 1e-4f);
  // The gun is spawned unrotated and fires along +Z, so the end point is the muzzle moved by the
  // range of 30.
  EXPECT_LT(glm::length(line->points[1] - (muzzle + Vec3(0, 0, 30))), 1e-3f);
  EXPECT_EQ(g.lastPosition->name(), "RangePosition");
  EXPECT_TRUE(line->enabled());
  g.useLaser = false;
  t.h.step();
  EXPECT_FALSE(line->enabled());
}

TEST(ActorsAim, TheScopeNarrowsTheViewFrameByFrameWithoutADrawnFrame) {
  ActorHunt t;
  Gun& g = t.gun(6, 10);
  Camera* cam = mainCamera();
  ASSERT_TRUE(cam);
  const float wide = cam->fieldOfView;
  g.Zoom();
  t.h.run(3.0);  // headless: no frame is drawn, the zoom still reaches the camera
  EXPECT_LT(cam->fieldOfView, wide - 5);
}

}  // namespace
}  // namespace wf::test
