// The cartridge offer: choose how many to buy within the stock limit; a held "+" or "-"
// keeps counting.
#include "profile/cartridge.h"
#include "profile/hold_buttons.h"
#include "profile/profile_keys.h"
#include "progression/catalogue.h"
#include "scenes/economy_screens.h"
#include "scenes/tuning.h"
#include "screens/button_transition.h"
#include "screens/screen_list.h"

#include <string>
#include <tuple>

namespace wf::scenes::economy {

namespace {

// Without the coins for one cartridge the Buy button leads nowhere: the free ways to coins
// (a video, the mini-games and sharing behind "Free coins") take its place.
class BrokeOffer : public Component {
 public:
  ObjectRef buy, ways;
  void update() override {
    const bool broke = key::Coins.get() < catalogue::kCartridgePrice;
    // The state equals `broke` just when the button is shown wrongly, so setActive runs on a
    // change only. At 5 coins a cartridge, 4 coins hide Buy and 5 bring it back; the next line
    // does the reverse for the free ways.
    if (SceneObject* b = buy.get(); b && b->activeSelf() == broke) b->setActive(!broke);
    if (SceneObject* w = ways.get(); w && w->activeSelf() != broke) w->setActive(broke);
  }
};

void addFreeWays(SceneObject& s, SceneObject& buy) {
  SceneObject& block = uiObject(s, "FreeCoinWays", Vec2(kCentre.x, 540), Vec2(400, 150));
  block.get<UiRect>()->hitTarget = false;
  WaysToEarn& ways = block.add<WaysToEarn>();
  ways.middle = 540;
  ways.spacing = 74;
  // Both rows are created at the same spot; WaysToEarn::update spreads them and hides those that
  // cannot be used now. It recognises a row by its button id, so the ids here must match the ones
  // it tests.
  for (auto [id, caption, icon] : {std::tuple{"FreeCoinVideo", "Watch a video", "play"},
                                   std::tuple{"EarnFreeCoinsButton", "Free coins", "coin"}})
    ways.rows.push_back(
        commandButton(block, id, id, Vec2(kCentre.x, 540), Vec2(360, 62), caption, icon).ref());
  // Sits on the screen, not on Buy or the block, so hiding either one leaves this component's own
  // object active.
  BrokeOffer& offer = s.add<BrokeOffer>();
  offer.buy = buy.ref();
  offer.ways = block.ref();
  block.setActive(false);
}

}  // namespace

void addCartridgeScreen(const SceneParts& parts) {
  const Vec2 size{760, 540};
  SceneObject& s = offerScreen(parts.canvas, ScreenList::BULLET_PURCHASE_PANEL, size,
                               "Buy cartridges", homeScreen(parts));
  const float cx = kCentre.x;
  Cartridge& cartridge = s.add<Cartridge>();
  cartridge.coinsPerBullet = catalogue::kCartridgePrice;
  // One handler serves both step buttons, so it has to exist before they are built with its
  // address.
  BulletPurchasePointerHandler& hold = s.add<BulletPurchasePointerHandler>();
  keyReadout(s, "Stock", Vec2(cx, 185), Vec2(600, 40), key::CartridgeStock.name,
             "In stock: ", " / " + std::to_string(kStockLimit), 26, kNote);
  cartridge.cartridgeText = amountBox(s, "Count", 265, "bullet", "0");
  cartridge.downButton =
      stepButton(s, "BulletPurchasedDownButton", "BulletPurchasedDownButton", Vec2(cx - 200, 265),
                 false, s, &hold)
          .ref();
  cartridge.upButton = stepButton(s, "BulletPurchasedUpButton", "BulletPurchasedUpButton",
                                  Vec2(cx + 200, 265), true, s, &hold)
                           .ref();
  label(s, "Each", Vec2(cx, 330), Vec2(600, 34),
        "Hold + to count faster. " + std::to_string(catalogue::kCartridgePrice) +
            " coins a cartridge.",
        22, kNote);
  PriceRow row = priceAndBuy(s, 385, "BulletPurchasedConfirmButton");
  cartridge.coinsText = row.price;
  cartridge.buyButton = row.buy->ref();
  // The Cartridge component is on the screen object, not on the button, so this dependency is the
  // button's link to it.
  row.buy->get<ButtonTransition>()->dependencies = {s.ref()};
  // Comes after priceAndBuy because the offer keeps a reference to the finished Buy button.
  addFreeWays(s, *row.buy);
}

}  // namespace wf::scenes::economy
