// Finding objects by name, tag and path; destruction and the handles that outlive it.
#include "core_probe.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// Builds a small scene in a fresh engine and checks which objects each kind of search returns,
// what handles report around destruction, how poses combine, and what seeded random draws give.
// The fixture nests Canvas, SoundPanel and SoundSlider and switches the middle one off, so the
// slider starts hidden through its parent alone. Destruction takes two phases: destroy() marks an
// object, and a later step() removes it, so the tests look both before and after stepping.
class Lookup : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = &e.create("Canvas");
    panel = &e.create("SoundPanel", canvas);
    slider = &e.create("SoundSlider", panel);
    slider->setTag("Slider");
    panel->setActive(false);
  }
  Engine e;
  SceneObject *canvas, *panel, *slider;
};

TEST_F(Lookup, NameAndTagSeeVisibleObjectsOnlyPathsSeeHiddenOnes) {
  EXPECT_EQ(e.find("Canvas"), canvas);
  EXPECT_EQ(e.find("SoundSlider"), nullptr);
  EXPECT_EQ(e.findWithTag("Slider"), nullptr);
  EXPECT_EQ(e.findPath("Canvas/SoundPanel/SoundSlider"), slider);
  EXPECT_EQ(canvas->findPath("SoundPanel/SoundSlider"), slider);
  EXPECT_EQ(slider->path(), "Canvas/SoundPanel/SoundSlider");
  EXPECT_EQ(e.findPath("Canvas/SoundPanel/Missing"), nullptr);
  canvas->setActive(false);
  EXPECT_EQ(e.findPath("Canvas/SoundPanel/SoundSlider"), nullptr) << "the root must be visible";
  canvas->setActive(true);
  panel->setActive(true);
  EXPECT_EQ(e.find("SoundSlider"), slider);
  EXPECT_EQ(e.findAllWithTag("Slider"), std::vector<SceneObject*>{slider});
}

TEST_F(Lookup, FirstMatchInTreeOrderPersistentLast) {
  // Created first, yet not the one found: being kept across loads moves it behind the scene's own
  // objects.
  auto& keep = e.create("Twin");
  e.keepAcrossLoads(keep);
  auto& scene = e.create("Twin");
  EXPECT_EQ(e.find("Twin"), &scene);
}

TEST_F(Lookup, DoomedObjectsAreSkippedButHandlesLiveUntilTheFrameEnds) {
  panel->setActive(true);
  ObjectRef ref = slider->ref();
  ObjectRef parentRef = panel->ref();
  e.destroy(panel);
  EXPECT_TRUE(panel->destroying());
  EXPECT_EQ(e.find("SoundPanel"), nullptr);
  EXPECT_EQ(e.find("SoundSlider"), nullptr) << "children of a doomed object go with it";
  // Name searches already skip the slider, but its handle holds until the step carries out the
  // removal.
  EXPECT_TRUE(ref.exists());
  e.step(0.02f);
  EXPECT_FALSE(ref.exists());
  EXPECT_FALSE(parentRef);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(canvas->childCount(), 0u);
}

TEST_F(Lookup, DelayedDestructionWaitsScaledSeconds) {
  ObjectRef ref = slider->ref();
  e.destroy(slider, 0.5);
  // Nine steps make 0.45 s, short of the 0.5 s delay; the tenth reaches it.
  for (int i = 0; i < 9; ++i) e.step(0.05f);
  EXPECT_TRUE(ref.exists());
  e.step(0.05f);
  EXPECT_FALSE(ref.exists());
}

TEST_F(Lookup, ComponentHandlesExpireWithTheirObject) {
  auto& probeObj = e.create("P");
  Journal j;
  probeObj.add<Probe>(j, "p");
  CompRef<Probe> ref = probeObj.getRef<Probe>();
  EXPECT_TRUE(ref.exists());
  e.destroy(&probeObj);
  e.step(0.02f);
  EXPECT_FALSE(ref.exists());
  EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(Lookup, TransformsComposeThroughParents) {
  canvas->transform().setPosition({10, 0, 0});
  // A quarter turn about Y carries local +Z onto world +X, so the panel's offset of 5 adds to 10
  // and gives x = 15.
  canvas->transform().setRotation(eulerDegrees(0, 90, 0));
  panel->transform().setLocalPosition({0, 0, 5});  // ahead of the parent, which faces +X
  EXPECT_NEAR(panel->transform().position().x, 15, 1e-4);
  EXPECT_NEAR(panel->transform().position().z, 0, 1e-4);
  panel->setParent(nullptr);  // keeps its world pose
  EXPECT_NEAR(panel->transform().localPosition().x, 15, 1e-4);
  EXPECT_NEAR(panel->transform().forward().x, 1, 1e-4);
  Quat q = lookRotation({0, 0, -1});
  EXPECT_NEAR((q * Vec3(0, 0, 1)).z, -1, 1e-5);
}

TEST(RandomTest, SeededRunsRepeatAndRangesHold) {
  Random a, b;
  a.seed(42);
  b.seed(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
  bool sawLo = false, sawHi = false;
  for (int i = 0; i < 10000; ++i) {
    // Whole-number ranges leave out the upper bound, so only 3, 4 and 5 may appear; the float
    // range below tolerates both ends.
    int v = a.range(3, 6);
    ASSERT_TRUE(v >= 3 && v < 6);
    sawLo |= v == 3;
    sawHi |= v == 5;
    float f = a.range(-1.0f, 1.0f);
    ASSERT_TRUE(f >= -1.0f && f <= 1.0f);
  }
  EXPECT_TRUE(sawLo && sawHi);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(a.range(5, 5), 5);
  EXPECT_EQ(a.range(5, 2), 5);
}

}  // namespace
}  // namespace wf::test
