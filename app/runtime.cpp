#include "app/runtime.h"

#include "app/desktop_services.h"
#include "app/house_ad_links.h"
#include "app/window.h"
#include "app/headless_clock.h"
#include "app/store_notice.h"
#include "engine/clock/system_wall_clock.h"
#include "engine/core/services.h"
#include "engine/physics/physics_world.h"
#include "engine/store/sqlite_prefs.h"
#include "platform/input.h"
#include "profile/wallet.h"
#include "profile/refill_clock.h"
#include "commands/main_menu.h"
#include "profile/profile_keys.h"
#include "screens/process_state.h"
#include "screens/screen_manager.h"
#include "screens/button_commands.h"

#include "scenes/scenes.h"
#include "scenes/tuning.h"

#include <cstdlib>
#include <iostream>
#include <utility>

namespace wf::program {

struct Runtime::Impl {
  Options options;
  std::string dataFolder;
  std::string firstScene;
  std::string message;
  bool started = false;
  bool quit = false;
  std::unique_ptr<DesktopServices> services;
  std::unique_ptr<eng::SqlitePrefs> store;
  std::unique_ptr<eng::BulletPhysics> physics;
  std::unique_ptr<eng::Box2DPhysics> physics2d;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<ServiceStandIns> standIns;
  std::unique_ptr<HeadlessClock> clock;  // headless runs only
  std::vector<std::function<void()>> hooks;
};

namespace {

bool isIntLiteral(const std::string& v) {
  std::size_t i = (v[0] == '-' || v[0] == '+') ? 1 : 0;
  if (i >= v.size() || v.size() - i > 10) return false;
  for (; i < v.size(); ++i)
    if (v[i] < '0' || v[i] > '9') return false;
  long long n = std::strtoll(v.c_str(), nullptr, 10);
  return n >= INT32_MIN && n <= INT32_MAX;
}

bool isDecimalLiteral(const std::string& v) {
  std::size_t i = (v[0] == '-' || v[0] == '+') ? 1 : 0;
  bool digits = false, point = false;
  for (; i < v.size(); ++i) {
    if (v[i] >= '0' && v[i] <= '9')
      digits = true;
    else if (v[i] == '.' && !point)
      point = true;
    else
      return false;
  }
  return digits && point;
}

}  // namespace

void applySetting(Prefs& prefs, const std::string& key, const std::string& value) {
  if (!value.empty() && isIntLiteral(value))
    prefs.setInt(key, static_cast<int>(std::strtol(value.c_str(), nullptr, 10)));
  else if (!value.empty() && isDecimalLiteral(value))
    prefs.setFloat(key, std::strtof(value.c_str(), nullptr));
  else
    prefs.setString(key, value);
}

Runtime::Runtime(const Options& options) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.options = options;
  m.dataFolder = resolveDataFolder(options.dataDir);
  if (m.dataFolder.empty()) {
    std::cerr << "wildfowl: cannot create the data folder "
              << (options.dataDir.empty() ? "in the user's profile" : options.dataDir) << "\n";
    std::exit(1);
  }
  m.engine = std::make_unique<Engine>();
  if (options.captureLog) m.engine->log().startCapture();
  // The game's log is for developers; a script's own output stays clean of it.
  m.engine->log().setEcho(options.dev && options.script.empty());
  m.services = std::make_unique<DesktopServices>(m.dataFolder, [this] { requestQuit(); },
                                                 !options.headless);
  eng::installApp(m.services.get());
  // A clock a test installed beforehand stays in charge.
  if (options.headless && dynamic_cast<eng::SystemWallClock*>(&wallClock())) {
    m.clock = std::make_unique<HeadlessClock>();
    eng::installWallClock(m.clock.get());
  }
  Engine* engine = m.engine.get();
  auto opened = eng::SqlitePrefs::open(m.dataFolder, [engine](const std::string& line) {
    engine->log().error(line);
  });
  m.store = std::move(opened.store);
  m.message = opened.message;
  eng::installPrefs(m.store.get());
  // The last run ended between a hunt's pass and its banking: the coins are the player's.
  if (Wallet(*m.store).bankPending())
    m.engine->log().line("banked the coins and score of a hunt passed in the last run");
  if (options.serviceStandIns) {
    m.standIns = std::make_unique<ServiceStandIns>(m.dataFolder, *m.store,
                                                   options.adsNetwork, tuning::kLeaderboardId,
                                                   tuning::kStorePage, options.gamesSignedIn);
    m.standIns->setInterstitialGap(options.interstitialGap);
    m.standIns->setShowMe(showHouseAdFeature);
  }
  // A screenshot the game asks for without a window is taken before the next frame.
  addFrameHook([this] {
    std::string& shot = impl_->services->pendingScreenshot;
    if (shot.empty()) return;
    std::string path = std::exchange(shot, std::string());
    if (!saveScreenshot(*this, path)) impl_->engine->log().error("screenshot not taken: " + path);
  });
  m.physics = std::make_unique<eng::BulletPhysics>();
  m.physics2d = std::make_unique<eng::Box2DPhysics>();
  eng::installPhysics(m.physics.get());
  eng::installPhysics2D(m.physics2d.get());
  eng::addStepper(m.physics.get());
  eng::addStepper(m.physics2d.get());
  // A run of an earlier runtime in the same process (tests build many) must not leak into this one.
  resetProcessState();
  m.engine->random().seed(options.seed);
  input().setDeveloperKeys(options.dev);

