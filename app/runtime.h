// The running program: one engine, its preference store, physics worlds and desktop services,
// wired together in the order a start needs. Used by main(), the script runner, the window
// front end, the bot and the test harness alike, so a headless test runs exactly what a
// player runs.
//
// The program's code lives in namespace wf::program (runWindow, saveScreenshot, attachHuntBot
// too): it cannot be wf::app, because wf::app() is the game's accessor of the app services.
#pragma once

#include "engine/services/house_ads.h"
#include "platform/engine.h"
#include "platform/prefs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wf::program {

class DesktopServices;
class HeadlessClock;

struct Options {
  bool headless = false;
  std::string dataDir{};   // empty: the per-user data folder
  std::string scene{};     // empty: "MainMenu" when registered, else "WaveMode"
  std::uint64_t seed = 1;
  long frames = -1;      // headless: stop after this many frames (-1: no limit)
  double seconds = -1;   // headless: stop after this much simulated time (-1: no limit)
  std::vector<std::pair<std::string, std::string>> sets{};  // profile keys written before start
  bool dev = false;      // developer keys
  std::string script{};
  std::string screenshot{};
  int width = 1280, height = 720;  // --size: the window, and every screenshot
  int wave = 0;          // 1-based; 0: leave "WaveIndex" alone
  int state = 0;         // 0: leave "StateIndex" alone
  bool bot = false;
  // --aim touch|mouse: the bots' hunter aims as a newcomer does, with that hand; "" (the
  // default) keeps their own quick, leading aim.
  std::string aim{};
  // For tests and benchmarks: scenes registered after the game's own, before the first load,
  // and log capture from the very first line.
  std::vector<std::pair<std::string, SceneBuilder>> extraScenes{};
  bool captureLog = false;
  // The desktop stand-ins of the outside services; off, the scripted fakes stay (tests).
  bool serviceStandIns = true;
  bool adsNetwork = true;  // --ads off: the ads network never loads anything
  bool gamesSignedIn = true;  // --games out: the games service's player starts signed out
  // --ad-gap: the ads network's frequency cap, seconds from the start of the run and after
  // each interstitial in which none is offered (0: none held back).
  double interstitialGap = eng::HouseAds::kDefaultInterstitialGap;
};

class Runtime {
 public:
  // Builds everything and loads the first scene (Options::scene or the default).
  explicit Runtime(const Options&);
  // Commits the store and takes the engine down.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Engine& engine();
  Prefs& prefs();
  const Options& options() const;

  void addFrameHook(std::function<void()> hook);   // runs before every engine step
  void frame(float realSeconds);                   // hooks, then engine().step()

  // The window went to the background: a phone may end the game there without an orderly
  // exit, so what must outlive the run is written and committed now.
  void enterBackground();

  void requestQuit();
  bool quitRequested() const;

  const std::string& startupMessage() const;       // e.g. profile moved aside

  AppServices& services();
  DesktopServices& desktop();
  // The scene the run started with (after defaulting), and whether it could be loaded.
  const std::string& firstScene() const;
  bool started() const;
  const std::string& dataFolder() const;
  // The wall clock of a headless run (nullptr with a window, which keeps the real one).
  HeadlessClock* headlessClock();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// "12" -> int, "1.5" -> float, anything else -> string; written to `prefs`.
void applySetting(Prefs& prefs, const std::string& key, const std::string& value);

}  // namespace wf::program
