// The energy offers: the overview with the refill countdown, and the screen that buys energy
// up to the cap.
#include "profile/energy.h"
#include "profile/refill_clock.h"
#include "profile/pref_readout.h"
#include "progression/catalogue.h"
#include "scenes/economy_screens.h"
#include "scenes/tuning.h"
#include "screens/button_transition.h"
#include "screens/screen_list.h"

#include <string>

namespace wf::scenes::economy {

namespace {

// Shared by both energy screens. The positions below are not derived from it, so a new size does
// not move their contents.
constexpr Vec2 kWindow{760, 520};

void buildOverview(const SceneParts& parts) {
  SceneObject& s =
      offerScreen(parts.canvas, ScreenList::ENERGY_PANEL, kWindow, "Energy", homeScreen(parts));
  const float cx = kCentre.x;
  picture(s, "EnergyIcon", Vec2(cx - 110, 225), Vec2(96, 96), "icon_energy");
  SceneObject& level = displayLabel(s, "EnergyText", Vec2(cx + 50, 225), Vec2(220, 90), "0 / 7", 64,
                                    kWhite, TextAlign::Left);
  MonitorEnergy& monitor = level.add<MonitorEnergy>();
  monitor.text = level.getRef<Text>();
  SceneObject& next = displayLabel(s, "Countdown", Vec2(cx, 315), Vec2(600, 50), "", 32, kGold);
  next.add<EnergyCountdown>().text = next.getRef<Text>();
  // The minutes come from the constant that also sets the refill clock, so they follow a change to
  // it. The cap of 7 is written out here and in the "0 / 7" texts, and has to be changed in each
  // place.
  label(s, "Rule", Vec2(cx, 375), Vec2(640, 70),
        "Every hunt costs 1 energy. You get 1 back every " +
            std::to_string(tuning::kRefillTime / 60) + " minutes, up to 7.",
        24, kNote);
  commandButton(s, "EnergyBuyButton", "EnergyBuyButton", Vec2(cx - 160, 500), Vec2(290, 76),
                "Buy energy", "energy");
  commandButton(s, "GetCoinsButton", "GetCoinsButton", Vec2(cx + 160, 500), Vec2(290, 76),
                "Get coins", "coin");
}

void buildConfirm(const SceneParts& parts) {
  SceneObject& s = offerScreen(parts.canvas, ScreenList::ENERGY_CONFIRM_PANEL, kWindow,
                               "Buy energy", homeScreen(parts));
  const float cx = kCentre.x;
  Energy& energy = s.add<Energy>();
  // Taken from the catalogue, so the price has one source to edit.
  energy.pricePerEnergy = catalogue::kEnergyUnitPrice;
  label(s, "Hint", Vec2(cx, 200), Vec2(640, 40), "Choose the energy level you want", 26, kNote);
  energy.energyText = amountBox(s, "Level", 280, "energy", "0 / 7");
  // No hold handler is passed for either step button, unlike on the cartridge screen, where one
  // handler serves both.
  energy.downButton =
      stepButton(s, "EnergyDownButton", "EnergyDownButton", Vec2(cx - 200, 280), false, s, nullptr)
          .ref();
  energy.upButton =
      stepButton(s, "EnergyUpButton", "EnergyUpButton", Vec2(cx + 200, 280), true, s, nullptr)
          .ref();
  // The row has to be built before the next lines, which hand its price text and button to the
  // Energy component.
  PriceRow row = priceAndBuy(s, 375, "EnergyConfirmButton");
  energy.coinsText = row.price;
  energy.buyButton = row.buy->ref();
  // Energy lives on the screen object, so the confirm button gets the screen as its first
  // dependency to lead there.
  row.buy->get<ButtonTransition>()->dependencies = {s.ref()};
}

}  // namespace

void addEnergyScreens(const SceneParts& parts) {
  buildOverview(parts);
  buildConfirm(parts);
}

}  // namespace wf::scenes::economy
