// The unlock displays of the wave and state choice and the wave and state commands on them.
#include "platform/media.h"
#include "hunt/kill_counters.h"
#include "progression/unlocking.h"
#include "tests/commands/selection_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// Checks how the wave and state panels turn the newest unlocked number in the profile into locks,
// visible buttons, a highlight and a preselected choice. Waves count from 0 in the keys but from 1
// in the button names, so LastLevelUnlocked 6 means Wave7; states count from 1 in both. Locked
// waves stay in view and refuse the press, while closed states are hidden. The panels read the
// profile when they are shown, so keys are set before opening, and a later change needs a
// reopening or a Reload().
const std::string kWaves = "SelectWavePanel/DialogBox/";
const std::string kStates = "SelectInfinityPanel/DialogBox/";

// A highlight is an enabled Animator, on the button itself for waves and on its Name child for
// states. A missing Animator counts as no highlight.
bool highlighted(Harness& h, const std::string& path) {
  Animator* a = h.get<Animator>(path);
  return a && a->enabled();
}

TEST(WaveUnlocking, LocksWavesAboveTheNewestAndPreselectsIt) {
  // The first, a middle and the last of the twelve waves. With 4, Wave5 is open and highlighted,
  // and Wave6 is the first one locked.
  for (int last : {0, 4, 11}) {
    SCOPED_TRACE(last);
    auto hp = menuHarness();
  Harness& h = *hp;
    Selection s{h};
    // WaveIndex 3 matches none of the cases, so finding the newest wave there later proves that
    // opening the panel wrote it.
    s.set({{"LastLevelUnlocked", last}, {"WaveIndex", 3}});
    s.open("SelectWavePanel", "BagConfirmPanel");
    for (int i = 0; i < 12; ++i) {
      const std::string b = kWaves + "Wave" + std::to_string(i + 1);
      auto* t = h.get<ButtonTransition>(b);
      EXPECT_EQ(t->locked, i > last) << b;
      EXPECT_EQ(h.get<Image>(b)->sprite, i > last ? t->lockedUnpressed : t->unpressed) << b;
      EXPECT_EQ(highlighted(h, b), i == last) << b;
    }
    EXPECT_EQ(s.key("WaveIndex"), last);
    EXPECT_EQ(s.key("CalledFrom"), 1);
  }
}

TEST(WaveUnlocking, LockedWavesAreRefusedWithTheirMessage) {
  auto hp = menuHarness();
  Harness& h = *hp;
  Selection s{h};
  s.set({{"LastLevelUnlocked", 6}});
  s.open("SelectWavePanel", "BagConfirmPanel");
  // The seventh wave is open; the eighth is not.
  s.tap(kWaves + "Wave7");
  // Opening has already preselected this wave, so the index stays at 6, and the refused press on
  // Wave8 must leave it there.
  EXPECT_EQ(s.key("WaveIndex"), 6);
  s.tap(kWaves + "Wave8");
  EXPECT_EQ(s.key("WaveIndex"), 6);
  EXPECT_TRUE(h.shown("SelectWavePanel/LockedWaveMessage"));
  EXPECT_FALSE(h.shown(kWaves + "WaveGoal")) << "the message stands in its place";
  EXPECT_TRUE(highlighted(h, kWaves + "Wave7")) << "the refused wave takes no highlight";
  EXPECT_FALSE(highlighted(h, kWaves + "Wave8"));
  h.run(2.0);
  EXPECT_FALSE(h.shown("SelectWavePanel/LockedWaveMessage")) << "gone after its lifetime";

  s.tap(kWaves + "Wave3");
  // The key holds 2 for the third wave, while the goal line names it as 3.
  EXPECT_EQ(s.key("WaveIndex"), 2);
  EXPECT_EQ(h.get<Text>(kWaves + "WaveGoal")->text, "Wave 3: 7 ducks in 60 seconds");
  EXPECT_TRUE(highlighted(h, kWaves + "Wave3"));
  EXPECT_FALSE(highlighted(h, kWaves + "Wave7")) << "one highlight at a time";
}

