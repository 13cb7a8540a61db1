// The balloon shoot played headless: the play it spends, the countdown, the crosshair and its
// shot test, the prize ladder, quitting and the information panel.
#include "minigames/crosshair.h"
#include "scenes/tuning.h"
#include "screens/screen_manager.h"
#include "tests/minigames/balloon_shooting_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// A balloon of template `index` held still at a world point, so a test can aim at it.
SceneObject& balloonAt(ShootingGames& g, std::size_t index, Vec2 at) {
  // The copy hangs under the game's own object, as the balloons counted in the countdown test do.
  Balloon& b = g.balloon();
  SceneObject& o = g.h.engine().spawn(b.balloon[index], Vec3(at, 0), Quat(1, 0, 0, 0), &b.object());
  return o;
}

// The limit of 40 leaves room for a full game of about 30 seconds plus the 6 that three golden
// balloons add. A failed ASSERT here leaves only this helper, so the calling test carries on and
// its later checks fail too.
void runToEnd(ShootingGames& g) {
  ASSERT_TRUE(g.h.runUntil([&] { return g.balloon().istimeover; }, 40));
}

// The stored count goes 2, 1, 0 and then holds. It is read after a step each time, and each real
// opening is separated from the next by a confirmed quit, because opening a game that is already
// on screen costs nothing.
TEST(BalloonShoot, OpeningSpendsOnePlayPerOpeningAndNeverGoesBelowZero) {
  ShootingGames g;
  g.h.prefs().setInt("BalloonGame", 2);
  g.open("Balloon");
  g.open("Balloon");  // pressed again while it is open: already shown, nothing spent
  g.h.step();
  EXPECT_EQ(g.plays("BalloonGame"), 1);
  g.press("BalloonCanvas/QuitButton");
  g.press("BalloonCanvas/QuitPopup/YesButton");
  g.h.step();
  EXPECT_EQ(g.plays("BalloonGame"), 1) << "quitting refunds nothing";
  g.open("Balloon");
  g.h.step();
  EXPECT_EQ(g.plays("BalloonGame"), 0);
  g.press("BalloonCanvas/QuitButton");
  g.press("BalloonCanvas/QuitPopup/YesButton");
  g.h.step();
  g.open("Balloon");  // no play left: the hub says so and opens nothing
  g.h.step();
  EXPECT_FALSE(g.root("BalloonCanvas")->visible());
  EXPECT_TRUE(g.h.shown("MiniGamePopup"));
  // This skips the hub's check of the count, so it is the game's own spending that has to stop at
  // 0 rather than reach -1.
  g.openDirect("Balloon");  // opened all the same, a counter still holds at 0
  g.h.step();
  EXPECT_EQ(g.plays("BalloonGame"), 0);
}

// Seconds are cut down, not rounded: just under 30 left reads 00:29, 1.4 reads 00:01 and 0.4 reads
// 00:00. The game is over as soon as less than one whole second remains, not when the time reaches
// zero.
TEST(BalloonShoot, CountdownShowsWholeSecondsAndEndsUnderOneSecondLeft) {
  ShootingGames g;
  g.open("Balloon");
  g.h.step();
  Text* time = g.at("BalloonCanvas/FirstTextBox/FirstText")->get<Text>();
  EXPECT_EQ(time->text, "00:29");
  g.h.run(2);
  Balloon& b = g.balloon();
  // totaltime is the moment the game ends on the scene clock, not a duration. The extra frame
  // makes up for the one the next step uses, so that step sees 1.4 seconds left.
  b.totaltime = static_cast<float>(gameClock().timeSinceSceneLoad()) + 1.4f + Harness::kFrame;
  g.h.step();
  EXPECT_EQ(time->text, "00:01");
  EXPECT_FALSE(b.istimeover);
  b.totaltime -= 1.0f;  // 0.4 s left at the next frame's step
  g.h.step();
  EXPECT_EQ(time->text, "00:00");
  EXPECT_TRUE(b.istimeover);
  // A balloon is recognised as a child with a sprite renderer. The first count is taken on the
  // frame the game ends, the second after 3.1 seconds, so it reaches zero only if nothing new is
  // spawned after the end.
  int balloons = 0;
  for (auto& c : b.object().children()) balloons += c->get<SpriteRenderer2D>() ? 1 : 0;
  g.h.run(3.1);
  int left = 0;
  for (auto& c : b.object().children()) left += c->get<SpriteRenderer2D>() ? 1 : 0;
  EXPECT_GT(balloons, 0) << "those already out keep rising";
  EXPECT_EQ(left, 0) << "and are gone after their three seconds";
}

