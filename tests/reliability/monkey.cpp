/*
 * Plays the game through a headless harness with random input and stops at the first broken rule
 * of the profile. runMonkey builds a Monkey whose loop reads coins and stock, performs one act,
 * lets 1 to 30 frames pass, notes the scene and hands the earlier values to checkInvariants. Acts
 * and waits draw from one generator, so adding, removing or reordering a draw changes what an old
 * seed replays.
 */
#include "tests/reliability/monkey.h"

#include "app/ui_survey.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "screens/screen_manager.h"

#include <algorithm>
#include <random>
#include <sstream>

namespace wf::test {

namespace {

// Applied only to a step in which coins also fell; a prize may go past it.
constexpr int kStockLimit = 120;  // what a purchase may fill the stock to
constexpr int kBasicBag = 7;      // the bag before any bag upgrade

const char* const kPlayCounters[] = {"SpinnerGame", "BoardGame", "BalloonGame"};
const Key kKeys[] = {Key::Escape, Key::Space, Key::Return, Key::Left, Key::Right, Key::Up,
                     Key::Down,   Key::F1,    Key::F2,     Key::F3,   Key::F4,   Key::F5,
                     Key::F6,     Key::F7,    Key::F8,     Key::F9,   Key::F10,  Key::F12,
                     Key::A,      Key::C,     Key::D,      Key::L,    Key::R,    Key::S,
                     Key::U,      Key::W,     Key::Insert};
// Not Delete: the developer's wipe of the whole profile in the middle of a hunt leaves the gun
// to write its bag back into an empty profile (Bag 95 of a capacity not installed), which is a
// developer's edge, not a player's (listed in the notes).

std::string fmt(Vec2 p) {
  std::ostringstream o;
  o << static_cast<int>(p.x) << " " << static_cast<int>(p.y);
  return o.str();
}

class Monkey {
 public:
  explicit Monkey(const MonkeySetup& s) : setup_(s), rng_(s.seed) {
    HarnessOptions o;
    o.scene = s.scene;
    // One seed feeds both the harness and the monkey's own picks, so a single number is enough to
    // replay a run.
    o.seed = s.seed;
    o.sets = s.sets;
    o.dev = s.dev;
    h_ = std::make_unique<Harness>(o);
    // Developer keys echo the log; the monkey's report is what matters here.
    h_->log().setEcho(false);
    h_->step();
  }

  MonkeyResult run() {
    MonkeyResult r;
    for (int i = 0; i < setup_.steps; ++i) {
      // Read before the act, because a purchase is recognised only by comparing coins and stock
      // across the step.
      const int coins = h_->prefs().getInt("TOTAL_COIN_KEY");
      const int stock = h_->prefs().getInt("BulletStock");
      r.steps.push_back(act());
      h_->step(pick(1, 30));
      noteScene(r);
      if (std::string why = checkInvariants(*h_, coins, stock); !why.empty()) {
        r.failure = why;
        // The action is already in r.steps, so i is also the index of the last line in the report.
        r.step = i;
        break;
      }
    }
    return r;
  }

 private:
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  Vec2 anywhere() { return Vec2(pick(0, 1279), pick(0, 719)); }

  Vec2 centreOf(SceneObject& o) { return program::tapPoint(o); }

