// A crawl of the hunt's screens driven by script steps, as an outside check would drive the
// game: from a pass (its result shown, and still on its way), a failure, a run-dry and a pause,
// every visible button is pressed in turn with the back key between presses. After every press
// and every back: energy is never spent without a hunt starting, no hunt's coins are credited
// twice, a pass is never lost, and some screen is always on show (never a stopped heads-up
// screen with nothing over it).
#include "app/script_runner.h"
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <sstream>

namespace wf::test {
namespace {

std::string runSteps(Harness& h, const std::string& text) {
  std::ostringstream out;
  program::ScriptRunner script(h.runtime(), out);
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  script.setLines(lines);
  for (int guard = 0; guard < 60 * 60; ++guard) {
    script.tick();
    if (script.done()) break;
    h.step();
  }
  return out.str();
}

struct ShownButton {
  std::string path;
  std::string id;
};

// The script's `buttons` list, the pressable ones only.
std::vector<ShownButton> buttonsOnScreen(Harness& h) {
  std::vector<ShownButton> out;
  std::istringstream in(runSteps(h, "buttons\n"));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("button ", 0) != 0 || line.find("interactable=1") == std::string::npos) continue;
    const auto id = line.find(" id=");
    out.push_back({line.substr(7, id - 7), line.substr(id + 4, line.find(" interactable=") - id - 4)});
  }
  return out;
}

// The script's `visible` line: the visible children of "Canvas".
std::vector<std::string> visibleScreens(Harness& h) {
  std::string line = runSteps(h, "visible\n");
  std::vector<std::string> out;
  const auto eq = line.find('=');
  std::istringstream in(line.substr(eq + 1));
  for (std::string name; std::getline(in, name, ',');) {
    while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.pop_back();
    if (!name.empty() && name.find(':') == std::string::npos) out.push_back(name);
  }
  return out;
}

int pref(Harness& h, const char* key) { return h.prefs().getInt(key); }

int hunting(Harness& h) {
  int n = 0;
  for (const auto& e : h.analytics().events) n += e.name.rfind("L1_W", 0) == 0 && e.name.size() > 5 &&
                                                  e.name.find("_play") != std::string::npos;
  return n;
}

int passes(Harness& h) {
  int n = 0;
  for (const auto& e : h.analytics().events) n += e.name == "L1_W1_pass";
  return n;
}

struct Start {
  const char* name;
  Sets sets;
  bool passed;  // the start hunt has passed wave 1
  std::function<void(Harness&)> reach;
};

// What the walk keeps between checks.
struct Ledger {
  int coins0 = 0;        // the coin balance at the start
  int allowance = 0;     // what the hunts so far may bank between them
  int hunts = 0;         // hunts begun since the start (their "_play" events)
  int earnedNow = 0;     // the most the running later hunt has held
  int checks = 0;
  std::vector<std::string> faults;
};

class Crawl {
 public:
  explicit Crawl(const Start& s) : start_(s) {}

  std::unique_ptr<Harness> fresh(Ledger& l) {
    auto h = huntHarness("WaveMode", 1, start_.sets, 1, true);
    h->step(2);
    h->prefs().setInt("CURRENT_COINS_KEY", 45);
    h->prefs().setInt("CURRENT_SCORE_KEY", 30);
    h->prefs().setInt("BONUS_COINS", 10);
    l.coins0 = pref(*h, "TOTAL_COIN_KEY");
    l.allowance = 45 + 10;
    start_.reach(*h);
    plays0_ = hunting(*h);
    l.hunts = 0;
    l.earnedNow = 0;
    return h;
  }

  // The four checks, after a press or a back; `what` says which, for the report.
  void check(Harness& h, Ledger& l, int energyBefore, int playsBefore, const std::string& what) {
    ++l.checks;
    auto fault = [&](const std::string& f) { l.faults.push_back(start_.name + std::string(": ") + what + ": " + f); };
    const int spent = energyBefore - pref(h, "Energy");
    if (spent > 0) {
      // The hunt the energy paid for: in place after the slide, or the reloaded scene's start.
      h.runUntil([&] { return hunting(h) - playsBefore >= spent && ScreenManager::Started; }, 20);
      if (hunting(h) - playsBefore < spent) fault("energy spent without a hunt starting");
    }
    const int begun = hunting(h) - plays0_;
    if (begun > l.hunts) {
      l.allowance += l.earnedNow;
      l.earnedNow = 0;
      l.hunts = begun;
    }
    if (l.hunts > 0)
      l.earnedNow = std::max(l.earnedNow, pref(h, "CURRENT_COINS_KEY") + pref(h, "BONUS_COINS"));
    if (pref(h, "TOTAL_COIN_KEY") - l.coins0 > l.allowance + l.earnedNow)
      fault("coins credited twice: " + std::to_string(pref(h, "TOTAL_COIN_KEY") - l.coins0) +
            " banked, at most " + std::to_string(l.allowance + l.earnedNow) + " earned");
    HuntController* p = findPlayer();
    // The 5 s between the pass and its result screen.
    const bool waiting = p && p->isInvoking("SeasonCompleted");
    if (start_.passed && !waiting && (pref(h, "LastLevelUnlocked") < 1 || passes(h) != 1))
      fault("pass lost or counted again (unlocked " + std::to_string(pref(h, "LastLevelUnlocked")) +
            ", passes " + std::to_string(passes(h)) + ")");
    if (!start_.passed && pref(h, "LastLevelUnlocked") != 0) fault("a wave unlocked without a pass");
    std::vector<std::string> shown = visibleScreens(h);
    if (shown.empty()) fault("no screen on show");
    const bool hudAlone = shown.size() == 1 && shown[0] == "HudPanel";
    if (hudAlone && !ScreenManager::Started && !waiting) fault("a stopped hunt with nothing over it");
  }

