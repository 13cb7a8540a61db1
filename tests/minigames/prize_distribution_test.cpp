// The prize service: every plain prize and its message, the limited-time upgrades saved into
// their copies and given back at each withdrawal point, a restart after a kill, and the one
// service a run keeps across scene loads.
#include "hunt/hunt_controller.h"
#include "tests/minigames/hub_fixture.h"

#include <filesystem>
#include <functional>

namespace wf::test {
namespace {

using PrizeTest = HubTest;

// One row of the table below: grant calls the service, key names the preference that must move by
// delta, and message is the exact popup text.
struct PlainPrize {
  const char* name;
  std::function<void(PrizeDistribution&)> grant;
  const char* key;
  int delta;
  const char* message;
};

TEST_F(PrizeTest, PlainPrizesCreditAndAnnounceOneSecondLater) {
  const PlainPrize cases[] = {
      {"energy", [](PrizeDistribution& p) { p.energyprize(5); }, "Energy", 5, "You Got 5 Energy"},
      {"coins", [](PrizeDistribution& p) { p.coinsprize(250); }, "TOTAL_COIN_KEY", 250,
       "You Got 250 Coins"},
      {"cartridges", [](PrizeDistribution& p) { p.cartridgesprize(20); }, "BulletStock", 20,
       "You Got 20 Cartridges"},
      {"spin", [](PrizeDistribution& p) { p.spinprize(1); }, "SpinnerGame", 1,
       "You Got 1 Free Spin"},
  };
  for (const PlainPrize& c : cases) {
    SCOPED_TRACE(c.name);
    // Reading the balance first keeps the check independent of the amount the profile starts with.
    int before = getInt(c.key);
    c.grant(prizes());
    EXPECT_EQ(getInt(c.key), before + c.delta) << "credited at once";
    // 0.9 s falls short of the delay and another 0.2 s makes 1.1 s, so the two visibility checks
    // bracket the one-second wait.
    h->run(0.9);
    EXPECT_FALSE(visible(hub().rewardpopup));
    h->run(0.2);
    ASSERT_TRUE(visible(hub().rewardpopup));
    EXPECT_EQ(text(hub().rewardtext), c.message);
    // The popup has to be closed here because the next row expects it to be hidden at 0.9 s.
    hub().collectreward();
    EXPECT_FALSE(visible(hub().rewardpopup));
  }
}

// Both grants are made before the engine runs again. The balances change inside the calls, but the
// text is read 1.1 s later, when the energy message has replaced the coin message.
TEST_F(PrizeTest, TwoPrizesInOneSecondBothCreditAndShowTheLaterMessage) {
  const int coins = getInt("TOTAL_COIN_KEY"), energy = getInt("Energy");
  prizes().coinsprize(100);
  prizes().energyprize(2);
  EXPECT_EQ(getInt("TOTAL_COIN_KEY"), coins + 100);
  EXPECT_EQ(getInt("Energy"), energy + 2);
  h->run(1.1);
  EXPECT_EQ(text(hub().rewardtext), "You Got 2 Energy");
}

TEST_F(PrizeTest, ZeroRewardShowsItsOwnTextInTheNoPrizePopup) {
  prizes().zeroreward("No Balloon Shot");
  h->run(1.1);
  ASSERT_TRUE(visible(hub().norewardpopup));
  EXPECT_EQ(text(hub().norewardtext), "No Balloon Shot");
  EXPECT_FALSE(visible(hub().rewardpopup));
}

// The arguments follow the same order as the vector from levels(): first gun's grip and range,
// then second gun's grip, range, magazine and recoil. Keep the two in step, since the expected
// vectors are read by position.
void setLevels(Prefs& p, int g1, int r1, int g2, int r2, int mag, int recoil) {
  p.setInt("Weapon1Grip", g1);
  p.setInt("Weapon1Range", r1);
  p.setInt("Weapon2Grip", g2);
  p.setInt("Weapon2Range", r2);
  p.setInt("Weapon2Magazine", mag);
  p.setInt("Weapon2Recoil", recoil);
}
std::vector<int> levels(Prefs& p) {
  return {p.getInt("Weapon1Grip"),  p.getInt("Weapon1Range"),    p.getInt("Weapon2Grip"),
          p.getInt("Weapon2Range"), p.getInt("Weapon2Magazine"), p.getInt("Weapon2Recoil")};
}

// The full levels are 3 and 3 for the first gun and 5, 5, 5 and 4 for the second. The owned levels
// differ from these in every position, so a level left unraised or not given back shows up.
TEST_F(PrizeTest, FullGunRaisesEveryLevelAndGivesTheOwnedOnesBack) {
  setLevels(prefs(), 1, 0, 2, 3, 1, 0);
  prizes().fullupdatedgun();
  EXPECT_EQ(levels(prefs()), (std::vector<int>{3, 3, 5, 5, 5, 4}));
  EXPECT_EQ(getInt("fullupdatedgun"), 1);
  // A second grant first gives the owned levels back, so it saves those, not the full ones.
  prizes().fullupdatedgun();
  // Had the second grant saved the levels in force, these copies would hold 3 and 5 instead of the
  // owned 1 and 3, and the owned levels would be lost.
  EXPECT_EQ(getInt("Weapon1Griptemp"), 1);
  EXPECT_EQ(getInt("Weapon2Rangetemp"), 3);
  PrizeDistribution::checkgun();
  EXPECT_EQ(levels(prefs()), (std::vector<int>{1, 0, 2, 3, 1, 0}));
  EXPECT_EQ(getInt("fullupdatedgun"), 0);
}

// Each grant raises only its own levels: range gives 3 and 5, grip gives 3 and 5, capacity gives a
// magazine of 5. The other positions must show the owned 1, 1, 2, 2, 2, 1, which proves that the
// previous upgrade was withdrawn before the new one was applied.
TEST_F(PrizeTest, ANewGunGrantWithdrawsTheOneInForceFirst) {
  setLevels(prefs(), 1, 1, 2, 2, 2, 1);
  prizes().fullupdatedgun();
  prizes().fullrangegun();
  EXPECT_EQ(getInt("fullupdatedgun"), 0);
  EXPECT_EQ(getInt("fullrangegun"), 1);
  EXPECT_EQ(levels(prefs()), (std::vector<int>{1, 3, 2, 5, 2, 1}));
  prizes().fullgripgun();
  EXPECT_EQ(levels(prefs()), (std::vector<int>{3, 1, 5, 2, 2, 1}));
  prizes().fullcapacitygun();
  EXPECT_EQ(levels(prefs()), (std::vector<int>{1, 1, 2, 2, 5, 1}));
  PrizeDistribution::checkgun();
  EXPECT_EQ(levels(prefs()), (std::vector<int>{1, 1, 2, 2, 2, 1}));
}

// With no bag key stored, the copies must still receive usable values: capacity 7 and index -1.
// Saving a plain 0 for the absent keys would give back an empty bag.
TEST_F(PrizeTest, FullBagOnANewProfileSavesTheBasicBagAndGivesItBack) {
  ASSERT_FALSE(prefs().hasKey("BagCapacity"));
  prizes().fullupdatedbag();
  EXPECT_EQ(getInt("BagCapacity"), 100);
  EXPECT_EQ(getInt("Index"), 3);
  EXPECT_EQ(getInt("BagUpgrade"), 3);
  EXPECT_EQ(getInt("BagCapacitytemp"), 7);
  EXPECT_EQ(getInt("Indextemp"), -1);
  PrizeDistribution::checkbag();
  EXPECT_EQ(getInt("BagCapacity"), 7);
  EXPECT_EQ(getInt("Index"), -1);
  EXPECT_EQ(getInt("BagUpgrade"), -1) << "kept equal to the restored Index";
}

TEST_F(PrizeTest, CartridgesBeyondTheOwnedBagGoBackToTheStock) {
  prefs().setInt("BagCapacity", 20);
  prefs().setInt("Index", 1);
  prefs().setInt("BagUpgrade", 1);
  prefs().setInt("BulletStock", 5);
  prizes().fullupdatedbag();
  prefs().setInt("Bag", 80);  // filled up while the big bag was in force
  // The owned bag holds 20, so 60 of the 80 cartridges are surplus and the stock goes from 5 to
  // 65. Nothing is lost when the big bag is withdrawn.
  PrizeDistribution::checkbag();
  EXPECT_EQ(getInt("Bag"), 20);
  EXPECT_EQ(getInt("BulletStock"), 65);
  EXPECT_EQ(getInt("fullupdatedbag"), 0);
}

TEST_F(PrizeTest, LevelPrizesKeepTheirCapsButNameTheAmount) {
  prefs().setInt("Weapon1Grip", 2);
  prefs().setInt("Weapon2Grip", 3);
  // The first gun is already at this prize's cap of 2 and stays there, while the second goes from
  // 3 to 4. The message names the amount granted even where a level did not move.
  prizes().gungripprize(1);
  EXPECT_EQ(getInt("Weapon1Grip"), 2);
  EXPECT_EQ(getInt("Weapon2Grip"), 4);
  EXPECT_EQ(prizes().rewardmsg, "You Got 1 Grip Of Gun");
  prefs().setInt("BagUpgrade", 2);
  prefs().setInt("BagCapacity", 50);
  prizes().bagprize(1);
  EXPECT_EQ(getInt("BagUpgrade"), 2);
  EXPECT_EQ(getInt("BagCapacity"), 50);
  EXPECT_EQ(prizes().rewardmsg, "You Got 1 Capacity Of Cartridges Bag");
  // The capacity is still 50 from above, so ending at 20 shows that bagprize sets it from the new
  // level and does not add to the old figure.
  prefs().setInt("BagUpgrade", 0);
  prizes().bagprize(1);
  EXPECT_EQ(getInt("BagCapacity"), 20);
  EXPECT_EQ(getInt("Index"), 1);
}

TEST_F(PrizeTest, AnUpgradeLastsThroughTheNextSceneLoadAndEndsWithTheHuntsResult) {
  setLevels(prefs(), 0, 1, 0, 0, 0, 0);
  prizes().fullupdatedgun();
  prizes().fullupdatedbag();
  h->load("WaveMode");  // the hunt's own copy of the service must not withdraw it
  // These frames let the newly loaded scene settle before the services are counted; exactly one
  // may remain.
  h->step(2);
  EXPECT_EQ(h->engine().findAll<PrizeDistribution>().size(), 1u);
  EXPECT_EQ(getInt("fullupdatedgun"), 1);
  EXPECT_EQ(getInt("Weapon2Magazine"), 5);
  // The failed-season result is a withdrawal point for both upgrades, so both flags clear and the
  // gun levels return together.
  findPlayer()->DisplaySeasonFailedMessage();
  EXPECT_EQ(getInt("fullupdatedgun"), 0);
  EXPECT_EQ(getInt("fullupdatedbag"), 0);
  EXPECT_EQ(levels(prefs()), (std::vector<int>{0, 1, 0, 0, 0, 0}));
}

TEST_F(PrizeTest, ARunKilledWhileAnUpgradeIsInForceGetsTheOwnedLevelsBackAtTheNextStart) {
  setLevels(prefs(), 2, 1, 3, 2, 1, 2);
  prefs().setInt("BagCapacity", 50);
  prefs().setInt("Index", 2);
  prefs().setInt("BagUpgrade", 2);
  // Puts the owned levels on disk before the grants. No commit follows the grants here, so
  // whatever the copied folder holds of them was written by the service itself.
  prefs().commit();
  prizes().fullgripgun();
  prizes().fullupdatedbag();
  // What a kill leaves: the files as they stand on disk now, without an orderly exit.
  std::string killed = makeTempFolder("wf-killed-");
  std::filesystem::copy(h->dataDir(), killed, std::filesystem::copy_options::recursive |
                                                  std::filesystem::copy_options::overwrite_existing);
  // The first run ends only after the copy is taken, so nothing it writes on its way out can reach
  // the folder that stands for the kill.
  h.reset();
  start({.scene = "WaveMode", .dataDir = killed});
  EXPECT_EQ(levels(prefs()), (std::vector<int>{2, 1, 3, 2, 1, 2}));
  EXPECT_EQ(getInt("BagCapacity"), 50);
  EXPECT_EQ(getInt("Index"), 2);
  EXPECT_EQ(getInt("fullgripgun"), 0);
  EXPECT_EQ(getInt("fullupdatedbag"), 0);
  // The grant had reached the disk: its copies are there (they are never cleared).
  EXPECT_EQ(getInt("Weapon2Griptemp"), 3);
  // Without these copies the test could pass for the wrong reason: had the grant never been
  // written, the owned levels would be on disk anyway and there would be nothing to restore.
  EXPECT_EQ(getInt("BagCapacitytemp"), 50);
  // The run has to end before its data folder is deleted beneath it.
  h.reset();
  std::filesystem::remove_all(killed);
}

TEST_F(PrizeTest, WithoutAHubThePopupIsLoggedNotCrashed) {
  h->log().startCapture();
  h->engine().destroy(h->find("MiniGames"));
  // Gives the engine a frame to carry out the destruction, so the prize finds no hub. The coins
  // must still be credited, because crediting does not depend on the popup.
  h->step(1);
  const int coins = getInt("TOTAL_COIN_KEY");
  prizes().coinsprize(100);
  h->run(1.2);
  EXPECT_TRUE(h->logged("no mini-game hub to show the prize"));
  EXPECT_EQ(getInt("TOTAL_COIN_KEY"), coins + 100);
}

}  // namespace
}  // namespace wf::test
