// The Lucky Wheel through real pointer input: the swipe sets the speed, the sector that rests
// under the marker is paid exactly as its row says, once per game, and quitting refunds nothing.
#include "commands/back_key.h"
#include "platform/sprites2d.h"
#include "profile/profile_keys.h"
#include "progression/catalogue.h"
#include "tests/minigames/hub_fixture.h"

#include <cmath>
#include <map>

namespace wf::test {
namespace {

// Shared steps for the wheel tests: opening the wheel, swiping it, and reading or setting the
// sector under the marker.
class SpinnerTest : public HubTest {
 protected:
  // Sets the spin count afresh on each call, so a test can open the wheel many times without
  // running out.
  void open(int plays = 1) {
    prefs().setInt("SpinnerGame", plays);
    prefs().setString("SpinDate", formatDateTime(clock.now()));
    openPanel();
    hub().SpinnerGameclicked();
    h->step(1);
  }
  // Moves through the midpoint before the end, so the release ends a drag and not a tap. The
  // height stays at 400, leaving only sideways travel to measure.
  void swipe(float from, float to, int framesBetween = 1) {
    h->pointerDown(Vec2(from, 400));
    h->step(1);
    h->pointerMove(Vec2((from + to) / 2, 400));
    h->step(framesBetween);
    h->pointerMove(Vec2(to, 400));
    h->step(1);
    h->pointerUp(Vec2(to, 400));
  }
  SceneObject& wheel() { return *h->findPath("SpinnerGame/Stage/Wheel"); }
  // Turns the wheel so that sector `n` stands centred under the marker.
  void bringUnderMarker(int n) {
    SceneObject* s = wheel().findChild(std::to_string(n));
    ASSERT_TRUE(s);
    // The inverse of the sector's own rotation cancels it: a sector set 30 degrees round the wheel
    // is brought upright by turning the wheel 30 degrees the other way.
    wheel().transform().setLocalRotation(glm::inverse(s->transform().localRotation()));
  }
  // The sector whose middle is nearest the marker, from the wheel's angle alone.
  int sectorUnderMarker() {
    int best = 0;
    // A dot product of unit vectors is never below -1, so starting at -2 lets the first sector
    // take the lead.
    float bestDot = -2;
    for (auto& ch : wheel().children()) {
      // The dot product is 1 for a sector pointing straight up and falls as it tilts away, so the
      // largest value marks the sector nearest the marker. This is worked out apart from the
      // game's own detection, which it is later compared with.
      float d = glm::dot(ch->transform().up(), Vec3(0, 1, 0));
      if (d > bestDot) bestDot = d, best = std::stoi(ch->name());
    }
    return best;
  }
  // Counts payouts when given the prefix SPIN_. SPIN_QUIT shares that prefix but pays nothing, so
  // it is left out.
  int eventsStartingWith(const std::string& prefix) {
    int n = 0;
    for (auto& e : h->analytics().events)
      if (e.name.rfind(prefix, 0) == 0 && e.name != "SPIN_QUIT") ++n;
    return n;
  }
};

// Speed is the sideways distance times 0.7, whatever the direction, capped at 200. 300 to 700
// would give 280 and is cut to 200; 500 to 400 gives 70; 640 to 650 gives 7.
TEST_F(SpinnerTest, TheSwipeLengthSetsTheSpeedUpToTheCap) {
  struct Case {
    float from, to, speed;
  } cases[] = {{300, 700, 200}, {500, 400, 70}, {640, 650, 7}};
  for (const Case& c : cases) {
    open();
    swipe(c.from, c.to);
    EXPECT_FLOAT_EQ(spinner().speed, c.speed) << c.from << " -> " << c.to;
    EXPECT_TRUE(spinner().allowrotation);
    // Leaves the wheel so that the next case opens it again, ready for a new swipe.
    spinner().proceedquit();
    h->step(1);
  }
}

TEST_F(SpinnerTest, ASlowSwipeIsMeasuredFromWhereThePointerWasAtTheLastWholeSecond) {
  open();
  h->pointerDown(Vec2(100, 400));
  h->step(1);
  h->pointerMove(Vec2(101, 400));  // the drag begins
  h->run(1.0);
  h->pointerMove(Vec2(700, 400));
  h->run(2.5);  // past 2 s and 3 s: the reference moved to 700
  h->pointerUp(Vec2(720, 400));
  // Only the last 20 units count, giving 14. Measured from the press at 100, the travel of 620
  // would have reached the cap of 200.
  EXPECT_NEAR(spinner().speed, 20 * 0.7f, 1e-3);
}

TEST_F(SpinnerTest, ATapIsNoSwipeButAReleaseWithoutSidewaysTravelLocksTheWheel) {
  open();
  h->pointerDown(Vec2(640, 400));
  h->step(1);
  h->pointerUp(Vec2(640, 400));
  EXPECT_FALSE(spinner().allowrotation) << "a tap leaves the wheel waiting for a swipe";
  // A purely vertical drag does count as a swipe, but its sideways travel is 0. The wheel is
  // therefore marked as turning at speed 0, which is why the later swipe from 200 to 900 cannot
  // start it.
  h->pointerDown(Vec2(640, 200));
  h->step(1);
  h->pointerMove(Vec2(640, 500));
  h->step(1);
  h->pointerUp(Vec2(640, 500));
  EXPECT_TRUE(spinner().allowrotation);
  EXPECT_EQ(spinner().speed, 0);
  swipe(200, 900);
  EXPECT_EQ(spinner().speed, 0) << "further swipes are ignored";
  // Three seconds outlast the usual wait for the pay and its popup, so a prize on its way would be
  // visible by now.
  h->run(3);
  EXPECT_FALSE(visible(hub().rewardpopup)) << "nothing is paid";
}

// Runs the whole chain for each sector: the swipe, the sector read under the marker, the event,
// the credit and the popup text.
TEST_F(SpinnerTest, EverySectorPaysItsOwnPrize) {
  struct Row {
    int n;
    const char* event;
    const char* message;
  } rows[] = {
      {1, "SPIN_ENG_2", "You Got 2 Energy"},
      {2, "SPIN_ENG_5", "You Got 5 Energy"},
      {3, "SPIN_BLT_10", "You Got 10 Cartridges"},
      {4, "SPIN_BLT_20", "You Got 20 Cartridges"},
      {5, "SPIN_COIN_100", "You Got 100 Coins"},
      {6, "SPIN_COIN_250", "You Got 250 Coins"},
      {7, "SPIN_SPIN", "You Got 1 Free Spin"},
      {8, "SPIN_GUN_FULL", "You Got Full Updated Gun For Limited Time"},
      {9, "SPIN_BAG_FULL", "You Got Full Updated Bag Of Cartridges For Limited Time"},
      {10, "SPIN_GUNRNG_FULL", "You Got Full Range Gun For Limited Time"},
      {11, "SPIN_GUNGRIP_FULL", "You Got Full Grip Gun For Limited Time"},
      {12, "SPIN_GUNCPT_FULL", "You Got Full Capacity Gun For Limited Time"},
  };
  const int energy = getInt("Energy"), coins = getInt("TOTAL_COIN_KEY");
  const int stock = getInt("BulletStock");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.n);
    open();
    bringUnderMarker(r.n);
    // Drops the events of earlier rows, so the count below covers this spin alone.
    h->analytics().events.clear();
    swipe(640, 642);  // speed 1.4: the marker reads at once and the wheel barely moves
    ASSERT_TRUE(h->runUntil([&] { return visible(hub().rewardpopup); }, 5));
    EXPECT_EQ(text(hub().rewardtext), r.message);
    EXPECT_TRUE(h->analytics().has(r.event));
    EXPECT_EQ(eventsStartingWith("SPIN_"), 1);
    h->step(2);
    hub().collectreward();
    h->step(1);
  }
  // Sums of the plain rows: energy 2 + 5, coins 100 + 250, cartridges 10 + 20. Equality also shows
  // that the remaining sectors added nothing to these balances.
  EXPECT_EQ(getInt("Energy"), energy + 7);
  EXPECT_EQ(getInt("TOTAL_COIN_KEY"), coins + 350);
  EXPECT_EQ(getInt("BulletStock"), stock + 30);
}