TEST(WaveUnlocking, TheFirstWaveIsNeverRefused) {
  auto hp = menuHarness();
  Harness& h = *hp;
  Selection s{h};
  s.set({{"LastLevelUnlocked", 3}});
  s.open("SelectWavePanel", "BagConfirmPanel");
  // Locked by hand after opening, since the panel itself would leave this wave open. The
  // preselected index was 3, so reading 0 afterwards shows that the press went through despite the
  // lock.
  h.get<ButtonTransition>(kWaves + "Wave1")->locked = true;
  s.tap(kWaves + "Wave1");
  EXPECT_EQ(s.key("WaveIndex"), 0);
  EXPECT_FALSE(h.shown("SelectWavePanel/LockedWaveMessage"));
}

// The two keys differ in when they show. Insert raises the newest wave by one and redraws the
// locks at once; F12 stores 6 but leaves the buttons as they were until the panel is opened again.
TEST(WaveUnlocking, DeveloperKeysUnlockTheNextWaveOrJumpToTheSeventh) {
  HarnessOptions o;
  o.dev = true;
  auto hp = menuHarness(o);
  Harness& h = *hp;
  Selection s{h};
  s.open("SelectWavePanel", "BagConfirmPanel");
  h.key(Key::Insert);
  h.step();
  EXPECT_EQ(s.key("LastLevelUnlocked"), 1);
  EXPECT_FALSE(h.get<ButtonTransition>(kWaves + "Wave2")->locked) << "shown at once";
  h.key(Key::F12);
  h.step();
  EXPECT_EQ(s.key("LastLevelUnlocked"), 6);
  EXPECT_TRUE(h.get<ButtonTransition>(kWaves + "Wave7")->locked) << "shown at the next refresh";
  // Another panel is opened in between so that the wave panel is really shown anew and reads the
  // profile again.
  s.open("SelectModePanel", "MainMenuPanel");
  s.open("SelectWavePanel", "BagConfirmPanel");
  EXPECT_FALSE(h.get<ButtonTransition>(kWaves + "Wave7")->locked);
}

TEST(InfinityUnlocking, ShowsOnlyOpenStatesAndHighlightsTheNewest) {
  for (int last : {1, 9, 26}) {
    SCOPED_TRACE(last);
    auto hp = menuHarness();
  Harness& h = *hp;
    Selection s{h};
    s.set({{"LastStateUnlocked", last}});
    s.open("SelectInfinityPanel", "BagConfirmPanel");
    for (int i = 0; i < 26; ++i) {
      const std::string b = kStates + "State" + std::to_string(i + 1);
      // The loop index is one below the state's number. With 9 open, index 8 is State9, the last
      // one visible and the one highlighted, and State10 is hidden.
      EXPECT_EQ(h.canvasChild(b)->activeSelf(), i < last) << b;
      EXPECT_EQ(highlighted(h, b + "/Name"), i == last - 1) << b;
    }
  }
}

TEST(InfinityUnlocking, RefreshesEachTimeItIsShownAndWhenTold) {
  auto hp = menuHarness();
  Harness& h = *hp;
  Selection s{h};
  s.set({{"LastStateUnlocked", 2}});
  s.open("SelectInfinityPanel", "BagConfirmPanel");
  s.set({{"LastStateUnlocked", 5}});
  EXPECT_FALSE(h.canvasChild(kStates + "State5")->activeSelf()) << "not while it stays shown";
  s.open("SelectModePanel", "MainMenuPanel");
  s.open("SelectInfinityPanel", "BagConfirmPanel");
  EXPECT_TRUE(h.canvasChild(kStates + "State5")->activeSelf());
  EXPECT_TRUE(highlighted(h, kStates + "State5/Name"));
  s.set({{"LastStateUnlocked", 7}});
  // Refreshes the panel while it stays shown, which a changed key alone does not do. The frame
  // after it comes before the buttons are read.
  h.get<InfinityUnlocking>("SelectInfinityPanel")->Reload();
  h.step();
  EXPECT_TRUE(h.canvasChild(kStates + "State7")->activeSelf());
  EXPECT_TRUE(highlighted(h, kStates + "State7/Name"));
}

