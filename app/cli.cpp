/*
 * Turns the command line into an options record, or into a one-line error ready to print.
 * parseArgs walks the words from left to right, looks each flag up in a table, and lets that
 * flag's handler check the value and write it into the options. Handlers report a problem as text
 * and an empty string means success, a convention missingDisplay shares. The first error ends the
 * walk, so the options count only when the error is empty. The display check is a separate step
 * that needs the finished options.
 */
#include "app/cli.h"
#include "app/human_aim.h"
#include "app/number_text.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace wf::program {

namespace {

// Shared by the whole-number and decimal flags; the type of the option passed in decides what is
// read.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  // Both cases are refused before readNumber is asked, so "+5" is an error for every numeric flag.
  if (text.empty() || text[0] == '+') return false;
  return readNumber(text, out);
}

// The number lands in out before its range is tested, so a refused value may already be stored
// there. The finite test turns away infinity and NaN.
bool parseSeconds(const std::string& text, double& out) {
  return parseNumber(text, out) && std::isfinite(out) && out >= 0;
}

// A word as it goes into a one-line message: control bytes (a newline in an argument) are
// written as escapes, so the error stays one line.
std::string shown(const std::string& word) {
  std::string out;
  // Unsigned matters here: with a signed char, bytes from 0x80 up would be negative, fail the 0x20
  // test and index hex out of bounds. As it is, UTF-8 letters pass through unchanged.
  for (unsigned char c : word) {
    if (c >= 0x20 && c != 0x7f) {
      out += static_cast<char>(c);
    } else {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      // High half first, then low: a newline, 0x0a, gives digits 0 and a, so it is shown as \x0a.
      out += hex[c >> 4];
      out += hex[c & 0xf];
    }
  }
  return out;
}

using Handler = std::function<std::string(Options&, const std::string& value)>;

// When takesValue is false, parseArgs refuses an inline value, so apply is called with an empty
// string.
struct Flag {
  bool takesValue;
  Handler apply;  // returns what is wrong with the value, or ""
};

// Built on the first call and kept for the life of the program, so references into it stay valid.
// Keys carry their dashes. The help flags are not here because parseArgs handles them itself.
const std::map<std::string, Flag>& flags() {
  static const std::map<std::string, Flag> table = {
      {"--headless", {false, [](Options& o, const std::string&) { o.headless = true; return std::string(); }}},
      {"--dev", {false, [](Options& o, const std::string&) { o.dev = true; return std::string(); }}},
      {"--bot", {false, [](Options& o, const std::string&) { o.bot = true; return std::string(); }}},
      {"--ads", {true, [](Options& o, const std::string& v) {
         if (v != "on" && v != "off") return std::string("needs on or off");
         o.adsNetwork = v == "on";
         return std::string();
       }}},
      {"--games", {true, [](Options& o, const std::string& v) {
         if (v != "in" && v != "out") return std::string("needs in or out");
         o.gamesSignedIn = v == "in";
         return std::string();
       }}},
      {"--aim", {true, [](Options& o, const std::string& v) {
         // The parsed hand only proves that the name is known; the option keeps the text.
         if (AimHand hand; !aimHandNamed(v, hand)) return std::string("needs touch, thumbs or mouse");
         o.aim = v;
         return std::string();
       }}},
      {"--ad-gap", {true, [](Options& o, const std::string& v) {
         return parseSeconds(v, o.interstitialGap) ? std::string() : "needs a number of seconds of 0 or more";
       }}},
      {"--data", {true, [](Options& o, const std::string& v) {
         // Empty would fall back to the player's own profile, the one a --data run keeps out of.
         if (v.empty()) return std::string("needs a folder name, not an empty one");
         o.dataDir = v;
         return std::string();
       }}},
      {"--scene", {true, [](Options& o, const std::string& v) { o.scene = v; return std::string(); }}},
      {"--script", {true, [](Options& o, const std::string& v) { o.script = v; return std::string(); }}},
      {"--screenshot", {true, [](Options& o, const std::string& v) { o.screenshot = v; return std::string(); }}},
      {"--seed", {true, [](Options& o, const std::string& v) {
         return parseNumber(v, o.seed) ? std::string() : "needs a whole number of 0 or more";
       }}},
      {"--frames", {true, [](Options& o, const std::string& v) {
         return parseNumber(v, o.frames) && o.frames >= 0 ? std::string() : "needs a whole number of 0 or more";
       }}},
      {"--seconds", {true, [](Options& o, const std::string& v) {
         return parseSeconds(v, o.seconds) ? std::string() : "needs a number of seconds of 0 or more";
       }}},
      {"--wave", {true, [](Options& o, const std::string& v) {
         return parseNumber(v, o.wave) && o.wave >= 1 && o.wave <= 12 ? std::string() : "needs a wave from 1 to 12";
       }}},
      {"--state", {true, [](Options& o, const std::string& v) {
         return parseNumber(v, o.state) && o.state >= 1 && o.state <= 26 ? std::string() : "needs a state from 1 to 26";
       }}},
      {"--size", {true, [](Options& o, const std::string& v) {
         auto x = v.find('x');
         // Read into locals first, so a good width with a bad height leaves both options as they
         // were. The npos test must come before the substr calls, which rely on a real position.
         int w = 0, h = 0;
         bool good = x != std::string::npos && parseNumber(v.substr(0, x), w) &&
                     parseNumber(v.substr(x + 1), h) && w >= 160 && h >= 120 && w <= 7680 && h <= 4320;
         if (!good) return std::string("needs WIDTHxHEIGHT in pixels, 160x120 to 7680x4320");
         o.width = w;
         o.height = h;
         return std::string();
       }}},
      {"--set", {true, [](Options& o, const std::string& v) {
         // The first equals sign splits, so A=b=c gives key A and value b=c. An empty value is
         // accepted, an empty key is not. Repeats are appended in the order given.
         auto eq = v.find('=');
         if (eq == std::string::npos || eq == 0) return std::string("needs KEY=VALUE");
         o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
         return std::string();
       }}},
  };
  return table;
}

}  // namespace

