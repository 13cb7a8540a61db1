/*
 * Plays a text script against a running Runtime, one step per line, and writes answers and
 * failures to the stream it was given. load() or setLines() fills the lines; tick(), meant to be
 * called once a frame, first works off what an earlier step still waits for and then runs steps
 * until one starts a new wait. The step handlers never block: they set framesLeft_, waitLeft_ or
 * bot_, which tick() and done() read. A step that fails is reported with its line number and the
 * script carries on.
 */
#include "app/script_runner.h"

#include "app/headless_clock.h"
#include "app/number_text.h"
#include "app/minigame_bot.h"
#include "app/ui_survey.h"
#include "app/window.h"
#include "platform/ui.h"
#include "commands/back_key.h"
#include "screens/screen_manager.h"

#include <charconv>
#include <cmath>
#include <fstream>

namespace wf::program {

namespace {

// Small slack so a wait of whole frames does not run one more for rounding.
constexpr double kWaitSlack = 1e-6;
// The carriage return is in here because load() splits at "\n" only: a script with Windows line
// ends keeps a "\r" on each line until trim() drops it.
constexpr const char* kBlanks = " \t\r\n";

std::string trim(const std::string& s) {
  auto b = s.find_first_not_of(kBlanks);
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(kBlanks) - b + 1);
}

template <class T>
bool toNumber(const std::string& s, T& out) {
  return readNumber(s, out);
}

// Cuts the last word off `s`; "" when `s` has fewer than two words.
std::string popLastWord(std::string& s) {
  // Expects no blanks at the end of `s`, or the last word would come out empty; the trim() below
  // keeps that true for the next call.
  auto cut = s.find_last_of(kBlanks);
  if (cut == std::string::npos) return "";
  std::string last = s.substr(cut + 1);
  s = trim(s.substr(0, cut));
  return last;
}

// Built on first use, so a factory registered during static initialisation finds the list ready.
std::vector<BotFactory>& botFactories() {
  static std::vector<BotFactory> all;
  return all;
}

}  // namespace

// The list is shared by the whole process, and bot() tries its entries in the order they were
// added.
void addBotFactory(BotFactory factory) { botFactories().push_back(std::move(factory)); }

// "set Name two  words" gives "set" and "Name two  words": blanks inside the rest survive. A blank
// line gives two empty strings.
ScriptLine splitStep(const std::string& line) {
  std::string t = trim(line);
  auto cut = t.find_first_of(kBlanks);
  if (cut == std::string::npos) return {t, ""};
  return {t.substr(0, cut), trim(t.substr(cut))};
}

// Asks for the stored type first, so each value is read by its matching getter, and a missing key
// can be told from an empty string.
std::string formatPref(Prefs& prefs, const std::string& key) {
  switch (prefs.typeOf(key)) {
    case PrefType::None: return "(absent)";
    case PrefType::Int: return std::to_string(prefs.getInt(key));
    case PrefType::Float: return shortestText(prefs.getFloat(key));
    case PrefType::String: return prefs.getString(key);
  }
  return {};
}

// Both are held by reference and must outlive the runner.
ScriptRunner::ScriptRunner(Runtime& runtime, std::ostream& out) : runtime_(runtime), out_(out) {}
ScriptRunner::~ScriptRunner() = default;

// On failure the lines set earlier stay as they were, since setLines() is reached only after the
// whole file was read.
bool ScriptRunner::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out_ << "script: cannot read " << path << "\n";
    return false;
  }
  // Read with limits, so a device or a runaway file (/dev/zero) is refused at once instead of
  // filling memory while the game cannot even be stopped.
  std::vector<std::string> lines;
  std::string line;
  std::size_t total = 0;
  char buf[4096];
  // The last, short read sets the fail state yet still delivers bytes, hence the gcount() test:
  // 5000 bytes arrive as 4096, then 904, then 0 ends the loop.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    const auto n = static_cast<std::size_t>(in.gcount());
    total += n;
    if (total > kMaxScriptBytes) {
      out_ << "script: " << path << " is longer than " << kMaxScriptBytes << " bytes\n";
      return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (buf[i] == '\n') {
        lines.push_back(std::move(line));
        // A moved-from string has no guaranteed content, so it is emptied before the next line is
        // gathered.
        line.clear();
      } else if (line.size() == kMaxLineBytes) {
        out_ << "script: line " << lines.size() + 1 << " of " << path << " is longer than "
             << kMaxLineBytes << " characters\n";
        return false;
      } else {
        line += buf[i];
      }
    }
  }
  // Picks up a last line without a newline; a file that ends in one gets no extra empty line.
  if (!line.empty()) lines.push_back(std::move(line));
  setLines(std::move(lines));
  return true;
}