// A profile whose last hunt was a failed replay of state 2 while state 5 is open: the choice
// offers state 5, its goal line names it, and Hunt! starts it.
TEST(InfinityUnlocking, TheNewestStateIsPreselectedAndHuntStartsWhatTheChoiceShows) {
  HarnessOptions o;
  o.sets = {{"Map2Unlocked", "1"}, {"SceneName", "InfinityMode"}, {"LastStateUnlocked", "5"},
            {"StateIndex", "2"},   {"Energy", "7"},               {"Bag", "20"},
            {"BagCapacity", "20"}, {"Ammo", "5"}};
  auto hp = menuHarness(o);
  Harness& h = *hp;
  Selection s{h};
  s.open("SelectInfinityPanel", "BagConfirmPanel");
  for (int n = 1; n <= 5; ++n)
    EXPECT_EQ(highlighted(h, kStates + "State" + std::to_string(n) + "/Name"), n == 5) << n;
  // Opening has replaced the stored 2 with the newest state, so the hunt below starts from 5.
  EXPECT_EQ(s.key("StateIndex"), 5);
  EXPECT_EQ(h.get<Text>(kStates + "Hint")->text, "State 5: 50 ducks, 2:30 on the clock, +5 s a kill");
  ASSERT_EQ(s.tap(kStates + "HuntButton"), PressResult::Clicked);
  // The scene change takes some frames after the press, so the test waits for it before reading
  // the hunt's target.
  ASSERT_TRUE(h.runUntil([&] { return h.engine().activeSceneName() == "InfinityMode"; }, 20));
  h.step(2);
  // The same 50 ducks that the hint promised for state 5, which ties the started hunt to the
  // choice on the screen.
  EXPECT_EQ(KillCounters::Target, 50);
}

// Profiles from before the cap, or raised past the last state by the developer key, still
// show every state and preselect the last one.
TEST(InfinityUnlocking, AStoredNewestStateOutOfRangeIsHeldToTheStates) {
  struct Case { int last, shown, selected; };
  // A stored 0 is raised to 1, so one state is always on offer, and 30 is lowered to 26, the last
  // state.
  for (Case c : {Case{0, 1, 1}, Case{30, 26, 26}}) {
    SCOPED_TRACE(c.last);
    auto hp = menuHarness();
    Harness& h = *hp;
    Selection s{h};
    // The old choice of 3 is neither expected result, so the final check can pass only if opening
    // the panel rewrote it.
    s.set({{"LastStateUnlocked", c.last}, {"StateIndex", 3}});
    s.open("SelectInfinityPanel", "BagConfirmPanel");
    int shown = 0;
    // Each visible button adds one, so the sum is the number of states shown.
    for (int n = 1; n <= 26; ++n) shown += h.canvasChild(kStates + "State" + std::to_string(n))->activeSelf();
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(highlighted(h, kStates + "State" + std::to_string(c.selected) + "/Name"));
    EXPECT_EQ(s.key("StateIndex"), c.selected);
  }
}

// Unlike waves, a state button stores the number in its name: State3 stores 3, where Wave3 stores
// 2. With all 26 open, the highlight starts on State26 and must leave it when State3 is pressed.
TEST(InfinityUnlocking, StateButtonsStoreTheirStateAndMoveTheHighlight) {
  auto hp = menuHarness();
  Harness& h = *hp;
  Selection s{h};
  s.set({{"LastStateUnlocked", 26}});
  s.open("SelectInfinityPanel", "BagConfirmPanel");
  s.tap(kStates + "State3");
  EXPECT_EQ(s.key("StateIndex"), 3);
  EXPECT_TRUE(highlighted(h, kStates + "State3/Name"));
  EXPECT_FALSE(highlighted(h, kStates + "State26/Name"));
  s.tap(kStates + "State26");
  EXPECT_EQ(s.key("StateIndex"), 26);
}

}  // namespace
}  // namespace wf::test
