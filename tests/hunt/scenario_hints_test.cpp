// A new hunter's hints: each comes at its moment, one at a time, on a card a tap closes (doing
// what it says closes it too), and each is shown once, remembered in the profile.
#include "minigames/special_duck.h"
#include "services/admob_controller.h"
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

const char* kCard = "HudPanel/HintCard";

std::string cardText(Harness& h) { return h.get<Text>("HudPanel/HintCard/Text")->text; }

TEST(ScenarioHints, AHintShowsOnceATapClosesItAndTheProfileRemembersIt) {
  const std::string folder = makeTempFolder();
  auto inFolder = [&] {
    resetProcessState();
    HarnessOptions o;
    o.scene = "WaveMode";
    o.dataDir = folder;
    o.sets = plentyOfCartridges();
    return std::make_unique<Harness>(o);
  };
  {
    auto h = inFolder();
    h->run(0.5);
    EXPECT_FALSE(h->shown(kCard));
    h->run(0.5);
    ASSERT_TRUE(h->shown(kCard));
    EXPECT_EQ(cardText(*h), "Drag anywhere on the screen to aim");
    EXPECT_EQ(h->prefs().getInt("HintAim"), 1);
    EXPECT_TRUE(ScreenManager::Started) << "the hunt goes on under a hint";
    ASSERT_EQ(h->press(kCard), PressResult::Clicked);
    EXPECT_FALSE(h->shown(kCard));
    h->run(3);
    EXPECT_FALSE(h->shown(kCard) && cardText(*h) == "Drag anywhere on the screen to aim");
  }
  // The same profile in a later run: that hint is not shown again.
  auto again = inFolder();
  again->run(2);
  EXPECT_FALSE(again->shown(kCard) && cardText(*again) == "Drag anywhere on the screen to aim");
}

TEST(ScenarioHints, DoingWhatAHintSaysClosesItAndTheNextComesAtItsMoment) {
  Sets sets = plentyOfCartridges();
  sets.push_back({"Weapon1Range", "3"});  // the whole loop within reach, for the lock
  auto h = huntHarness("WaveMode", 1, sets);
  h->run(1.0);
  ASSERT_TRUE(h->shown(kCard));
  // Aiming: a drag of a few degrees.
  for (int i = 0; i < 10; ++i) {
    input().addWorldDrag(Vec2(8, 0));
    h->step();
  }
  EXPECT_FALSE(h->shown(kCard));
  // A duck in the crosshair: the fire hint; a shot closes it.
  ObjectRef duck = nearestLivingDuck()->ref();
  ASSERT_TRUE(h->runUntil([&] {
    if (duck) dragToward(duck->transform().position());
    return h->shown(kCard);
  }, 10));
  EXPECT_EQ(cardText(*h), "A duck in the crosshair: tap FIRE!");
  h->run(0.6);
  ASSERT_EQ(h->press("HudPanel/FireButton"), PressResult::Clicked);
  h->step();
  EXPECT_FALSE(h->shown(kCard));
  // Holding on a duck: the lock-on hint, closed once the gun has locked.
  duck = nearestLivingDuck()->ref();
  ASSERT_TRUE(h->runUntil([&] {
    if (duck) dragToward(duck->transform().position());
    return h->shown(kCard);
  }, 10));
  EXPECT_NE(cardText(*h).find("turns red"), std::string::npos) << cardText(*h);
  ASSERT_TRUE(h->runUntil([&] {
    if (duck) dragToward(duck->transform().position());
    return currentGun()->IsLocked();
  }, 10));
  h->step();
  EXPECT_FALSE(h->shown(kCard));
  EXPECT_EQ(h->prefs().getInt("HintLock"), 1);
}

TEST(ScenarioHints, TheJungleExplainsTheWhistleWhenTheFirstFlockComes) {
  auto h = huntHarness("InfinityMode", 1,
                       {{"HintAim", "1"}, {"HintFire", "1"}, {"HintLock", "1"}, {"HintZoom", "1"},
                        {"Bag", "50"}, {"BagCapacity", "50"}, {"Ammo", "5"}});
  ASSERT_TRUE(h->runUntil([&] { return h->shown("HudPanel/WhistleButton"); }, 10));
  h->step();
  ASSERT_TRUE(h->shown(kCard));
  EXPECT_NE(cardText(*h).find("WHISTLE"), std::string::npos);
  ASSERT_EQ(h->press("HudPanel/WhistleButton"), PressResult::Clicked);
  h->run(0.5);
  EXPECT_FALSE(h->shown(kCard));
  EXPECT_EQ(h->prefs().getInt("HintWhistle"), 1);
}

