// Stepwise tasks: first run, waits of each kind, time scale, and the end with their component.
#include "core_probe.h"

#include <gtest/gtest.h>

#include <memory>

namespace wf::test {
namespace {

// Notes in the journal when the task's frame is torn down, so a task that ends without being
// resumed can be told apart from one that leaks.
struct Guard {
  // Not owned. The journal must outlive the task's frame, because the destructor writes to it.
  Journal* j;
  ~Guard() { j->add("guard gone"); }
};

class Runner : public Component {
 public:
  explicit Runner(Journal& j) : j_(j) {}

  // Each co_await is followed by its own journal line, so a test can tell which wait has resumed.
  // g lives in the coroutine's frame, so its line comes after "after until" when the body returns.
  Task Timed() {
    Guard g{&j_};
    j_.add("begin");
    co_await wait(0.5);
    j_.add("after wait");
    co_await nextFrame();
    j_.add("after frame");
    auto raised = [this] { return flag; };
    co_await until(raised);
    j_.add("after until");
  }

  // Waits on a predicate that shares ownership of `held`.
  Task Holding(std::shared_ptr<int> held) {
    // The parameter and the lambda's capture are both shared owners stored in the frame. The count
    // falls back to the caller's own only when the whole frame is destroyed.
    auto ready = [held] { return *held == 1; };
    co_await until(ready);
  }

  Task Forever() {
    // The loop has no exit, so "guard gone" can appear only when the suspended frame is destroyed
    // from outside.
    Guard g{&j_};
    for (;;) {
      co_await wait(0.1);
      j_.add("tick");
    }
  }

  bool flag = false;

 private:
  Journal& j_;
};

class Tasks : public ::testing::Test {
 protected:
  // Declared before the engine and so destroyed after it. Tasks still suspended when the engine
  // goes down write their guard line here.
  Journal j;
  Engine e;
  // The component belongs to its object, so this reference must not be used once that object has
  // been destroyed or its scene replaced.
  Runner& r = e.create("R").add<Runner>(j);
};

TEST_F(Tasks, EachWaitResumesWhenDue) {
  r.startTask(r.Timed());
  EXPECT_EQ(j.lines, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
  // Nine steps make 0.45 s, just short of the 0.5 s wait. The tenth step reaches it.
  for (int i = 0; i < 9; ++i) e.step(0.05f);
  EXPECT_EQ(j.count("after wait"), 0);
  e.step(0.05f);
  EXPECT_EQ(j.lines.back(), "after wait");
  e.step(0.05f);
  EXPECT_EQ(j.lines.back(), "after frame");
  for (int i = 0; i < 5; ++i) e.step(0.05f);
  EXPECT_EQ(j.count("after until"), 0);
  r.flag = true;
  e.step(0.05f);
  EXPECT_EQ(j.lines.back(), "guard gone");
  EXPECT_EQ(j.count("after until"), 1);
}

TEST_F(Tasks, TimeScaleZeroHoldsAWait) {
  r.startTask(r.Timed());
  // At scale 0 the next 100 steps add no scaled time, so the full 0.5 s is still to run when the
  // scale returns to 1.
  e.clock().setTimeScale(0);
  for (int i = 0; i < 100; ++i) e.step(0.05f);
  EXPECT_EQ(j.count("after wait"), 0);
  e.clock().setTimeScale(1);
  for (int i = 0; i < 10; ++i) e.step(0.05f);
  EXPECT_EQ(j.count("after wait"), 1);
}

TEST_F(Tasks, KeepRunningWhileHidden) {
  r.startTask(r.Forever());
  r.object().setActive(false);
  for (int i = 0; i < 4; ++i) e.step(0.05f);
  EXPECT_EQ(j.count("tick"), 2);
}

TEST_F(Tasks, EndWhenTheirObjectIsDestroyed) {
  r.startTask(r.Forever());
  e.step(0.1f);
  e.destroy(&r.object());
  e.step(0.1f);
  // Counted after the step that carries out the destruction, so it does not matter whether the
  // task ticked once more in that frame.
  int ticks = j.count("tick");
  EXPECT_EQ(j.count("guard gone"), 1);
  for (int i = 0; i < 10; ++i) e.step(0.1f);
  EXPECT_EQ(j.count("tick"), ticks);
}

TEST_F(Tasks, EndWhenTheSceneIsReplacedButSurviveOnPersistentObjects) {
  e.registerScene("Other", 1, [](Engine&) {});
  auto& keeper = e.create("Keeper").add<Runner>(j);
  e.keepAcrossLoads(keeper.object());
  r.startTask(r.Forever());
  keeper.startTask(keeper.Forever());
  e.step(0.1f);
  EXPECT_EQ(j.count("tick"), 2);
  e.loadScene("Other");
  // A step of 0.01 s is too short for either task's next tick, so the load adds none. Three longer
  // steps then take the count from 2 to 5; with both tasks alive it would be 8.
  e.step(0.01f);
  EXPECT_EQ(j.count("guard gone"), 1) << "the scene's task ended, never resumed";
  for (int i = 0; i < 3; ++i) e.step(0.1f);
  EXPECT_EQ(j.count("tick"), 5) << "only the persistent task still ticks";
}

TEST_F(Tasks, ADroppedWaitReleasesWhatItsPredicateHeldExactlyOnce) {
  auto held = std::make_shared<int>(0);
  r.startTask(r.Holding(held));
  e.step(0.05f);
  EXPECT_GT(held.use_count(), 1) << "the waiting task shares it";
  e.destroy(&r.object());
  e.step(0.05f);
  EXPECT_EQ(held.use_count(), 1) << "released once, not twice";
}

}  // namespace
}  // namespace wf::test
