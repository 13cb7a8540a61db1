// The 2D duck shoot played headless: the play it spends, how many ducks fly at once, shooting
// one, ducks leaving, the balloon ladder it pays on, quitting.
#include "tests/minigames/balloon_shooting_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// The tests open the Duck2D scene through ShootingGames, step it frame by frame and compare the
// manager's counters with the ducks in the air. flying() supplies that second view: it walks the
// children of the manager's object and drops ducks that are shot or being destroyed, so its size
// can be held against the static Duck2DManager::ducksalive. onScreen() finds ducks well inside the
// canvas, and shootDuck() aims at a duck's canvas position before it fires. A step can destroy a
// duck, so the loops fetch the list afresh each frame and do not keep old pointers.
std::vector<Duck2DMovement*> flying(ShootingGames& g) {
  std::vector<Duck2DMovement*> out;
  for (auto& c : g.ducks().object().children())
    if (auto* m = c->get<Duck2DMovement>(); m && m->isalive && !c->destroying()) out.push_back(m);
  return out;
}

bool onScreen(ShootingGames& g, Duck2DMovement& d) {
  Vec2 c = g.onCanvas("Duck2D", d.transform().position());
  return c.x > 100 && c.x < kCanvasWidth - 100 && c.y > 100 && c.y < kCanvasHeight - 100;
}

// Shoots the duck: the crosshair onto it, then fire.
void shootDuck(ShootingGames& g, Duck2DMovement& d) {
  g.aimAt("Duck2D", g.onCanvas("Duck2D", d.transform().position()));
  g.press("Duck2DCanvas/FireButton");
}

TEST(Duck2DShoot, OpeningSpendsABalloonPlayAndStartsClean) {
  ShootingGames g;
  g.h.prefs().setInt("BalloonGame", 2);
  g.open("Duck2D");
  g.h.run(4);
  EXPECT_EQ(g.plays("BalloonGame"), 1);
  EXPECT_FALSE(flying(g).empty());
  g.press("Duck2DCanvas/QuitButton");
  g.press("Duck2DCanvas/QuitPopup/YesButton");
  g.h.step();
  EXPECT_TRUE(g.h.analytics().has("BLN_QUIT"));
  EXPECT_EQ(g.plays("BalloonGame"), 1) << "no refund";
  g.open("Duck2D");
  // One step is too short for a new duck, so a duck found now would be left over from the last
  // game. The counter is static and outlives a game unless opening resets it.
  g.h.step();
  EXPECT_EQ(g.plays("BalloonGame"), 0);
  EXPECT_TRUE(flying(g).empty()) << "the last game's ducks are gone";
  EXPECT_EQ(Duck2DManager::ducksalive, 0);
}

TEST(Duck2DShoot, AtMostLimitPlusOneFlyAndAShotOneMakesRoom) {
  ShootingGames g;
  g.open("Duck2D");
  Duck2DManager& m = g.ducks();
  // With a limit of 3 the expected peak is 4: a duck may still start while three are up.
  m.spawnlimit = 3;
  // Ducks held still once on screen never reach their far side, so only shots make room.
  std::size_t most = 0;
  for (int i = 0; i < 60 * 10; ++i) {
    for (Duck2DMovement* d : flying(g))
      if (onScreen(g, *d)) d->speed = 0;
    g.h.step();
    most = std::max(most, flying(g).size());
    EXPECT_EQ(Duck2DManager::ducksalive, static_cast<int>(flying(g).size()));
  }
  EXPECT_EQ(most, 4u);
  int created = m.count;
  // The lambda stops no duck itself, so the loop above must have caught those still flying in.
  ASSERT_TRUE(g.h.runUntil([&] {
    for (Duck2DMovement* d : flying(g)) if (d->speed != 0) return false;
    return true;
  }, 10));
  Duck2DMovement* target = flying(g).front();
  // The reference can still be asked whether the object exists after the duck is removed, when the
  // pointer is no longer usable.
  ObjectRef ref = target->object().ref();
  shootDuck(g, *target);
  EXPECT_EQ(m.score, 5);
  EXPECT_FALSE(target->isalive);
  EXPECT_FALSE(target->object().get<CircleCollider2D>()->enabled()) << "cannot be hit again";
  EXPECT_EQ(Duck2DManager::ducksalive, 3);
  shootDuck(g, *target);
  EXPECT_EQ(m.score, 5);
  g.h.run(1.05);
  EXPECT_EQ(m.count, created + 1) << "a new duck on the next tick";
  EXPECT_EQ(Duck2DManager::ducksalive, 4);
  // 1.05 s plus 2.1 s is 3.15 s after the shot, just past the 3 s removal.
  g.h.run(2.1);
  EXPECT_FALSE(ref.exists()) << "the shot duck is removed 3 s after its fall began";
}

