// Delayed calls by operation name: timing, hidden objects, cancelling, repeating, time scale.
#include "core_probe.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// Checks calls that are scheduled by operation name and fired by Engine::step as scaled game time
// passes. A component exposes callables under names, and invoke or invokeRepeating queues them
// with a delay. Most tests count firings on a Counter built by the fixture, while Chain writes to
// a journal to show the order of calls and the frame in which they ran.
class Counter : public Component {
 public:
  Counter() {
    expose("Tick", [this] { ++ticks; });
    expose("Tock", [this] { ++tocks; });
  }
  int ticks = 0, tocks = 0;
};

class DelayedCalls : public ::testing::Test {
 protected:
  // The extra step takes the component through its first frame, so the tests schedule on one that
  // is already running.
  void SetUp() override {
    obj = &e.create("C");
    c = &obj->add<Counter>();
    e.step(0.01f);
  }
  // Steps whole frames until their sum reaches the wanted time; the small slack absorbs rounding
  // in that sum. run(0.45) makes nine frames of 0.05, and a further run(0.05) makes the tenth.
  void run(double seconds, float frame = 0.05f) {
    for (double t = 0; t < seconds - 1e-9; t += frame) e.step(frame);
  }
  Engine e;
  SceneObject* obj = nullptr;
  Counter* c = nullptr;
};

TEST_F(DelayedCalls, FireOnceAfterTheirDelayEvenWhileHidden) {
  c->invoke("Tick", 0.5);
  obj->setActive(false);
  run(0.45);
  EXPECT_EQ(c->ticks, 0);
  EXPECT_TRUE(c->isInvoking("Tick"));
  run(0.05);
  EXPECT_EQ(c->ticks, 1);
  EXPECT_FALSE(c->isInvoking("Tick"));
  run(1.0);
  EXPECT_EQ(c->ticks, 1);
}

TEST_F(DelayedCalls, SixtyFramesOfASixtiethReachOneSecond) {
  c->invoke("Tick", 1.0);
  // 1/60 has no exact binary form, so the summed time is only close to 1.0. The call must still
  // land on frame 60, neither earlier nor later.
  for (int i = 0; i < 59; ++i) e.step(1.0f / 60);
  EXPECT_EQ(c->ticks, 0);
  e.step(1.0f / 60);
  EXPECT_EQ(c->ticks, 1);
}

TEST_F(DelayedCalls, RepeatingUntilCancelledByName) {
  c->invokeRepeating("Tick", 0.1, 0.2);
  c->invoke("Tock", 0.3);
  run(0.5);  // ticks at 0.1, 0.3, 0.5
  EXPECT_EQ(c->ticks, 3);
  c->cancelInvoke("Tick");
  EXPECT_FALSE(c->isInvoking("Tick"));
  run(1.0);
  EXPECT_EQ(c->ticks, 3);
  EXPECT_EQ(c->tocks, 1) << "cancelling one name leaves the others";
}

TEST_F(DelayedCalls, CancelAllStopsEveryName) {
  c->invoke("Tick", 0.1);
  c->invokeRepeating("Tock", 0.1, 0.1);
  c->cancelInvoke();
  run(1.0);
  EXPECT_EQ(c->ticks + c->tocks, 0);
  EXPECT_FALSE(c->isInvoking("Tock"));
}

TEST_F(DelayedCalls, TimeScaleZeroFreezesThem) {
  c->invoke("Tick", 0.2);
  e.clock().setTimeScale(0);
  // A hundred frames pass without using up any of the 0.2 s delay, so the whole of it is still to
  // run once the scale is back at 1.
  run(5.0);
  EXPECT_EQ(c->ticks, 0);
  e.clock().setTimeScale(1);
  run(0.2);
  EXPECT_EQ(c->ticks, 1);
}

TEST_F(DelayedCalls, DieWithTheirComponent) {
  c->invokeRepeating("Tick", 0.1, 0.1);
  run(0.1);
  EXPECT_EQ(c->ticks, 1);
  e.destroy(obj);
  e.step(0.05f);  // destroyed at the end of this frame
  run(1.0);       // a dangling call would touch freed memory here (ASan)
  EXPECT_TRUE(e.roots().empty());
}

TEST_F(DelayedCalls, UnknownNameLogsAnError) {
  e.log().startCapture();
  c->invoke("Nope", 0.1);
  // The message names the object, C, and the operation. Nothing is queued, as the isInvoking check
  // shows.
  EXPECT_TRUE(e.log().contains("error: invoke: C has no operation Nope"));
  EXPECT_FALSE(c->isInvoking("Nope"));
}

// Zero-delay calls: from update they fire in the same frame's call phase; from a delayed call
// (already in the call phase) they wait for the next frame.
class Chain : public Component {
 public:
  // The journal is held by reference and has to outlive the component. First schedules Second from
  // inside the call phase, which is the case the order test needs.
  explicit Chain(Journal& j) : j_(j) {
    expose("First", [this] {
      j_.add("First@" + std::to_string(gameClock().frameCount()));
      invoke("Second", 0);
    });
    expose("Second", [this] { j_.add("Second@" + std::to_string(gameClock().frameCount())); });
    expose("A", [this] { j_.add("A"); });
    expose("B", [this] { j_.add("B"); });
  }
  void update() override {
    // Clearing the flag makes one arming schedule First once instead of on each frame.
    if (armed) invoke("First", 0);
    armed = false;
  }
  bool armed = false;

 private:
  Journal& j_;
};

TEST(DelayedCallOrder, ZeroDelayFiresThisFrameOnlyWhenScheduledBeforeTheCallPhase) {
  Journal j;
  Engine e;
  auto& ch = e.create("X").add<Chain>(j);
  e.step(0.02f);
  ch.armed = true;
  e.step(0.02f);
  e.step(0.02f);
  // Frame 1 passes unarmed. Update in frame 2 queues First, which fires in that same frame; Second
  // is queued during the call phase and waits for frame 3.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"First@2", "Second@3"}));
}

TEST(DelayedCallOrder, EqualDueTimesFireInSchedulingOrder) {
  Journal j;
  Engine e;
  auto& ch = e.create("X").add<Chain>(j);
  ch.invoke("B", 0.3);
  ch.invoke("A", 0.3);
  // Scheduled last but due first, so it supplies the leading B. The two calls due at 0.3 then keep
  // their order, B before A.
  ch.invoke("B", 0.1);
  for (int i = 0; i < 10; ++i) e.step(0.05f);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"B", "B", "A"}));
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

TEST_F(DelayedCalls, RepeatsCountTheSameAtAnyFrameRate) {
  c->invokeRepeating("Tick", 0.0, 0.02);
  // Fifty periods of 0.02 fit into 1.0, plus the call at 0, giving 51. One long frame therefore
  // has to fire several overdue repeats.
  run(1.0, 0.1f);  // ten long frames
  EXPECT_EQ(c->ticks, 51) << "at 0, 0.02, ... 1.0";
  c->cancelInvoke();
  c->ticks = 0;
  c->invokeRepeating("Tock", 0.0, 0.0);
  run(0.5, 0.1f);
  EXPECT_EQ(c->tocks, 5) << "a zero period fires once per frame, never spins";
}

}  // namespace
}  // namespace wf::test
