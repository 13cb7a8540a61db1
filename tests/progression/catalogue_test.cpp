// Each priced row of the catalogue, as the player meets it: the price the built screen shows is
// the price its button charges.
#include "progression/catalogue.h"
#include "tests/commands/selection_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

const std::string kBag = "BagConfirmPanel/DialogBox/";
constexpr int kPlenty = 100000;

// The price written on a price tag of the built screen.
int shownPrice(Harness& h, const std::string& tag) {
  Text* t = h.get<Text>(tag + "/Price/Price");
  if (!t) ADD_FAILURE() << "no price tag at " << tag;
  return t ? std::stoi(t->text) : -1;
}

TEST(Catalogue, EveryBagSizeCostsWhatItsTagShows) {
  for (const catalogue::BagSize& size : catalogue::kBagSizes) {
    if (size.nextPrice == 0) continue;  // the top size sells nothing
    SCOPED_TRACE("the tag on a bag of " + std::to_string(size.capacity));
    auto hp = menuHarness();
    Harness& h = *hp;
    Selection s{h};
    s.set({{key::BagLevel.name, size.level}, {key::BagCapacity.name, size.capacity}, {key::Coins.name, kPlenty}});
    s.open("BagConfirmPanel", "SelectWeapon1Panel");
    const std::string tag = size.level < 0 ? "BasicBagPrice" : "LevelPrice" + std::to_string(size.level);
    ASSERT_TRUE(h.shown(kBag + tag));
    const int shown = shownPrice(h, kBag + tag);
    s.tap(kBag + "BagUpgradeButton");
    EXPECT_EQ(kPlenty - key::Coins.get(h.prefs()), shown) << "the tag shows " << shown;
    EXPECT_EQ(shown, size.nextPrice);
    EXPECT_EQ(key::BagCapacity.get(h.prefs()), catalogue::nextBagSize(size).capacity);
  }
}

}  // namespace
}  // namespace wf::test
