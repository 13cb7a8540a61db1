// The cartridge offer: choose how many to buy within the stock limit; a held "+" or "-"
// keeps counting.
#include "profile/cartridge.h"
#include "profile/hold_buttons.h"
#include "scenes/economy_screens.h"
#include "scenes/tuning.h"
#include "screens/button_transition.h"

#include <string>

namespace wf::scenes::economy {

void addCartridgeScreen(const SceneParts& parts) {
  const Vec2 size{760, 540};
  SceneObject& s =
      offerScreen(parts.canvas, "BulletPurchasePanel", size, "Buy cartridges", homeScreen(parts));
  const float cx = kCentre.x;
  Cartridge& cartridge = s.add<Cartridge>();
  cartridge.coinsPerBullet = tuning::kCoinsPerBullet;
  BulletPurchasePointerHandler& hold = s.add<BulletPurchasePointerHandler>();
  keyReadout(s, "Stock", Vec2(cx, 185), Vec2(600, 40), "BulletStock", "In stock: ",
             " / " + std::to_string(kStockLimit), 26, kNote);
  SceneObject& box = picture(s, "CountBox", Vec2(cx, 265), Vec2(280, 96), "bar",
                             Color{0, 0, 0, 0.45f});
  picture(box, "Icon", Vec2(cx - 95, 265), Vec2(60, 60), "icon_bullet");
  cartridge.cartridgeText = label(box, "CartridgeText", Vec2(cx + 30, 265), Vec2(180, 80), "0",
                                  48, kWhite, TextAlign::Center, true).getRef<Text>();
  stepButton(s, "BulletPurchasedDownButton", "BulletPurchasedDownButton", Vec2(cx - 200, 265),
             false, s, &hold);
  stepButton(s, "BulletPurchasedUpButton", "BulletPurchasedUpButton", Vec2(cx + 200, 265), true,
             s, &hold);
  label(s, "Each", Vec2(cx, 330), Vec2(600, 34),
        "Hold + to count faster. " + std::to_string(tuning::kCoinsPerBullet) +
            " coins a cartridge.",
        22, kNote);
  label(s, "PriceCaption", Vec2(cx - 120, 385), Vec2(160, 50), "Price", 30, kWhite,
        TextAlign::Right);
  picture(s, "CoinIcon", Vec2(cx - 10, 385), Vec2(44, 44), "icon_coin");
  cartridge.coinsText = label(s, "CoinsText", Vec2(cx + 90, 385), Vec2(160, 50), "0", 36, kGold,
                              TextAlign::Left, true).getRef<Text>();
  keyReadout(s, "Balance", Vec2(cx, 435), Vec2(600, 36), "TOTAL_COIN_KEY", "You have ",
             " coins", 24, kNote);
  SceneObject& buy = commandButton(s, "BulletPurchasedConfirmButton",
                                   "BulletPurchasedConfirmButton", Vec2(cx, 525), Vec2(280, 76),
                                   "Buy", "coin");
  buy.get<ButtonTransition>()->dependencies = {s.ref()};
}

}  // namespace wf::scenes::economy
