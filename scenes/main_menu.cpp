// "MainMenu", scene number 0, the first scene of a run: the system objects that live for the
// whole run, the lake as a live backdrop (the view swings slowly, ducks circle over the water),
// and the canvas. Later canvas children draw on top, so the order below is the drawing order.
#include "minigames/mini_game_manager.h"
#include "platform/media.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenes/hunt_scene.h"
#include "scenes/main_menu.h"
#include "scenes/prefabs.h"
#include "scenes/scene_parts.h"
#include "scenes/tuning.h"
#include "commands/hunt_commands.h"
#include "commands/main_menu.h"
#include "commands/loading_slide.h"
#include "commands/startup_popups.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"
#include "screens/button_commands.h"
#include "services/admob_controller.h"

#include <cmath>

namespace wf::scenes {

namespace {

constexpr float kPi = 3.14159265f;

// The menu's view: stands on the shore and swings slowly left and right over the lake. It
// keeps moving whatever the play state, as nobody hunts here.
class BackdropPan : public Component {
 public:
  float baseYaw = 0, pitch = -8;
  void update() override {
    t_ += gameClock().deltaTime();
    float arc = tuning::kBackdropPanArc;
    float yaw = baseYaw + arc * std::sin(t_ * tuning::kBackdropPanSpeed / arc);
    transform().setRotation(eulerDegrees(pitch, yaw));
  }

 private:
  float t_ = 0;
};

// A duck of the backdrop: circles over the lake on its own (the hunt's ducks fly only while a
// hunt runs).
class SkyLoop : public Component {
 public:
  Vec3 centre{0};
  float radius = 10, angle = 0, direction = 1;
  void update() override {
    angle += direction * tuning::kBackdropDuckSpeed / radius * gameClock().deltaTime();
    Vec3 here = at(angle);
    transform().setPosition(here);
    transform().lookAt(at(angle + direction * 0.1f));
  }
  Vec3 at(float a) const { return centre + Vec3(std::cos(a) * radius, 0, std::sin(a) * radius); }
};

void buildSystemObjects(Engine& engine) {
  engine.create("EventSystem").add<InputDispatcher>();
  ScreenManager& sm = engine.create("ScreenManager").add<ScreenManager>();
  sm.isSplash = true;
  sm.canvas = "Canvas";
  sm.splash = ScreenList::SPLASH_PANEL;
  sm.trigger = ScreenList::MAIN_MENU_PANEL;
  sm.lifeTime = tuning::kSplashLife;
  SceneObject& tm = engine.create("TransitionManager");
  tm.add<ButtonCommands>();
  tm.add<SoundSource>();
  SceneObject& music = engine.create("BackgroundMusic");
  SoundSource& loop = music.add<SoundSource>();
  loop.clip = SoundClip{"music"};
  loop.loop = true;
  loop.playOnStart = true;
  engine.create("MiniGames").add<MiniGameManager>();
  engine.create("AdmobController").add<AdmobController>();
  engine.create("StartupPopups").add<StartupPopups>();
}

void buildBackdrop(Engine& engine) {
  buildWorld(engine, Biome::Lake, {});
  SceneObject& cam = engine.create("Main Camera");
  // Up on the bank with a longer lens than a hunter's: the far shore drawn closer, less of it
  // in view at once, and the reeds at the water's edge below the eyes rather than before them.
  cam.transform().setPosition(Vec3(0, groundHeight(Biome::Lake, 0, -24) + 3.6f, -24));
  cam.add<Camera>().fieldOfView = tuning::kBackdropFov;
  cam.add<BackdropPan>();
  SceneObject& sky = engine.create("Sky");
  struct Ring { float radius, height, direction; int ducks; };
  // Six ducks: two to four of them in view at a time.
  const Ring rings[] = {{9, 7, 1, 3}, {14, 10, -1, 2}, {5, 12, 1, 1}};
  for (const Ring& r : rings)
    for (int i = 0; i < r.ducks; ++i) {
      SceneObject& duck = engine.spawn(prefabs::flockDuck(tuning::kDuckScore), Vec3(0),
                                       Quat(1, 0, 0, 0), &sky);
      SkyLoop& loop = duck.add<SkyLoop>();
      loop.centre = Vec3(0, r.height, 4);
      loop.radius = r.radius;
      loop.direction = r.direction;
      loop.angle = 2 * kPi * i / r.ducks + r.radius;
      duck.transform().setPosition(loop.at(loop.angle));
    }
}

}  // namespace

void buildMainMenu(Engine& engine) {
  registerHuntCommands();
  buildSystemObjects(engine);
  buildBackdrop(engine);
  SceneObject& canvas = engine.create("Canvas");
  canvas.add<Canvas>();
  buildSplash(canvas);
  SceneObject& menu = buildMainMenuPanel(canvas);
  if (SceneObject* hub = engine.findPath("MiniGames"))
    menu.get<MainMenu>()->minigame = hub->getRef<MiniGameManager>();
  if (SceneObject* line = engine.findPath("StartupPopups"))
    menu.get<MainMenu>()->popups = line->getRef<StartupPopups>();
  buildExitPanel(canvas);
  SceneParts parts{engine, canvas, SceneKind::Menu};
  addSelectionParts(parts);
  buildRewardPanels(canvas, menu);
  buildLoadingPanel(canvas);
  SceneObject& slide = buildLoadingSlide(engine, canvas);
  menu.findChild(MainMenu::kLoadingSlideRelay)->get<LoadingSlide>()->relay = slide.getRef<LoadingSlide>();
  addLaterParts(parts);
  closeUpSideColumn(engine, menu);
}

}  // namespace wf::scenes
