// Scene list, loading at the end of the frame, background loads with held activation,
// objects that survive loads, and the singleton rule.
#include "core_probe.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

class Scenes : public ::testing::Test {
 protected:
  // Both builders add a Probe that writes to j, so the journal shows when a scene is built and
  // torn down.
  void SetUp() override {
    e.registerScene("MainMenu", 0, [this](Engine& en) { en.create("Menu").add<Probe>(j, "menu"); });
    e.registerScene("WaveMode", 1, [this](Engine& en) { en.create("Wave").add<Probe>(j, "wave"); });
    // Outside a frame and outside another load this replaces the scene at once. The step then lets
    // the menu start, and clearing the journal leaves each test with only its own lines.
    e.loadSceneNow("MainMenu");
    e.step(0.02f);
    j.clear();
  }
  // Declared before the engine so that hooks called while the engine is torn down still have a
  // journal to write to.
  Journal j;
  Engine e;
};

TEST_F(Scenes, ListAnswersByNameAndNumber) {
  EXPECT_TRUE(e.hasScene("WaveMode"));
  EXPECT_FALSE(e.hasScene("Nowhere"));
  EXPECT_EQ(e.sceneName(1), "WaveMode");
  // A number with no scene gives an empty name, not an error.
  EXPECT_EQ(e.sceneName(7), "");
  EXPECT_EQ(e.activeSceneName(), "MainMenu");
  EXPECT_EQ(e.activeSceneNumber(), 0);
}

TEST_F(Scenes, LoadByNumberReplacesAtTheEndOfTheFrame) {
  e.loadScene(1);
  EXPECT_NE(e.find("Menu"), nullptr) << "nothing changes before the frame ends";
  e.step(0.02f);
  EXPECT_EQ(e.find("Menu"), nullptr);
  EXPECT_NE(e.find("Wave"), nullptr);
  EXPECT_EQ(e.activeSceneName(), "WaveMode");
  // The old scene gets a complete last frame and is fully torn down before the new one is built.
  // There is no wave.start yet, as that belongs to the next frame.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"menu.update", "menu.lateUpdate", "menu.onDisable",
                                               "menu.onDestroy", "wave.created",
                                               "wave.onEnable"}));
  EXPECT_NEAR(e.clock().timeSinceSceneLoad(), 0.0, 1e-9);
}

TEST_F(Scenes, UnknownScenesLogAndChangeNothing) {
  e.log().startCapture();
  e.loadScene("Nowhere");
  e.loadScene(9);
  // Even an unknown name returns a handle. It never gets done in the five frames below, so code
  // that waits on such a handle needs its own way out.
  auto load = e.loadSceneAsync("Nowhere");
  for (int i = 0; i < 5; ++i) e.step(0.02f);
  EXPECT_EQ(e.activeSceneName(), "MainMenu");
  EXPECT_TRUE(e.log().contains("no scene named Nowhere"));
  EXPECT_TRUE(e.log().contains("no scene number 9"));
  ASSERT_TRUE(load);
  EXPECT_FALSE(load->isDone());
}

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  auto load = e.loadSceneAsync("WaveMode");
  // Set before the first step, so the load has no chance to activate on its own.
  load->setAllowActivation(false);
  float last = load->progress();
  for (int i = 0; i < 10; ++i) {
    // Ten frames are more than the load needs, as the next test shows, so it is the flag that
    // holds it back. Progress may stand still but must not go backwards.
    e.step(0.02f);
    EXPECT_GE(load->progress(), last);
    last = load->progress();
  }
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(e.activeSceneName(), "MainMenu");
  load->setAllowActivation(true);
  // All the loading is already done, so a single frame is enough once activation is allowed.
  e.step(0.02f);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(e.activeSceneName(), "WaveMode");
  EXPECT_NE(e.find("Wave"), nullptr);
}

TEST_F(Scenes, BackgroundLoadTakesSeveralFramesWhenAllowed) {
  auto load = e.loadSceneAsync("WaveMode");
  e.step(0.02f);
  EXPECT_FALSE(load->isDone());
  EXPECT_GT(load->progress(), 0.0f);
  // The limit of five makes a load that never finishes fail the check below instead of hanging the
  // test.
  for (int i = 0; i < 5 && !load->isDone(); ++i) e.step(0.02f);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
}

TEST_F(Scenes, PersistentObjectsSurviveAndComeLast) {
  auto& keeper = e.create("Keeper");
  keeper.add<Probe>(j, "keeper");
  auto& child = e.create("Child", &keeper);
  e.keepAcrossLoads(child);  // its root is what survives
  e.loadScene("WaveMode");
  e.step(0.02f);
  EXPECT_NE(e.find("Child"), nullptr);
  EXPECT_EQ(j.count("keeper.onDestroy"), 0);
  ASSERT_EQ(e.persistentRoots().size(), 1u);
  std::vector<std::string> order;
  // The walk visits the new scene's objects first and the persistent ones after them, with a
  // parent ahead of its child.
  e.forEachObject([&](SceneObject& o) { order.push_back(o.name()); });
  EXPECT_EQ(order, (std::vector<std::string>{"Wave", "Keeper", "Child"}));
}

// The rule for run-long components: the first instance wins, a later copy removes itself.
class Service : public Component {
 public:
  static inline CompRef<Service> Instance;
  // The claim is made in created(), which runs before start(), so a losing copy can be removed
  // without ever starting.
  void created() override { won = claimSingleton(this, Instance); }
  void start() override { ++starts; }
  bool won = false;
  static inline int starts = 0;
};

