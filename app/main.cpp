// The wildfowl program: a window, or headless fixed-step frames for tests, demos and bots.
#include "app/cli.h"
#include "app/runtime.h"
#include "app/script_runner.h"
#include "app/campaign_bot.h"
#include "app/hunt_bot.h"
#include "app/minigame_bot.h"
#include "app/window.h"

#include <signal.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

using namespace wf::program;

constexpr float kHeadlessFrame = 1.0f / 60.0f;

// A hang-up, a terminate or an interrupt ends the game the orderly way: the frame in progress
// finishes, the game quits as from its own Exit button and the profile is saved.
volatile std::sig_atomic_t endSignal = 0;

extern "C" void onEndSignal(int sig) { endSignal = sig; }

// The exit code: the run's own, or 128 + the signal that ended it (the profile is saved once
// the runtime goes, right after).
int endedBy(int code) {
  if (!endSignal) return code;
  std::cerr << "wildfowl: ended by signal " << static_cast<int>(endSignal) << "; progress is saved\n";
  return 128 + endSignal;
}

#ifndef __EMSCRIPTEN__
// The browser has no signals to end the game by.
void catchEndSignals() {
  struct sigaction sa {};
  sa.sa_handler = onEndSignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGHUP, SIGTERM, SIGINT}) sigaction(sig, &sa, nullptr);
  // Under a file-size limit a write past it would end the game on the spot; ignored, the write
  // fails instead and the store says the disk is full.
  signal(SIGXFSZ, SIG_IGN);
}
#endif

bool limitReached(const Options& o, long frames) {
  if (o.frames >= 0 && frames >= o.frames) return true;
  if (o.seconds >= 0 && frames * static_cast<double>(kHeadlessFrame) >= o.seconds - 1e-9) return true;
  return false;
}

int runHeadless(Runtime& rt, ScriptRunner* script) {
  const Options& o = rt.options();
  const bool limited = o.frames >= 0 || o.seconds >= 0;
  long frames = 0;
  for (;;) {
    if (script) script->tick();
    if (rt.quitRequested() || endSignal || limitReached(o, frames)) break;
    // A script without a limit ends the run when its last step has run.
    if (script && script->done() && !limited) break;
    rt.frame(kHeadlessFrame);
    ++frames;
  }
  if (!o.screenshot.empty()) {
    if (!saveScreenshot(rt, o.screenshot)) {
      std::cerr << "wildfowl: --screenshot could not save " << o.screenshot << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifndef __EMSCRIPTEN__
  // First of all: a signal in the first milliseconds would otherwise end the game abruptly. One
  // caught before the runtime exists ends the run at its first frame, the orderly way. Before
  // SDL starts, too: it leaves handlers that are already there in place.
  catchEndSignals();
#endif
  CliResult cli = parseArgs(std::vector<std::string>(argv + 1, argv + argc));
  if (!cli.ok()) {
    std::cerr << cli.error << "\n";
    return 2;
  }
  if (cli.help) {
    std::cout << usageText();
    return 0;
  }
  // Said before the profile is touched: a window run without a display would otherwise go on
  // drawing into nothing.
  if (std::string why = missingDisplay(cli.options, [](const char* n) { return std::getenv(n); });
      !why.empty()) {
    std::cerr << why << "\n";
    return 2;
  }
  // On the heap: in the browser the program lives on after main() returns (see below).
  auto runtime = std::make_unique<Runtime>(cli.options);
  Runtime& rt = *runtime;
  rt.addFrameHook([&rt] {
    if (endSignal) rt.requestQuit();
  });
  if (!rt.startupMessage().empty()) std::cerr << rt.startupMessage() << "\n";
  if (!rt.started()) {
    std::cerr << "wildfowl: --scene: no scene named '" << rt.firstScene() << "'\n";
    return 2;
  }
  std::unique_ptr<ScriptRunner> script;
  if (!cli.options.script.empty()) {
    script = std::make_unique<ScriptRunner>(rt, std::cout);
    if (!script->load(cli.options.script)) return 2;
  }
  if (cli.options.bot && rt.firstScene() == "MainMenu") {
    attachCampaignBot(rt, std::cout);
  } else if (cli.options.bot) {
    if (!attachHuntBot(rt) && !attachMiniGameBot(rt)) {
      std::cerr << "wildfowl: --bot: no hunt or mini-game to play in scene " << rt.firstScene() << "\n";
      return 2;
    }
  }
  if (cli.options.headless) return endedBy(runHeadless(rt, script.get()));
  if (script) rt.addFrameHook([s = script.get()] { s->tick(); });
#ifdef __EMSCRIPTEN__
  // The browser runs the frames from its own loop once main() has returned, so the runtime
  // and the script stay alive with the page.
  script.release();
  return runWindow(*runtime.release());
#else
  return endedBy(runWindow(rt));
#endif
}