TEST_F(SpinnerTest, EachSectorShowingAnAmountPaysThatAmount) {
  using catalogue::Prize;
  // Maps the prizes that have an amount to the key they are paid into. A new prize with a number
  // on the wheel needs an entry here, or the loop skips its sector.
  const std::map<Prize, const IntKey*> paidInto = {{Prize::Energy, &key::Energy},
                                                   {Prize::Cartridges, &key::CartridgeStock},
                                                   {Prize::Coins, &key::Coins}};
  for (const catalogue::WheelSector& sector : catalogue::kWheel) {
    if (!paidInto.count(sector.prize)) continue;  // a word on the wheel, not an amount
    SCOPED_TRACE(sector.number);
    open();
    SceneObject* caption = wheel().findChild(std::to_string(sector.number))->findChild("Caption");
    ASSERT_TRUE(caption);
    // The expected amount comes from the caption the player sees and not from the catalogue row,
    // so a caption that disagrees with the payout fails.
    const int shown = std::stoi(caption->get<SpriteRenderer2D>()->text);
    const IntKey& into = *paidInto.at(sector.prize);
    const int before = into.get(prefs());
    bringUnderMarker(sector.number);
    swipe(640, 642);
    ASSERT_TRUE(h->runUntil([&] { return visible(hub().rewardpopup); }, 5));
    EXPECT_EQ(into.get(prefs()) - before, shown) << "the sector shows " << shown;
    h->step(2);
    hub().collectreward();
    h->step(1);
  }
}

