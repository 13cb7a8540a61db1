// The order of one frame's phases, as game code relies on it.
#include "core_probe.h"
#include "engine/core/services.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

class RecordingStepper : public eng::PhysicsStepper {
 public:
  explicit RecordingStepper(Journal& j) : j_(j) {}
  void fixedStep(Engine&, float dt) override {
    j_.add("fixed");
    // Keeps the latest step length so a test can check that it is the fixed one.
    lastDt = dt;
  }
  void sceneReplaced(Engine&) override { j_.add("sceneReplaced"); }
  float lastDt = 0;

 private:
  Journal& j_;
};

class RecordingDrawer : public eng::FrameDrawer {
 public:
  explicit RecordingDrawer(Journal& j) : j_(j) {}
  void draw(Engine&) override { j_.add("draw"); }

 private:
  Journal& j_;
};

class FrameOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::addStepper(&stepper);
    eng::installDrawer(&drawer);
  }
  // The hooks hold pointers to fixture members. Google Test calls this before the fixture is
  // destroyed, so they are withdrawn while the members still exist.
  void TearDown() override {
    eng::removeStepper(&stepper);
    eng::installDrawer(nullptr);
  }
  // The stepper and drawer keep a reference to the journal, so it is declared first. The engine
  // comes last and is destroyed before all of them.
  Journal j;
  RecordingStepper stepper{j};
  RecordingDrawer drawer{j};
  Engine e;
};

TEST_F(FrameOrder, PhasesRunInTheDocumentedOrder) {
  e.registerScene("Next", 1, [&](Engine& en) { en.create("N").add<Probe>(j, "n"); });
  auto& p = e.create("A").add<Probe>(j, "a");
  auto& doomed = e.create("D");
  doomed.add<Probe>(j, "d");
  e.step(0.02f);
  // Drops the created, start and draw lines of the warm-up frame, leaving just the frame under
  // test.
  j.clear();
  // A delay of 0 does not call Ping here. It runs inside the next frame, between update and
  // lateUpdate.
  p.invoke("Ping", 0);
  e.destroy(&doomed);
  e.loadScene("Next");
  e.step(0.02f);
  EXPECT_EQ(j.lines, (std::vector<std::string>{
                         "fixed", "a.update", "a.Ping", "a.lateUpdate",  // 1-4 (d is doomed)
                         "d.onDisable", "d.onDestroy",                   // 5: destructions,
                         "a.onDisable", "a.onDestroy",                   //    then the load
                         "sceneReplaced", "n.created", "n.onEnable"}));  // 6: not drawn
  // The new scene is drawn once it has run a frame of its own.
  j.clear();
  // The load came at the end of the previous frame, so start was held back until now and runs just
  // before the first update.
  e.step(0.02f);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"fixed", "n.start", "n.update", "n.lateUpdate",
                                               "draw"}));
}

TEST_F(FrameOrder, FixedStepsFollowScaledTime) {
  struct Case {
    float scale, frame;
    int frames, steps;
  };
  // 1/60 s frames at full speed: 60 frames make 50 steps of 0.02 s.
  // A 0.001 time scale slows physics with everything else; 0 stops it.
  for (Case c : {Case{1.0f, 1.0f / 60, 60, 50}, Case{1.0f, 0.1f, 1, 5},
                 Case{0.001f, 0.1f, 400, 2}, Case{0.0f, 0.1f, 100, 0}}) {
    // A new engine for each case keeps leftover time from leaking into the next one. The stepper
    // is registered outside any engine, so it hears these too.
    Engine local;
    j.clear();
    local.clock().setTimeScale(c.scale);
    // In the third case 400 frames of 0.1 s at scale 0.001 make 0.04 s, which is two steps. That
    // works only if the remainder is carried from frame to frame.
    for (int i = 0; i < c.frames; ++i) local.step(c.frame);
    EXPECT_EQ(j.count("fixed"), c.steps) << "scale " << c.scale << " frame " << c.frame;
  }
  // The scale changes how many steps run, not their length. The last case ran none, so this value
  // comes from the case at scale 0.001.
  EXPECT_FLOAT_EQ(stepper.lastDt, GameClock::kFixedStep);
}

TEST_F(FrameOrder, AStallNeverRunsMoreThanEightSteps) {
  e.clock().setTimeScale(4.0f);  // 0.1 s clamped frame × 4 = 20 steps asked
  e.step(5.0f);
  EXPECT_EQ(j.count("fixed"), 8);
  j.clear();
  e.clock().setTimeScale(1.0f);
  e.step(0.02f);
  EXPECT_EQ(j.count("fixed"), 1) << "the dropped steps are not caught up later";
}

TEST(GameClockTest, RealTimeIsClampedThenScaled) {
  GameClock c;
  c.advance(0.5f);
  EXPECT_FLOAT_EQ(c.unscaledDeltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(c.deltaTime(), 0.1f);
  c.setTimeScale(0.5f);
  // 0.04 s at half speed adds 0.02 s to the 0.1 s already counted, giving 0.12.
  c.advance(0.04f);
  EXPECT_FLOAT_EQ(c.deltaTime(), 0.02f);
  EXPECT_NEAR(c.time(), 0.12, 1e-6);
  // A negative scale becomes 0. The next advance then adds no time but still counts as a frame,
  // the third.
  c.setTimeScale(-3);
  EXPECT_EQ(c.timeScale(), 0.0f);
  c.advance(0.05f);
  EXPECT_NEAR(c.time(), 0.12, 1e-6);
  EXPECT_EQ(c.frameCount(), 3u);
  c.markSceneLoaded();
  c.setTimeScale(1);
  c.advance(0.05f);
  EXPECT_NEAR(c.timeSinceSceneLoad(), 0.05, 1e-6);
}

}  // namespace
}  // namespace wf::test
