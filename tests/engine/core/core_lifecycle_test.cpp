// Lifecycle hooks: order, once-only hooks, visibility and enable changes, re-parenting.
#include "core_probe.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// Checks which hooks a component receives, and in what order, as objects are built, hidden,
// disabled, moved and stepped. Probe components write lines such as "a.start" to the shared
// journal, and tests often clear it to isolate one change. Changes of visibility or enable flag
// report at once inside the call, whereas start waits for a step and comes before the first
// update.
class Lifecycle : public ::testing::Test {
 protected:
  Journal j;  // outlives the engine, whose teardown still reports onDestroy
  Engine e;
};

TEST_F(Lifecycle, HooksRunInOrderAndOnceOnly) {
  auto& o = e.create("A");
  o.add<Probe>(j, "a");
  EXPECT_TRUE(j.lines.empty()) << "nothing fires while the builder may still set fields";
  e.step(0.016f);
  e.step(0.016f);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.created", "a.onEnable", "a.start", "a.update",
                                               "a.lateUpdate", "a.update", "a.lateUpdate"}));
}

TEST_F(Lifecycle, HiddenObjectIsCreatedOnlyWhenFirstShown) {
  auto& parent = e.create("P");
  auto& child = e.create("C", &parent);
  child.add<Probe>(j, "c");
  // Hidden before any step, so the probe has received no hook yet.
  parent.setActive(false);
  e.step(0.016f);
  EXPECT_TRUE(j.lines.empty());
  parent.setActive(true);
  // Showing the parent delivers both hooks directly, without a step. Hiding and showing again
  // below repeats only the enable pair.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"c.created", "c.onEnable"}));
  j.clear();
  parent.setActive(false);
  parent.setActive(true);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"c.onDisable", "c.onEnable"}));
  e.step(0.016f);
  EXPECT_EQ(j.count("c.start"), 1);
  EXPECT_EQ(j.count("c.created"), 0) << "created() runs once in a component's life";
}

TEST_F(Lifecycle, HiddenOrDisabledComponentsDoNotUpdate) {
  auto& o = e.create("A");
  auto& p = o.add<Probe>(j, "a");
  e.step(0.016f);
  j.clear();
  p.setEnabled(false);
  e.step(0.016f);
  p.setEnabled(true);
  // No step lies between enabling and hiding, so onEnable is followed directly by onDisable.
  // Neither of the two steps adds an update line.
  o.setActive(false);
  e.step(0.016f);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.onDisable", "a.onEnable", "a.onDisable"}));
}

TEST_F(Lifecycle, DisabledBeforeFirstFrameStartsWhenEnabled) {
  auto& o = e.create("A");
  auto& p = o.add<Probe>(j, "a");
  p.setEnabled(false);
  e.step(0.016f);
  EXPECT_EQ(j.count("a.start"), 0);
  EXPECT_EQ(j.count("a.created"), 1) << "created follows the object, not the enable flag";
  p.setEnabled(true);
  // The postponed start and the first update both happen in this one step.
  e.step(0.016f);
  EXPECT_EQ(j.count("a.start"), 1);
  EXPECT_EQ(j.count("a.update"), 1);
}

TEST_F(Lifecycle, ReparentingUnderHiddenParentDisables) {
  auto& hidden = e.create("H");
  hidden.setActive(false);
  auto& o = e.create("A");
  o.add<Probe>(j, "a");
  e.step(0.016f);
  j.clear();
  o.setParent(&hidden);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.onDisable"}));
  EXPECT_FALSE(o.visible());
  // With no parent the object is a root again and becomes visible, which enables the probe within
  // the call.
  o.setParent(nullptr);
  EXPECT_EQ(j.lines.back(), "a.onEnable");
}

TEST_F(Lifecycle, SceneObjectsAreAllCreatedBeforeAnyStartsOrEnables) {
  e.registerScene("S", 0, [&](Engine& en) {
    for (const char* n : {"x", "y", "z"}) en.create(n).add<Probe>(j, n);
  });
  e.loadSceneNow("S");
  // The first three lines must be created and the last three onEnable. Had each object been
  // finished in turn, the second line would already be x.onEnable.
  ASSERT_EQ(j.lines.size(), 6u);
  for (int i = 0; i < 3; ++i) EXPECT_NE(j.lines[i].find(".created"), std::string::npos);
  for (int i = 3; i < 6; ++i) EXPECT_NE(j.lines[i].find(".onEnable"), std::string::npos);
}

TEST_F(Lifecycle, UpdateFollowsTreeOrderThenAddOrder) {
  auto& a = e.create("A");
  auto& b = e.create("B");
  auto& a1 = e.create("A1", &a);
  // Probes are added in the order b, a1, a, and B was created before A1, so neither order could
  // produce the expected list. Parents come before children, A's subtree before B, and all updates
  // before the first lateUpdate.
  b.add<Probe>(j, "b");
  a1.add<Probe>(j, "a1");
  a.add<Probe>(j, "a.first");
  a.add<Probe>(j, "a.second");
  e.step(0.016f);
  j.clear();
  e.step(0.016f);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.first.update", "a.second.update", "a1.update",
                                               "b.update", "a.first.lateUpdate",
                                               "a.second.lateUpdate", "a1.lateUpdate",
                                               "b.lateUpdate"}));
}

// A component that builds another object in its update: the newcomer starts next frame.
class Spawner : public Component {
 public:
  explicit Spawner(Journal& j) : j_(j) {}
  void update() override {
    // Without this guard another Late object would be built on each frame.
    if (done_) return;
    done_ = true;
    engine().create("Late").add<Probe>(j_, "late");
  }

 private:
  Journal& j_;
  bool done_ = false;
};

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdate) {
  e.create("S").add<Spawner>(j);
  e.step(0.016f);
  // The newcomer gets created and onEnable within the frame that built it, but no start or update
  // yet.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"late.created", "late.onEnable"}));
  e.step(0.016f);
  // at gives a line's position in the journal: start follows the two earlier lines, and update
  // comes right after it.
  EXPECT_EQ(j.at("late.start"), 2);
  EXPECT_EQ(j.at("late.update"), 3);
}

}  // namespace
}  // namespace wf::test
