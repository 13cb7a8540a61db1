/*
 * Pauses a running hunt and checks that flying, shot and bumped crows all keep their places, then
 * that a shot one falls on after the resume. Positions are read once the pause has settled and
 * again seconds later. They are compared by index, so the search must return the crows in the same
 * order both times.
 */
#include "platform/physics.h"
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

std::vector<Vec3> crowPositions(Harness& h) {
  std::vector<Vec3> out;
  for (ActivityCrow* c : h.engine().findAll<ActivityCrow>())
    out.push_back(c->object().transform().position());
  return out;
}

TEST(ScenarioPause, CrowsHoldStillWhileTheHuntIsPaused) {
  auto h = huntHarness("WaveMode", 1, plentyOfCartridges());
  h->run(3);
  ASSERT_EQ(h->press("HudPanel/PauseButton"), PressResult::Clicked);
  h->run(0.5);
  ASSERT_TRUE(h->shown("PausedPanel"));
  ASSERT_FALSE(ScreenManager::Started);
  auto before = crowPositions(*h);
  ASSERT_FALSE(before.empty());
  h->run(3);
  auto after = crowPositions(*h);
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_LT(glm::length(after[i] - before[i]), 1e-3f) << "crow " << i;
}

}  // namespace
}  // namespace wf::test
namespace wf::test {
namespace {

TEST(ScenarioPause, AShotOrBumpedCrowHoldsStillWhilePaused) {
  auto h = huntHarness("WaveMode", 1, plentyOfCartridges());
  h->run(2);
  auto crows = h->engine().findAll<ActivityCrow>();
  ASSERT_GE(crows.size(), 2u);
  Contact hit;
  hit.otherTag = "Bullet";
  // A contact tagged as a bullet is handed to the crow directly, so the test needs no aiming.
  crows[0]->onContact(hit);
  // A bump from a falling duck leaves a living crow with some speed of its own.
  crows[1]->object().get<RigidBody>()->velocity = Vec3(3, 0, 0);
  h->run(0.3);
  ASSERT_EQ(h->press("HudPanel/PauseButton"), PressResult::Clicked);
  h->run(0.5);
  auto before = crowPositions(*h);
  h->run(2);
  auto after = crowPositions(*h);
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_LT(glm::length(after[i] - before[i]), 1e-3f) << "crow " << i;
  // Resumed, the shot crow falls on.
  ASSERT_EQ(h->press("PausedPanel/ResumeButton"), PressResult::Clicked);
  h->run(0.6);
  // before[0] belongs to crows[0], as both come from the same search; within 0.6 s the crow must
  // sink by more than 0.1.
  EXPECT_LT(crows[0]->object().transform().position().y, before[0].y - 0.1f);
}

}  // namespace
}  // namespace wf::test