// Score and end time carry over from one case to the next, so each shot is judged by the change it
// makes. A golden balloon gives no points but moves the end of the game 2 seconds later.
TEST(BalloonShoot, CrosshairShotPopsTheBalloonUnderItAndScoresByColour) {
  ShootingGames g;
  g.h.prefs().setFloat("Sound", 0.4f);
  g.open("Balloon");
  g.h.step();
  Balloon& b = g.balloon();
  b.cancelInvoke("spawnballoon");  // only the balloons the test places
  struct Case {
    std::size_t tmpl;
    int points;
    float seconds;
  };
  // Templates: 0-1 red, 2-4 blue, 5-7 yellow, 8 golden.
  for (Case c : {Case{0, 10, 0}, Case{2, 5, 0}, Case{5, 1, 0}, Case{8, 0, 2}}) {
    SceneObject& target = balloonAt(g, c.tmpl, {2, 1});
    // The ref can still be asked whether the balloon exists once the object itself is gone.
    ObjectRef ref = target.ref();
    int before = b.score;
    float end = b.totaltime;
    // No frame is stepped between placing the balloon and firing, so it is still where it was put.
    g.aimAt("Balloon", g.onCanvas("Balloon", Vec3(2, 1.1f, 0)));
    ASSERT_EQ(g.press("BalloonCanvas/FireButton"), PressResult::Clicked);
    EXPECT_EQ(b.score - before, c.points) << target.tag();
    EXPECT_FLOAT_EQ(b.totaltime - end, c.seconds) << target.tag();
    // Points and time are credited during the press itself, while the balloon's removal is checked
    // one frame later.
    g.h.step();
    EXPECT_FALSE(ref.exists()) << target.tag() << " is popped";
  }
  // The four cases add up to 10 + 5 + 1 + 0 = 16.
  EXPECT_EQ(g.at("BalloonCanvas/SecondTextBox/SecondText")->get<Text>()->text, "16");

  // Sky only: the shot is heard and changes nothing.
  std::size_t sounds = soundLog().size();
  // The size of the sound log is compared first, so that its last entry is known to come from this
  // shot and not from an earlier pop.
  g.aimAt("Balloon", {200, 400});
  g.press("BalloonCanvas/FireButton");
  EXPECT_EQ(b.score, 16);
  ASSERT_GT(soundLog().size(), sounds);
  EXPECT_EQ(soundLog().back().clip, "shot");
  EXPECT_FLOAT_EQ(soundLog().back().volume, 0.4f) << "at the \"Sound\" volume";
}

// A drag moves the crosshair by its delta times the gain times one frame's duration, so it is a
// relative movement and not a jump to the finger.
TEST(BalloonShoot, CrosshairFollowsTheDragAndNeverLeavesTheScreen) {
  ShootingGames g;
  g.open("Balloon");
  g.h.step();
  Vec2 start = g.crosshair();
  SceneObject* area = g.at("BalloonCanvas/DragArea");
  uiInput().drag(area, {30, -20});
  EXPECT_NEAR(g.crosshair().x - start.x, 30 * tuning::kCrosshairDragGain * Harness::kFrame, 1e-3);
  EXPECT_NEAR(g.crosshair().y - start.y, -20 * tuning::kCrosshairDragGain * Harness::kFrame, 1e-3);
  // These drags are far longer than the screen and push into three different corners, so both axes
  // are tested against their lower and upper limits.
  for (Vec2 d : {Vec2(-1e5f, -1e5f), Vec2(1e5f, 1e5f), Vec2(-1e5f, 1e5f)}) {
    uiInput().drag(area, d);
    Vec2 c = g.crosshair();
    EXPECT_TRUE(c.x >= 0 && c.x <= kCanvasWidth && c.y >= 0 && c.y <= kCanvasHeight)
        << c.x << "," << c.y;
  }
  // A touch does not jump it to the finger.
  Vec2 before = g.crosshair();
  g.h.pointerDown({640, 360});
  g.h.pointerUp({640, 360});
  EXPECT_EQ(g.crosshair(), before);
}

