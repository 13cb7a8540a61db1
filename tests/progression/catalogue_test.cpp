// Each priced row of the catalogue, as the player meets it: the price the built screen shows is
// the price its button charges.
#include "progression/catalogue.h"
#include "tests/commands/selection_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

// The first object named `name` below `o`, at any depth.
SceneObject* below(SceneObject& o, const std::string& name) {
  for (auto& c : o.children()) {
    if (c->name() == name) return c.get();
    if (SceneObject* found = below(*c, name)) return found;
  }
  return nullptr;
}

// A thing bought on a selection screen: where its price shows, the button that buys it, and
// the profile that lets the purchase go through.
struct Offer {
  const char* what;
  const char* screen;
  const char* holder;  // the object below the screen that holds the price tag
  const char* tag;     // the price tag's path below it
  const char* button;
  std::vector<std::pair<const char*, int>> profile;
  int price;
};

TEST(Catalogue, EveryOfferChargesWhatItsScreenShows) {
  const Offer offers[] = {
      {"the lake",
       "SelectModePanel",
       "LakeButton",
       "PriceMark/Tag",
       "LakeButton",
       {{key::LakeOpen.name, 0}},
       catalogue::kLake.price},
      {"the jungle",
       "SelectModePanel",
       "JungleButton",
       "PriceMark/Tag",
       "JungleButton",
       {{key::JungleOpen.name, 0}, {key::NewestWave.name, 4}},
       catalogue::kJungle.price},
      {"the first gun",
       "SelectWeapon1ConfirmPanel",
       "DialogBox",
       "PriceBack/Price",
       "Weapon1ConfirmButton",
       {},
       catalogue::kGun1.price},
      {"the second gun",
       "SelectWeapon2ConfirmPanel",
       "DialogBox",
       "PriceBack/Price",
       "Weapon2ConfirmButton",
       {},
       catalogue::kGun2.price},
      {"the cartridge bag",
       "BagPurchasePanel",
       "DialogBox",
       "PriceBack/Price",
       "Bag1BuyButton",
       {},
       catalogue::kCartridgeBag.price},
      {"a first-gun upgrade step",
       "SelectWeapon1Panel",
       "Weapon1GripUpgradeButton",
       "Image/Price",
       "Weapon1GripUpgradeButton",
       {{key::NewestWave.name, 2}},
       catalogue::kGunUpgradeStep},
      {"a second-gun upgrade step",
       "SelectWeapon2Panel",
       "Weapon2RecoilUpgradeButton",
       "Image/Price",
       "Weapon2RecoilUpgradeButton",
       {{key::Gun2Owned.name, 1}},
       catalogue::kGunUpgradeStep},
  };
  for (const Offer& o : offers) {
    SCOPED_TRACE(o.what);
    auto hp = menuHarness();
    Harness& h = *hp;
    Selection s{h};
    s.open(o.screen, "MainMenuPanel");
    // After the screen's own start, which opens the lake whenever the choice is shown.
    for (auto& [k, v] : o.profile) h.prefs().setInt(k, v);
    key::Coins.set(kPlenty, h.prefs());
    SceneObject* holder = o.holder == std::string("DialogBox")
                              ? h.canvasChild(std::string(o.screen) + "/DialogBox")
                              : below(*h.canvasChild(o.screen), o.holder);
    ASSERT_TRUE(holder);
    SceneObject* tag = holder->findPath(o.tag);
    ASSERT_TRUE(tag) << "no price tag " << o.tag;
    Text* text = tag->findPath("Price") ? tag->findPath("Price")->get<Text>() : nullptr;
    ASSERT_TRUE(text);
    const int shown = std::stoi(text->text);
    SceneObject* button = below(*h.canvasChild(o.screen), o.button);
    ASSERT_TRUE(button);
    ASSERT_EQ(s.tap(button->path().substr(std::string("Canvas/").size())), PressResult::Clicked);
    EXPECT_EQ(kPlenty - key::Coins.get(h.prefs()), shown) << "the screen shows " << shown;
    EXPECT_EQ(shown, o.price);
  }
}

TEST(Catalogue, EveryBagSizeCostsWhatItsTagShows) {
  for (const catalogue::BagSize& size : catalogue::kBagSizes) {
    if (size.nextPrice == 0) continue;  // the top size sells nothing
    SCOPED_TRACE("the tag on a bag of " + std::to_string(size.capacity));
    auto hp = menuHarness();
    Harness& h = *hp;
    Selection s{h};
    s.set({{key::BagLevel.name, size.level},
           {key::BagCapacity.name, size.capacity},
           {key::Coins.name, kPlenty}});
    s.open("BagConfirmPanel", "SelectWeapon1Panel");
    const std::string tag =
        size.level < 0 ? "BasicBagPrice" : "LevelPrice" + std::to_string(size.level);
    ASSERT_TRUE(h.shown(kBag + tag));
    const int shown = shownPrice(h, kBag + tag);
    s.tap(kBag + "BagUpgradeButton");
    EXPECT_EQ(kPlenty - key::Coins.get(h.prefs()), shown) << "the tag shows " << shown;
    EXPECT_EQ(shown, size.nextPrice);
    EXPECT_EQ(key::BagCapacity.get(h.prefs()), catalogue::nextBagSize(size).capacity);
  }
}

// Energy and cartridges are counted up on their offer screens: one unit chosen shows its price,
// and buying it takes that many coins.
TEST(Catalogue, OneUnitOfEnergyOrCartridgesCostsWhatItsScreenShows) {
  struct Unit {
    const char* what;
    const char* screen;
    const char* up;
    const char* buy;
    int price;
  } units[] = {
      {"a unit of energy", "EnergyConfirmPanel", "EnergyUpButton", "EnergyConfirmButton",
       catalogue::kEnergyUnitPrice},
      {"a cartridge", "BulletPurchasePanel", "BulletPurchasedUpButton",
       "BulletPurchasedConfirmButton", catalogue::kCartridgePrice},
  };
  for (const Unit& u : units) {
    SCOPED_TRACE(u.what);
    auto hp = menuHarness();
    Harness& h = *hp;
    Selection s{h};
    key::Energy.set(3, h.prefs());
    key::CartridgeStock.set(0, h.prefs());
    key::Coins.set(kPlenty, h.prefs());
    s.open(u.screen, "MainMenuPanel");
    const std::string screen = std::string(u.screen) + "/";
    ASSERT_EQ(s.tap(screen + u.up), PressResult::Clicked);
    const int shown = std::stoi(h.get<Text>(screen + "CoinsText")->text);
    ASSERT_EQ(s.tap(screen + u.buy), PressResult::Clicked);
    EXPECT_EQ(kPlenty - key::Coins.get(h.prefs()), shown) << "the screen shows " << shown;
    EXPECT_EQ(shown, u.price);
  }
}

}  // namespace
}  // namespace wf::test