TEST(Duck2DShoot, DucksCrossFromEitherSideAndCountOutWhenTheyLeave) {
  ShootingGames g(3);
  g.open("Duck2D");
  bool fromLeft = false, fromRight = false;
  for (int i = 0; i < 60 * 12; ++i) {
    g.h.step();
    for (Duck2DMovement* d : flying(g)) {
      fromLeft |= d->isrigt;
      fromRight |= d->isleft;
      EXPECT_EQ(d->object().get<SpriteRenderer2D>()->flipX, d->isrigt);
    }
    ASSERT_GE(Duck2DManager::ducksalive, 0);
    ASSERT_LE(Duck2DManager::ducksalive, 4);
  }
  EXPECT_TRUE(fromLeft && fromRight);
  // No duck is shot here and at most four are up at once, so a fifth proves that one left.
  EXPECT_GT(g.ducks().count, 4) << "ducks that left made room for others";
}

TEST(Duck2DShoot, ScorePaysOnTheBalloonLadder) {
  struct Case {
    int ducks;
    const char* event;
    const char* key;
    int gain;
  };
  for (Case c : {Case{20, "BLN_BLT_20", "BulletStock", 20}, Case{1, "BLN_ENG_2", "Energy", 2},
                 Case{0, "", "Energy", 0}}) {
    ShootingGames g;
    int before = g.h.prefs().getInt(c.key);
    g.open("Duck2D");
    g.h.step();
    // The score is written directly, at 5 a duck: 20 ducks make 100, and one duck makes 5.
    g.ducks().score = 5 * c.ducks;
    ASSERT_TRUE(g.h.runUntil([&] { return g.ducks().istimeover; }, 40));
    g.h.run(1);
    EXPECT_EQ(g.h.prefs().getInt(c.key) - before, c.gain) << c.ducks;
    if (*c.event) {
      EXPECT_TRUE(g.h.analytics().has(c.event)) << c.ducks;
    } else {
      EXPECT_EQ(g.popupText("NoRewardPopup"), "No Balloon Shot");
    }
    std::uint64_t created = static_cast<std::uint64_t>(g.ducks().count);
    g.h.run(3);
    EXPECT_EQ(static_cast<std::uint64_t>(g.ducks().count), created) << "no ducks after the end";
  }
}

TEST(Duck2DShoot, ShotDuckFadesSpinsAndSinks) {
  ShootingGames g;
  g.open("Duck2D");
  Duck2DMovement* d = nullptr;
  ASSERT_TRUE(g.h.runUntil([&] {
    for (Duck2DMovement* m : flying(g))
      if (onScreen(g, *m)) d = m;
    return d != nullptr;
  }));
  shootDuck(g, *d);
  // Taken after the shot, so the drop of more than 3 units measures the fall alone.
  Vec3 at = d->transform().position();
  g.h.run(1);
  EXPECT_LT(d->transform().position().y, at.y - 3);
  EXPECT_LT(d->object().get<SpriteRenderer2D>()->color.a, 0.6f);
  EXPECT_NEAR(d->object().get<Animator>()->speed, 0.2f, 1e-6);
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

TEST(Duck2DShoot, BotPlaysAGameToItsPrizeForSeedsOneToThree) {
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    ShootingGames g(seed);
    g.open("Duck2D");
    program::ShootingBot bot(seed);
    ASSERT_TRUE(botPlays(g, bot)) << seed;
    const program::ShootingOutcome& o = bot.outcome();
    EXPECT_EQ(o.game, "duck2d");
    EXPECT_EQ(o.score, g.ducks().score);
    // At 5 points a duck, 25 means at least five hits.
    EXPECT_GE(o.score, 25) << "it hits ducks, seed " << seed;
    EXPECT_TRUE(g.h.analytics().has(o.prize)) << bot.outcomeLine();
    std::cout << "seed " << seed << ": " << bot.outcomeLine() << "\n";
  }
}

}  // namespace
}  // namespace wf::test