TEST_F(SpinnerTest, AFullSwipePaysOnceTheSectorThatStopsUnderTheMarker) {
  open();
  swipe(200, 1100);
  EXPECT_FLOAT_EQ(spinner().speed, 200);
  // 400 frames of turning, then the pay a second later and the popup another second on.
  h->run(400 / 60.0 + 0.5);
  // The speed drops by 0.5 a frame, so 200 takes 400 frames. Half a second later the wheel is at
  // rest but the pay is still due, which makes this the moment to note the resting sector.
  EXPECT_LE(spinner().speed, 0);
  int expected = sectorUnderMarker();
  ASSERT_TRUE(h->runUntil([&] { return visible(hub().rewardpopup); }, 5));
  EXPECT_EQ(detection().num, expected);
  EXPECT_EQ(eventsStartingWith("SPIN_"), 1);
  // Waits well past the first payout, so a second one would be counted.
  h->run(5);
  EXPECT_EQ(eventsStartingWith("SPIN_"), 1) << "paid once";
}

// The hub's count and the wheel's tell the same story: the spin taken to the wheel counts until
// it is swiped, then it is gone.
TEST_F(SpinnerTest, TheWheelAndTheHubCountTheSameSpins) {
  // A missing object or label yields "(none)", so the comparison fails with a readable value
  // instead of following a null pointer.
  auto shownText = [&](const std::string& path) {
    SceneObject* o = h->findPath(path);
    Text* t = o ? o->get<Text>() : nullptr;
    return t ? t->text : std::string("(none)");
  };
  prefs().setInt("SpinnerGame", 2);
  prefs().setString("SpinDate", formatDateTime(clock.now()));
  openPanel();
  h->step();
  Text* hubCount = hub().spintext.get();
  ASSERT_NE(hubCount, nullptr);
  EXPECT_EQ(hubCount->text, "2");
  hub().SpinnerGameclicked();
  h->step();
  // Opening the wheel has not used up the spin, so the count still agrees with the hub's 2. The
  // swipe takes it to 1.
  EXPECT_EQ(shownText("SpinnerGame/SpinnerCanvas/SpinsBox/SpinsLeft"), "2");
  swipe(200, 1100);
  h->step();
  EXPECT_EQ(shownText("SpinnerGame/SpinnerCanvas/SpinsBox/SpinsLeft"), "1");
}