void ScriptRunner::setLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  next_ = 0;
}

bool ScriptRunner::done() const {
  return next_ >= lines_.size() && framesLeft_ == 0 && waitLeft_ <= kWaitSlack && !bot_;
}

void ScriptRunner::tick() {
  // Runs ahead of every early return, so a key pressed in one tick is let go in the next whatever
  // else is pending.
  if (release_ != Key::None) {
    input().release(release_);
    release_ = Key::None;
  }
  // Whoever reads the lines through a pipe sees each as its step runs.
  struct Flush {
    std::ostream& out;
    // A destructor, so that each of the returns below flushes too.
    ~Flush() { out.flush(); }
  } flush{out_};
  const GameClock& clock = runtime_.engine().clock();
  // Scene-start steps run in the first frame; a step before it would see a half-made screen.
  if (clock.frameCount() == 0) return;
  // In the tick in which the bot ends, stepBot() returns false and the script goes straight on.
  if (bot_ && stepBot(clock.unscaledDeltaTime())) return;
  if (framesLeft_ > 0) {
    --framesLeft_;
    return;
  }
  // With frames of 0.05 s, "wait 0.1" has 0.05 left after one frame and about 0 after the second,
  // when the next step runs. A tick without a new frame takes nothing off, or the same frame time
  // would count twice.
  if (waitLeft_ > kWaitSlack) {
    // Real (unscaled) frame time: a stopped game clock must not hang the script.
    if (clock.frameCount() > waitFrom_) waitLeft_ -= clock.unscaledDeltaTime();
    waitFrom_ = clock.frameCount();
    if (waitLeft_ > kWaitSlack) return;
  }
  waitLeft_ = 0;
  // Nor one in the frame a scene load ended: the new scene has not started yet.
  if (!runtime_.engine().sceneFramed()) return;
  // Steps that start no wait run back to back in one tick, so a "get" after a "click" reads the
  // store before the engine steps again.
  while (next_ < lines_.size()) {
    // Kept while a bot started by this line plays, so giving up many frames later still names the
    // right line.
    lineNumber_ = next_ + 1;
    runStep(lines_[next_++]);
    if (bot_) return;
    if (framesLeft_ > 0) {
      // The current frame counts as the first: "frames 3" leaves 2 here, the next two ticks use
      // those up, and the third runs the following step.
      --framesLeft_;
      return;
    }
    if (waitLeft_ > kWaitSlack) {
      waitFrom_ = clock.frameCount();
      return;
    }
  }
}

void ScriptRunner::fail(const std::string& why) {
  out_ << "script line " << lineNumber_ << ": " << why << "\n";
}

