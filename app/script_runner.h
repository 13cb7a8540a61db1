// Drives a run from a text file, one step a line, so demos and outside checks can play the
// game the way a player would:
//   click PATH | down PATH | up PATH | drag PATH DX DY   (PATH under the canvas)
//   key NAME | wait SECONDS | frames N | screen | get KEY | shot FILE.png
//   back   (the device's back key, as Esc in the window; prints what it did)
// Blank lines and lines starting with '#' are skipped. A step that cannot run prints one line
// saying why and the run goes on.
#pragma once

#include "app/runtime.h"
#include "platform/input.h"

#include <ostream>
#include <string>
#include <vector>

namespace wf::program {

class ScriptRunner {
 public:
  ScriptRunner(Runtime& runtime, std::ostream& out);

  // Reads the steps of a file; false (and a line on `out`) when it cannot be read.
  bool load(const std::string& path);
  void setLines(std::vector<std::string> lines);

  // Call before every frame: runs steps until one needs frames to pass (wait, frames, key).
  void tick();
  // Every step has run and no wait is pending.
  bool done() const;

 private:
  void runStep(const std::string& line);
  void press(const std::string& verb, const std::vector<std::string>& words);
  void key(const std::vector<std::string>& words);
  void get(const std::vector<std::string>& words);
  void shot(const std::vector<std::string>& words);
  void fail(const std::string& why);

  Runtime& runtime_;
  std::ostream& out_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::size_t lineNumber_ = 0;
  long framesLeft_ = 0;
  double waitLeft_ = 0;
  std::uint64_t waitFrom_ = 0;
  Key release_ = Key::None;
};

// Prints a stored value as its type holds it: 7, 0.5, text.
std::string formatPref(Prefs& prefs, const std::string& key);

}  // namespace wf::program
