// What the player sees on the road from the wave choice into a hunt, frame by frame as the
// engine draws them: the slide hands over to the loading screen, and the hunt's first drawn
// frame is a real one.
#include "engine/core/services.h"
#include "screens/screen_manager.h"
#include "screens/button_commands.h"
#include "tests/harness/harness.h"
#include "tests/render/frame_probe.h"

#include "platform/physics.h"

#include <gtest/gtest.h>

#include <set>

namespace wf::test {
namespace {

struct DrawnFrame {
  std::string scene;
  std::set<std::string> shown;  // visible children of "Canvas"
};

// Stands where the window's renderer would: records each frame the engine draws and paints
// the first one of the hunt.
class FrameRecorder : public eng::FrameDrawer {
 public:
  FrameRecorder() { eng::installDrawer(this); }
  ~FrameRecorder() override { eng::installDrawer(nullptr); }

  void draw(Engine& e) override {
    DrawnFrame f{e.activeSceneName(), {}};
    if (SceneObject* canvas = e.findPath("Canvas"))
      for (auto& c : canvas->children())
        if (c->visible()) f.shown.insert(c->name());
    if (f.scene == "WaveMode" && !huntDrawn) {
      huntDrawn = true;
      hunt.draw(e);
      huntTime = text("HudPanel/TimeBox/TimeText");
      huntDucks = text("HudPanel/DuckTextBox/DuckText");
      for (SceneObject* g : e.findAllWithTag("Gun")) guns += g->visible();
      lakeSeen = lakePoints(waterPoints);
    }
    frames.push_back(std::move(f));
  }

  std::vector<DrawnFrame> frames;
  render::Offscreen hunt{1280, 720};
  bool huntDrawn = false;
  std::string huntTime, huntDucks;
  int guns = 0, lakeSeen = 0, waterPoints = 0;

 private:
  static std::string text(const std::string& path) {
    SceneObject* o = engine().findPath("Canvas/" + path);
    Text* t = o ? o->get<Text>() : nullptr;
    return t ? t->text : "(none)";
  }
  // Points of the lake surface that land on the picture, and how many of them look like water.
  int lakePoints(int& water) const {
    Camera* cam = mainCamera();
    SceneObject* lake = engine().findWithTag("Water");
    const WaterCollider* wc = lake ? lake->get<WaterCollider>() : nullptr;
    if (!cam || !wc) return 0;
    Snapshot px = Snapshot::of(hunt);
    Vec3 o = lake->transform().position();
    int seen = 0;
    for (float fx = -0.45f; fx <= 0.45f; fx += 0.05f)
      for (float fz = -0.45f; fz <= 0.45f; fz += 0.05f) {
        Vec3 c = cam->worldToCanvas(o + Vec3(fx * wc->size.x, 0, fz * wc->size.y));
        if (c.z < 1 || c.x < 0 || c.x >= 1280 || c.y < 120 || c.y >= 560) continue;
        ++seen;
        water += waterLike(px.at(static_cast<int>(c.x), static_cast<int>(c.y)));
      }
    return seen;
  }
};

TEST(FirstFrame, FromHuntButtonToTheHuntEveryDrawnFrameIsCoveredOrReal) {
  HarnessOptions o;
  o.scene = "MainMenu";
  o.sets = {{"Claimed", "1"},  {"SceneName", "WaveMode"}, {"WaveIndex", "0"}, {"Energy", "7"},
            {"Bag", "7"},      {"BagCapacity", "7"},      {"Ammo", "5"},      {"Map1Unlocked", "1"}};
  Harness h(o);
  ASSERT_TRUE(h.runUntil([] { return ScreenManager::SplashShown; }, 10));
  h.run(0.5);
  ButtonCommands::showBack("SelectWavePanel", "BagConfirmPanel");
  h.run(0.5);
  ASSERT_EQ(h.press("SelectWavePanel/DialogBox/HuntButton"), PressResult::Clicked);

  FrameRecorder rec;
  ASSERT_TRUE(h.runUntil([&] { return h.engine().activeSceneName() == "WaveMode"; }, 30));
  h.step(3);

  // Once the slide is out (after the button's press look), it covers the wave choice until the
  // loading screen stands in its place.
  bool slid = false, loading = false;
  int uncovered = 0;
  for (const DrawnFrame& f : rec.frames) {
    if (f.scene != "MainMenu") break;
    slid = slid || f.shown.count("LoadingSlide");
    loading = loading || f.shown.count("LoadingPanel");
    if (slid && !f.shown.count("LoadingSlide") && !f.shown.count("LoadingPanel")) ++uncovered;
  }
  EXPECT_TRUE(slid);
  EXPECT_TRUE(loading);
  EXPECT_EQ(uncovered, 0) << "drawn frames that show the screen behind the slide";

  // The hunt's first drawn frame: the wave set up, one gun in hand, the lake in front.
  ASSERT_TRUE(rec.huntDrawn);
  EXPECT_NE(rec.huntTime, "00:00");
  EXPECT_EQ(rec.huntDucks, "0/3");
  EXPECT_EQ(rec.guns, 1);
  ASSERT_GT(rec.lakeSeen, 10) << "the lake is not in view";
  EXPECT_GT(rec.waterPoints, rec.lakeSeen * 6 / 10);
}

// The frame whose end brings a new scene draws nothing; the next one draws it started.
TEST(FirstFrame, NoFrameIsDrawnInTheFrameAHuntReplacesTheMenu) {
  HarnessOptions o;
  o.scene = "MainMenu";
  o.sets = {{"Claimed", "1"}, {"Bag", "7"}, {"Ammo", "5"}};
  Harness h(o);
  h.step();
  FrameRecorder rec;
  h.engine().loadScene("WaveMode");
  h.step();
  EXPECT_TRUE(rec.frames.empty()) << "drawn before the hunt had started";
  h.step();
  ASSERT_EQ(rec.frames.size(), 1u);
  EXPECT_EQ(rec.guns, 1);
}

}  // namespace
}  // namespace wf::test