TEST_F(SpinnerTest, TheSwipeHintShowsOnTheFirstFourOpeningsOnly) {
  for (int i = 1; i <= 5; ++i) {
    open();
    EXPECT_EQ(spinnerUi("SwipeHint")->activeSelf(), i <= 4) << "opening " << i;
    spinner().proceedquit();
    h->step(1);
  }
  // The stored counter stops at 4, so the fifth opening neither shows the hint nor raises it.
  EXPECT_EQ(getInt("Swippopup"), 4);
}

TEST_F(SpinnerTest, QuittingWhileTheWheelTurnsPaysNothing) {
  open();
  swipe(200, 1100);
  // One second is far short of the 400 frames this swipe turns for, so the quit comes while the
  // wheel is moving. The ten seconds after it would cover the rest of the turn and both one-second
  // waits.
  h->run(1);
  spinner().quitgame();
  spinner().proceedquit();
  h->run(10);
  EXPECT_EQ(eventsStartingWith("SPIN_"), 0);
  EXPECT_FALSE(visible(hub().rewardpopup));
  // open() gave one spin and the swipe used it, so quitting leaves 0.
  EXPECT_EQ(getInt("SpinnerGame"), 0) << "no refund";
}

TEST_F(SpinnerTest, AWheelThatStopsUnderTheQuitQuestionStillPaysOnceAfterTheQuit) {
  open();
  swipe(640, 660);  // speed 14: 28 frames of turning
  spinner().quitgame();
  // 40 frames outlast the 28 needed, so the wheel stops while the question is open. The pay waits
  // on the stopped clock, and no event may appear until proceedquit lets time run again.
  h->step(40);  // the clock stands, but the speed still runs down frame by frame
  EXPECT_LE(spinner().speed, 0);
  EXPECT_EQ(eventsStartingWith("SPIN_"), 0);
  spinner().proceedquit();
  ASSERT_TRUE(h->runUntil([&] { return visible(hub().rewardpopup); }, 5));
  EXPECT_EQ(eventsStartingWith("SPIN_"), 1);
  EXPECT_TRUE(visible(hub().minicanvas)) << "the popup is seen over the main canvas";
  hub().collectreward();
  EXPECT_TRUE(visible(hub().maincanvas));
}

TEST_F(SpinnerTest, TheInformationPanelStopsTheClockUntilClosed) {
  open();
  uiInput().click(spinnerUi("InfoButton"));
  EXPECT_TRUE(spinnerUi("SpinnerInfo")->activeSelf());
  // A time scale of 0 holds back everything timed by the game clock, so closing the panel must
  // restore it to 1.
  EXPECT_EQ(h->engine().clock().timeScale(), 0);
  uiInput().click(spinnerUi("SpinnerInfo/CloseInfo"));
  EXPECT_FALSE(spinnerUi("SpinnerInfo")->activeSelf());
  EXPECT_EQ(h->engine().clock().timeScale(), 1);
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

// The first press opens the question and the second one closes it. Both report WentBack, so the
// result alone cannot tell them apart and the visibility checks do.
TEST_F(SpinnerTest, TheBackKeyAsksTheQuitQuestionAndTakesItBack) {
  open();
  SceneObject* question = h->findPath("SpinnerGame/SpinnerCanvas/SpinQuitPopup");
  ASSERT_TRUE(question);
  EXPECT_EQ(pressBackKey(), BackKeyResult::WentBack);
  h->step(30);
  EXPECT_TRUE(question->visible()) << "back asks before leaving the wheel";
  EXPECT_EQ(pressBackKey(), BackKeyResult::WentBack);
  h->step(30);
  EXPECT_FALSE(question->visible()) << "back again stays on the wheel";
  // The question sits under SpinnerGame and would also vanish if the whole wheel closed, so this
  // check is what shows that the player stayed.
  EXPECT_TRUE(h->findPath("SpinnerGame")->visible());
}

}  // namespace
}  // namespace wf::test
