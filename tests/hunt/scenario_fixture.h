// Scenario tests on the real hunt scenes: a headless harness on "WaveMode" or "InfinityMode",
// the process-wide hunt counters back at their start values, and a hunter's hands: a drag that
// turns the view toward a point and a press of the fire button.
#pragma once

#include "app/hunt_bot.h"
#include "hunt/activity_crow.h"
#include "hunt/duck.h"
#include "hunt/duck_manager.h"
#include "hunt/gun.h"
#include "hunt/gun_manager.h"
#include "hunt/hunt_controller.h"
#include "hunt/kill_counters.h"
#include "platform/input.h"
#include "platform/look.h"
#include "screens/process_state.h"
#include "screens/screen_manager.h"
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace wf::test {

using Sets = std::vector<std::pair<std::string, std::string>>;

// A full bag, so nothing but the hunt itself decides how it ends.
inline Sets plentyOfCartridges() {
  return {{"Bag", "100"}, {"BagCapacity", "100"}, {"Ammo", "5"}};
}

// Every hint already read: a hint card holds the hunt's clock while it shows, which a test of
// the clock's own timing must not meet.
inline Sets hintsRead() {
  Sets s;
  for (const char* k : {"HintAim", "HintFire", "HintLock", "HintZoom", "HintWhistle", "HintSpecial"})
    s.push_back({k, "1"});
  return s;
}

// The hunt scene `scene` with wave `wave` (1-based; wave mode) or state `state` (infinity).
inline std::unique_ptr<Harness> huntHarness(const std::string& scene, int level, Sets sets = {},
                                            std::uint64_t seed = 1, bool dev = false) {
  resetProcessState();
  HarnessOptions o;
  o.scene = scene;
  o.seed = seed;
  o.dev = dev;
  o.sets = std::move(sets);
  if (scene == "WaveMode")
    o.sets.push_back({"WaveIndex", std::to_string(level - 1)});
  else
    o.sets.push_back({"StateIndex", std::to_string(level)});
  o.sets.push_back({"SceneName", scene});
  return std::make_unique<Harness>(o);
}

// A player's press of the button at `path` under "Canvas", and the press look's time after it.
inline void tapOn(Harness& h, const std::string& path) {
  ASSERT_EQ(h.press(path), PressResult::Clicked) << path;
  h.run(0.4);
}

// How many times the analytics event `name` was sent.
inline int eventCount(Harness& h, const std::string& name) {
  int n = 0;
  for (const auto& e : h.analytics().events) n += e.name == name;
  return n;
}

inline HuntController* player() { return findPlayer(); }

inline Gun* currentGun() {
  HuntController* p = player();
  return p && p->gunManager ? p->gunManager->CurrentGun() : nullptr;
}

inline SceneObject* eye() {
  SceneObject* p = engine().findWithTag("Player");
  return p ? p->findChild("Main Camera") : nullptr;
}

inline float degreesBetween(Vec3 a, Vec3 b) {
  float c = glm::dot(glm::normalize(a), glm::normalize(b));
  return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
}

// One frame's drag that turns the view toward `point`; returns the aim error in degrees before it.
inline float dragToward(Vec3 point) {
  HuntController* p = player();
  SceneObject* cam = eye();
  auto* look = p ? p->object().get<LookController>() : nullptr;
  if (!look || !cam) return 180;
  Quat inv = glm::inverse(look->baseRotation());
  auto angles = [&](Vec3 dir) {
    Vec3 d = inv * glm::normalize(dir);
    return Vec2(glm::degrees(std::atan2(d.x, d.z)), glm::degrees(std::asin(std::clamp(d.y, -1.f, 1.f))));
  };
  Vec3 eyePos = cam->transform().position();
  Vec2 want = angles(point - eyePos), now = angles(cam->transform().forward());
  Vec2 turn = glm::clamp(want - now, Vec2(-8), Vec2(8));
  input().addWorldDrag(Vec2(turn.x, -turn.y) / look->sensitivity);
  return degreesBetween(cam->transform().forward(), point - eyePos);
}

// Keeps the view on `target` (its position led by `lead` seconds of its motion) and presses
// "HudPanel/FireButton" when it is under the crosshair, until `done` holds or time runs out.
template <class Target, class Done>
bool huntDown(Harness& h, Target target, Done done, double maxSeconds = 20, float lead = 0.0f) {
  Vec3 last(0);
  bool seen = false;
  for (double t = 0; t < maxSeconds; t += Harness::kFrame) {
    if (done()) return true;
    SceneObject* o = target();
    if (o) {
      Vec3 pos = o->transform().position();
      Vec3 vel = seen ? (pos - last) / Harness::kFrame : Vec3(0);
      last = pos;
      seen = true;
      float error = dragToward(pos + vel * lead);
      Gun* g = currentGun();
      SceneObject* fire = h.canvasChild("HudPanel/FireButton");
      if (g && g->canFire && error < 1.0f && fire && fire->visible()) h.press("HudPanel/FireButton");
    }
    h.step();
  }
  return done();
}

// A living, visible wave or flock duck nearest to the player, or nullptr.
inline SceneObject* nearestLivingDuck() {
  SceneObject* best = nullptr;
  float bestDist = 1e9f;
  SceneObject* cam = eye();
  if (!cam) return nullptr;
  for (Duck* d : engine().findAll<Duck>()) {
    if (!d->IsAlive() || d->special) continue;
    float dist = glm::length(d->object().transform().position() - cam->transform().position());
    if (dist < bestDist) bestDist = dist, best = &d->object();
  }
  return best;
}

// Runs the bot until it has printed its outcome line; returns everything it printed.
inline std::string runBot(Harness& h, double maxSeconds = 400) {
  auto out = std::make_shared<std::ostringstream>();
  if (!program::attachHuntBot(h.runtime(), *out)) return "no hunt";
  h.runtime().addFrameHook([out] {});  // the bot's stream lives as long as its hook
  h.runUntil([&] { return h.runtime().quitRequested(); }, maxSeconds);
  return out->str();
}

// The value of `key=` in the bot's outcome line, or -1.
inline double botValue(const std::string& printed, const std::string& key) {
  auto at = printed.rfind(" " + key + "=");
  if (at == std::string::npos) at = printed.rfind(key + "=");
  if (at == std::string::npos) return -1;
  return std::stod(printed.substr(printed.find('=', at) + 1));
}

inline bool analyticsHas(Harness& h, const std::string& name) { return h.analytics().has(name); }

}  // namespace wf::test