// The scores sit on both sides of several rung edges: 25 still pays 2 energy while 26 pays 5, and
// 100 pays cartridges while 101 pays coins. The last rung is open at the top, so 276 and 900 pay
// the same.
TEST(BalloonShoot, FinalScorePaysItsRungOfTheLadderOnce) {
  const PrizeRow rungs[] = {
      {25, "BLN_ENG_2", "Energy", 2},          {26, "BLN_ENG_5", "Energy", 5},
      {51, "BLN_BLT_10", "BulletStock", 10},   {100, "BLN_BLT_20", "BulletStock", 20},
      {101, "BLN_COINS_100", "TOTAL_COIN_KEY", 100}, {150, "BLN_COINS_250", "TOTAL_COIN_KEY", 250},
      {175, "BLN_COINS_500", "TOTAL_COIN_KEY", 500}, {176, "BLN_SPIN", "SpinnerGame", 1},
      {225, "BLN_GUN_FULL", "fullupdatedgun", 1},    {250, "BLN_BAG_FULL", "fullupdatedbag", 1},
      {275, "BLN_GUNGRIP_FULL", "fullgripgun", 1},   {276, "BLN_GUNCPT_FULL", "fullcapacitygun", 1},
      {900, "BLN_GUNCPT_FULL", "fullcapacitygun", 1},
  };
  for (const PrizeRow& r : rungs) {
    // A new game for each row keeps the event count and the profile free of earlier prizes.
    ShootingGames g;
    g.h.prefs().setInt("BalloonGame", 1);
    int before = g.h.prefs().getInt(r.key);
    g.open("Balloon");
    g.h.step();
    g.balloon().score = r.played;
    runToEnd(g);
    // Two more seconds and a key press after the end give a second payment the chance to show up;
    // the event count below must still be 1.
    g.h.run(2);
    g.h.key(Key::F);
    EXPECT_TRUE(g.h.analytics().has(r.event)) << r.played;
    EXPECT_EQ(eventCount(g.h, "BLN_"), 1) << r.played << ": one prize a game";
    EXPECT_EQ(g.h.prefs().getInt(r.key) - before, r.gain) << r.played;
    EXPECT_FALSE(g.popupText("RewardPopup").empty()) << r.played;
  }
}

TEST(BalloonShoot, ThePrizePopupFollowsAndCollectingLeadsBackToTheMainCanvas) {
  ShootingGames g;
  g.open("Balloon");
  g.h.step();
  // 60 falls on the rung that pays 10 cartridges, which the popup text has to match.
  g.balloon().score = 60;
  runToEnd(g);
  EXPECT_TRUE(g.root("BalloonCanvas")->visible()) << "the game stays on screen under the popup";
  g.h.run(1.1);
  EXPECT_EQ(g.popupText("RewardPopup"), "You Got 10 Cartridges");
  g.h.step(3);  // the collect button shows a frame or two later
  ASSERT_EQ(g.press("MiniGameCanvas/RewardPopup/CollectButton"), PressResult::Clicked);
  EXPECT_TRUE(g.backAtHub());
}

// A score of 0 is not the bottom of the ladder: it sends no prize event and leads to the other
// popup, even though balloons were hit.
TEST(BalloonShoot, OnlyGoldenBalloonsMakeALongerGameWithNoPrize) {
  ShootingGames g;
  g.open("Balloon");
  g.h.step();
  Balloon& b = g.balloon();
  float end = b.totaltime;
  for (int i = 0; i < 3; ++i) {
    balloonAt(g, 8, {-3, 0});
    g.aimAt("Balloon", g.onCanvas("Balloon", Vec3(-3, 0.1f, 0)));
    g.press("BalloonCanvas/FireButton");
  }
  // Three golden balloons at 2 seconds each.
  EXPECT_FLOAT_EQ(b.totaltime - end, 6);
  double opened = gameClock().timeSinceSceneLoad();
  runToEnd(g);
  // The game now lasts about 36 seconds from its opening, and the bound of 34 lies well above the
  // normal 30.
  EXPECT_GT(gameClock().timeSinceSceneLoad() - opened, 34);
  EXPECT_EQ(b.score, 0);
  EXPECT_EQ(eventCount(g.h, "BLN_"), 0);
  g.h.run(1.1);
  EXPECT_EQ(g.popupText("NoRewardPopup"), "No Balloon Shot");
  ASSERT_EQ(g.press("MiniGameCanvas/NoRewardPopup/CloseButton"), PressResult::Clicked);
  EXPECT_TRUE(g.backAtHub());
}

TEST(BalloonShoot, QuitQuestionStopsTheClockAndQuittingPaysNothing) {
  ShootingGames g;
  g.h.prefs().setInt("BalloonGame", 1);
  g.open("Balloon");
  g.h.run(1);
  Balloon& b = g.balloon();
  // 200 is a score that would earn a prize if the game ran out, so a quit that paid by mistake
  // would show up as a second BLN_ event.
  b.score = 200;
  ASSERT_EQ(g.press("BalloonCanvas/QuitButton"), PressResult::Clicked);
  EXPECT_EQ(gameClock().timeScale(), 0);
  EXPECT_TRUE(g.at("BalloonCanvas/QuitPopup")->visible());
  float left = b.timeleft;
  // Frames are still stepped here, but at time scale 0 the scene clock the countdown depends on
  // stands still.
  g.h.run(2);
  EXPECT_FLOAT_EQ(b.timeleft, left) << "the countdown waits under the question";
  g.press("BalloonCanvas/QuitPopup/NoButton");
  EXPECT_EQ(gameClock().timeScale(), 1);
  EXPECT_FALSE(g.at("BalloonCanvas/QuitPopup")->visible());
  g.press("BalloonCanvas/QuitButton");
  g.press("BalloonCanvas/QuitPopup/YesButton");
  // The wait gives a late prize time to appear before the events are counted.
  g.h.run(2);
  EXPECT_TRUE(g.h.analytics().has("BLN_QUIT"));
  EXPECT_EQ(eventCount(g.h, "BLN_"), 1) << "nothing but the quit";
  EXPECT_EQ(g.plays("BalloonGame"), 0);
  EXPECT_TRUE(g.backAtHub());
}

