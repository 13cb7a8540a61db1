// The refill clock: the countdown text, the credit for the time the game was closed (including
// a stored instant that is missing, malformed or in the future), refilling in real time while
// the game runs, and the instant saved at quit and in the background.
#include "economy_fixture.h"

#include "platform/prefs.h"

#include <cstdint>

namespace wf::test {
namespace {

constexpr int kPeriod = 300;
const std::string kTimer = "MainMenuPanel/TopBar/EnergyTimer";

TEST(CountdownText, MinutesAndSecondsWithTwoDigits) {
  EXPECT_EQ(countdownText(95.7f), "01 : 35");
  EXPECT_EQ(countdownText(300.0f), "05 : 00");
  EXPECT_EQ(countdownText(0.4f), "00 : 00");
  EXPECT_EQ(countdownText(-3.0f), "00 : 00");
  EXPECT_EQ(countdownText(6000.0f), "100 : 00");
}

TEST(OfflineCreditRule, WholePeriodsUpToTheCapAndNeverLess) {
  struct Case {
    int energy;
    double away;
    int energyAfter;
    float elapsedAfter;
  } cases[] = {
      {5, 3.5 * kPeriod, 7, kPeriod},        // two units credited, capped
      {5, 1.5 * kPeriod, 6, kPeriod / 2.0f}, // the half period already counted carries on
      {2, 0.2 * kPeriod, 2, kPeriod * 0.8f},
      {0, 2100, 7, kPeriod},                 // a long absence fills the bar
      {6, 2100 * 50.0, 7, kPeriod},
      {7, 5000, 7, kPeriod},                 // full: nothing to credit
      {9, 5000, 9, kPeriod},                 // above the cap from a reward: left alone
      {5, -3.0 * kPeriod, 5, kPeriod},       // the device clock was set back: no debit
      {0, -10.0 * kPeriod, 0, kPeriod},
      {-1, 0.5 * kPeriod, -1, kPeriod},      // below 0 (developer key) and no whole period
      {-1, 2.0 * kPeriod, 1, kPeriod},
  };
  for (const Case& c : cases) {
    OfflineCredit got = creditOffline(c.energy, c.away, kPeriod);
    EXPECT_EQ(got.energy, c.energyAfter) << c.energy << " away " << c.away;
    EXPECT_NEAR(got.elapsed, c.elapsedAfter, 0.01) << c.energy << " away " << c.away;
  }
}

class RefillClockTest : public EconomyTest {};

TEST_F(RefillClockTest, CreditAtStartFollowsTheStoredInstant) {
  struct Case {
    const char* what;
    int energy;
    std::function<std::string(const DateTime&)> stored;  // nullptr: no "Time" at all
    int energyAfter;
    std::string timer;
  } cases[] = {
      {"absent", 3, nullptr, 3, "05 : 00"},
      {"not a number", 3, [](const DateTime&) { return std::string("yesterday"); }, 3, "05 : 00"},
      {"empty", 3, [](const DateTime&) { return std::string(); }, 3, "05 : 00"},
      {"overflows 64 bits",
       3, [](const DateTime&) { return std::string("-99999999999999999999999"); }, 3, "05 : 00"},
      {"local flag missing", 3,
       [](const DateTime& now) {
         return std::to_string(encodeInstant(now.addSeconds(-2 * kPeriod), 0) &
                               ~(std::int64_t(1) << 63));
       },
       3, "05 : 00"},
      {"bit 62 set", 3,
       [](const DateTime& now) {
         return std::to_string(encodeInstant(now.addSeconds(-2 * kPeriod), 0) |
                               (std::int64_t(1) << 62));
       },
       3, "05 : 00"},
      {"in the future", 5, [](const DateTime& now) { return timeKey(now, -3.0 * kPeriod); }, 5,
       "05 : 00"},
      {"one and a half periods ago", 5,
       [](const DateTime& now) { return timeKey(now, 1.5 * kPeriod); }, 6, "02 : 30"},
      {"far in the past", 1, [](const DateTime& now) { return timeKey(now, 86400.0 * 30); }, 7,
       ""},
      {"full bar", 7, [](const DateTime& now) { return timeKey(now, 4.0 * kPeriod); }, 7, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(menuProfile({{"Energy", std::to_string(c.energy)}}), [&](Harness& hh) {
      if (c.stored) hh.prefs().setString("Time", c.stored(clock.now()));
    });
    EXPECT_EQ(key("Energy"), c.energyAfter);
    EXPECT_EQ(text(kTimer), c.timer);
    h.reset();
  }
}

TEST_F(RefillClockTest, RefillsInRealTimeAndHoldsAtTheCap) {
  open(menuProfile({{"Energy", "5"}}));
  later(kPeriod - 10);
  EXPECT_EQ(key("Energy"), 5);
  EXPECT_EQ(text(kTimer), "00 : 10");
  later(11);
  EXPECT_EQ(key("Energy"), 6);
  later(kPeriod);
  EXPECT_EQ(key("Energy"), 7);
  EXPECT_EQ(text(kTimer), "");  // a full bar counts nothing down
  later(kPeriod * 3);
  EXPECT_EQ(key("Energy"), 7);
  // The first unit spent starts a full period.
  h->prefs().setInt("Energy", 6);
  h->step();
  EXPECT_EQ(text(kTimer), "05 : 00");
}

TEST_F(RefillClockTest, AWindowBackFromTheBackgroundGetsEveryPeriodItMissed) {
  open(menuProfile({{"Energy", "1"}}));
  later(3.5 * kPeriod);
  EXPECT_EQ(key("Energy"), 4);
  EXPECT_EQ(text(kTimer), "02 : 30");
}

TEST_F(RefillClockTest, AClockSetBackWhileRunningTakesNothingAndCountsOnFromThere) {
  open(menuProfile({{"Energy", "3"}}));
  later(100);
  later(-5000);
  EXPECT_EQ(key("Energy"), 3);
  EXPECT_EQ(text(kTimer), "03 : 20");
  later(200);
  EXPECT_EQ(key("Energy"), 4);
}

TEST_F(RefillClockTest, ThePeriodUnderWayAtQuitCarriesOverToTheNextStart) {
  const TempFolder kept;  // removed when the test ends
  const std::string& dir = kept.path();
  h.reset();
  open(menuProfile({{"Energy", "3"}}), {}, dir);
  later(120);  // 3 : 00 left
  // An orderly quit, then 200 s away: 320 s of the period have passed at the next start.
  h.reset();
  clock.advance(200);
  open(menuProfile(), {}, dir);
  EXPECT_EQ(key("Energy"), 4);
  EXPECT_EQ(text(kTimer), "04 : 40");
  h.reset();  // the profile closes before its folder goes
}

TEST_F(RefillClockTest, GoingToTheBackgroundSavesTheInstantForAGameKilledThere) {
  const TempFolder kept;  // removed when the test ends
  const std::string& dir = kept.path();
  auto disk = afterKill(dir, [&] {
    open(menuProfile({{"Energy", "2"}}), {}, dir);
    later(60);
    h->runtime().enterBackground();
  });
  auto saved = parseInt64(disk->getString("Time"));
  ASSERT_TRUE(saved.has_value());
  auto instant = decodeInstant(*saved, 0);
  ASSERT_TRUE(instant.has_value());
  // The running period began 60 s before the window went away (the child's clock moved on by
  // those 60 s; this process's copy of it did not).
  EXPECT_NEAR(clock.now().addSeconds(60).secondsSince(*instant), 60, 0.01);
}

TEST_F(RefillClockTest, GoingToTheBackgroundBeforeTheFirstFrameKeepsTheStoredInstant) {
  // A window that hides in its very first frame (the browser's GL window does) must not turn
  // a restart into an absence: restart after restart, no unit is credited.
  const TempFolder kept;  // removed when the test ends
  const std::string& dir = kept.path();
  h.reset();
  open(menuProfile({{"Energy", "3"}}), {}, dir);
  later(100);
  h.reset();
  for (int run = 0; run < 3; ++run) {
    HarnessOptions o;
    o.scene = "MainMenu";
    o.dataDir = dir;
    h = std::make_unique<Harness>(o);
    h->runtime().enterBackground();
    h->step();
    h->runtime().enterBackground();
    h.reset();
  }
  open(menuProfile(), {}, dir);
  EXPECT_EQ(key("Energy"), 3);
  EXPECT_EQ(text(kTimer), "03 : 20");
  h.reset();  // the profile closes before its folder goes
}

TEST_F(RefillClockTest, AGameKilledWithoutGoingToTheBackgroundSavesNoInstant) {
  const TempFolder kept;  // removed when the test ends
  const std::string& dir = kept.path();
  auto disk = afterKill(dir, [&] {
    open(menuProfile({{"Energy", "2"}}), {}, dir);
    later(60);
    h->prefs().commit();
  });
  EXPECT_FALSE(disk->hasKey("Time"));
}

TEST_F(RefillClockTest, OneClockForTheWholeRunAndTheMenuCountdownFollowsIt) {
  open(menuProfile({{"Energy", "4"}}));
  RefillClock* first = RefillClock::Instance.get();
  ASSERT_NE(first, nullptr);
  later(100);
  h->load("MainMenu");
  h->step(2);
  EXPECT_EQ(RefillClock::Instance.get(), first);
  int clocks = 0;
  h->engine().forEachObject([&](SceneObject& o) {
    if (o.get<RefillClock>() && !o.destroying()) ++clocks;
  });
  EXPECT_EQ(clocks, 1);
  EXPECT_EQ(text(kTimer), "03 : 20");
}

}  // namespace
}  // namespace wf::test
