// Pictures of the gun's poses for looking at them, not a check: run with
//   WF_SHOTS=/some/folder wf_render_tests --gtest_also_run_disabled_tests
//     --gtest_filter='*JuiceShots*'
#include "scenes/tuning.h"
#include "tests/render/shot_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace wf::test {
namespace {

// The first wave on a window `w` wide, every hint read, `ammo` loaded and a full bag.
std::unique_ptr<Harness> lake(int w, const std::string& ammo) {
  Sets sets = hintsRead();
  for (const auto& kv : Sets{{"Bag", "100"}, {"BagCapacity", "100"}, {"Ammo", ammo}})
    sets.push_back(kv);
  return shotHunt("WaveMode", 1, w, sets);
}

TEST(JuiceShots, DISABLED_TheGunsRecoilAndReloadPoses) {
  const char* dir = std::getenv("WF_SHOTS");
  ASSERT_NE(dir, nullptr);
  for (int w : {1280, 1600, 960}) {
    auto save = [&](Harness& h, const std::string& name) { saveShot(h, dir, name, w); };
    auto h = lake(w, "1");
    h->run(1.0);
    h->press("HudPanel/FireButton");
    h->run(0.03);
    save(*h, "gun_recoil");
    h->run(0.15);
    save(*h, "gun_pump");
    h->runUntil([] {
      Gun* g = currentGun();
      AnimationPlayer* a = g ? g->anim.get() : nullptr;
      return a && a->current() == "reload" && a->phase() > 0.4f;
    }, 5);
    save(*h, "gun_reload");
  }
}

TEST(JuiceShots, DISABLED_AHitBurstsFeathers) {
  const char* dir = std::getenv("WF_SHOTS");
  ASSERT_NE(dir, nullptr);
  for (int w : {1280, 1600, 960}) {
    auto h = lake(w, "5");
    h->step();
    ASSERT_TRUE(huntDown(*h, nearestLivingDuck, [&] { return h->shown("HudPanel/HitMarker"); },
                         30, 15.0f / tuning::kBulletSpeed));
    h->step(4);
    saveShot(*h, dir, "hit_feathers", w);
    h->step(10);
    saveShot(*h, dir, "hit_feathers_later", w);
  }
}

TEST(JuiceShots, DISABLED_TheWavePassedMoment) {
  const char* dir = std::getenv("WF_SHOTS");
  ASSERT_NE(dir, nullptr);
  for (int w : {1280, 1600, 960}) {
    auto h = lake(w, "5");
    h->step();
    ASSERT_TRUE(huntDown(*h, nearestLivingDuck, [] { return KillCounters::Killed >= KillCounters::Target; },
                         60, 15.0f / tuning::kBulletSpeed));
    h->run(0.1);
    saveShot(*h, dir, "pass_landing", w);
    h->run(0.4);
    saveShot(*h, dir, "pass_counting", w);
    h->run(1.8);
    saveShot(*h, dir, "pass_moment", w);
  }
}

// The kill camera with the heads-up screen as the player sees it: the shot, the slow motion,
// the chase and the hold on the falling duck.
TEST(JuiceShots, DISABLED_TheKillCameraOnEveryShape) {
  const char* dir = std::getenv("WF_SHOTS");
  ASSERT_NE(dir, nullptr);
  for (int w : {1280, 1600, 960}) {
    auto save = [&](Harness& h, const std::string& name) { saveShot(h, dir, name, w); };
    auto h = lake(w, "5");
    h->run(1.0);
    HuntController* p = player();
    Gun* g = currentGun();
    SceneObject* cam = eye();
    Duck* duck = nullptr;
    for (Duck* d : engine().findAll<Duck>())
      if (d->IsAlive() && !d->special) duck = d;
    ASSERT_TRUE(p && g && cam && duck);
    // A duck hung ahead of the hunter and held under the crosshair until the gun locks.
    duck->freeze = true;
    duck->object().transform().setPosition(cam->transform().position() +
                                           cam->transform().forward() * 14.0f);
    ASSERT_TRUE(h->runUntil([&] { return g->IsLocked() && g->canFire; }, 4));
    ASSERT_EQ(h->press("HudPanel/FireButton"), PressResult::Clicked);
    ASSERT_TRUE(h->runUntil([&] { return g->lockStage == Gun::LockOnStage::Slowing; }, 2));
    h->step();
    save(*h, "killcam_1_shot");
    h->run(1.2);
    save(*h, "killcam_2_slow");
    ASSERT_TRUE(h->runUntil([&] { return !g->prediction; }, 6));
    h->run(0.3);
    save(*h, "killcam_4_hold");
    ASSERT_TRUE(h->runUntil([&] { return !g->KillCameraOn(); }, 2));
    h->step();
    save(*h, "killcam_5_back");
  }
}

}  // namespace
}  // namespace wf::test
