// The economy family's part of every scene: the energy, cartridge and coin offers, the sound
// settings, the refill clock, the developer keys, and the popups of the cartridge code.
#include "profile/hold_buttons.h"
#include "profile/refill_clock.h"
#include "scenes/economy_screens.h"
#include "scenes/selection_widgets.h"
#include "scenes/tuning.h"
#include "screens/button_transition.h"
#include "screens/screen_list.h"
#include "commands/developer_keys.h"
#include "commands/purchase_commands.h"

#include <string>
#include <vector>

namespace wf::scenes {

namespace {

using economy::kCentre;

void addRefillClock(const SceneParts& parts) {
  // A root of its own: the clock's object survives scene loads.
  RefillClock& clock = parts.engine.create("LiveTime").add<RefillClock>();
  clock.refillTime = tuning::kRefillTime;
}

// The "+" buttons of the main menu that open the offers stay hidden until the first hunt;
// offers made elsewhere (a bag screen's "buy cartridges") are not this rule's.
void hidePlusButtons(const SceneParts& parts) {
  SceneObject* menu = parts.canvas.findChild(ScreenList::MAIN_MENU_PANEL);
  if (!menu) return;
  HidePlusButton& hide = parts.engine.create("PlusButtons").add<HidePlusButton>();
  std::vector<SceneObject*> stack{menu};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (auto* t = o->get<ButtonTransition>())
      if (t->id == "CoinsPlusButton" || t->id == "EnergyPlusButton" || t->id == "BulletPlusButton")
        hide.btns.push_back(o->ref());
    for (auto& c : o->children()) stack.push_back(c.get());
  }
}

SceneObject& notice(SceneObject& canvas, const std::string& name, const std::string& title,
                    const std::string& message) {
  SceneObject& s = screen(canvas, name, true);
  window(s, Vec2(640, 380), title);
  label(s, "Message", Vec2(kCentre.x, kCentre.y - 10), Vec2(540, 130), message, 30);
  // The back key closes it like its OK, back to the screen it came up over.
  selection::goesBackToOpener(s);
  return s;
}

SceneObject& noticeButton(SceneObject& popup, const std::string& id, float x,
                          const std::string& caption, std::vector<ObjectRef> deps) {
  SceneObject& b = commandButton(popup, id, id, Vec2(x, kCentre.y + 110), Vec2(240, 70), caption);
  b.get<ButtonTransition>()->dependencies = std::move(deps);
  return b;
}

}  // namespace

void addEconomyParts(const SceneParts& parts) {
  registerPurchaseCommands();
  registerSoundCommands();
  if (parts.kind == SceneKind::Menu) hidePlusButtons(parts);
  economy::addEnergyScreens(parts);
  economy::addCartridgeScreen(parts);
  economy::addCoinScreens(parts);
  economy::addSoundScreen(parts);
  addRefillClock(parts);
  parts.engine.create("Developer").add<Developer>();
}

void addEconomyPopups(const SceneParts& parts) {
  SceneObject& canvas = parts.canvas;
  SceneObject& full = notice(canvas, ScreenList::STOCK_LIMIT_POPUP, "Stock is full",
                             "You can keep up to 120 cartridges. Fill your bag before buying "
                             "more.");
  noticeButton(full, "InactiveButton", kCentre.x, "OK", {full.ref()});

  SceneObject& bought = notice(canvas, ScreenList::CARTRIDGES_PURCHASED_POPUP, "Cartridges bought",
                               "Your new cartridges are in your stock.");
  noticeButton(bought, "BulletsPurchasedOKButton", kCentre.x, "OK", {bought.ref()});

  SceneObject& empty = notice(canvas, ScreenList::BUY_CARTRIDGES_POPUP, "No cartridges left",
                              "Your stock is empty. Buy cartridges to fill your bag.");
  noticeButton(empty, "BulletPlusButton", kCentre.x - 135, "Buy", {});
  noticeButton(empty, "InactiveButton", kCentre.x + 135, "Later", {empty.ref()});
}

}  // namespace wf::scenes
