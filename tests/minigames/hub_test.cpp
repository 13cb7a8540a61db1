// The hub: the daily spin clock on the wall clock, the first-spin popup, opening a game spends
// one play however fast it is pressed, no counter goes below zero, quitting refunds nothing,
// and every popup leads back to the main canvas.
#include "hunt/duck.h"
#include "minigames/menu_offer_buttons.h"
#include "platform/ads.h"
#include "platform/sprites2d.h"
#include "platform/ui.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_build.h"
#include "services/admob_controller.h"
#include "tests/minigames/hub_fixture.h"

namespace wf::test {
namespace {

using HubDaily = HubTest;
using HubOpening = HubTest;
using HubPopups = HubTest;

// Gives the date `seconds` before the test's clock in the text form the profile keeps under
// SpinDate. As the wait is one day, ago(clock, 86400 - 30) leaves 30 seconds to go.
std::string ago(eng::ManualWallClock& c, double seconds) {
  return formatDateTime(c.now().addSeconds(-seconds));
}

// The span is the last grant plus one day, minus now. A grant 3661 seconds ago leaves 86400 - 3661
// = 82739 seconds, which splits into 22 h, 58 min and 59 s.
TEST(HubClockParts, SplitsTheSignedSpanAsAClockShowsIt) {
  DateTime now = DateTime::fromFields(2026, 3, 10, 12, 0, 0);
  struct Case {
    // Positive means the grant lies in the past; a negative value puts it in the future, as after
    // the device clock was set back.
    double lastBefore;  // seconds before now of the last grant
    int h, m, s;
  } cases[] = {
      {0, 0, 0, 0},                  // exactly a day to go: the parts beyond days are 0
      {3600 + 61, 22, 58, 59},       // 22:58:59 left
      {86400 - 30, 0, 0, 30},        // half a minute left
      {86400 + 90, 0, -1, -30},      // overdue: every part negative
      {-(3600 * 2), 2, 0, 0},        // clock set back: 1 day 2 hours left, days dropped
  };
  for (const Case& c : cases) {
    // Parts are cut toward zero and each carries the sign: 90 seconds overdue gives 0, -1, -30.
    // The hours alone therefore can't tell an overdue spin from one due within the hour.
    SpanParts p = remainingUntilNextSpin(now.addSeconds(-c.lastBefore), now);
    EXPECT_EQ(p.hours, c.h) << c.lastBefore;
    EXPECT_EQ(p.minutes, c.m) << c.lastBefore;
    EXPECT_EQ(p.seconds, c.s) << c.lastBefore;
  }
}

// A profile without SpinDate counts as a first start. The panel's countdown leaves such a profile
// alone, and it is the popup that writes the date and the first spin.
TEST_F(HubDaily, FirstStartWritesTheDateShowsThePopupAndSetsExactlyOneSpin) {
  prefs().setInt("SpinnerGame", 3);  // overwritten, not increased
  openPanel();
  EXPECT_EQ(text(hub().timetext), "24:00:00") << "no date yet: the clock shows nothing new";
  hub().showfirstspinpopup();
  EXPECT_EQ(getInt("SpinnerGame"), 1);
  EXPECT_EQ(prefs().getString("SpinDate"), formatDateTime(clock.now()));
  EXPECT_TRUE(h->canvasChild("FirstSpinPopup")->activeSelf());
  EXPECT_EQ(text(hub().spintext), "1");
  hub().laterpressed();
  EXPECT_FALSE(h->canvasChild("FirstSpinPopup")->activeSelf());
}

TEST_F(HubDaily, ThePopupGrantsUpToAMinuteBeforeTheClockWould) {
  prefs().setString("SpinDate", ago(clock, 86400 - 30));
  openPanel();
  EXPECT_EQ(text(hub().timetext), "00:00:30");
  // The countdown has already ticked once inside openPanel and granted nothing, so the spin
  // counted below comes from the popup alone.
  EXPECT_EQ(getInt("SpinnerGame"), 0);
  hub().showfirstspinpopup();
  EXPECT_EQ(getInt("SpinnerGame"), 1);
  EXPECT_TRUE(h->canvasChild("FirstSpinPopup")->activeSelf());
}

// The panel stays closed here, which leaves the popup as the one thing that could grant. With 23
// hours left it must neither add a spin nor appear.
TEST_F(HubDaily, ThePopupGrantsNothingWhileHoursRemain) {
  prefs().setString("SpinDate", ago(clock, 3600));
  hub().showfirstspinpopup();
  EXPECT_EQ(getInt("SpinnerGame"), 0);
  EXPECT_FALSE(h->canvasChild("FirstSpinPopup")->activeSelf());
}

TEST_F(HubDaily, TheClockGrantsOnceWhenTheDayIsUpAndCountsTheNextOne) {
  prefs().setString("SpinDate", ago(clock, 86400 - 2));
  openPanel();
  EXPECT_EQ(text(hub().timetext), "00:00:02");
  // Moves from two seconds before the end of the day to half a second past it. The wall clock
  // moves when the test advances it, not with the frames stepped.
  clock.advance(2.5);
  h->step(1);
  EXPECT_EQ(getInt("SpinnerGame"), 1);
  EXPECT_EQ(text(hub().spintext), "1");
  h->step(1);
  EXPECT_EQ(text(hub().timetext), "23:59:59");
  // Thirty more frames at the same wall time: if the grant did not also store a new date, each of
  // them would find the day still up and add another spin.
  h->step(30);
  EXPECT_EQ(getInt("SpinnerGame"), 1) << "one grant per day";
  hub().showfirstspinpopup();
  EXPECT_EQ(getInt("SpinnerGame"), 1) << "nor a second one from the popup in the same second";
}

TEST_F(HubDaily, TheClockRunsOnlyWhileThePanelIsShown) {
  // The spin is ten seconds overdue before any frame runs, so the count staying at 0 shows that
  // the hub doesn't check the date behind the hunt's screen.
  prefs().setString("SpinDate", ago(clock, 86400 + 10));
  h->step(5);  // the hunt's own screen is up
  EXPECT_EQ(getInt("SpinnerGame"), 0);
  openPanel();
  EXPECT_EQ(getInt("SpinnerGame"), 1);
}

TEST_F(HubDaily, AClockSetBackShowsTheHoursBeyondTheDaysAndAWholeDayGrantsAtOnce) {
  // A date two hours ahead leaves 26 hours. The day is dropped from the display, giving 02:00:00,
  // and as the hours are not zero nothing is granted.
  prefs().setString("SpinDate", formatDateTime(clock.now().addSeconds(7200)));
  openPanel();
  EXPECT_EQ(text(hub().timetext), "02:00:00");
  EXPECT_EQ(getInt("SpinnerGame"), 0);
  // Two days ahead leaves exactly three days, so hours, minutes and seconds are all 0. The
  // countdown takes that as time up, although whole days remain.
  prefs().setString("SpinDate", formatDateTime(clock.now().addDays(2)));
  h->step(1);
  EXPECT_EQ(getInt("SpinnerGame"), 1);
}

TEST_F(HubDaily, AnUnreadableDateGrantsOneSpinAndIsRewritten) {
  prefs().setString("SpinDate", "13/45/20x6 99:00");
  openPanel();
  // Many frames are run because an unreadable date left in place would grant again on each one; a
  // count of 1 shows it was replaced at the first grant.
  h->step(20);
  EXPECT_EQ(getInt("SpinnerGame"), 1);
  EXPECT_TRUE(parseDateTime(prefs().getString("SpinDate")).has_value());
  prefs().setString("SpinDate", "garbage");
  clock.advance(1);
  // No frame passes after the date is damaged again, so the popup meets it before the countdown
  // can. It adds to the count here, 1 to 2, whereas a missing date sets the count to 1.
  hub().showfirstspinpopup();
  EXPECT_EQ(getInt("SpinnerGame"), 2);
  EXPECT_TRUE(parseDateTime(prefs().getString("SpinDate")).has_value());
}

TEST_F(HubOpening, OpeningTheWheelSpendsOnePlayHoweverOftenItIsPressed) {
  prefs().setInt("SpinnerGame", 2);
  // A grant one minute old keeps the daily spin out of the count and makes freeSpinnerGame take
  // its countdown path instead of granting.
  prefs().setString("SpinDate", ago(clock, 60));
  openPanel();
  h->press("MiniGame/Window/../SpinnerCard/SpinButton");
  SceneObject* spin = h->canvasChild("MiniGame/SpinnerCard/SpinButton");
  ASSERT_TRUE(spin);
  uiInput().click(spin);
  // These calls follow each other without a frame between them, so the guard against a second
  // opening has to hold at once. Starting from two plays, a second spend would show as 0 rather
  // than 1.
  hub().SpinnerGameclicked();
  hub().SpinnerGameclicked();
  hub().freeSpinnerGame();
  h->step(2);
  EXPECT_EQ(getInt("SpinnerGame"), 1);
  EXPECT_TRUE(visible(hub().freespinnergame));
  EXPECT_FALSE(visible(hub().maincanvas));
  EXPECT_EQ(text(hub().spintext), "1");
  EXPECT_TRUE(h->analytics().has("Spinner"));
}

TEST_F(HubOpening, WithNoSpinNothingOpensAndNoBoardOrBalloonPlayShowsThePopup) {
  openPanel();
  prefs().setString("SpinDate", ago(clock, 60));
  hub().SpinnerGameclicked();
  EXPECT_FALSE(visible(hub().freespinnergame));
  hub().BoardGameclicked();
  EXPECT_TRUE(visible(hub().minigamepopup));
  hub().okpressed();
  EXPECT_FALSE(visible(hub().minigamepopup));
  hub().BalloonGameclicked();
  EXPECT_TRUE(visible(hub().minigamepopup));
  // Each popup is dismissed before the next game is tried, otherwise the next check would pass on
  // the one still showing.
  hub().okpressed();
  // The duck game shares the BalloonGame counter with the balloon game, so an empty BalloonGame is
  // enough to refuse it.
  hub().Duck2DGameclicked();
  EXPECT_TRUE(visible(hub().minigamepopup));
  EXPECT_EQ(getInt("BoardGame"), 0);
  EXPECT_EQ(getInt("BalloonGame"), 0);
}

// Without a stored date the free spin is granted and spent in the same call: the count goes up by
// one and back to 0 while the wheel opens. The date is written too, which is what turns a second
// call into a mere countdown.
TEST_F(HubOpening, TheFreeDailySpinOnANewProfileOpensTheWheelAndEndsWhereTheCountWas) {
  openPanel();
  hub().freeSpinnerGame();
  h->step(1);
  EXPECT_TRUE(hub().clock->activeSelf());
  EXPECT_TRUE(visible(hub().freespinnergame));
  EXPECT_EQ(getInt("SpinnerGame"), 0);
  EXPECT_FALSE(prefs().getString("SpinDate").empty());
  // With a date present it only shows the countdown.
  hub().quitproceed();
  prefs().setInt("SpinnerGame", 0);
  hub().freeSpinnerGame();
  EXPECT_FALSE(visible(hub().freespinnergame));
}

// spendPlay reports whether a play was taken, and callers can rely on false meaning the counter
// was left as it was.
TEST_F(HubOpening, APlaySpentAtZeroStaysAtZero) {
  prefs().setInt("BoardGame", 0);
  EXPECT_FALSE(MiniGameManager::spendPlay("BoardGame"));
  EXPECT_EQ(getInt("BoardGame"), 0);
  prefs().setInt("BoardGame", -2);  // a damaged profile is not pushed further down
  EXPECT_FALSE(MiniGameManager::spendPlay("BoardGame"));
  EXPECT_EQ(getInt("BoardGame"), -2);
}

TEST_F(HubOpening, QuittingTheWheelRefundsNothingAndLeadsBackToThePanel) {
  prefs().setInt("SpinnerGame", 1);
  openPanel();
  hub().SpinnerGameclicked();
  h->step(1);
  EXPECT_EQ(getInt("SpinnerGame"), 0);
  // Quitting takes two steps: quitgame freezes game time while it asks, and proceedquit must set
  // the scale back to 1 before returning, or the hunt behind would stay frozen.
  spinner().quitgame();
  EXPECT_EQ(h->engine().clock().timeScale(), 0);
  spinner().proceedquit();
  h->step(1);
  EXPECT_EQ(h->engine().clock().timeScale(), 1);
  // The panel is showing again in this frame, but with no SpinDate stored its countdown grants
  // nothing, so a refund would be visible here as 1.
  EXPECT_EQ(getInt("SpinnerGame"), 0);
  EXPECT_TRUE(visible(hub().maincanvas));
  EXPECT_TRUE(h->shown("MiniGame"));
  EXPECT_FALSE(visible(hub().minicanvas));
  EXPECT_FALSE(visible(hub().freespinnergame));
  EXPECT_TRUE(h->analytics().has("SPIN_QUIT"));
}

TEST_F(HubOpening, AShootingGameThatIsMissingIsLoggedAndTheHubStays) {
  // A scene built without the board game: the hub must stay put, spending nothing.
  for (auto& r : h->engine().roots())
    if (r->name() == "BoardCanvas") h->engine().destroy(r.get());
  h->step(1);
  prefs().setInt("BoardGame", 1);
  // Capture has to begin before the click, since the message is written during the call.
  h->log().startCapture();
  openPanel();
  hub().BoardGameclicked();
  EXPECT_TRUE(h->logged("Invalid name for the mini-game of Board"));
  EXPECT_TRUE(h->shown("MiniGame"));
  EXPECT_EQ(getInt("BoardGame"), 1);
}

// The argument selects the step: 1 opens the information and stops game time, 2 closes it and lets
// time run again.
TEST_F(HubOpening, InformationTwiceRestoresTheClock) {
  hub().infopressed(1);
  EXPECT_EQ(h->engine().clock().timeScale(), 0);
  hub().infopressed(2);
  EXPECT_EQ(h->engine().clock().timeScale(), 1);
}

TEST_F(HubPopups, TheCollectButtonComesAFrameLaterAndCollectingReturnsToTheMainCanvas) {
  prefs().setInt("SpinnerGame", 1);
  openPanel();
  hub().SpinnerGameclicked();
  h->step(1);
  hub().showrewardpopup("You Got 100 Coins");
  // Checked before any frame has run, while the button is still hidden; the two steps that follow
  // give it time to appear.
  EXPECT_FALSE(visible(hub().collectbtn));
  h->step(2);
  EXPECT_TRUE(visible(hub().collectbtn));
  h->ads().interstitial = false;
  // A marker value: with no interstitial ready, collecting must leave AdScreen untouched, and an
  // empty string could not show that as clearly.
  prefs().setString("AdScreen", "before");
  uiInput().click(hub().collectbtn.get());
  h->step(1);
  EXPECT_EQ(prefs().getString("AdScreen"), "before");
  EXPECT_FALSE(visible(hub().rewardpopup));
  EXPECT_FALSE(visible(hub().minicanvas));
  EXPECT_TRUE(visible(hub().maincanvas));
  EXPECT_TRUE(h->shown("MiniGame"));
}

TEST_F(HubPopups, CollectingWithAnInterstitialReadyNamesTheClaim) {
  // The menu brings the ads controller; a hunt started on its own has none, so add one.
  if (!AdmobController::Instance) h->engine().create("AdmobController").add<AdmobController>();
  // The frame lets a freshly added controller start before its Instance is relied on.
  h->step(1);
  ASSERT_TRUE(AdmobController::Instance);
  h->ads().interstitial = true;
  hub().showrewardpopup("x");
  // Calls the operation directly, so there is no need to wait for the collect button to appear.
  hub().collectreward();
  EXPECT_EQ(prefs().getString("AdScreen"), "RewardedGameClaim");
}

TEST_F(HubPopups, TheNoPrizePopupClosesBackToTheMainCanvas) {
  prefs().setInt("SpinnerGame", 1);
  openPanel();
  hub().SpinnerGameclicked();
  // The text is the board game's, but the popup is shared: closing it must also hide whichever
  // game was open, here the wheel.
  hub().showNorewardpopup("Shot Missed");
  h->step(1);
  EXPECT_TRUE(visible(hub().norewardpopup));
  uiInput().click(h->findPath("MiniGameCanvas/NoRewardPopup/CloseButton"));
  h->step(1);
  EXPECT_FALSE(visible(hub().norewardpopup));
  EXPECT_TRUE(visible(hub().maincanvas));
  EXPECT_FALSE(visible(hub().freespinnergame));
}

// A menu panel like the main menu's, for the mini-game and video buttons.
void buildMenuLike(Engine& e) {
  SceneObject& canvas = e.create("Canvas");
  canvas.add<Canvas>();
  SceneObject& panel = scenes::screen(canvas, "MainMenuPanel", false, true);
  SceneObject& btn = scenes::uiObject(panel, "MiniGameButton", Vec2(100, 100), Vec2(80, 80));
  // The label starts empty, so the number read from it later must have been written by the hub's
  // code.
  scenes::label(btn, "Count", Vec2(130, 70), Vec2(30, 30), "", 20);
  scenes::uiObject(panel, "VideoAdButton", Vec2(200, 100), Vec2(80, 80));
  // The root is left bare on purpose and has to exist before addMiniGameParts runs, which puts the
  // hub on it.
  e.create("MiniGames");
  scenes::addMiniGameParts({e, canvas, scenes::SceneKind::Menu});
}

TEST(HubMenuButtons, TheMiniGameButtonFollowsThePlaysAndTheVideoButtonTheLoadedVideo) {
  eng::ManualWallClock clock;
  // Installed before the harness is built, so that the hub reads the test's time from its first
  // frame.
  eng::installWallClock(&clock);
  {
    Harness h({.scene = "MenuLike", .scenes = {{"MenuLike", buildMenuLike}}});
    h.step(2);
    SceneObject* btn = h.canvasChild("MainMenuPanel/MiniGameButton");
    ASSERT_TRUE(btn);
    EXPECT_FALSE(btn->activeSelf());
    ASSERT_TRUE(findMiniGameManager()) << "the menu's own MiniGames got its hub";
    // Grants the first spin, which with the two board plays set next makes the 3 expected on the
    // button: the count is the sum over the games.
    findMiniGameManager()->showfirstspinpopup();
    h.prefs().setInt("BoardGame", 2);
    h.step(1);
    EXPECT_TRUE(btn->activeSelf());
    EXPECT_EQ(h.get<Text>("MainMenuPanel/MiniGameButton/Count")->text, "3");
    EXPECT_FALSE(h.canvasChild("MainMenuPanel/VideoAdButton")->activeSelf());
  }
  // The installed clock is a local of this test. It is removed after the inner block has destroyed
  // the harness and before the clock itself goes away.
  eng::installWallClock(nullptr);
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

using HubInTheHunt = HubTest;

TEST_F(HubInTheHunt, ASpecialDuckLeadsToTheHubAndBackIntoTheRunningHunt) {
  // SetUp has already started a hunt, and start builds the new harness before it lets go of the
  // old one. Resetting first keeps two from being alive at once.
  h.reset();
  start({.scene = "WaveMode", .sets = {{"Bag", "50"}, {"Ammo", "5"}}});
  SceneObject* special = h->findPath("SpecialDucks");
  ASSERT_TRUE(special);
  SceneObject* duck = special->findChild("BoardDuck");
  ASSERT_TRUE(duck);
  // Released by hand, because whether a hunt sends out a special duck by itself depends on the
  // seed.
  duck->setActive(true);
  // The duck is killed once the hunt is running, so that the later check of Started shows the
  // popup holding the hunt rather than a hunt that had not begun.
  ASSERT_TRUE(h->runUntil([] { return ScreenManager::Started; }, 10)) << h->currentScreen();
  duck->get<Duck>()->Die();
  h->step(2);
  EXPECT_EQ(getInt("BoardGame"), 1);
  ASSERT_TRUE(h->shown("RewardedGame Popup"));
  EXPECT_FALSE(ScreenManager::Started);

  // Gives a play for a detour through the wheel: leaving a game must lead back to the hub panel,
  // and from there the hunt must still be able to resume.
  prefs().setInt("SpinnerGame", 1);
  EXPECT_EQ(h->press("RewardedGame Popup/PlayRewardedGame"), PressResult::Clicked);
  h->run(0.5);
  ASSERT_TRUE(h->shown("MiniGame"));
  EXPECT_EQ(h->get<Text>("MiniGame/BoardCard/Count")->text, "1");

  EXPECT_EQ(h->press("MiniGame/SpinnerCard/SpinButton"), PressResult::Clicked);
  h->step(1);
  ASSERT_TRUE(visible(hub().freespinnergame));
  // Leaves through the real buttons. The second click has to work while the quit question holds
  // game time at zero.
  uiInput().click(spinnerUi("QuitButton"));
  uiInput().click(spinnerUi("SpinQuitPopup/LeaveButton"));
  h->step(1);
  ASSERT_TRUE(h->shown("MiniGame"));

  EXPECT_EQ(h->press("MiniGame/BackFromMiniGame"), PressResult::Clicked);
  h->run(0.5);
  EXPECT_TRUE(h->shown("HudPanel"));
  EXPECT_TRUE(ScreenManager::Started);
  // The mini-games' camera must be off again once the hunt is back on screen.
  EXPECT_FALSE(h->find("MiniCamera")->get<Camera2D>()->enabled());
}

TEST_F(HubInTheHunt, TwoHuntsInFiveReleaseASpecialDuckSevenSecondsIn) {
  int released = 0;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    h.reset();
    start({.scene = "WaveMode", .seed = seed});
    // Stops half a second short of the seventh second; the further second below carries the hunt
    // past it, so the release is pinned between the two checks.
    h->run(6.5);
    auto up = [&] {
      SceneObject* s = h->findPath("SpecialDucks");
      return s && (s->findChild("BoardDuck")->activeSelf() || s->findChild("BalloonDuck")->activeSelf());
    };
    EXPECT_FALSE(up());
    h->run(1);
    released += up();
  }
  // At two in five, 20 hunts give 8 on average. The accepted 3 to 15 is wide enough for chance,
  // yet rules out a duck that hardly ever or nearly always comes.
  EXPECT_GT(released, 2);
  EXPECT_LT(released, 16);
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

TEST(HubInTheMenu, TheMenusButtonsFollowThePlaysAndTheReadyVideo) {
  eng::ManualWallClock clock;
  eng::installWallClock(&clock);
  {
    // A SpinDate of this very moment leaves a full day to wait, so no daily spin can bring up the
    // mini-game button before the test adds plays.
    Harness h({.sets = {{"Claimed", "1"}, {"SpinDate", formatDateTime(clock.now())}}});
    h.run(5);  // past the splash
    SceneObject* mini = h.canvasChild("MainMenuPanel/MiniGameButton");
    SceneObject* video = h.canvasChild("MainMenuPanel/VideoAdButton");
    ASSERT_TRUE(mini && video);
    ASSERT_TRUE(h.shown("MainMenuPanel"));
    EXPECT_FALSE(mini->activeSelf()) << "no plays: no mini-game button";
    h.prefs().setInt("BalloonGame", 2);
    ASSERT_TRUE(AdmobController::Instance);
    // The video is requested first and then marked ready, so that the controller has an ad whose
    // state it can report.
    AdmobController::Instance->RequestAndLoadRewardedAd();
    h.ads().rewarded = true;
    h.step(1);
    EXPECT_TRUE(mini->activeSelf());
    EXPECT_EQ(h.get<Text>("MainMenuPanel/MiniGameButton/Count")->text, "2");
    EXPECT_TRUE(video->activeSelf());
    // Withdrawing the video hides the button a frame later, which shows that its state is followed
    // continuously and not just set once on loading.
    h.ads().rewarded = false;
    h.step(1);
    EXPECT_FALSE(video->activeSelf());
  }
  eng::installWallClock(nullptr);
}

}  // namespace
}  // namespace wf::test