  // One walk: the presses of `road` (each checked) reach a screen; from there every button of
  // the screens that follow is pressed in turn, with the back key between presses, until the
  // hunt scene is left or `cap` presses. Returns the buttons on show at the end of `road`.
  std::vector<ShownButton> walk(const std::vector<ShownButton>& road, Ledger& l,
                                std::set<std::string>& seen, int& presses, int cap = 12) {
    auto h = fresh(l);
    auto left = [&] { return h->engine().activeSceneName() != "WaveMode" || h->shown("LoadingPanel"); };
    auto press = [&](const ShownButton& b) {
      ++presses;
      std::string place;
      for (const std::string& s : visibleScreens(*h)) place += s + ",";
      seen.insert(place + " " + b.path);
      const int energy = pref(*h, "Energy"), plays = hunting(*h);
      runSteps(*h, "click " + b.path + "\nwait 3\n");
      check(*h, l, energy, plays, "press " + b.id + " (" + b.path + ")");
    };
    for (std::size_t i = 0; i + 1 < road.size(); ++i) {
      press(road[i]);
      if (left()) return {};
    }
    std::set<std::string> pressedHere;
    ShownButton next = road.back();
    std::vector<ShownButton> reached;
    for (int n = 0; n < cap; ++n) {
      pressedHere.insert(next.path);
      press(next);
      if (left()) return reached;
      if (n == 0) reached = buttonsOnScreen(*h);
      const int energy = pref(*h, "Energy"), plays = hunting(*h);
      runSteps(*h, "back\nwait 1\n");
      check(*h, l, energy, plays, "back after " + next.id);
      if (left()) return reached;
      bool found = false;
      for (const ShownButton& b : buttonsOnScreen(*h))
        if (!pressedHere.count(b.path)) {
          next = b;
          found = true;
          break;
        }
      if (!found) return reached;
    }
    return reached;
  }

 private:
  Start start_;
  int plays0_ = 0;
};

TEST(ScenarioCrawl, TheHuntsScreensFromAPassAFailureARunDryAndAPauseKeepTheRoad) {
  Sets rich = plentyOfCartridges();
  rich.push_back({"Energy", "5"});
  rich.push_back({"BulletStock", "30"});
  rich.push_back({"LastLevelUnlocked", "0"});
  Sets dry = {{"Bag", "0"}, {"Ammo", "0"}, {"BagCapacity", "20"}, {"BulletStock", "30"},
              {"Energy", "5"}, {"LastLevelUnlocked", "0"}};
  const Start starts[] = {
      {"a pass", rich, true,
       [](Harness& h) {
         h.key(Key::C);
         h.runUntil([&] { return h.currentScreen() == "SeasonCompletedMessage"; }, 8);
         h.run(0.5);
       }},
      {"a pass on its way", rich, true,
       [](Harness& h) {
         h.key(Key::C);
         h.step(2);
       }},
      {"a failure", rich, false,
       [](Harness& h) {
         findPlayer()->timeLeft = 0.05f;
         h.runUntil([&] { return h.currentScreen() == "GameOverPanel"; }, 3);
         h.run(1.5);
       }},
      {"a run-dry", dry, false,
       [](Harness& h) { h.runUntil([&] { return h.shown("NoCartridgePopup"); }, 5); }},
      {"a pause", rich, false,
       [](Harness& h) {
         h.press("HudPanel/PauseButton");
         h.run(0.5);
       }},
  };
  int walks = 0, presses = 0, checks = 0;
  std::set<std::string> seen;  // buttons pressed, each with the screens it was pressed on
  std::vector<std::string> faults;
  for (const Start& s : starts) {
    SCOPED_TRACE(s.name);
    Crawl crawl(s);
    Ledger l;
    std::vector<ShownButton> first;
    {
      auto h = crawl.fresh(l);
      first = buttonsOnScreen(*h);
    }
    ASSERT_FALSE(first.empty()) << "nothing to press on " << s.name;
    for (const ShownButton& b : first) {
      ++walks;
      // Each button of the start, then each button of the screen it leads to.
      for (const ShownButton& b2 : crawl.walk({b}, l, seen, presses)) {
        ++walks;
        crawl.walk({b, b2}, l, seen, presses);
      }
    }
    checks += l.checks;
    faults.insert(faults.end(), l.faults.begin(), l.faults.end());
  }
  std::printf("hunt crawl: %d starts, %d walks, %d presses (%zu buttons on their screens), "
              "%d checks, %zu faults\n",
              static_cast<int>(std::size(starts)), walks, presses, seen.size(), checks, faults.size());
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace wf::test
