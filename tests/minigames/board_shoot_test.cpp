// The board shoot played headless: one shot, the area hit names the prize, a miss pays nothing,
// and whatever the shot hits, the player is never left in a game without a way out.
#include "platform/physics2d.h"
#include "scenes/tuning.h"
#include "tests/minigames/balloon_shooting_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

float ringMiddle(int area) {
  float outer = tuning::kBoardOuterRadius - tuning::kBoardRingWidth * static_cast<float>(area - 1);
  return area == 10 ? 0 : outer - tuning::kBoardRingWidth / 2;
}

// Aims at the middle of ring `area` right of the board's centre, as it is now.
void aimAtRing(ShootingGames& g, int area) {
  Vec3 centre = g.board().object().transform().position();
  g.aimAt("Board", g.onCanvas("Board", centre + Vec3(ringMiddle(area), 0, 0)));
}

TEST(BoardShoot, TheAreaHitNamesThePrize) {
  const PrizeRow areas[] = {
      {1, "BRD_ENG_2", "Energy", 2},          {2, "BRD_ENG_5", "Energy", 5},
      {3, "BRD_BLT_10", "BulletStock", 10},   {4, "BRD_BLT_20", "BulletStock", 20},
      {5, "BRD_COIN_100", "TOTAL_COIN_KEY", 100}, {6, "BRD_COIN_250", "TOTAL_COIN_KEY", 250},
      {7, "BRD_COIN_500", "TOTAL_COIN_KEY", 500}, {8, "BRD_SPIN", "SpinnerGame", 1},
      {9, "BRD_GUN_FULL", "fullupdatedgun", 1},   {10, "BRD_BAG_FULL", "fullupdatedbag", 1},
  };
  for (const PrizeRow& a : areas) {
    ShootingGames g(static_cast<std::uint64_t>(a.played));
    g.h.prefs().setInt("BoardGame", 1);
    int before = g.h.prefs().getInt(a.key);
    g.open("Board");
    g.h.run(0.7);  // the board is on its way somewhere
    EXPECT_EQ(g.plays("BoardGame"), 0);
    aimAtRing(g, a.played);
    ASSERT_EQ(g.press("BoardCanvas/FireButton"), PressResult::Clicked);
    EXPECT_TRUE(g.h.analytics().has(a.event)) << a.played;
    EXPECT_EQ(eventCount(g.h, "BRD_"), 1) << a.played;
    EXPECT_EQ(g.h.prefs().getInt(a.key) - before, a.gain) << a.played;
    g.h.run(1.1);
    EXPECT_FALSE(g.popupText("RewardPopup").empty()) << a.played;
  }
}

TEST(BoardShoot, OneShotOnlyAndTheMarkTravelsWithTheBoard) {
  ShootingGames g(4, /*dev=*/true);
  g.open("Board");
  g.h.step();
  Board& b = g.board();
  aimAtRing(g, 7);
  g.h.key(Key::F);
  EXPECT_EQ(b.bullets, 0);
  EXPECT_EQ(g.at("BoardCanvas/FirstTextBox/FirstText")->get<Text>()->text, "0");
  SceneObject* ring = b.object().findChild("7");
  ASSERT_NE(ring->findChild("Spot"), nullptr) << "the hit mark sits on the ring it hit";
  Vec3 markOnBoard = ring->findChild("Spot")->transform().position() - b.object().transform().position();
  g.h.run(1);
  EXPECT_NEAR(glm::distance(ring->findChild("Spot")->transform().position() -
                                b.object().transform().position(), markOnBoard), 0, 1e-4);
  for (int i = 0; i < 3; ++i) {
    aimAtRing(g, 10);
    g.press("BoardCanvas/FireButton");
    g.h.key(Key::F);
  }
  EXPECT_EQ(b.bullets, 0);
  EXPECT_EQ(eventCount(g.h, "BRD_"), 1);
  EXPECT_TRUE(g.h.analytics().has("BRD_COIN_500"));
  g.h.run(4.5);
  EXPECT_EQ(ring->findChild("Spot"), nullptr) << "removed after 5 seconds";
}

TEST(BoardShoot, MissPaysNothingAndQuitAfterTheShotDoesNothing) {
  ShootingGames g;
  g.h.prefs().setInt("BoardGame", 1);
  g.open("Board");
  g.h.step();
  Vec3 centre = g.board().object().transform().position();
  // Far off the board, on the other side of the stage.
  g.aimAt("Board", g.onCanvas("Board", centre + Vec3(centre.x > 0 ? -6.0f : 6.0f, 0, 0)));
  g.press("BoardCanvas/FireButton");
  EXPECT_EQ(eventCount(g.h, "BRD_"), 0);
  EXPECT_EQ(g.press("BoardCanvas/QuitButton"), PressResult::NotInteractable);
  EXPECT_EQ(g.press("BoardCanvas/FireButton"), PressResult::NotInteractable);
  g.board().quitgame();  // the operation itself refuses too
  EXPECT_EQ(gameClock().timeScale(), 1);
  EXPECT_FALSE(g.at("BoardCanvas/QuitPopup")->visible());
  g.h.run(1.1);
  EXPECT_EQ(g.popupText("NoRewardPopup"), "Shot Missed");
  ASSERT_EQ(g.press("MiniGameCanvas/NoRewardPopup/CloseButton"), PressResult::Clicked);
  EXPECT_TRUE(g.backAtHub());
}

