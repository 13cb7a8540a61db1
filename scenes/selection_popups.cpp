// The refusals and confirmations of the selection commands, in every scene. Each goes back to
// the screen it was opened over; the refusals that have a remedy offer it.
#include "scenes/selection_screens.h"
#include "scenes/selection_widgets.h"
#include "scenes/ui_build.h"
#include "screens/button_transition.h"
#include "screens/screen_list.h"

namespace wf::scenes::selection {

namespace {

const Vec2 kButton(270, 70);  // room for "Get energy" beside its icon at full size
constexpr float kButtonsY = kCentre.y + 110;

void okButton(SceneObject& popup, float x = kCentre.x) {
  commandButton(popup, "OkButton", "BackButton", Vec2(x, kButtonsY), kButton, "OK");
}

// A refusal with a remedy: the remedy on the left, OK on the right.
SceneObject& remedy(SceneObject& popup, const char* id, const char* caption, const char* icon) {
  SceneObject& b = commandButton(popup, id, id, Vec2(kCentre.x - 145, kButtonsY), kButton, caption,
                                 icon);
  okButton(popup, kCentre.x + 145);
  return b;
}

}  // namespace

void buildSelectionPopups(SceneObject& canvas) {
  remedy(messagePopup(canvas, ScreenList::NOT_ENOUGH_COINS_POPUP, "Not enough coins",
                      "Hunt and play the mini-games to earn more."),
         "GetCoinsButton", "Get coins", "coin");
  remedy(messagePopup(canvas, ScreenList::NO_MORE_ENERGY_POPUP, "Out of energy",
                      "Every hunt takes one energy. It refills over time, or buy some now."),
         "GetEnergyButton", "Get energy", "energy");
  // Closes itself and opens the bag, which leads back to the screen under it.
  SceneObject& empty = messagePopup(canvas, ScreenList::PUT_CARTRIDGES_POPUP, "Your bag is empty",
                                    "Put cartridges in your bag before you go hunting.");
  remedy(empty, "InactiveButton1", "Fill bag", "bullet").get<ButtonTransition>()->dependencies = {
      empty.ref()};
  okButton(messagePopup(canvas, ScreenList::GUN_UPGRADE_POPUP, "Upgrades locked",
                        "Gun upgrades open once you reach wave 3."));
  okButton(messagePopup(canvas, ScreenList::LAKE_UNLOCKED_POPUP, "Lake unlocked!",
                        "Choose the lake again to pick your gun.", true));
  okButton(messagePopup(canvas, ScreenList::JUNGLE_UNLOCKED_POPUP, "Jungle unlocked!",
                        "Choose the jungle again to pick your gun.", true));
  okButton(messagePopup(canvas, ScreenList::JUNGLE_LOCKED_POPUP, "Jungle locked",
                        "Reach wave 5 at the lake to open the jungle."));
  okButton(messagePopup(canvas, ScreenList::UPGRADE_BAG_POPUP, "Your bag is full",
                        "Buy a bigger bag to carry more cartridges."));
}

}  // namespace wf::scenes::selection
