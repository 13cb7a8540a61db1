// The lock-on kill camera as the player sees it, in the real lake hunt: a duck held under the
// crosshair, the fire button pressed, then the slow motion and the chase behind the bullet.
// With WF_KILLCAM_SHOTS=DIR the three moments are also saved there as PNG.
#include "hunt/duck.h"
#include "hunt/gun.h"
#include "hunt/gun_manager.h"
#include "hunt/hunt_controller.h"
#include "platform/look.h"
#include "screens/screen_manager.h"
#include "tests/harness/harness.h"
#include "tests/render/frame_probe.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace wf::test {
namespace {

constexpr int kW = 1280, kH = 720;

struct KillCam {
  Harness h{lakeHunt()};
  Gun* gun = nullptr;
  Duck* duck = nullptr;
  render::Offscreen frame{kW, kH};

  // A duck hung 14 units ahead and a little up, held under the crosshair until the gun locks.
  bool lockOn() {
    if (!h.runUntil([] { return ScreenManager::Started; }, 5)) return false;
    HuntController* p = findPlayer();
    gun = p && p->gunManager ? p->gunManager->CurrentGun() : nullptr;
    if (!gun || !h.runUntil([&] { return gun->ammo > 0 && gun->canFire; }, 5)) return false;
    for (SceneObject* d : h.engine().findAllWithTag("Duck"))
      if (Duck* c = d->get<Duck>(); c && c->IsAlive()) duck = c;
    SceneObject* eye = p->object().findChild("Main Camera");
    if (!duck || !eye) return false;
    Vec3 up = glm::normalize(eye->transform().forward() + Vec3(0, 0.25f, 0));
    p->object().get<LookController>()->pitch = glm::degrees(std::asin(up.y));
    h.step();
    duck->freeze = true;
    duck->object().transform().setPosition(eye->transform().position() +
                                           eye->transform().forward() * 14.0f);
    return h.runUntil([&] { return gun->IsLocked(); }, 4);
  }

  Snapshot draw() {
    frame.draw(h.engine());
    return Snapshot::of(frame);
  }
  // Pixels that change when `o`'s model is left out of the frame.
  int pixelsOf(SceneObject* o) {
    MeshRenderer* mr = o ? o->getInChildren<MeshRenderer>() : nullptr;
    if (!mr) return -1;
    Snapshot with = draw();
    mr->setEnabled(false);
    Snapshot without = draw();
    mr->setEnabled(true);
    int n = 0;
    for (std::size_t i = 0; i < with.px.size(); ++i) n += difference(with.px[i], without.px[i]) > 0.05f;
    return n;
  }
  SceneObject* stand() {
    HuntController* p = findPlayer();
    SceneObject* best = nullptr;
    float bestD = 1e9f;
    for (const ObjectRef& r : p->playerPositions)
      if (SceneObject* s = r.get()) {
        float d = glm::length(s->transform().position() - p->object().transform().position());
        if (d < bestD) bestD = d, best = s->findChild("Platform");
      }
    return best;
  }
  void save(const char* name) {
    if (const char* dir = std::getenv("WF_KILLCAM_SHOTS")) {
      frame.draw(h.engine());
      frame.savePng(std::string(dir) + "/" + name);
    }
  }
};

TEST(KillCamera, ClearOfGunAndStandWithAShortFlashAndABulletToFollow) {
  KillCam k;
  ASSERT_TRUE(k.frame.ok());
  ASSERT_TRUE(k.lockOn()) << "no lock on the hung duck";
  SceneObject* gunObj = &k.gun->object();
  ASSERT_GT(k.pixelsOf(gunObj), 1000) << "the gun in hand is drawn before the shot";

  ASSERT_EQ(k.h.press("HudPanel/FireButton"), PressResult::Clicked);
  ASSERT_TRUE(k.h.runUntil([&] { return k.gun->lockStage == Gun::LockOnStage::Slowing; }, 2)) << "the special shot never left";
  ObjectRef bullet = k.gun->source;
  ASSERT_TRUE(bullet.exists());
  k.h.step();
  k.save("killcam_1_shot.png");

  // The flash lasts about as long as a flash, slow motion or not.
  EXPECT_TRUE(k.h.runUntil([&] { return k.h.find("MuzzleFlash") == nullptr; }, 0.25))
      << "the muzzle flash stays up through the slow motion";

  struct Moment {
    const char* file;
    double after;  // seconds of real time since the previous one
  };
  for (Moment m : {Moment{"killcam_2_slow.png", 1.2}, Moment{"killcam_3_chase.png", 0}}) {
    if (m.after > 0) {
      k.h.run(m.after);
      EXPECT_EQ(k.gun->lockStage, Gun::LockOnStage::Slowing) << "still in slow motion";
    } else {
      // Late in the chase: the bullet half-way to the duck or nearer.
      ASSERT_TRUE(k.h.runUntil([&] {
        return k.gun->lockStage == Gun::LockOnStage::Chasing && bullet.exists() &&
               glm::length(bullet->transform().position() - k.duck->object().transform().position()) < 6;
      }, 6));
    }
    ASSERT_TRUE(k.gun->prediction);
    k.save(m.file);
    for (const char* hud : {"HudPanel/FireButton", "HudPanel/PauseButton", "HudPanel/TimeBox"})
      EXPECT_FALSE(k.h.shown(hud)) << m.file << ": " << hud << " over the kill camera";
    EXPECT_EQ(k.pixelsOf(gunObj), 0) << m.file << ": the gun in hand is in the chase camera's view";
    EXPECT_EQ(k.pixelsOf(k.stand()), 0) << m.file << ": the stand is in the chase camera's view";
    EXPECT_GT(k.pixelsOf(bullet.get()), 150) << m.file << ": the bullet is too small to follow";
  }

  ASSERT_TRUE(k.h.runUntil([&] { return !k.gun->prediction; }, 5));
  EXPECT_FALSE(k.duck->IsAlive());
  // A short hold on the falling duck, still clear of the heads-up screen.
  k.h.run(0.3);
  ASSERT_TRUE(k.gun->KillCameraOn());
  k.save("killcam_4_hold.png");
  EXPECT_FALSE(k.h.shown("HudPanel/FireButton"));
  ASSERT_TRUE(k.h.runUntil([&] { return !k.gun->KillCameraOn(); }, 2));
  k.h.step();
  EXPECT_GT(k.pixelsOf(gunObj), 1000) << "the gun is back in hand";
  for (const char* hud : {"HudPanel/FireButton", "HudPanel/PauseButton", "HudPanel/TimeBox"})
    EXPECT_TRUE(k.h.shown(hud)) << hud << " back after the kill camera";
}

}  // namespace
}  // namespace wf::test
