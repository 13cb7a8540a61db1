// The popups of the menu's start, driven through real starts: the starter kit, the day's free
// spin and the rating and share prompts may all be due at one start, and they come one at a
// time, in their order, each once the one before it is closed by a button, the back key or a
// game of the wheel. Every frame is watched.
#include "commands/back_key.h"
#include "platform/clock.h"
#include "scenes/tuning.h"
#include "tests/commands/menu_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace wf::test {
namespace {

using Sets = std::vector<std::pair<std::string, std::string>>;

const std::vector<std::string>& startupPopups() {
  static const std::vector<std::string> names = {"RewardPanel", "RewardPanel 2", "FirstSpinPopup",
                                                 "RateUsPopup", "SharePopup"};
  return names;
}

// Which start-up popups are up at each frame, the most at once, and the order they came in.
struct PopupWatch {
  Harness& h;
  std::vector<std::string> came{};
  std::size_t mostAtOnce = 0;
  std::set<std::string> up{};

  void look() {
    std::set<std::string> now;
    for (const std::string& p : startupPopups())
      if (h.shown(p)) now.insert(p);
    mostAtOnce = std::max(mostAtOnce, now.size());
    for (const std::string& p : now)
      if (!up.count(p)) came.push_back(p);
    up = now;
  }
  void run(double seconds) {
    h.runUntil([&] { look(); return false; }, seconds);
  }
  bool runUntilUp(const std::string& popup, double seconds) {
    return h.runUntil([&] { look(); return up.count(popup) > 0; }, seconds);
  }
};

// How a turn's popup is closed: a button under the canvas, the back key, or "Spin now" and a
// game of the wheel left through its own back key.
constexpr const char* kBackKey = "back key";
constexpr const char* kSpinAndLeave = "spin and leave";

struct Turn {
  const char* popup;
  const char* close;
  const char* landsOn;  // the screen it leaves on top, unless the next popup has come at once
};

// Closes the turn's popup; `next` is the popup whose turn follows, if any.
void close(PopupWatch& w, const Turn& t, const char* next) {
  Harness& h = w.h;
  const std::string how = t.close;
  if (how == kBackKey) {
    pressBackKey();
  } else if (how == kSpinAndLeave) {
    ASSERT_EQ(h.press(std::string(t.popup) + "/SpinNowButton"), PressResult::Clicked);
    w.run(1.5);
    ASSERT_TRUE(h.find("SpinnerCanvas")) << "the wheel is up";
    EXPECT_TRUE(w.up.empty()) << "nothing comes up over the wheel";
    pressBackKey();  // the wheel asks whether to leave
    w.run(0.3);
    SceneObject* leave = h.find("LeaveButton");
    ASSERT_NE(leave, nullptr);
    ASSERT_EQ(uiInput().click(leave), PressResult::Clicked);
  } else {
    ASSERT_EQ(h.press(std::string(t.popup) + "/" + how), PressResult::Clicked);
  }
  w.run(0.5);
  EXPECT_FALSE(h.shown(t.popup)) << "closed by " << how;
  EXPECT_TRUE(h.shown(t.landsOn) || (next && w.up.count(next))) << "after " << how;
}

// Runs `turns` in order: each popup must come while no other is up, and be the only one.
void takeTurns(PopupWatch& w, const std::vector<Turn>& turns) {
  for (std::size_t i = 0; i < turns.size(); ++i) {
    const Turn& t = turns[i];
    SCOPED_TRACE(t.popup);
    ASSERT_TRUE(w.runUntilUp(t.popup, tuning::kSplashLife + 2)) << "never came";
    w.look();
    EXPECT_EQ(w.up, std::set<std::string>{t.popup});
    close(w, t, i + 1 < turns.size() ? turns[i + 1].popup : nullptr);
    if (testing::Test::HasFatalFailure()) return;
  }
  w.run(tuning::kSplashLife + 2);
  EXPECT_TRUE(w.up.empty()) << "nothing more comes";
}

std::vector<std::string> popupsOf(const std::vector<Turn>& turns) {
  std::vector<std::string> names;
  for (const Turn& t : turns) names.push_back(t.popup);
  return names;
}

// The start counts itself: "Played" is one more when the menu starts.
Sets nthStart(int n, Sets more = {}) {
  more.push_back({"Played", std::to_string(n - 1)});
  return more;
}

void spinGrantedJustNow(Harness& h) {
  h.prefs().setString("SpinDate", formatDateTime(wallClock().now()));
}

TEST(StartupPopups, ComeOneAtATimeInTheirOrderAtEveryKindOfStart) {
  struct Case {
    const char* name;
    Sets sets;
    bool spinDue;
    std::vector<Turn> turns;
  };
  const Case cases[] = {
      {"first start: the starter kit, and its claim brings the free spin",
       {},
       true,
       {{"RewardPanel 2", "Claimsthanks", "MainMenuPanel"},
        {"FirstSpinPopup", "LaterButton", "MainMenuPanel"}}},
      // Back on the kit takes it without the video, back on the spin is "Later".
      {"first start, both closed by the back key",
       {},
       true,
       {{"RewardPanel 2", kBackKey, "MainMenuPanel"},
        {"FirstSpinPopup", kBackKey, "MainMenuPanel"}}},
      {"fifth start with the free spin due",
       nthStart(5, {{"Claimed", "1"}}),
       true,
       {{"FirstSpinPopup", "LaterButton", "MainMenuPanel"},
        {"RateUsPopup", kBackKey, "MainMenuPanel"}}},
      {"fifth start, the spin taken today",
       nthStart(5, {{"Claimed", "1"}}),
       false,
       {{"RateUsPopup", "Later", "MainMenuPanel"}}},
      {"eleventh start with the free spin due",
       nthStart(11, {{"Claimed", "1"}}),
       true,
       {{"FirstSpinPopup", "LaterButton", "MainMenuPanel"},
        {"SharePopup", kBackKey, "MainMenuPanel"}}},
      {"eleventh start, the spin taken today",
       nthStart(11, {{"Claimed", "1"}}),
       false,
       {{"SharePopup", "Later", "MainMenuPanel"}}},
      {"fifth start with the starter kit still unclaimed",
       nthStart(5),
       true,
       {{"RewardPanel 2", "Claimsthanks", "MainMenuPanel"},
        {"FirstSpinPopup", "LaterButton", "MainMenuPanel"},
        {"RateUsPopup", "NoThanks", "MainMenuPanel"}}},
      {"fifth start, the free spin played on the wheel first",
       nthStart(5, {{"Claimed", "1"}}),
       true,
       {{"FirstSpinPopup", kSpinAndLeave, "MainMenuPanel"},
        {"RateUsPopup", "Later", "MainMenuPanel"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h(menuRun(c.sets));
    adsReady(h);
    if (!c.spinDue) spinGrantedJustNow(h);
    PopupWatch w{h};
    takeTurns(w, c.turns);
    EXPECT_EQ(w.came, popupsOf(c.turns));
    EXPECT_LE(w.mostAtOnce, 1u);
    if (c.turns.back().popup == std::string("SharePopup")) {
      EXPECT_EQ(h.prefs().getInt("Share"), 1);
    }
    if (c.turns.front().popup == std::string("RewardPanel 2")) {
      EXPECT_EQ(h.prefs().getInt("Claimed"), 1) << "the kit is the player's";
      EXPECT_EQ(h.prefs().getInt("Bag"), 7);
    }
  }
}

TEST(StartupPopups, BackFromAHuntTheyComeAtOnceInTurnAndOverTheScreenAFlagAsksFor) {
  Harness h(menuRun(nthStart(5, {{"Claimed", "1"}})));
  adsReady(h);
  PopupWatch w{h};
  takeTurns(w, {{"FirstSpinPopup", "LaterButton", "MainMenuPanel"},
                {"RateUsPopup", "Later", "MainMenuPanel"}});
  // A day later the spin is due again, and the rating still unanswered.
  h.prefs().setString("SpinDate", formatDateTime(wallClock().now().addDays(-2)));
  h.load("MainMenu");
  PopupWatch again{h};
  again.look();
  h.step();
  again.look();
  EXPECT_EQ(again.up, std::set<std::string>{"FirstSpinPopup"}) << "at once, without a splash";
  takeTurns(again, {{"FirstSpinPopup", "LaterButton", "MainMenuPanel"},
                    {"RateUsPopup", "Later", "MainMenuPanel"}});
  EXPECT_EQ(again.came, (std::vector<std::string>{"FirstSpinPopup", "RateUsPopup"}));
  EXPECT_LE(again.mostAtOnce, 1u);

  // Left with a purpose (the gun upgrades) on a day the spin is due: the screen asked for
  // opens, the spin comes over it and, closed, leaves the player there; no prompt this time.
  h.prefs().setString("SpinDate", formatDateTime(wallClock().now().addDays(-2)));
  h.prefs().setInt("GunUpgradeWave2", 1);
  h.load("MainMenu");
  PopupWatch flagged{h};
  flagged.run(0.1);
  EXPECT_TRUE(h.shown("SelectWeapon1ConfirmPanel"));
  takeTurns(flagged, {{"FirstSpinPopup", "LaterButton", "SelectWeapon1ConfirmPanel"}});
  EXPECT_TRUE(h.shown("SelectWeapon1ConfirmPanel"));
  EXPECT_EQ(flagged.came, std::vector<std::string>{"FirstSpinPopup"});
}

}  // namespace
}  // namespace wf::test