  // Mostly buttons, as a player aims at them; the rest lands anywhere.
  std::string act() {
    auto buttons = program::visibleButtons(h_->engine());
    // Rolls 0-49 tap a button, 50-61 hold one, 62-74 tap anywhere, 75-89 drag and 90-99 press a
    // key. With no button visible, everything below 75 becomes a tap anywhere.
    const int roll = pick(0, 99);
    if (roll < 50 && !buttons.empty()) {
      auto& b = buttons[pick(0, static_cast<int>(buttons.size()) - 1)];
      Vec2 at = centreOf(*b.object);
      h_->pointerDown(at);
      h_->pointerUp(at);
      return "tap " + b.path + " at " + fmt(at);
    }
    if (roll < 62 && !buttons.empty()) {
      auto& b = buttons[pick(0, static_cast<int>(buttons.size()) - 1)];
      Vec2 at = centreOf(*b.object);
      // The point is fixed before these frames run, so the release lands there even if the button
      // has moved or gone meanwhile.
      const int frames = pick(10, 150);
      h_->pointerDown(at);
      h_->step(frames);
      h_->pointerUp(at);
      return "hold " + b.path + " for " + std::to_string(frames) + " frames";
    }
    if (roll < 75) {
      Vec2 at = anywhere();
      h_->pointerDown(at);
      h_->pointerUp(at);
      return "tap at " + fmt(at);
    }
    if (roll < 90) {
      Vec2 from = anywhere(), to = anywhere();
      const int moves = pick(2, 20);
      h_->pointerDown(from);
      for (int m = 1; m <= moves; ++m) {
        // The cast keeps the fraction from being integer division, which would give 0 until the
        // last move. With 4 moves the pointer goes to 1/4, 1/2, 3/4 and then exactly `to`.
        h_->pointerMove(from + (to - from) * (static_cast<float>(m) / moves));
        h_->step();
      }
      h_->pointerUp(to);
      return "drag " + fmt(from) + " to " + fmt(to) + " in " + std::to_string(moves) + " frames";
    }
    Key k = kKeys[pick(0, static_cast<int>(std::size(kKeys)) - 1)];
    // The key is drawn and reported even when developer keys are off; it is just not sent.
    if (input().developerKeys()) h_->key(k);
    return std::string("key ") + keyName(k);
  }

  // Keeps scenes in the order first seen, without repeats. It runs after the step's frames, so a
  // scene entered and left within them is not recorded.
  void noteScene(MonkeyResult& r) {
    const std::string& s = h_->engine().activeSceneName();
    if (std::find(r.scenes.begin(), r.scenes.end(), s) == r.scenes.end()) r.scenes.push_back(s);
  }

  MonkeySetup setup_;
  std::mt19937_64 rng_;
  std::unique_ptr<Harness> h_;
};

}  // namespace

std::string checkInvariants(Harness& h, int coinsBefore, int stockBefore) {
  Prefs& p = h.prefs();
  std::ostringstream why;
  const int coins = p.getInt("TOTAL_COIN_KEY"), stock = p.getInt("BulletStock");
  if (coins < 0) why << "TOTAL_COIN_KEY is " << coins << "; ";
  if (stock < 0) why << "BulletStock is " << stock << "; ";
  // All three must hold. Coins 50 to 10 with stock 100 to 130 fails; the same stock with coins
  // still 50 passes, and so does stock falling from 130 to 125 while coins drop.
  if (coins < coinsBefore && stock > kStockLimit && stock > stockBefore)
    why << "a purchase took BulletStock from " << stockBefore << " to " << stock << "; ";
  const int bag = p.getInt("Bag");
  // Without a BagCapacity key the basic 7 applies, so a Bag of 8 fails.
  const int capacity = p.hasKey("BagCapacity") ? p.getInt("BagCapacity") : kBasicBag;
  if (bag < 0 || bag > capacity) why << "Bag is " << bag << " of " << capacity << "; ";
  for (const char* k : kPlayCounters)
    if (p.getInt(k) < 0) why << k << " is " << p.getInt(k) << "; ";
  // The current screen is one the player can see (the hunt's "GamePlay" is the HUD).
  const std::string screen = h.currentScreen();
  if (!screen.empty() && screen != "GamePlay") {
    SceneObject* canvas = h.engine().find("Canvas");
    // A screen name with no matching object under the canvas is not judged, only one that is found
    // and inactive.
    SceneObject* shown = canvas ? canvas->findChild(screen) : nullptr;
    if (canvas && shown && !shown->activeSelf())
      why << "the current screen " << screen << " is hidden; ";
  }
  return why.str();
}

std::string MonkeyResult::report(const MonkeySetup& setup) const {
  std::ostringstream out;
  out << "monkey seed=" << setup.seed << " scene=" << setup.scene << " dev=" << setup.dev
      << " (WF_MONKEY_SEED=" << setup.seed << " replays it) failed after step " << step << ": "
      << failure << "\n";
  for (std::size_t i = 0; i < steps.size(); ++i) out << "  " << i << ": " << steps[i] << "\n";
  return out.str();
}

MonkeyResult runMonkey(const MonkeySetup& setup) { return Monkey(setup).run(); }

}  // namespace wf::test
