// How fair the aim is to a person: a scripted hunter who aims as people do, through the same
// world drag a finger or a mouse makes. He sees the duck a moment late, flicks toward where he
// saw it, overshoots, corrects, follows it with a lag and a shaky hand, and taps FIRE once the
// duck looks to be in the ring, a moment after deciding to. He never leads his shots. Wave 1
// over several seeds, firing at once or waiting for the lock as the hint says; prints the hits
// per shot and the lock-on kills.
#include "app/human_aim.h"
#include "scenes/tuning.h"
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <random>

namespace wf::test {
namespace {

constexpr float kSeeLag = 0.15f;       // seconds between where a duck is and where he sees it
constexpr float kReaction = 0.3f;      // before he starts moving toward a new duck
constexpr float kFlickSeconds = 0.3f;  // the flick toward it
constexpr float kOvershoot = 0.15f;    // past it, by this share of the flick
constexpr float kCorrectSeconds = 0.2f;
constexpr float kPursuit = 0.25f;      // share of the seen error taken up each frame while following
constexpr float kShake = 0.12f;        // degrees of hand shake a frame
constexpr float kTapDelay = 0.1f;      // from deciding to fire to the tap
constexpr int kShotsPerHunt = 40;

using program::minimumJerk;
using program::viewAnglesOf;

struct Tally {
  int shots = 0, hits = 0, lockKills = 0;
};

// `patient`: he follows the lock-on hint, holding on the duck until the crosshair turns red
// (giving up after kPatience and firing anyway).
constexpr float kPatience = 2.5f;

Tally humanHunt(std::uint64_t seed, bool patient) {
  auto h = huntHarness("WaveMode", 1, plentyOfCartridges(), seed);
  h->step();
  std::mt19937 rng(static_cast<unsigned>(seed));
  std::normal_distribution<float> shake(0, kShake);
  HuntController* p = player();
  auto* look = p->object().get<LookController>();
  SceneObject* cam = eye();
  enum class Phase { Pick, React, Flick, Correct, Follow } phase = Phase::Pick;
  ObjectRef duck;
  std::deque<Vec3> seen;  // the duck's last positions, oldest first
  const std::size_t lagFrames = static_cast<std::size_t>(kSeeLag * 60);
  float phaseTime = 0, followTime = 0, tapIn = -1;
  Vec2 from{0}, to{0}, aimed{0};
  Tally t;
  const int shotsBefore = Gun::bulletcount;
  const int killsBefore = KillCounters::Killed;
  bool lockWasOn = false;
  // The duck looks inside the crosshair's ring (drawn at 0.62 of the crosshair's half size) on
  // a 720-pixel-high view of the camera's field of view.
  const float ringDegrees = 0.62f * currentGun()->crosshair.height / 2 * tuning::kCameraFov / 720;
  for (int frame = 0; frame < 60 * 90; ++frame) {
    if (!ScreenManager::Started && !currentGun()->prediction) break;
    if (Gun::bulletcount - shotsBefore >= kShotsPerHunt) break;
    if (SceneObject* card = h->canvasChild("HudPanel/HintCard"); card && card->visible())
      h->press("HudPanel/HintCard");
    Duck* d = duck ? duck->get<Duck>() : nullptr;
    if (!d || !d->IsAlive() || !duck->visible()) {
      if (phase != Phase::Pick) phase = Phase::Pick, seen.clear();
      d = nullptr;
    }
    if (d) {
      seen.push_back(duck->transform().position());
      if (seen.size() > lagFrames + 1) seen.pop_front();
    }
    const Vec2 now = Vec2(look->yaw, look->pitch);
    const Vec2 seenAt = d ? viewAnglesOf(*look, seen.front() - cam->transform().position()) : now;
    Vec2 want = now;
    phaseTime += Harness::kFrame;
    switch (phase) {
      case Phase::Pick:
        if (SceneObject* n = nearestLivingDuck()) {
          duck = n->ref();
          phase = Phase::React, phaseTime = 0;
        }
        break;
      case Phase::React:
        if (phaseTime >= kReaction) {
          from = now;
          to = now + (seenAt - now) * (1 + kOvershoot);
          phase = Phase::Flick, phaseTime = 0;
        }
        break;
      case Phase::Flick:
        want = from + (to - from) * minimumJerk(phaseTime / kFlickSeconds);
        if (phaseTime >= kFlickSeconds) from = want, aimed = seenAt, phase = Phase::Correct, phaseTime = 0;
        break;
      case Phase::Correct:
        want = from + (aimed - from) * minimumJerk(phaseTime / kCorrectSeconds);
        if (phaseTime >= kCorrectSeconds) phase = Phase::Follow, followTime = 0;
        break;
      case Phase::Follow:
        followTime += Harness::kFrame;
        want = now + (seenAt - now) * kPursuit;
        if (tapIn < 0 && followTime > 0.15f && glm::length(seenAt - now) < ringDegrees &&
            (!patient || currentGun()->IsLocked() || followTime > kPatience))
          tapIn = kTapDelay;
        break;
    }
    want += Vec2(shake(rng), shake(rng));
    const Vec2 turn = want - now;
    input().addWorldDrag(Vec2(turn.x, -turn.y) / look->sensitivity);
    if (tapIn >= 0) {
      tapIn -= Harness::kFrame;
      if (tapIn < 0) {
        h->press("HudPanel/FireButton");
        followTime = 0;
      }
    }
    lockWasOn = lockWasOn || currentGun()->prediction;
    const int killsBeforeFrame = KillCounters::Killed;
    const bool inLock = currentGun()->prediction;
    h->step();
    if (inLock && KillCounters::Killed > killsBeforeFrame) ++t.lockKills;
  }
  t.shots = Gun::bulletcount - shotsBefore;
  t.hits = KillCounters::Killed - killsBefore;
  return t;
}

TEST(HumanAim, AScriptedHumanAimHitsDucksInWaveOne) {
  for (bool patient : {false, true}) {
    Tally all;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      Tally t = humanHunt(seed, patient);
      all.shots += t.shots, all.hits += t.hits, all.lockKills += t.lockKills;
    }
    std::printf("human aim (%s): wave 1, 6 hunts: %d hits in %d shots (%.0f %%), %d by the "
                "lock-on\n", patient ? "waits for the lock" : "fires at once", all.hits,
                all.shots, all.shots ? 100.0 * all.hits / all.shots : 0.0, all.lockKills);
    ASSERT_GT(all.shots, 0);
    // Fair to a person: at least one shot in four hits, and holding on a duck as the hint says
    // brings the lock-on.
    EXPECT_GE(4 * all.hits, all.shots);
    if (patient) {
      EXPECT_GE(all.lockKills, 3);
    }
  }
}

}  // namespace
}  // namespace wf::test