TEST_F(Scenes, SingletonFirstInstanceSurvivesLaterCopiesRemoveThemselves) {
  // Both statics outlive a test, so they are reset before use, and Instance is cleared again at
  // the end to leave no reference behind.
  Service::Instance = {};
  Service::starts = 0;
  e.registerScene("WithService", 2, [](Engine& en) {
    auto& root = en.create("Services");
    // The component sits on a child, so the object that ends up persistent is the root, Services,
    // and not Holder itself.
    en.create("Holder", &root).add<Service>();
  });
  e.loadScene("WithService");
  e.step(0.02f);
  Service* first = Service::Instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->won);
  e.loadScene("WithService");
  e.step(0.02f);
  // The previous step builds the second copy at its very end. This one gives that copy's removal a
  // frame to be carried out, and would also have run its start() if it had stayed.
  e.step(0.02f);
  EXPECT_EQ(Service::Instance.get(), first);
  int holders = 0;
  e.forEachObject([&](SceneObject& o) { holders += o.name() == "Holder"; });
  EXPECT_EQ(holders, 1) << "the copy removed its own object";
  EXPECT_EQ(Service::starts, 1) << "the removed copy never starts";
  EXPECT_EQ(e.persistentRoots().size(), 1u);
  Service::Instance = {};
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

TEST_F(Scenes, AnImmediateLoadFromAButtonWaitsForTheFrameToEnd) {
  auto& canvas = e.create("Canvas");
  canvas.add<Canvas>();
  auto& b = e.create("PlayButton", &canvas);
  b.add<UiRect>();
  auto& button = b.add<Button>();
  // The handler runs inside the click. Tearing the scene down right there would destroy the
  // button, and this very function, while it is still executing.
  button.onClick = [this] { e.loadSceneNow("WaveMode"); };
  e.step(0.02f);
  EXPECT_EQ(uiInput().click(&b), PressResult::Clicked);
  EXPECT_EQ(e.activeSceneName(), "MainMenu") << "the button's own scene is still there";
  e.step(0.02f);
  EXPECT_EQ(e.activeSceneName(), "WaveMode");
}

// Asks for an immediate load of another scene from one of its hooks.
class Redirect : public Component {
 public:
  enum class From { Created, Destroy };
  // from picks the one hook that makes the request; the other hook then does nothing.
  Redirect(From from, std::string to) : from_(from), to_(std::move(to)) {}
  void created() override {
    if (from_ == From::Created) engine().loadSceneNow(to_);
  }
  void onDestroy() override {
    if (from_ == From::Destroy) engine().loadSceneNow(to_);
  }

 private:
  From from_;
  std::string to_;
};

// A load asked while a scene is being replaced (by its builder, by a new object's created(),
// by an old object's onDestroy()) must not tear down the scene half way through its own
// build; it waits for the end of the next frame.
TEST_F(Scenes, AnImmediateLoadDuringALoadWaitsForTheFrameToEnd) {
  e.registerScene("FromBuilder", 2, [this](Engine& en) {
    auto& first = en.create("First");
    first.add<Probe>(j, "first");
    // If this load ran at once, first would be a dangling reference on the next line.
    en.loadSceneNow("WaveMode");
    first.add<Probe>(j, "firstAgain");  // the builder still holds its own objects
    en.create("Second").add<Probe>(j, "second");
  });
  e.registerScene("FromCreated", 3, [this](Engine& en) {
    auto& o = en.create("Splash");
    // Added ahead of the Probe, so a teardown from inside created() could leave o dangling for the
    // line after it.
    o.add<Redirect>(Redirect::From::Created, "WaveMode");
    o.add<Probe>(j, "splash");
  });
  e.registerScene("FromDestroy", 4, [this](Engine& en) {
    en.create("Leaving").add<Redirect>(Redirect::From::Destroy, "WaveMode");
  });
  struct Case {
    std::string scene;
    std::vector<std::string> built;  // objects of the scene right after the call
  };
  // FromDestroy is not listed, because it makes its request when it is left and not while it is
  // built. It is checked separately below.
  const std::vector<Case> cases = {{"FromBuilder", {"First", "Second"}},
                                   {"FromCreated", {"Splash"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    e.loadSceneNow(c.scene);
    EXPECT_EQ(e.activeSceneName(), c.scene);
    for (const auto& name : c.built) EXPECT_NE(e.find(name), nullptr) << name;
    // The request made during the build is still pending, and the end of this one frame carries it
    // out.
    e.step(0.02f);
    EXPECT_EQ(e.activeSceneName(), "WaveMode");
    EXPECT_EQ(e.find(c.built.front()), nullptr);
    EXPECT_NE(e.find("Wave"), nullptr);
  }
  // This builds the scene that holds Leaving, and the second call tears it down. The request
  // raised on the way out must not override MainMenu, which is being built; it comes true one
  // frame later.
  e.loadSceneNow("FromDestroy");
  e.loadSceneNow("MainMenu");  // Leaving's onDestroy asks for WaveMode while MainMenu builds
  EXPECT_EQ(e.activeSceneName(), "MainMenu");
  EXPECT_NE(e.find("Menu"), nullptr);
  e.step(0.02f);
  EXPECT_EQ(e.activeSceneName(), "WaveMode");
}

}  // namespace
}  // namespace wf::test
