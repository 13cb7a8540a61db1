// The lake: waves passed by the bot, failures by time and by crows, the end of the cartridges,
// the duck queue and the lock-on shot.
#include "scenes/tuning.h"
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// One row of the pass table. Waves count from 1 but LastLevelUnlocked counts from 0, so 7 there
// means wave 8 is the highest open one.
struct PassCase {
  int wave;
  int lastUnlocked;      // "LastLevelUnlocked" before the hunt
  int unlockedAfter;
  // In these rows it is twice the wave plus one: wave 2 gives 5, wave 3 gives 7, wave 5 gives 11
  // and wave 8 gives 17.
  int nextTarget;        // target of the wave set up behind the pass screen
  const char* popup;     // follow-up popup of a first pass, or ""
};

// Each row plays a whole hunt with the bot, then compares the profile with the kills and coins the
// bot printed, and last looks at the wave already set up behind the result.
TEST(ScenarioWave, BotPassBanksCoinsAndScoreAndUnlocksTheNextWave) {
  const PassCase cases[] = {
      {1, 0, 1, 5, ""},
      {2, 1, 2, 7, "UpgradesAvailablePopup"},
      {4, 3, 4, 11, "Gun2AvailablePopup"},
      {3, 7, 7, 17, ""},  // a replay unlocks nothing; the highest unlocked wave (8) is set up
      {7, 6, 7, 17, ""},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE("wave " + std::to_string(c.wave));
    Sets sets = plentyOfCartridges();
    sets.push_back({"LastLevelUnlocked", std::to_string(c.lastUnlocked)});
    // The totals start above zero so that banking is seen to add to them and not replace them.
    sets.push_back({"TOTAL_COIN_KEY", "1000"});
    sets.push_back({"TOTAL_SCORE_KEY", "200"});
    auto h = huntHarness("WaveMode", c.wave, sets);
    std::string printed = runBot(*h);
    ASSERT_NE(printed.find("outcome=pass mode=wave level=" + std::to_string(c.wave)),
              std::string::npos) << printed;
    // The earnings come from the bot's printed line because banking has already set
    // CURRENT_COINS_KEY back to 0.
    int kills = static_cast<int>(botValue(printed, "kills"));
    int coins = static_cast<int>(botValue(printed, "coins"));
    EXPECT_GE(kills, c.wave * 2 + 1);
    EXPECT_EQ(h->currentScreen(), "SeasonCompletedMessage");
    EXPECT_TRUE(analyticsHas(*h, "L1_W" + std::to_string(c.wave) + "_pass"));
    EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 1000 + coins);
    EXPECT_EQ(h->prefs().getInt("TOTAL_SCORE_KEY"), 200 + kills * tuning::kDuckScore);
    EXPECT_EQ(h->prefs().getInt("CURRENT_COINS_KEY"), 0);
    EXPECT_EQ(h->prefs().getInt("LastLevelUnlocked"), c.unlockedAfter);
    // WaveIndex still names the wave just played, counted from 0, even though the target checked
    // below already belongs to the next one.
    EXPECT_EQ(h->prefs().getInt("WaveIndex"), c.wave - 1);
    h->step();
    EXPECT_EQ(KillCounters::Target, c.nextTarget);
    EXPECT_FALSE(ScreenManager::Started) << "the next wave waits behind the pass screen";
    h->run(0.3);
    if (*c.popup) {
      EXPECT_TRUE(h->shown(c.popup)) << c.popup;
    }
    EXPECT_TRUE(h->shown("SeasonCompletedMessage/States")) << "results block under the screen";
  }
}

