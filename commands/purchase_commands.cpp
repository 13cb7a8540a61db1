// Opening the energy, cartridge and coin offers, buying with coins, and the return to where
// the offer was opened from: a menu screen, a popup's screen, or the hunt.
#include "commands/purchase_commands.h"

#include "platform/prefs.h"
#include "progression/bag_manager.h"
#include "profile/cartridge.h"
#include "profile/energy.h"
#include "profile/hold_buttons.h"
#include "screens/back_target.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"
#include "commands/selection_commands.h"
#include "profile/profile_keys.h"
#include "screens/button_commands.h"

#include <string>

namespace wf {

namespace {

using TM = ButtonCommands;

SceneObject* canvasChild(const std::string& name) {
  SceneObject* canvas = engine().find("Canvas");
  return canvas ? canvas->findChild(name) : nullptr;
}

// Where "back" from an offer leads: the screen it was opened from, the heads-up screen
// standing for the running hunt ("GamePlay" is no screen of the canvas).
std::string backTarget() {
  std::string prev = TM::previousScreen();
  return prev == ScreenList::GAMEPLAY ? ScreenList::HUD_PANEL : prev;
}

// Shows an offer with its back target. An offer opened from itself keeps the target it has,
// so its back button never leads to itself.
SceneObject* openOffer(const std::string& screen) {
  std::string back = backTarget();
  if (back == screen) return TM::show(screen);
  return TM::showBack(screen, back);
}

template <class T>
T* onDep(SceneObject& button, std::size_t n) {
  SceneObject* o = TM::dep(button, n);
  T* c = o ? o->get<T>() : nullptr;
  if (o && !c) gameLog().error(o->name() + " lacks the component its button steps.");
  return c;
}

void hide(SceneObject* o) {
  if (o) o->setActive(false);
}

// --- energy ---

void confirmEnergy(SceneObject& button) {
  SceneObject* confirm = TM::dep(button, 0);
  Energy* e = confirm ? confirm->get<Energy>() : nullptr;
  if (!e) return;
  const int stored = key::Energy.get();
  const int level = e->GetEnergiesPurchased();
  // Only the units above what is owned now are sold: energy refilled while the screen was
  // open lowers the price, and a level at or below the stored one (the selection was just
  // reset, or the refill overtook it) buys nothing rather than taking energy away.
  const int units = level - stored;
  if (units <= 0) {
    e->Reload();
    return;
  }
  if (!purchase(units * e->pricePerEnergy, Save::Now, [level] { key::Energy.set(level); })) return;
  e->Reset();
  auto* escape = confirm->get<BackTarget>();
  if (!escape) return;
  if (escape->goBackPanel == ScreenList::ENERGY_PANEL) {
    // Past the overview, to where the overview was opened from.
    SceneObject* overview = canvasChild(escape->goBackPanel);
    if (auto* back = overview ? overview->get<BackTarget>() : nullptr) {
      back->GoBack();
      return;
    }
  }
  escape->GoBack();
}

void registerEnergyCommands() {
  TM::registerCommand("EnergyPlusButton", [](TM&, SceneObject&, ButtonTransition&) {
    openOffer(ScreenList::ENERGY_PANEL);
  });
  TM::registerCommand("EnergyBuyButton", [](TM&, SceneObject&, ButtonTransition&) {
    if (SceneObject* s = openOffer(ScreenList::ENERGY_CONFIRM_PANEL))
      if (auto* e = s->get<Energy>()) e->Reload();
  });
  TM::registerCommand("GetEnergyButton", [](TM&, SceneObject&, ButtonTransition&) {
    openOffer(ScreenList::ENERGY_CONFIRM_PANEL);
  });
  TM::registerCommand("EnergyUpButton", [](TM&, SceneObject& b, ButtonTransition&) {
    if (auto* e = onDep<Energy>(b, 0)) e->Add();
  });
  TM::registerCommand("EnergyDownButton", [](TM&, SceneObject& b, ButtonTransition&) {
    if (auto* e = onDep<Energy>(b, 0)) e->Subtract();
  });
  TM::registerCommand("EnergyConfirmButton", [](TM&, SceneObject& b, ButtonTransition&) {
    confirmEnergy(b);
  });
}

// --- cartridges ---

void confirmCartridges(SceneObject& button) {
  Cartridge* c = onDep<Cartridge>(button, 0);
  if (!c) return;
  const int price = c->GetCoins();
  if (!Wallet().affords(price)) {
    if (SceneObject* p = TM::popup(ScreenList::NOT_ENOUGH_COINS_POPUP))
      if (auto* escape = p->getInParents<BackTarget>())
        escape->goBackPanel = ScreenManager::currentScreenName();
    return;
  }
  if (price <= 0) return;
  const int stocked = key::CartridgeStock.get() + c->GetBulletsPurchased();
  // The stock may have grown since the selection was made (a reward); a purchase still never
  // takes it past the limit.
  if (stocked > kStockLimit) {
    TM::popup(ScreenList::STOCK_LIMIT_POPUP);
    return;
  }
  Wallet().buy(price, Save::NextCommit, [stocked] { key::CartridgeStock.set(stocked); });
  c->Reset();
  TM::popup(ScreenList::CARTRIDGES_PURCHASED_POPUP);
}

// Closes the purchase confirmation and returns: into the bag screen when the cartridges were
// bought for it (or for the hunt, whose bag must be refilled before it goes on), else back.
void purchasedOk(SceneObject& button) {
  hide(TM::dep(button, 0));
  SceneObject* cartridges = canvasChild(ScreenList::BULLET_PURCHASE_PANEL);
  if (!cartridges) gameLog().error(button.name() + " has no cartridge offer to return from.");
  auto* escape = cartridges ? cartridges->get<BackTarget>() : nullptr;
  if (!escape) return;
  SceneObject* shown = nullptr;
  const bool bag = escape->goBackPanel == ScreenList::BAG_CONFIRM_PANEL;
  const bool hunt =
      escape->goBackPanel == ScreenList::HUD_PANEL && canvasChild(ScreenList::BAG_CONFIRM_PANEL);
  if (bag) {
    shown = TM::show(ScreenList::BAG_CONFIRM_PANEL);
    showbaglimitedupdates();
  } else if (hunt) {
    // The hunt stopped for lack of cartridges: the bag screen loads them and resumes it.
    shown = TM::showBack(ScreenList::BAG_CONFIRM_PANEL, ScreenList::HUD_PANEL);
    showbaglimitedupdates();
  } else {
    shown = escape->GoBack();
  }
  if (BagManager* bag = shown ? shown->get<BagManager>() : nullptr) bag->FillBag();
}

void registerCartridgeCommands() {
  TM::registerCommand("BulletPlusButton", [](TM&, SceneObject&, ButtonTransition&) {
    openOffer(ScreenList::BULLET_PURCHASE_PANEL);
  });
  TM::registerCommand("GetCartridgesButton1", [](TM&, SceneObject&, ButtonTransition&) {
    openOffer(ScreenList::BULLET_PURCHASE_PANEL);
  });
  TM::registerCommand("GetCartridgesButton", [](TM&, SceneObject&, ButtonTransition&) {
    SceneObject* bag = openOffer(ScreenList::BAG_CONFIRM_PANEL);
    if (!bag) return;
    if (auto* escape = bag->get<BackTarget>()) escape->setEnabled(false);
    showbaglimitedupdates();
  });
  TM::registerCommand("BulletPurchasedUpButton", [](TM&, SceneObject& b, ButtonTransition&) {
    if (auto* c = onDep<Cartridge>(b, 0)) c->Add();
  });
  TM::registerCommand("BulletPurchasedDownButton", [](TM&, SceneObject& b, ButtonTransition&) {
    if (auto* c = onDep<Cartridge>(b, 0)) c->Subtract();
  });
  TM::registerCommand("BulletPurchasedConfirmButton", [](TM&, SceneObject& b, ButtonTransition&) {
    confirmCartridges(b);
  });
  TM::registerCommand("BulletsPurchasedOKButton", [](TM&, SceneObject& b, ButtonTransition&) {
    purchasedOk(b);
  });
}

// --- coins and popups ---

void registerCoinCommands() {
  TM::registerCommand("CoinsPlusButton", [](TM&, SceneObject&, ButtonTransition&) {
    openOffer(ScreenList::COINS_PANEL);
  });
  TM::registerCommand("GetCoinsButton", [](TM&, SceneObject&, ButtonTransition&) {
    openOffer(ScreenList::COINS_PANEL);
  });
  TM::registerCommand("EarnFreeCoinsButton", [](TM&, SceneObject&, ButtonTransition&) {
    TM::showBack(ScreenList::EARN_FREE_COINS_PANEL, ScreenList::COINS_PANEL);
  });
  TM::registerCommand("InactiveButton", [](TM&, SceneObject& b, ButtonTransition&) {
    hide(TM::dep(b, 0));
  });
  TM::registerCommand("InactiveButton1", [](TM&, SceneObject& b, ButtonTransition&) {
    hide(TM::dep(b, 0));
    if (TM::showBack(ScreenList::BAG_CONFIRM_PANEL, backTarget())) showbaglimitedupdates();
  });
}

}  // namespace

void registerPurchaseCommands() {
  registerEnergyCommands();
  registerCartridgeCommands();
  registerCoinCommands();
}

}  // namespace wf