TEST(ScenarioHints, TheFirstSpecialDuckIsPointedOut) {
  Sets sets = plentyOfCartridges();
  for (const char* k : {"HintAim", "HintFire", "HintLock", "HintZoom"}) sets.push_back({k, "1"});
  auto h = huntHarness("WaveMode", 1, sets);
  h->step();
  EXPECT_FALSE(h->shown(kCard));
  auto specials = engine().findAll<SpecialDuck>();
  ASSERT_EQ(specials.size(), 1u);
  specials[0]->spawnduck();  // as its own delayed call does, now and then
  h->step(2);
  ASSERT_TRUE(h->shown(kCard));
  EXPECT_NE(cardText(*h).find("special duck"), std::string::npos) << cardText(*h);
  EXPECT_EQ(h->prefs().getInt("HintSpecial"), 1);
  ASSERT_EQ(h->press(kCard), PressResult::Clicked);
  EXPECT_FALSE(h->shown(kCard));
}

TEST(ScenarioHints, TheBotTapsHintsAwayAsAPlayerWouldAndPlaysOn) {
  auto h = huntHarness("WaveMode", 1, plentyOfCartridges());
  std::ostringstream out;
  ASSERT_TRUE(program::attachHuntBot(h->runtime(), out));
  int cardFrames = 0;
  h->runUntil([&] {
    cardFrames += h->shown(kCard) ? 1 : 0;
    return h->runtime().quitRequested();
  }, 200);
  EXPECT_NE(out.str().find("outcome=pass"), std::string::npos) << out.str();
  int shown = 0;
  for (const char* k : {"HintAim", "HintFire", "HintLock", "HintZoom"}) shown += h->prefs().getInt(k);
  EXPECT_GE(shown, 1);
  EXPECT_LE(cardFrames, shown) << "each card is tapped away in the frame after it shows";
}

// A card is ours, not the hunt's: the clock stands while it is read, and it never sits
// under a popup.
TEST(ScenarioHints, TheClockStandsWhileACardIsReadAndACardHidesUnderAPopup) {
  auto h = huntHarness("WaveMode", 1, plentyOfCartridges());
  ASSERT_TRUE(h->runUntil([&] { return h->shown(kCard); }, 3));
  const float atShow = player()->timeLeft;
  h->run(2);
  ASSERT_TRUE(h->shown(kCard));
  EXPECT_FLOAT_EQ(player()->timeLeft, atShow) << "the clock stands under a card";
  SceneObject* popup = h->canvasChild("UpgradesAvailablePopup");
  ASSERT_NE(popup, nullptr);
  popup->setActive(true);
  h->step(2);
  EXPECT_FALSE(h->shown(kCard)) << "never under a popup";
  EXPECT_LT(player()->timeLeft, atShow) << "a hidden card holds nothing";
  popup->setActive(false);
  h->step();
  EXPECT_TRUE(h->shown(kCard)) << "it comes back when the popup goes";
  ASSERT_EQ(h->press(kCard), PressResult::Clicked);
  const float atClose = player()->timeLeft;
  h->run(1);
  EXPECT_NEAR(player()->timeLeft, atClose - 1, 0.05f) << "the clock runs again";
}

// The interstitial shown over the loading screen is still up when the hunt begins: a card
// that comes due under it (a duck in the crosshair) waits until the ad is closed.
TEST(ScenarioHints, ACardWaitsUnderAnInterstitialStillUpAsTheHuntBegins) {
  resetProcessState();
  HarnessOptions o;
  o.scene = "WaveMode";
  o.sets = plentyOfCartridges();
  o.sets.insert(o.sets.end(), {{"HintAim", "1"}, {"WaveIndex", "0"}, {"SceneName", "WaveMode"}});
  o.standIns = true;
  o.interstitialGap = 0;
  Harness h(o);
  h.run(1.5);  // the house ads load
  AdmobController* ads = AdmobController::Instance.get();
  ASSERT_TRUE(ads && ads->IsInterstitialLoaded());
  ads->ShowInterstitialAd();
  auto lookAtADuck = [] {
    if (SceneObject* duck = nearestLivingDuck()) eye()->transform().lookAt(duck->transform().position());
  };
  int underAd = 0;
  for (int i = 0; i < 60; ++i) {
    lookAtADuck();
    h.step();
    ASSERT_TRUE(h.findPath("AdCanvas/interstitial")->visible());
    underAd += h.shown(kCard);
  }
  EXPECT_EQ(underAd, 0) << "frames of a card under the ad";
  ASSERT_EQ(uiInput().click(h.findPath("AdCanvas/interstitial/Close")), PressResult::Clicked);
  h.step();
  lookAtADuck();
  h.step(2);
  EXPECT_TRUE(h.shown(kCard)) << "the card comes once the ad is gone";
}

}  // namespace
}  // namespace wf::test
