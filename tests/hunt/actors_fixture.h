// A small hunting place for the actor tests: flat ground with a lake, a canvas with the HUD
// controls and messages the actors reach, a player with a camera, and helpers to place ducks,
// guns, flocks and crows in it. Nothing of the real hunt scenes is loaded.
#pragma once

#include "hunt/activity_crow.h"
#include "hunt/duck.h"
#include "hunt/duck_manager.h"
#include "hunt/gun.h"
#include "hunt/gun_manager.h"
#include "hunt/hunt_controller.h"
#include "hunt/kill_counters.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenes/prefabs.h"
#include "screens/timed_message.h"
#include "screens/process_state.h"
#include "screens/screen_manager.h"
#include "tests/harness/harness.h"

#include <string>
#include <vector>

namespace wf::test {

inline constexpr const char* kActorScene = "ActorsTest";

inline SceneObject& addHidden(SceneObject& parent, const std::string& name) {
  SceneObject& o = engine().create(name, &parent);
  o.add<UiRect>(Vec2(100, 40));
  o.setActive(false);
  return o;
}

inline void addTimedMessage(SceneObject& canvas, const std::string& name, float lifeTime) {
  addHidden(canvas, name).add<TimedMessage>().lifeTime = lifeTime;
}

// Canvas { HudPanel { FireButton, PauseButton, Gun1Cover, Gun2Cover, WhistleButton },
//          WarningMessage, DucksApproachingMessage, "RewardedGame Popup" },
// "Player" (tag "Player", a resting controller, "Main Camera"), "Terrain" at y 0 and "Water"
// at y 0.2 over x > 50.
inline void buildActorScene(Engine& e) {
  SceneObject& canvas = e.create("Canvas");
  canvas.add<Canvas>();
  SceneObject& hud = e.create("HudPanel", &canvas);
  hud.add<UiRect>(Vec2(kCanvasWidth, kCanvasHeight));
  for (const char* name : {"FireButton", "PauseButton", "Gun1Cover", "Gun2Cover"})
    e.create(name, &hud).add<UiRect>(Vec2(100, 100));
  addHidden(hud, "WhistleButton").add<Button>();
  addTimedMessage(canvas, "WarningMessage", 2.0f);
  addTimedMessage(canvas, "DucksApproachingMessage", 2.0f);
  addHidden(canvas, "RewardedGame Popup");

  SceneObject& player = e.create("Player");
  player.setTag("Player");
  // The controller only answers the actors' questions here: its own hunt stays off.
  player.add<HuntController>().setEnabled(false);
  SceneObject& cam = e.create("Main Camera", &player);
  cam.transform().setLocalPosition(Vec3(0, 1.6f, 0));
  cam.add<Camera>();

  SceneObject& terrain = e.create("Terrain");
  terrain.setTag("Terrain");
  auto& ground = terrain.add<TerrainCollider>();
  ground.resolution = 5;
  ground.size = 400;
  ground.heights.assign(25, 0.0f);
  SceneObject& water = e.create("Water");
  water.setTag("Water");
  water.transform().setPosition(Vec3(100, 0.2f, 0));
  water.add<WaterCollider>().size = Vec2(100, 400);
}

inline HarnessOptions actorOptions() {
  HarnessOptions o;
  o.scene = kActorScene;
  o.scenes = {{kActorScene, buildActorScene}};
  return o;
}

// A harness on the actor scene with the hunt running.
struct ActorHunt {
  ActorHunt() : h(actorOptions()) {
    resetProcessState();
    ScreenManager::GamePlay();
    KillCounters::Target = 100;
  }
  ~ActorHunt() { resetProcessState(); }

  HuntController& player() { return *h.find("Player")->get<HuntController>(); }
  SceneObject& hud(const std::string& child) { return *h.canvasChild("HudPanel/" + child); }

  // Empty marker objects to fly between.
  std::vector<ObjectRef> points(const std::vector<Vec3>& at) {
    std::vector<ObjectRef> out;
    for (Vec3 p : at) {
      SceneObject& o = h.engine().create("Waypoint " + std::to_string(out.size()));
      o.transform().setPosition(p);
      out.push_back(o.ref());
    }
    return out;
  }

  Duck& waveDuck(Vec3 at, std::vector<ObjectRef> route = {}, float speed = 0, int score = 7) {
    bool placed = route.empty();
    if (placed) route = points({at, at + Vec3(0, 0, 10)});
    SceneObject& d =
        h.engine().spawn(prefabs::waveDuck(route, speed, score, placed), at);
    h.step();  // created and started
    return *d.get<Duck>();
  }

  int pref(const std::string& key) { return h.prefs().getInt(key); }

  // "Guns" under the player: gun 1, gun 2 and the chase camera's home pose (third child), with
  // the chase camera "SpecialCamera" resting there. Cartridges come from the store.
  GunManager& guns(int ammo, int bag, int bagCapacity = 20);
  Gun& gun(int ammo, int bag, int chamber = 6) {
    GunManager& m = guns(ammo, bag);
    Gun* g = m.CurrentGun();
    g->chamber = chamber;
    return *g;
  }
  // Steps until the gun may fire again.
  void ready(Gun& g) { h.runUntil([&] { return g.canFire; }, 2.0); }

  Harness h;
};

inline GunManager& ActorHunt::guns(int ammo, int bag, int bagCapacity) {
  h.prefs().setInt("Ammo", ammo);
  h.prefs().setInt("Bag", bag);
  h.prefs().setInt("BagCapacity", bagCapacity);
  Engine& e = h.engine();
  SceneObject& holder = e.create("Guns", h.find("Player"));
  holder.transform().setLocalPosition(Vec3(0.2f, 1.4f, 0.3f));
  SceneObject& g1 = e.spawn(prefabs::gun1(), Vec3(0), Quat(1, 0, 0, 0), &holder);
  SceneObject& g2 = e.spawn(prefabs::gun2(), Vec3(0), Quat(1, 0, 0, 0), &holder);
  g1.transform().setLocalPosition(Vec3(0));
  g2.transform().setLocalPosition(Vec3(0));
  SceneObject& home = e.create(Gun::kChaseCameraHome, &holder);
  home.transform().setLocalPosition(Vec3(0, 0.2f, -0.5f));
  SceneObject& chase = e.create("SpecialCamera", &holder);
  chase.transform().setLocalPosition(Vec3(0, 0.2f, -0.5f));
  chase.add<Camera>().depth = 5;
  chase.setActive(false);
  auto& m = holder.add<GunManager>();
  m.guns = {g1.ref(), g2.ref()};
  for (SceneObject* g : {&g1, &g2}) g->get<Gun>()->specialCam = chase.ref();
  h.step();  // the manager shows gun "WeaponIndex"; the gun reads its cartridges
  return m;
}

// Records what the overlay is asked to draw.
class RecordingOverlay : public Overlay {
 public:
  struct Draw {
    float left, top, w, h;
    std::string texture;
    Color color;
  };
  float width() const override { return 1280; }
  float height() const override { return 720; }
  void setColor(Color c) override { color_ = c; }
  void drawTexture(float left, float top, float w, float h, const Texture& t) override {
    draws.push_back({left, top, w, h, t.name, color_});
  }
  Color tint() const { return color_; }
  std::vector<Draw> draws;

 private:
  Color color_ = kWhite;
};

}  // namespace wf::test
