// Drives a run from a text file, one step a line, so demos and outside checks can play the
// game the way a player would:
//   click PATH | down PATH | up PATH | drag PATH DX DY   (PATH under the canvas; may hold spaces)
//   press ID | buttons | visible | screen | scene | get KEY | set KEY VALUE
//   key NAME | wait SECONDS | frames N | clock SECONDS | bot [SECONDS] | shot FILE.png
//   back   (the device's back key, as Esc in the window; prints what it did)
// Blank lines and lines starting with '#' are skipped. The first step runs after the scene's
// first frame, so scene-start steps have run. A step that cannot run prints one line saying why
// and the run goes on.
#pragma once

#include "app/hunt_bot.h"
#include "app/runtime.h"
#include "platform/input.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace wf::program {

// Something that plays what is on screen to its end (the hunt bot, a mini-game bot), stepped
// before every frame while the script waits for it.
using BotRun = std::unique_ptr<HuntBotRun>;
// Where a mini-game bot plugs in: returns a bot for the game on screen, or nullptr.
using BotFactory = std::function<BotRun(Runtime&, std::ostream&)>;
void addBotFactory(BotFactory factory);

class ScriptRunner {
 public:
  ScriptRunner(Runtime& runtime, std::ostream& out);
  ~ScriptRunner();

  // Reads the steps of a file; false (and a line on `out`) when it cannot be read or is larger
  // than any script is (kMaxScriptBytes, or a line over kMaxLineBytes).
  bool load(const std::string& path);
  static constexpr std::size_t kMaxScriptBytes = 1 << 20, kMaxLineBytes = 4096;
  void setLines(std::vector<std::string> lines);

  // Call before every frame: runs steps until one needs frames to pass (wait, frames, key, bot).
  void tick();
  // Every step has run and no wait is pending.
  bool done() const;

 private:
  void runStep(const std::string& line);
  void pointer(const std::string& verb, const std::string& rest);
  void pressId(const std::string& id);
  void listButtons();
  void listVisible();
  void key(const std::string& name);
  void get(const std::string& key);
  void set(const std::string& rest);
  void clock(const std::string& seconds);
  void bot(const std::string& limit);
  // Steps the bot; false once it is over (its outcome printed, or given up).
  bool stepBot(double seconds);
  void shot(const std::string& file);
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
  BotRun bot_;
  // The bot step's own time limits, in real frame time: overall, and for a hunt that is not
  // running (nothing the bot can play will start).
  static constexpr double kBotSeconds = 600, kStalledSeconds = 15;
  double botLimit_ = kBotSeconds, botTime_ = 0, botStalled_ = 0;
};

// Prints a stored value as its type holds it: 7, 0.5, text.
std::string formatPref(Prefs& prefs, const std::string& key);

// One script line split into its verb and the rest (trimmed).
struct ScriptLine {
  std::string verb, rest;
};
ScriptLine splitStep(const std::string& line);

}  // namespace wf::program