// A flag given twice runs its handler twice, so for single-valued options the later one wins.
CliResult parseArgs(const std::vector<std::string>& args) {
  CliResult r;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool inlineValue = false;
    // Only words starting with two dashes are split, at the first equals sign: --set=A=1 becomes
    // --set with value A=1. inlineValue is kept apart from the text because --data= does carry a
    // value, an empty one.
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    // Parsing goes on after a help flag, so help and an error can both be set in the result.
    if (name == "--help" || name == "-h") {
      r.help = true;
      continue;
    }
    auto it = flags().find(name);
    if (it == flags().end()) {
      // A lone dash or an empty word is reported as an argument, not as a flag.
      const bool flagLike = name.size() > 1 && name[0] == '-';
      r.error = "wildfowl: " + std::string(flagLike ? "unknown flag " : "unexpected argument ") +
                shown(name) + " (see --help)";
      return r;
    }
    const Flag& flag = it->second;
    // The next word is taken whatever it looks like: --data --bot makes --bot the folder name and
    // does not switch the bot on.
    if (flag.takesValue && !inlineValue) {
      if (i + 1 >= args.size()) {
        r.error = "wildfowl: " + name + " needs a value";
        return r;
      }
      value = args[++i];
    } else if (!flag.takesValue && inlineValue) {
      r.error = "wildfowl: " + name + " takes no value";
      return r;
    }
    if (std::string why = flag.apply(r.options, value); !why.empty()) {
      // The name matched a table key by now, so only the value can hold control bytes and needs
      // shown.
      r.error = "wildfowl: " + name + " " + why + ", got '" + shown(value) + "'";
      return r;
    }
  }
  // A wave belongs to the lake and a state to the jungle; the other would be silently ignored.
  const Options& o = r.options;
  // Tested after the loop so that the order of the flags does not matter. Accepted waves and
  // states start at 1, so a value above 0 means one was chosen.
  if (o.wave > 0 && o.scene == "InfinityMode")
    r.error = "wildfowl: --wave is for the lake (WaveMode), not InfinityMode; use --state";
  else if (o.state > 0 && o.scene == "WaveMode")
    r.error = "wildfowl: --state is for the jungle (InfinityMode), not WaveMode; use --wave";
  return r;
}

// Returns an empty string when a window may be tried. The environment comes in as a function, so
// the caller decides where variables are read from; it may return null for an unset one.
std::string missingDisplay(const Options& o, const std::function<const char*(const char*)>& env) {
  if (o.headless) return "";
  auto set = [&](const char* name) {
    const char* v = env(name);
    // A variable set to empty text counts as not set.
    return v && *v;
  };
  // A chosen video driver (offscreen, kmsdrm, ...) is the user's call.
  if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER")) return "";
#if defined(__APPLE__) || defined(_WIN32) || defined(__EMSCRIPTEN__)
  // Windowing on these platforms does not depend on the variables above, so their absence says
  // nothing.
  return "";
#else
  return "wildfowl: no display (DISPLAY and WAYLAND_DISPLAY are not set); run with --headless";
#endif
}

// The ranges and defaults are written out by hand, so a change to a limit in the table, such as 12
// waves or 26 states, has to be repeated here.
std::string usageText() {
  return "usage: wildfowl [flags]\n"
         "  --headless          no window; fixed 1/60 s frames as fast as the machine goes\n"
         "                      (needed where there is no display)\n"
         "  --ads on|off        off: a phone without network, no ad ever loads\n"
         "  --games in|out      out: the games service's player starts signed out\n"
         "  --aim touch|thumbs|mouse\n"
         "                      the bots aim as a newcomer does (reaction, overshoot,\n"
         "                      corrections, shake, no lead): one thumb dragging, then\n"
         "                      tapping FIRE; one thumb dragging while the other taps FIRE;\n"
         "                      or the captured mouse and its click\n"
         "  --ad-gap S          seconds after each interstitial in which the ads network\n"
         "                      offers none, nor in a run's first 5 minutes (default 180;\n"
         "                      0: no cap at all)\n"
         "  --data DIR          profile folder (default: the per-user data folder)\n"
         "  --scene NAME        first scene: MainMenu (the default), WaveMode or InfinityMode\n"
         "  --seed S            random seed (default 1)\n"
         "  --frames N          headless: stop after N frames\n"
         "  --seconds S         headless: stop after S simulated seconds\n"
         "  --set KEY=VALUE     write a profile key before the first scene (repeatable);\n"
         "                      whole numbers are stored as int, decimals as float, else text\n"
         "  --wave N            start at wave N (1-12); not with --scene InfinityMode\n"
         "  --state N           start at infinity state N (1-26); not with --scene WaveMode\n"
         "  --dev               developer keys\n"
         "  --script FILE       run the steps of FILE (click, down, up, drag, press, buttons,\n"
         "                      visible, screen, scene, get, set, key, wait, frames, clock,\n"
         "                      bot, shot, back)\n"
         "  --screenshot PATH   headless: save the last frame as PNG\n"
         "  --size WxH          window size, and the size of every screenshot (default\n"
         "                      1280x720), e.g. 1600x720 for a 20:9 phone\n"
         "  --bot               headless: the bot plays the hunt; from the menu, the campaign\n"
         "  --help              this text\n";
}

}  // namespace wf::program
