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

namespace wf::scenes::economy {

void addCartridgeScreen(const SceneParts& parts) {
  const Vec2 size{760, 540};
  SceneObject& s = offerScreen(parts.canvas, ScreenList::BULLET_PURCHASE_PANEL, size,
                               "Buy cartridges", homeScreen(parts));
  const float cx = kCentre.x;
  Cartridge& cartridge = s.add<Cartridge>();
  cartridge.coinsPerBullet = catalogue::kCartridgePrice;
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
  row.buy->get<ButtonTransition>()->dependencies = {s.ref()};
}

}  // namespace wf::scenes::economy