TEST(BalloonShoot, InformationPanelStopsTheClockUntilClosed) {
  ShootingGames g;
  g.open("Balloon");
  g.h.run(1);
  Balloon& b = g.balloon();
  ASSERT_EQ(g.press("BalloonCanvas/InfoButton"), PressResult::Clicked);
  EXPECT_TRUE(g.at("BalloonCanvas/BalloonInfo")->visible());
  float left = b.timeleft;
  g.h.run(3);
  EXPECT_FLOAT_EQ(b.timeleft, left);
  EXPECT_EQ(g.press("BalloonCanvas/FireButton"), PressResult::Covered);  // the panel takes the tap
  ASSERT_EQ(g.press("BalloonCanvas/BalloonInfo/OkButton"), PressResult::Clicked);
  EXPECT_FALSE(g.at("BalloonCanvas/BalloonInfo")->visible());
  g.h.run(1);
  // The bound is a little under the full second that was run, which leaves room for frame
  // rounding.
  EXPECT_LT(b.timeleft, left - 0.9f);
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

// The same seed drives both the game and the bot. A score above 25 means the bot got past the
// lowest rung, and the prize it reports must be an event the game really sent.
TEST(BalloonShoot, BotPlaysAGameToItsPrizeForSeedsOneToThree) {
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    ShootingGames g(seed);
    g.open("Balloon");
    program::ShootingBot bot(seed);
    ASSERT_TRUE(botPlays(g, bot)) << seed;
    const program::ShootingOutcome& o = bot.outcome();
    EXPECT_EQ(o.game, "balloon");
    EXPECT_EQ(o.score, g.balloon().score);
    EXPECT_GT(o.score, 25) << "it hits balloons, seed " << seed;
    EXPECT_TRUE(g.h.analytics().has(o.prize)) << bot.outcomeLine();
    std::cout << "seed " << seed << ": " << bot.outcomeLine() << "\n";
  }
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

// On a phone wider than the reference canvas the widgets move toward their edges; the
// crosshair must still be drawn over the point its shot tests.
TEST(BalloonShoot, CrosshairIsDrawnWhereItShootsOnAWideScreen) {
  ShootingGames g;
  g.open("Balloon");
  g.h.step();
  uiInput().setView(UiView{2340, 1080});
  for (Vec2 aim : {Vec2(150, 120), Vec2(1100, 600), Vec2(640, 360)}) {
    g.aimAt("Balloon", aim);
    // The placement of the drawn cross is compared with the pointer position that the shot uses;
    // half a canvas unit of difference is allowed.
    UiBox drawn = uiPlacement(*g.pointer().findChild("Cross"));
    EXPECT_NEAR(glm::distance(drawn.centre, g.crosshair()), 0, 0.5f) << aim.x << "," << aim.y;
  }
  // And it reaches the whole screen, which is wider than the reference canvas there.
  uiInput().drag(g.at("BalloonCanvas/DragArea"), {-1e5f, 0});
  // Canvas x starts at 0 on the reference canvas, so the left edge of the wider screen lies at
  // minus the margin.
  Vec2 margin = uiInput().view().margin();
  EXPECT_NEAR(g.crosshair().x, -margin.x, 1e-3);
  EXPECT_GT(margin.x, 100);
  // The view belongs to the shared UI input, not to this game, so the default is put back for the
  // tests that follow.
  uiInput().setView(UiView{});
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

TEST(BalloonShoot, TwoQuickTapsOnTheHubButtonSpendOnePlay) {
  ShootingGames g;
  g.h.prefs().setInt("BalloonGame", 3);
  // The panel has to be showing before its button can take a click.
  ScreenManager::SetActive("Canvas", "MiniGame");
  g.h.step();
  SceneObject* button = g.h.canvasChild("MiniGame/BalloonCard/BalloonButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(uiInput().click(button), PressResult::Clicked);
  uiInput().click(button);  // the panel is already gone under the game
  g.h.step();
  // The second click comes in the same frame as the first and this one a frame later, so both
  // kinds of repeat are covered. Only the first may spend a play, which takes the count from 3 to
  // 2.
  uiInput().click(button);
  g.h.step();
  EXPECT_TRUE(g.balloon().object().visible());
  EXPECT_EQ(g.plays("BalloonGame"), 2);
}

}  // namespace
}  // namespace wf::test