TEST(BoardShoot, QuittingBeforeTheShotRefundsNothing) {
  ShootingGames g;
  g.h.prefs().setInt("BoardGame", 2);
  g.open("Board");
  g.h.step();
  g.press("BoardCanvas/QuitButton");
  EXPECT_EQ(gameClock().timeScale(), 0);
  g.press("BoardCanvas/QuitPopup/NoButton");
  EXPECT_EQ(gameClock().timeScale(), 1);
  g.press("BoardCanvas/QuitButton");
  g.press("BoardCanvas/QuitPopup/YesButton");
  g.h.step();
  EXPECT_TRUE(g.h.analytics().has("BRD_QUIT"));
  EXPECT_EQ(g.plays("BoardGame"), 1);
  EXPECT_TRUE(g.backAtHub());
}

// A shot that lands on anything but a scoring area still ends the game through the no-prize
// popup: the player is never left with a dead quit button and nothing else to press.
TEST(BoardShoot, AnythingButAScoringAreaCountsAsAMiss) {
  ShootingGames g;
  g.open("Board");
  g.h.step();
  Board& b = g.board();
  // Every collider on the board is a scoring area.
  int colliders = 0, scoring = 0;
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    if (o.get<CircleCollider2D>() || o.get<BoxCollider2D>() || o.get<PolygonCollider2D>()) {
      ++colliders;
      scoring += isScoringArea(o.name()) ? 1 : 0;
    }
    for (auto& c : o.children()) walk(*c);
  };
  walk(*g.root("BoardCanvas"));
  EXPECT_EQ(colliders, 10);
  EXPECT_EQ(scoring, 10);
  // Something else on the board (a bolt a later artwork might add) is hit.
  SceneObject& bolt = g.h.engine().create("Bolt", &b.object());
  bolt.transform().setLocalPosition(Vec3(0, 0, 0));
  bolt.add<CircleCollider2D>().radius = 0.1f;
  g.h.step();
  g.aimAt("Board", g.onCanvas("Board", b.object().transform().position()));
  g.press("BoardCanvas/FireButton");
  EXPECT_EQ(b.bullets, 0);
  EXPECT_EQ(eventCount(g.h, "BRD_"), 0);
  g.h.run(1.1);
  EXPECT_EQ(g.popupText("NoRewardPopup"), "Shot Missed") << "the way out";
  ASSERT_EQ(g.press("MiniGameCanvas/NoRewardPopup/CloseButton"), PressResult::Clicked);
  EXPECT_TRUE(g.backAtHub());
}

TEST(BoardShoot, BoardWandersBetweenWaypointsWithoutOvershooting) {
  ShootingGames g(7);
  g.open("Board");
  g.h.step();
  Board& b = g.board();
  Vec3 last = b.object().transform().position();
  int arrivals = 0;
  for (int i = 0; i < 60 * 20; ++i) {
    ObjectRef dest = b.destination;
    g.h.step();
    Vec3 now = b.object().transform().position();
    EXPECT_LE(glm::distance(now, last), tuning::kBoardSpeed * Harness::kFrame + 1e-4f);
    if (!(b.destination == dest)) ++arrivals;
    last = now;
  }
  EXPECT_GE(arrivals, 3);
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

TEST(BoardShoot, BotTakesItsShotForSeedsOneToThree) {
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    ShootingGames g(seed);
    g.open("Board");
    program::ShootingBot bot(seed);
    ASSERT_TRUE(botPlays(g, bot, 10)) << seed;
    const program::ShootingOutcome& o = bot.outcome();
    EXPECT_EQ(o.game, "board");
    EXPECT_GE(o.score, 4) << "aimed near the centre, seed " << seed;
    EXPECT_EQ(std::to_string(o.score), g.board().shotname);
    EXPECT_TRUE(g.h.analytics().has(o.prize)) << bot.outcomeLine();
    std::cout << "seed " << seed << ": " << bot.outcomeLine() << "\n";
  }
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

// What the back key does in a game, for the back-key handler to call.
TEST(BoardShoot, BackKeyAsksToQuitTakesTheQuestionBackAndClosesTheRules) {
  ShootingGames g;
  EXPECT_FALSE(shootingGameBackKey()) << "no game on screen";
  g.open("Board");
  g.h.step();
  EXPECT_TRUE(shootingGameBackKey());
  EXPECT_TRUE(g.at("BoardCanvas/QuitPopup")->visible());
  EXPECT_EQ(gameClock().timeScale(), 0);
  EXPECT_TRUE(shootingGameBackKey());
  EXPECT_FALSE(g.at("BoardCanvas/QuitPopup")->visible());
  EXPECT_EQ(gameClock().timeScale(), 1);
  g.press("BoardCanvas/InfoButton");
  EXPECT_TRUE(shootingGameBackKey());
  EXPECT_FALSE(g.at("BoardCanvas/BoardInfo")->visible());
  EXPECT_EQ(gameClock().timeScale(), 1);
  // After the shot the quit button is dimmed: the back key leaves the result to its popup.
  g.press("BoardCanvas/FireButton");
  EXPECT_TRUE(shootingGameBackKey());
  EXPECT_FALSE(g.at("BoardCanvas/QuitPopup")->visible());
}

}  // namespace
}  // namespace wf::test
