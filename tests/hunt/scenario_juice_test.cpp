// What a shot does to the view and the gun: the recoil kick, the gun's poses.
#include "scenes/tuning.h"
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// Seconds from a kick until the view is back, and the kick left after a quarter second, at a
// display of `fps` frames a second.
std::pair<float, float> kickAt(float fps) {
  auto h = huntHarness("WaveMode", 1, plentyOfCartridges());
  h->step();
  HuntController* p = player();
  EXPECT_NE(p, nullptr);
  if (!p) return {0, 0};
  p->Jerk();
  const float start = p->xRot;
  float t = 0, atQuarter = -1;
  while (p->jerk && t < 5) {
    h->engine().step(1.0f / fps);
    t += 1.0f / fps;
    if (atQuarter < 0 && t >= 0.25f) atQuarter = p->xRot / start;
  }
  return {t, atQuarter};
}

TEST(ScenarioJuice, TheViewKickDecaysTheSameAt30And120FramesASecond) {
  const auto [slow, slowQuarter] = kickAt(30);
  const auto [fast, fastQuarter] = kickAt(120);
  EXPECT_GT(slow, 0.2f) << "a kick the eye can see";
  EXPECT_LT(slow, 1.0f) << "and a short one";
  EXPECT_NEAR(slow, fast, 1.0f / 30 + 1e-3f);
  EXPECT_NEAR(slowQuarter, fastQuarter, 0.1f);
}

}  // namespace
}  // namespace wf::test