  registerScenes(*m.engine);
  for (auto& [name, builder] : options.extraScenes) {
    int number = 100;
    while (!m.engine->sceneName(number).empty()) ++number;
    m.engine->registerScene(name, number, builder);
  }

  Prefs& store = *m.store;
  for (auto& [key, value] : options.sets) applySetting(store, key, value);
  if (options.wave > 0) key::SelectedWave.set(options.wave - 1, store);
  if (options.state > 0) key::SelectedState.set(options.state, store);
  if (!options.sets.empty() || options.wave > 0 || options.state > 0) store.commit();

  m.firstScene = options.scene;
  if (m.firstScene.empty()) m.firstScene = m.engine->hasScene("MainMenu") ? "MainMenu" : "WaveMode";
  // A hunt started straight from the command line skips the menu: it installs what the menu
  // would on a first run (without it the jungle would start state 0, passed at once, and the
  // hunt would be silent) and records the hunt scene as the chosen one.
  if (m.firstScene == "WaveMode" || m.firstScene == "InfinityMode") {
    MainMenu::InstallFirstRunValues();
    key::HuntScene.set(m.firstScene, store);
  }
  if (m.engine->hasScene(m.firstScene)) {
    m.engine->loadSceneNow(m.firstScene);
    m.started = true;
    attachStoreNotice(*m.engine, *m.store, m.message);
  } else {
    m.engine->log().error("No scene named " + m.firstScene + ".");
  }
}

Runtime::~Runtime() {
  Impl& m = *impl_;
  // The refill clock's instant is saved at an orderly quit only.
  RefillClock::SaveRunningClock();
  // Components may write keys as they are destroyed, and their colliders leave the physics
  // worlds: take the scene down first, then commit, then the services.
  m.engine.reset();
  m.standIns.reset();
  m.store->setNotice({});
  m.store->setLog({});
  m.store->commitOnExit();
  eng::removeStepper(m.physics2d.get());
  eng::removeStepper(m.physics.get());
  eng::installPhysics2D(nullptr);
  eng::installPhysics(nullptr);
  eng::installPrefs(nullptr);
  eng::installApp(nullptr);
  // A test may have put a clock of its own in place since.
  if (m.clock && &wallClock() == m.clock.get()) eng::installWallClock(nullptr);
}

Engine& Runtime::engine() { return *impl_->engine; }
Prefs& Runtime::prefs() { return *impl_->store; }
const Options& Runtime::options() const { return impl_->options; }
AppServices& Runtime::services() { return *impl_->services; }
DesktopServices& Runtime::desktop() { return *impl_->services; }
const std::string& Runtime::firstScene() const { return impl_->firstScene; }
bool Runtime::started() const { return impl_->started; }
const std::string& Runtime::dataFolder() const { return impl_->dataFolder; }
const std::string& Runtime::startupMessage() const { return impl_->message; }
HeadlessClock* Runtime::headlessClock() { return impl_->clock.get(); }

void Runtime::addFrameHook(std::function<void()> hook) { impl_->hooks.push_back(std::move(hook)); }

void Runtime::frame(float realSeconds) {
  // By index: a hook may add another one.
  for (std::size_t i = 0; i < impl_->hooks.size(); ++i) {
    auto hook = impl_->hooks[i];
    hook();
  }
  impl_->engine->step(realSeconds);
  if (impl_->clock) impl_->clock->advance(realSeconds);
}

void Runtime::enterBackground() {
  RefillClock::SaveRunningClock();
  impl_->store->commitOnBackground();
}

void Runtime::requestQuit() { impl_->quit = true; }
bool Runtime::quitRequested() const { return impl_->quit; }

}  // namespace wf::program
