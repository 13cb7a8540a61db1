// The wave roster, the infinity state set-up and the stands.
#include "hunt/duck.h"
#include "hunt/duck_manager.h"
#include "hunt/hunt_controller.h"
#include "hunt/route.h"
#include "hunt/kill_counters.h"
#include "hunt/wave.h"
#include "platform/analytics.h"
#include "platform/look.h"
#include "platform/prefs.h"
#include "profile/profile_keys.h"

#include <array>
#include <initializer_list>

namespace wf {

namespace {

// One row per wave. The object indices point into `waves` and the stand index into
// `playerPositions`, both from 0, while callers number waves from 1.
struct WaveRow {
  std::initializer_list<int> waveObjects;
  int stand;
  int target;
  float seconds;
};

// Waves 7 to 12 reuse the first five wave objects three at a time; object 5 belongs to wave 6.
const std::array<WaveRow, 12> kWaves{{
    {{0}, 0, 3, 45},        {{1}, 1, 5, 50},        {{2}, 2, 7, 60},
    {{3}, 3, 9, 70},        {{4}, 4, 11, 80},       {{5}, 5, 13, 90},
    {{0, 1, 2}, 6, 15, 100}, {{0, 1, 3}, 7, 17, 110}, {{0, 2, 3}, 8, 19, 120},
    {{0, 2, 4}, 9, 21, 130}, {{0, 3, 4}, 10, 23, 140}, {{1, 3, 4}, 11, 25, 150},
}};

// Waves holding more ducks than this keep the surplus hidden in `ducklist`.
constexpr std::size_t kMaxFlying = 6;

}  // namespace

// Number 7 reads row 6 and gives 15 kills in 100 seconds. Numbers outside 1 to 12 give an empty
// goal.
WaveGoal waveGoal(int number) {
  if (number < 1 || number > 12) return {};
  const WaveRow& row = kWaves[number - 1];
  return {row.target, row.seconds};
}

// StartInfinity sets the same figures by its own arithmetic, so change both together. State 3 asks
// for 30 kills in 150 seconds.
WaveGoal stateGoal(int number) {
  if (number < 1 || number > 26) return {};
  return {10 * number, 150};
}

void Wave::created() { collectDucks(); }

void Wave::collectDucks() {
  // Both created() and Reset() come here, and a second pass would list each duck twice.
  if (!ducks.empty()) return;
  for (std::size_t i = 0; i < object().childCount(); ++i) ducks.push_back(object().child(i).ref());
}

void Wave::Reset() {
  // A wave object that starts hidden is created only when first shown; gather its ducks here too.
  collectDucks();
  for (auto& d : ducks) {
    if (!d) continue;
    if (Duck* duck = d->get<Duck>())
      duck->Activate();
    else
      d->setActive(true);
  }
}

Wave* HuntController::waveAt(int index) {
  if (index < 0 || index >= static_cast<int>(waves.size()) || !waves[index]) {
    gameLog().error("Player: no wave object " + std::to_string(index) + ".");
    return nullptr;
  }
  Wave* w = waves[index]->get<Wave>();
  if (!w) gameLog().error("Player: wave object " + waves[index]->name() + " has no Wave.");
  return w;
}

// DeactivateAllWaves must run first: it hides the wave objects shown below and zeroes the hunt's
// coins, score and bonus, so earnings have to be banked before a wave starts.
void HuntController::StartWave(int number) {
  if (number < 1 || number > 12) return;
  const WaveRow& row = kWaves[number - 1];
  DeactivateAllWaves();
  std::size_t total = 0;
  for (int i : row.waveObjects) {
    Wave* w = waveAt(i);
    if (!w) continue;
    w->object().setActive(true);
    w->Reset();
    // Counted after Reset(), which makes sure `ducks` is filled.
    total += w->ducks.size();
  }
  // Ducks still queued from an earlier wave must not be released into this one.
  ducklist.clear();
  // With nine ducks, all nine are hidden and queued, six are shown again and three wait. With six
  // or fewer the queue stays empty and all stay shown.
  if (total > kMaxFlying) {
    for (int i : row.waveObjects) addducksinlist(i);
    releaseduckfromlist();
  }
  SetPlayerPosition(row.stand);
  // Reset() also zeroes Target, so the new target is set after it.
  KillCounters::Reset();
  KillCounters::Target = row.target;
  timeLeft = row.seconds;
}

void HuntController::StartInfinity() {
  int n = key::SelectedState.index();
  analytics().logEvent("L2_W" + std::to_string(n) + "_play", "levelwave", 1);
  // States 1 to 4 use stands 0 to 3; later states draw one at random.
  int stand = n <= 4 ? n - 1 : engine().random().range(0, 4);
  SetPlayerPosition(stand);
  KillCounters::Reset();
  KillCounters::Target = 10 * n;
  timeLeft = 150;
  // Unlike DeactivateAllWaves, this leaves coins and score untouched.
  key::HuntBonus.set(0);
  infinityPassSent_ = false;
}

void HuntController::SetPlayerPosition(int index) {
  if (playerPositions.empty()) return;
  if (index < 0 || index >= static_cast<int>(playerPositions.size()) || !playerPositions[index]) {
    gameLog().error("Player: no stand " + std::to_string(index) + ".");
    return;
  }
  SceneObject* stand = playerPositions[index].get();
  currentStand = stand->ref();
  Quat rot = stand->transform().rotation();
  if (auto* look = object().get<LookController>()) look->setBaseRotation(rot);
  transform().setPosition(stand->transform().position());
  transform().setRotation(rot);
  if (isWaveMode) return;

  // Scene names count from 1, so stand 2 looks for "Routes (3)".
  std::string routeName = "Routes (" + std::to_string(index + 1) + ")";
  SceneObject* routeObj = engine().find(routeName);
  Route* route = routeObj ? routeObj->get<Route>() : nullptr;
  SceneObject* managerObj = engine().find("DuckManager");
  DuckManager* manager = managerObj ? managerObj->get<DuckManager>() : nullptr;
  // Checked before anything is written, so on failure the manager keeps its former routes although
  // the player has already moved.
  if (!route || !manager || route->positions.size() < 3) {
    gameLog().error("Player: route " + routeName + " or the DuckManager is missing.");
    return;
  }
  if (manager->routes.size() < 2) manager->routes.resize(2);
  manager->routes[0] = route->positions[0];
  manager->routes[1] = route->positions[1];
  manager->lake = route->positions[2];
}

void HuntController::DeactivateAllWaves() {
  key::HuntCoins.set(0);
  key::HuntScore.set(0);
  key::HuntBonus.set(0);
  for (auto& w : waves)
    if (w) w->setActive(false);
}

void HuntController::addducksinlist(int index) {
  Wave* w = waveAt(index);
  if (!w) return;
  w->collectDucks();
  for (auto& d : w->ducks) {
    if (!d) continue;
    ducklist.push_back(d);
    d->setActive(false);
  }
}

void HuntController::releaseduckfromlist() {
  // Fixed before the loop because each release shortens the queue.
  std::size_t n = std::min(kMaxFlying, ducklist.size());
  for (std::size_t i = 0; i < n; ++i) releaseNextDuck();
}

bool HuntController::releaseNextDuck() {
  while (!ducklist.empty()) {
    ObjectRef d = ducklist.front();
    ducklist.pop_front();
    if (!d) continue;  // destroyed meanwhile: the next one flies instead
    // Showing is enough here, since StartWave ran Reset() on these ducks before they were queued.
    d->setActive(true);
    return true;
  }
  return false;
}

}  // namespace wf
