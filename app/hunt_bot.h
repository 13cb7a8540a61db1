// A hunter for demos, tests and benchmarks: plays the hunt of the running scene through real
// input only (world drags that turn the view, presses of the fire and whistle buttons), prints
// one line per kill and, at the result screen or when --seconds runs out, one outcome line:
//   outcome=<pass|fail|no_cartridges> mode=<wave|state> level=N kills=K target=T shots=S
//   coins=C sim_seconds=X wall_seconds=Y
// then asks the program to quit.
#pragma once

#include "app/runtime.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace wf::program {

// One bot hunt, stepped by its owner before every frame. Used by the script step `bot`, which
// needs the run to go on after the outcome.
class HuntBotRun {
 public:
  virtual ~HuntBotRun() = default;
  virtual void frame() = 0;
  // The outcome line has been printed.
  virtual bool done() const = 0;
  // An empty bag stops the hunt without ending the bot: its owner refills the bag in the hunt
  // and the bot plays on, or gives the hunt up with `end`.
  virtual void waitThroughRefills() {}
  // Prints the outcome line now (the owner left the hunt).
  virtual void end(const std::string& /*outcome*/) {}
  // Why nothing it can play is going on now (the hunt stopped on a screen that is no result:
  // the wave choice, a refusal), "" while it plays. An owner that cannot wait for ever gives
  // up when this lasts.
  virtual std::string stalled() const { return ""; }
};

// A bot for the hunt of the running scene, or nullptr when there is none. With `killLines` off
// it prints only the outcome line; it never asks the program to quit.
std::unique_ptr<HuntBotRun> startHuntBot(Runtime& runtime, std::ostream& out, bool killLines);

// False when the running scene has no hunt to play.
bool attachHuntBot(Runtime& runtime);
// The same, printing to `out` (tests read it).
bool attachHuntBot(Runtime& runtime, std::ostream& out);

}  // namespace wf::program