void ScriptRunner::runStep(const std::string& line) {
  // Named copies, not a structured binding: clang 14 cannot capture those in a lambda.
  const ScriptLine step = splitStep(line);
  const std::string& verb = step.verb;
  const std::string& rest = step.rest;
  // A "#" opens a comment only at the start of a line; in "get Key # note" it belongs to the key.
  if (verb.empty() || verb[0] == '#') return;
  auto needsNothing = [&] {
    if (!rest.empty()) fail("bad line: " + verb + " takes nothing after it");
    return rest.empty();
  };
  if (verb == "click" || verb == "down" || verb == "up" || verb == "drag") {
    pointer(verb, rest);
  } else if (verb == "press") {
    if (rest.empty()) return fail("bad line: press needs ID");
    pressId(rest);
  } else if (verb == "buttons") {
    if (needsNothing()) listButtons();
  } else if (verb == "visible") {
    if (needsNothing()) listVisible();
  } else if (verb == "screen") {
    if (needsNothing()) out_ << "screen=" << ScreenManager::currentScreenName() << "\n";
  } else if (verb == "scene") {
    if (needsNothing()) out_ << "scene=" << runtime_.engine().activeSceneName() << "\n";
  } else if (verb == "key") {
    key(rest);
  } else if (verb == "wait") {
    double s = 0;
    // Written as !(s >= 0) so that NaN is refused as well; an infinite wait would never count
    // down.
    if (!toNumber(rest, s) || !(s >= 0) || !std::isfinite(s)) return fail("bad line: " + line);
    waitLeft_ = s;
  } else if (verb == "frames") {
    long n = 0;
    if (!toNumber(rest, n) || n < 0) return fail("bad line: " + line);
    framesLeft_ = n;
  } else if (verb == "get") {
    get(rest);
  } else if (verb == "set") {
    set(rest);
  } else if (verb == "clock") {
    clock(rest);
  } else if (verb == "bot") {
    bot(rest);
  } else if (verb == "shot") {
    shot(rest);
  } else if (verb == "back") {
    if (needsNothing()) out_ << "back=" << backKeyResultText(pressBackKey()) << "\n";
  } else {
    fail("bad line: " + trim(line));
  }
}

void ScriptRunner::pointer(const std::string& verb, const std::string& rest) {
  const bool isDrag = verb == "drag";
  std::string path = rest;
  Vec2 delta{0};
  if (isDrag) {
    // Cut from the end, dy first, because the path may itself contain blanks: "Menu/Play Now 10
    // -5" yields -5, then 10, and leaves "Menu/Play Now".
    std::string dy = popLastWord(path), dx = popLastWord(path);
    if (path.empty() || !toNumber(dx, delta.x) || !toNumber(dy, delta.y) ||
        !std::isfinite(delta.x) || !std::isfinite(delta.y))
      return fail("bad line: drag needs PATH DX DY");
  }
  if (path.empty()) return fail("bad line: " + verb + " needs PATH");
  SceneObject* target = findScriptPath(runtime_.engine(), path);
  if (!target) return fail(verb + " " + path + ": no such button");
  PressResult r;
  if (verb == "click")
    r = uiInput().tap(target);
  else if (verb == "down")
    r = uiInput().tapDown(target);
  else if (verb == "up")
    r = uiInput().up(target);
  else
    r = uiInput().drag(target, delta);
  if (r == PressResult::Covered)
    fail(verb + " " + path + ": covered by " + uiInput().coverOf(target));
  else if (r != PressResult::Clicked)
    fail(verb + " " + path + ": " + pressResultText(r));
}

void ScriptRunner::pressId(const std::string& id) {
  std::string why;
  SceneObject* button = buttonForId(runtime_.engine(), id, why);
  if (!button) return fail("press " + id + ": " + why);
  PressResult r = uiInput().tap(button);
  if (r == PressResult::Covered)
    fail("press " + id + ": " + scriptPath(*button) + " covered by " + uiInput().coverOf(button));
  else if (r != PressResult::Clicked)
    fail("press " + id + ": " + scriptPath(*button) + " " + pressResultText(r));
}

void ScriptRunner::listButtons() {
  for (const ButtonInfo& b : visibleButtons(runtime_.engine()))
    out_ << "button " << b.path << " id=" << b.id << " interactable=" << (b.interactable ? 1 : 0)
         << "\n";
}

void ScriptRunner::listVisible() {
  out_ << "visible=";
  const char* sep = "";
  // The separator is empty for the first name only, so no comma leads or trails; with no screens
  // the line is just "visible=".
  for (const std::string& s : visibleScreens(runtime_.engine())) out_ << sep << s, sep = ",";
  out_ << "\n";
}