// Lets the clock run out without a shot. The failure screen must come first in every row; only
// then may the upgrade popup take its place.
TEST(ScenarioWave, TimeOutFailsAndUpgradeOfferFollowsFromWaveFive) {
  // The screen and the event are separate columns because they can differ: in the last row, with
  // grip and range at 3, L_FAIL_UPGRADE is logged but the failure screen stays.
  struct Case { int wave; Sets extra; const char* screenAfter; bool upgradeEvent; };
  const Case cases[] = {
      {1, {}, "GameOverPanel", false},
      {4, {}, "GameOverPanel", false},
      {5, {}, "WeaponUpdatePopup", true},
      {5, {{"Weapon1Grip", "3"}, {"Weapon1Range", "3"}}, "GameOverPanel", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("wave " + std::to_string(c.wave));
    Sets sets = plentyOfCartridges();
    sets.insert(sets.end(), c.extra.begin(), c.extra.end());
    for (const auto& s : hintsRead()) sets.push_back(s);
    auto h = huntHarness("WaveMode", c.wave, sets);
    h->step();
    // The limit is read from the running hunt, so the test follows the wave's own time; the extra
    // second is only slack for the wait.
    float limit = player()->timeLeft;
    ASSERT_TRUE(h->runUntil([] { return !ScreenManager::Started; }, limit + 1));
    // Exactly zero is required: a last frame that overshoots the limit must not leave a negative
    // time.
    EXPECT_EQ(player()->timeLeft, 0.0f);
    EXPECT_EQ(h->get<Text>("HudPanel/TimeBox/TimeText")->text, "00:00");
    EXPECT_EQ(h->currentScreen(), "GameOverPanel");
    EXPECT_TRUE(analyticsHas(*h, "L1_W" + std::to_string(c.wave) + "_fail"));
    // The offer comes about a second after the failure screen, so checking sooner would still find
    // GameOverPanel in the wave 5 row that expects the popup.
    h->run(1.1);
    EXPECT_EQ(h->currentScreen(), c.screenAfter);
    EXPECT_EQ(analyticsHas(*h, "L_FAIL_UPGRADE"), c.upgradeEvent);
    EXPECT_EQ(h->prefs().getInt("LastLevelUnlocked"), 0);
  }
}

// The count of shot crows is static and outlives a hunt. Starting from 0, a hit gives a warning
// and a count of 1; starting from 3, the hit is the fourth, which fails the hunt and sets the
// count back to 0.
TEST(ScenarioWave, TheFourthCrowShotInTheProcessFailsTheHunt) {
  struct Case { int crowsBefore; bool fails; };
  for (Case c : {Case{0, false}, Case{3, true}}) {
    SCOPED_TRACE("crows before " + std::to_string(c.crowsBefore));
    Sets sets = plentyOfCartridges();
    sets.push_back({"Weapon1Range", "3"});  // 35 units: the crows fly high
    auto h = huntHarness("WaveMode", 8, sets);
    ActivityCrow::WarningCounter = c.crowsBefore;  // shot in earlier hunts of this process
    h->step();
    // Picks a live, updating crow less than 30 units from the camera, inside the gun's 35. The
    // last match wins, not the nearest, and the result is null while none is close enough.
    auto crow = [] {
      SceneObject* best = nullptr;
      SceneObject* cam = eye();
      for (ActivityCrow* a : engine().findAll<ActivityCrow>())
        if (a->IsAlive && a->updating &&
            glm::length(a->object().transform().position() - cam->transform().position()) < 30)
          best = &a->object();
      return best;
    };
    // Both halves of the condition are needed. The first crow raises the count from 0 to 1, but
    // the fourth resets it to 0, which is never above 3, so there only the stopped hunt tells of
    // the hit.
    bool hit = huntDown(*h, crow, [&] { return ActivityCrow::WarningCounter > c.crowsBefore ||
                                               !ScreenManager::Started; },
                        60, glm::length(Vec3(20)) / tuning::kBulletSpeed);
    ASSERT_TRUE(hit);
    RecordProperty("crow_hit_at", std::to_string(gameClock().timeSinceSceneLoad()));
    h->step();
    if (c.fails) {
      EXPECT_FALSE(ScreenManager::Started);
      EXPECT_EQ(h->currentScreen(), "GameOverPanel");
      EXPECT_TRUE(analyticsHas(*h, "LowBullets"));
      EXPECT_EQ(ActivityCrow::WarningCounter, 0);
    } else {
      EXPECT_TRUE(ScreenManager::Started);
      EXPECT_TRUE(h->shown("WarningMessage"));
      EXPECT_EQ(ActivityCrow::WarningCounter, 1);
    }
  }
}

// One loaded cartridge and an empty bag make a single shot enough to run dry.
TEST(ScenarioWave, LastCartridgeWithAnEmptyBagStopsTheHuntAndOffersCartridges) {
  auto h = huntHarness("WaveMode", 1, {{"Ammo", "1"}, {"Bag", "0"}, {"BagCapacity", "7"}});
  h->run(0.6);  // the fresh gun's fire delay
  ASSERT_EQ(h->press("HudPanel/FireButton"), PressResult::Clicked);
  EXPECT_EQ(currentGun()->ammo, 0);
  EXPECT_FALSE(h->shown("HudPanel/FireButton"));
  ASSERT_TRUE(h->runUntil([] { return !ScreenManager::Started; }, 3));
  EXPECT_TRUE(currentGun()->IsBagEmpty());
  // The hunt stops first and the popup follows about a second later, so its absence has to be
  // checked before time runs on.
  EXPECT_FALSE(h->shown("NoCartridgePopup"));
  h->run(1.05);
  EXPECT_TRUE(h->shown("NoCartridgePopup"));
  EXPECT_EQ(h->currentScreen(), "GamePlay") << "a popup over the hunt, not a result";
  EXPECT_FALSE(analyticsHas(*h, "L1_W1_fail"));
}

TEST(ScenarioWave, OutOfCartridgesFillBagLeadsToTheBagWhoseFillResumesTheHunt) {
  auto h = huntHarness("WaveMode", 1,
                       {{"Ammo", "1"}, {"Bag", "0"}, {"BagCapacity", "7"}, {"BulletStock", "40"}});
  h->run(0.6);
  ASSERT_EQ(h->press("HudPanel/FireButton"), PressResult::Clicked);
  ASSERT_TRUE(h->runUntil([&] { return h->shown("NoCartridgePopup"); }, 4));
  ASSERT_EQ(h->press("NoCartridgePopup/GetCartridgesButton"), PressResult::Clicked);
  h->run(0.4);
  EXPECT_EQ(h->currentScreen(), "BagConfirmPanel");
  ASSERT_EQ(h->press("BagConfirmPanel/DialogBox/BagFillButton"), PressResult::Clicked);
  // The empty bag takes its full capacity of 7 out of the stock, leaving 40 - 7 = 33.
  EXPECT_EQ(h->prefs().getInt("Bag"), 7);
  EXPECT_EQ(h->prefs().getInt("BulletStock"), 33);
  h->step();  // Continue opens with the next frame, once the screen has seen the filled bag
  ASSERT_EQ(h->press("BagConfirmPanel/DialogBox/BagNextButton"), PressResult::Clicked);
  // Filling the bag is not yet loading the gun, which fired its last cartridge, so the wait asks
  // for a running hunt and for ammo.
  ASSERT_TRUE(h->runUntil([] { return ScreenManager::Started && currentGun()->ammo > 0; }, 8));
  EXPECT_TRUE(h->shown("HudPanel"));
}

// The shots must equal the loaded plus the bagged cartridges, 0 in the first case and 5 + 6 = 11
// in the second, so the bot's hunt ends only once all are spent.
TEST(ScenarioWave, TheBotReportsAHuntThatEndsForWantOfCartridges) {
  struct Case { const char* ammo; const char* bag; };
  for (Case c : {Case{"0", "0"}, Case{"5", "6"}}) {
    SCOPED_TRACE(std::string("ammo ") + c.ammo + " bag " + c.bag);
    auto h = huntHarness("WaveMode", 12, {{"Ammo", c.ammo}, {"Bag", c.bag}, {"BagCapacity", "7"}});
    std::string printed = runBot(*h, 200);
    EXPECT_NE(printed.find("outcome=no_cartridges mode=wave level=12"), std::string::npos)
        << printed;
    EXPECT_EQ(botValue(printed, "shots"), std::atoi(c.ammo) + std::atoi(c.bag));
    EXPECT_TRUE(h->shown("NoCartridgePopup"));
  }
}

TEST(ScenarioWave, AWaveOfMoreThanSixDucksQueuesTheRestAndReleasesOnePerKill) {
  auto h = huntHarness("WaveMode", 7, plentyOfCartridges());
  h->step();
  // Objects 0, 1, 2 hold 4 + 6 + 8 ducks: six fly, twelve wait.
  EXPECT_EQ(player()->ducklist.size(), 12u);
  EXPECT_EQ(engine().findAll<Duck>().size(), 6u);
  // The front of the queue is remembered before the kill, so that the end of the test can show it
  // was this duck that came into view.
  SceneObject* next = player()->ducklist.front().get();
  ASSERT_TRUE(huntDown(*h, nearestLivingDuck, [] { return KillCounters::Killed >= 1; }, 30,
                       15.0f / tuning::kBulletSpeed));
  EXPECT_EQ(player()->ducklist.size(), 11u);
  EXPECT_TRUE(next->visible());
}

// Walks the lock-on shot through its stages in order: lock, press, target chosen and frozen, time
// slowed almost to a stop, kill, and normal time again.
TEST(ScenarioWave, TheLockOnShotKillsItsFrozenTarget) {
  Sets sets = plentyOfCartridges();
  sets.push_back({"Weapon1Range", "3"});  // 35 units: the whole loop stays within reach
  auto h = huntHarness("WaveMode", 1, sets);
  h->step();
  // Follow one duck without firing until the gun locks on to it.
  ObjectRef duck = nearestLivingDuck()->ref();
  bool locked = false;
  // Gives the gun at most 1200 frames to lock. If the followed duck disappears first, the loop
  // ends and the assertion below fails.
  for (int f = 0; f < 60 * 20 && !locked; ++f) {
    if (!duck) break;
    dragToward(duck->transform().position());
    h->step();
    locked = currentGun()->IsLocked();
  }
  ASSERT_TRUE(locked);
  ASSERT_EQ(h->press("HudPanel/FireButton"), PressResult::Clicked);
  EXPECT_TRUE(currentGun()->prediction);
  // The aim keeps following the duck during this wait, because the target may be set some frames
  // after the press and the duck is still flying until then.
  ASSERT_TRUE(h->runUntil([&] {
    if (duck) dragToward(duck->transform().position());
    return currentGun()->target.exists();
  }, 1));
  // The frozen duck is taken from the gun and not from the one followed, so the checks hold for
  // whatever the gun chose.
  Duck* target = currentGun()->target->get<Duck>();
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(target->freeze);
  Vec3 held = target->object().transform().position();
  ASSERT_TRUE(h->runUntil([] { return gameClock().timeScale() < 0.01f; }, 1));
  // Thirty frames with the position held within 0.01 units show that the target stays where the
  // shot was aimed.
  h->step(30);
  EXPECT_LT(glm::length(target->object().transform().position() - held), 0.01f);
  ASSERT_TRUE(h->runUntil([&] { return !target->IsAlive(); }, 15));
  EXPECT_EQ(KillCounters::Killed, 1);
  // The kill must also end the shot's special state; a time scale left near zero would keep the
  // rest of the hunt almost still.
  EXPECT_FALSE(currentGun()->prediction);
  EXPECT_EQ(gameClock().timeScale(), 1.0f);
}

}  // namespace
}  // namespace wf::test
