#include "app/script_runner.h"

#include "platform/ui.h"
#include "screens/back_key.h"
#include "screens/screen_manager.h"

#include "app/window.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace wf::program {

namespace {

// Small slack so a wait of whole frames does not run one more for rounding.
constexpr double kWaitSlack = 1e-6;

std::vector<std::string> splitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool toFloat(const std::string& s, float& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

template <class T>
bool toNumber(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::string formatPref(Prefs& prefs, const std::string& key) {
  switch (prefs.typeOf(key)) {
    case PrefType::None: return "(absent)";
    case PrefType::Int: return std::to_string(prefs.getInt(key));
    case PrefType::Float: {
      char buf[32];
      auto [p, ec] = std::to_chars(buf, buf + sizeof buf, prefs.getFloat(key));
      return ec == std::errc() ? std::string(buf, p) : std::string("?");
    }
    case PrefType::String: return prefs.getString(key);
  }
  return {};
}

ScriptRunner::ScriptRunner(Runtime& runtime, std::ostream& out) : runtime_(runtime), out_(out) {}

bool ScriptRunner::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    out_ << "script: cannot read " << path << "\n";
    return false;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  setLines(std::move(lines));
  return true;
}

void ScriptRunner::setLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  next_ = 0;
}

bool ScriptRunner::done() const {
  return next_ >= lines_.size() && framesLeft_ == 0 && waitLeft_ <= kWaitSlack;
}

void ScriptRunner::tick() {
  if (release_ != Key::None) {
    input().release(release_);
    release_ = Key::None;
  }
  if (framesLeft_ > 0) {
    --framesLeft_;
    return;
  }
  const GameClock& clock = runtime_.engine().clock();
  if (waitLeft_ > kWaitSlack) {
    // Real (unscaled) frame time: a stopped game clock must not hang the script.
    if (clock.frameCount() > waitFrom_) waitLeft_ -= clock.unscaledDeltaTime();
    waitFrom_ = clock.frameCount();
    if (waitLeft_ > kWaitSlack) return;
  }
  waitLeft_ = 0;
  while (next_ < lines_.size()) {
    lineNumber_ = next_ + 1;
    runStep(lines_[next_++]);
    if (framesLeft_ > 0) {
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
  auto words = splitWords(line);
  if (words.empty() || words[0][0] == '#') return;
  const std::string& verb = words[0];
  if (verb == "click" || verb == "down" || verb == "up" || verb == "drag") {
    press(verb, words);
  } else if (verb == "key") {
    key(words);
  } else if (verb == "wait") {
    double s = 0;
    if (words.size() != 2 || !toNumber(words[1], s) || !(s >= 0)) return fail("bad line: " + line);
    waitLeft_ = s;
  } else if (verb == "frames") {
    long n = 0;
    if (words.size() != 2 || !toNumber(words[1], n) || n < 0) return fail("bad line: " + line);
    framesLeft_ = n;
  } else if (verb == "screen") {
    out_ << "screen=" << ScreenManager::currentScreenName() << "\n";
  } else if (verb == "get") {
    get(words);
  } else if (verb == "shot") {
    shot(words);
  } else if (verb == "back" && words.size() == 1) {
    out_ << "back=" << backKeyResultText(pressBackKey()) << "\n";
  } else {
    fail("bad line: " + line);
  }
}

void ScriptRunner::press(const std::string& verb, const std::vector<std::string>& words) {
  const bool isDrag = verb == "drag";
  Vec2 delta{0};
  if (words.size() != (isDrag ? 4u : 2u) ||
      (isDrag && (!toFloat(words[2], delta.x) || !toFloat(words[3], delta.y))))
    return fail("bad line: " + verb + (isDrag ? " needs PATH DX DY" : " needs PATH"));
  const std::string& path = words[1];
  SceneObject* target = runtime_.engine().findPath("Canvas/" + path);
  if (!target) return fail(verb + " " + path + ": no such button");
  PressResult r;
  if (verb == "click")
    r = uiInput().click(target);
  else if (verb == "down")
    r = uiInput().down(target);
  else if (verb == "up")
    r = uiInput().up(target);
  else
    r = uiInput().drag(target, delta);
  if (r != PressResult::Clicked) fail(verb + " " + path + ": " + pressResultText(r));
}

void ScriptRunner::key(const std::vector<std::string>& words) {
  if (words.size() != 2) return fail("bad line: key needs NAME");
  Key k = keyFromName(words[1]);
  if (k == Key::None) return fail("key " + words[1] + ": no such key");
  if (!input().developerKeys()) return fail("key " + words[1] + ": developer keys are off (--dev)");
  input().press(k);
  release_ = k;
  // The key counts as down in the next frame; let that frame run before the next step.
  framesLeft_ = 1;
}

void ScriptRunner::get(const std::vector<std::string>& words) {
  if (words.size() != 2) return fail("bad line: get needs KEY");
  out_ << words[1] << "=" << formatPref(runtime_.prefs(), words[1]) << "\n";
}

void ScriptRunner::shot(const std::vector<std::string>& words) {
  if (words.size() != 2) return fail("bad line: shot needs FILE.png");
  if (!saveScreenshot(runtime_, words[1])) fail("shot " + words[1] + ": could not save");
}

}  // namespace wf::program