void ScriptRunner::key(const std::string& name) {
  if (name.empty()) return fail("bad line: key needs NAME");
  Key k = keyFromName(name);
  if (k == Key::None) return fail("key " + name + ": no such key");
  if (!input().developerKeys()) return fail("key " + name + ": developer keys are off (--dev)");
  input().press(k);
  // One slot is enough: the wait set below ends this tick, and the next one releases the key
  // before any other step.
  release_ = k;
  // The key counts as down in the next frame; let that frame run before the next step.
  framesLeft_ = 1;
}

void ScriptRunner::get(const std::string& key) {
  // The rest of the line: one stored key has a space in its name.
  if (key.empty()) return fail("bad line: get needs KEY");
  out_ << key << "=" << formatPref(runtime_.prefs(), key) << "\n";
}

void ScriptRunner::set(const std::string& rest) {
  // The key is the first word only, the value all that follows. "set Name" alone stores an empty
  // string, "set Name 12" an int.
  auto [key, value] = splitStep(rest);
  if (key.empty()) return fail("bad line: set needs KEY VALUE");
  applySetting(runtime_.prefs(), key, value);
}

void ScriptRunner::clock(const std::string& text) {
  double s = 0;
  if (!toNumber(text, s) || !std::isfinite(s) || s < 0) return fail("bad line: clock needs SECONDS of 0 or more");
  HeadlessClock* c = runtime_.headlessClock();
  if (!c) return fail("clock: the wall clock is the real one in a window");
  // Adds to the wall clock only; no frame runs and the script's own waits are not shortened.
  c->advance(s);
}

bool ScriptRunner::stepBot(double seconds) {
  // The bot plays its frame before the limits are checked, so one that finishes right at its limit
  // still counts as done.
  bot_->frame();
  if (bot_->done()) {
    bot_.reset();
    return false;
  }
  botTime_ += seconds;
  const std::string why = bot_->stalled();
  // Only an unbroken stall adds up: a single frame without a reason sets it back to 0.
  botStalled_ = why.empty() ? 0 : botStalled_ + seconds;
  std::string giveUp;
  if (botStalled_ >= kStalledSeconds)
    giveUp = why + " for " + std::to_string(static_cast<int>(kStalledSeconds)) + " s";
  else if (botTime_ >= botLimit_)
    giveUp = "no outcome within " + std::to_string(static_cast<long>(botLimit_)) + " s";
  if (giveUp.empty()) return true;
  fail("bot: gave up: " + giveUp);
  // Called only when the runner gives up; a bot that is done by itself is simply dropped.
  bot_->end("stopped");
  bot_.reset();
  return false;
}

void ScriptRunner::bot(const std::string& limit) {
  double seconds = kBotSeconds;
  if (!limit.empty() && (!toNumber(limit, seconds) || !(seconds > 0) || !std::isfinite(seconds)))
    return fail("bad line: bot takes SECONDS above 0, or nothing");
  botLimit_ = seconds;
  // Both counters start afresh, or time used by an earlier bot would count against this one.
  botTime_ = botStalled_ = 0;
  if (BotRun b = startHuntBot(runtime_, out_, false)) {
    bot_ = std::move(b);
    return;
  }
  if (BotRun b = startMiniGameBot(runtime_, out_)) {
    bot_ = std::move(b);
    return;
  }
  // The first factory to return a run wins, and they are asked only when neither a hunt nor a
  // mini-game could be started.
  for (const BotFactory& f : botFactories())
    if (BotRun b = f(runtime_, out_)) {
      bot_ = std::move(b);
      return;
    }
  fail("bot: nothing to play on screen (no hunt or mini-game)");
}

void ScriptRunner::shot(const std::string& file) {
  // The whole rest of the line is the file name, so it may contain blanks.
  if (file.empty()) return fail("bad line: shot needs FILE.png");
  if (!saveScreenshot(runtime_, file)) fail("shot " + file + ": could not save");
}

}  // namespace wf::program
