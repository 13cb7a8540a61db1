// Finding objects by name, tag and path; destruction and the handles that outlive it.
#include "core_probe.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>

namespace wf::test {
namespace {

// Checks object lookup, handles, transforms and the seeded random generator. The fixture builds
// the chain Canvas, SoundPanel, SoundSlider with the middle one hidden: name and tag searches then
// miss the slider, while a path needs only a visible root. Destroying an object hides it from
// searches at once, but handles stay valid until the step ends its life. World transform values
// are cached, so one test recomputes them from local values after each change.
class Lookup : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = &e.create("Canvas");
    panel = &e.create("SoundPanel", canvas);
    slider = &e.create("SoundSlider", panel);
    slider->setTag("Slider");
    // Only the panel's own flag is cleared. The slider is invisible through its parent, so
    // activating the panel alone is enough to make it findable.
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
  // A path asked of an object starts below it, so its own name is left out.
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
  auto& keep = e.create("Twin");
  // keep was created first, yet find returns the later twin, because kept objects are searched
  // after those of the scene.
  e.keepAcrossLoads(keep);
  auto& scene = e.create("Twin");
  EXPECT_EQ(e.find("Twin"), &scene);
}

TEST_F(Lookup, DoomedObjectsAreSkippedButHandlesLiveUntilTheFrameEnds) {
  panel->setActive(true);
  // Both handles are taken before the destruction; the raw pointers must not be used once the step
  // has removed the objects.
  ObjectRef ref = slider->ref();
  ObjectRef parentRef = panel->ref();
  e.destroy(panel);
  EXPECT_TRUE(panel->destroying());
  EXPECT_EQ(e.find("SoundPanel"), nullptr);
  EXPECT_EQ(e.find("SoundSlider"), nullptr) << "children of a doomed object go with it";
  EXPECT_TRUE(ref.exists());
  e.step(0.02f);
  EXPECT_FALSE(ref.exists());
  EXPECT_FALSE(parentRef);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(canvas->childCount(), 0u);
}

TEST_F(Lookup, DelayedDestructionWaitsScaledSeconds) {
  ObjectRef ref = slider->ref();
  // Nine frames of 0.05 reach 0.45 and the tenth reaches 0.5. The slider is hidden here, so the
  // countdown does not depend on visibility.
  e.destroy(slider, 0.5);
  for (int i = 0; i < 9; ++i) e.step(0.05f);
  EXPECT_TRUE(ref.exists());
  e.step(0.05f);
  EXPECT_FALSE(ref.exists());
}

TEST_F(Lookup, ComponentHandlesExpireWithTheirObject) {
  auto& probeObj = e.create("P");
  // Declared after the fixture's engine, this journal would go first at teardown. The probe has to
  // die in the step below, while the journal still exists.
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
  canvas->transform().setRotation(eulerDegrees(0, 90, 0));
  panel->transform().setLocalPosition({0, 0, 5});  // ahead of the parent, which faces +X
  // A yaw of 90 degrees turns the child's local +Z into world +X, so x is 10 + 5.
  EXPECT_NEAR(panel->transform().position().x, 15, 1e-4);
  EXPECT_NEAR(panel->transform().position().z, 0, 1e-4);
  panel->setParent(nullptr);  // keeps its world pose
  // Without a parent, local and world position are the same, so the old world x of 15 now shows up
  // as the local one.
  EXPECT_NEAR(panel->transform().localPosition().x, 15, 1e-4);
  EXPECT_NEAR(panel->transform().forward().x, 1, 1e-4);
  Quat q = lookRotation({0, 0, -1});
  EXPECT_NEAR((q * Vec3(0, 0, 1)).z, -1, 1e-5);
}

// World values composed from scratch, local matrices up the chain.
glm::mat4 composed(const SceneObject& o) {
  glm::mat4 m(1.0f);
  // Walks from the object to its root and multiplies each parent on the left, which yields root *
  // ... * object.
  for (const SceneObject* p = &o; p; p = p->parentPtr()) {
    const Transform& t = p->transform();
    // Read from right to left: scale first, then rotation, then translation. Another order would
    // let the scale stretch the offset or skew the turned axes.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                      glm::mat4_cast(t.localRotation()) *
                      glm::scale(glm::mat4(1.0f), t.localScale());
    m = local * m;
  }
  return m;
}

// World values are kept between questions; every change above an object must reach it.
TEST_F(Lookup, WorldValuesFollowEveryChangeAboveTheObject) {
  SceneObject& other = e.create("Other");
  other.transform().setPosition({0, 4, 0});
  slider->transform().setLocalPosition({1, 2, 3});
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The rows run in order, each on the state left by the one before. Moving the new parent reaches
  // the slider only because the preceding row put the panel under it.
  const std::vector<Case> cases = {
      {"root moved", [&] { canvas->transform().setLocalPosition({5, 0, -2}); }},
      {"root turned", [&] { canvas->transform().rotate({0, 1, 0}, 40); }},
      {"root scaled", [&] { canvas->transform().setLocalScale({2, 1, 2}); }},
      {"middle placed in the world", [&] { panel->transform().setPosition({-3, 1, 7}); }},
      {"middle turned", [&] { panel->transform().setRotation(eulerDegrees(10, 0, 30)); }},
      {"middle looks somewhere", [&] { panel->transform().lookAt({9, 9, 9}); }},
      {"middle re-parented", [&] { panel->setParent(&other, false); }},
      {"new parent moved", [&] { other.transform().translate({0, 0, 6}); }},
      {"middle back at the root", [&] { panel->setParent(nullptr, true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    (void)slider->transform().position();  // the cached values are fresh before the change
    (void)slider->transform().rotation();
    c.change();
    glm::mat4 want = composed(*slider);
    glm::mat4 got = slider->transform().matrix();
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 4; ++row) EXPECT_NEAR(got[col][row], want[col][row], 1e-4);
    Vec3 pos = slider->transform().position();
    // glm indexes matrices by column first, and column 3 holds the translation.
    EXPECT_NEAR(glm::distance(pos, Vec3(want[3])), 0, 1e-4);
    // glm's constructor takes w first, so this is the identity. Rotations are multiplied
    // separately because the root's uneven scale would distort one read out of the matrix.
    Quat rot(1, 0, 0, 0);  // scale stays out of the world rotation
    for (const SceneObject* p = slider; p; p = p->parentPtr())
      rot = p->transform().localRotation() * rot;
    // q and -q are the same rotation, so the sign of the dot product is dropped; a magnitude of 1
    // means equal.
    EXPECT_NEAR(std::abs(glm::dot(slider->transform().rotation(), glm::normalize(rot))), 1, 1e-5);
  }
}

TEST(RandomTest, SeededRunsRepeatAndRangesHold) {
  Random a, b;
  a.seed(42);
  b.seed(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
  // Staying within bounds does not prove that the bounds are reached, so these flags record the
  // lowest and highest allowed integers, 3 and 5.
  bool sawLo = false, sawHi = false;
  for (int i = 0; i < 10000; ++i) {
    int v = a.range(3, 6);
    // The integer range leaves out its upper end, while the check on the float range below admits
    // both ends.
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
