// Shared pieces of the offer screens.
#include "profile/hold_buttons.h"
#include "profile/pref_readout.h"
#include "profile/profile_keys.h"
#include "scenes/economy_screens.h"
#include "screens/button_transition.h"
#include "screens/back_target.h"
#include "screens/screen_list.h"

namespace wf::scenes::economy {

// Builds only the common frame; the caller places its own content on the returned screen, in
// canvas coordinates.
SceneObject& offerScreen(SceneObject& canvas, const std::string& name, Vec2 windowSize,
                         const std::string& title, const std::string& back) {
  SceneObject& s = screen(canvas, name, true);
  window(s, windowSize, title);
  Vec2 row = windowTitleAt(windowSize);
  // Measured from the title's row, so it follows the window's width: at 760 wide the button's
  // centre is 330 left of row.x.
  commandButton(s, "BackButton", "BackButton", Vec2(row.x - windowSize.x / 2 + 50, row.y),
                Vec2(64, 64), "", "back");
  s.add<BackTarget>().goBackPanel = back;
  return s;
}

// The label opens with a zero between the words, such as "You have 0 coins", and PrefReadout gets
// the same words and the key to fill it from.
CompRef<Text> keyReadout(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                         const std::string& key, const std::string& prefix,
                         const std::string& suffix, float fontSize, Color color) {
  SceneObject& o = label(parent, name, at, size, prefix + "0" + suffix, fontSize, color);
  PrefReadout& r = o.add<PrefReadout>();
  r.text = o.getRef<Text>();
  r.data = key;
  r.prefix = prefix;
  r.suffix = suffix;
  return r.text;
}

SceneObject& stepButton(SceneObject& parent, const std::string& name, const std::string& id,
                        Vec2 at, bool plus, SceneObject& selector, HoldToRepeat* holder) {
  // No transition: a step answers the tap at once, and a hold repeats it.
  SceneObject& b = commandButton(parent, name, id, at, Vec2(84, 84), plus ? "+" : "\u2212", "", false);
  // Replaces the whole list, leaving the selector as the sole dependency.
  b.get<ButtonTransition>()->dependencies = {selector.ref()};
  if (SceneObject* caption = b.findChild("Label")) caption->get<Text>()->fontSize = 52;
  PlusMinus& flash = b.add<PlusMinus>();
  flash.plus = plus;
  PointerBinding& binding = b.add<PointerBinding>();
  // The press handler checks this reference before flashing, so it never touches a destroyed
  // PlusMinus.
  CompRef<PlusMinus> flashRef = b.getRef<PlusMinus>();
  binding.down = [flashRef](SceneObject*) {
    if (flashRef) flashRef->Activate();
  };
  if (holder) bindHold(b, *holder);
  return b;
}

// The icon and text are children of the box but still take canvas positions, so both repeat cx and
// y.
CompRef<Text> amountBox(SceneObject& screenObj, const std::string& name, float y,
                        const std::string& icon, const std::string& initial) {
  const float cx = kCentre.x;
  SceneObject& box = picture(screenObj, name + "Box", Vec2(cx, y), Vec2(280, 96), "bar",
                             Color{0, 0, 0, 0.45f});
  picture(box, "Icon", Vec2(cx - 95, y), Vec2(60, 60), "icon_" + icon);
  return displayLabel(box, name + "Text", Vec2(cx + 30, y), Vec2(180, 80), initial, 48, kWhite)
      .getRef<Text>();
}

// Child names here are fixed, so use it once per screen. The button's lower edge lies at y + 176
// (138 plus half of 76); leave that much room under `y`.
PriceRow priceAndBuy(SceneObject& s, float y, const std::string& confirmId) {
  const float cx = kCentre.x;
  label(s, "PriceCaption", Vec2(cx - 120, y), Vec2(160, 50), "Price", 30, kWhite,
        TextAlign::Right);
  picture(s, "CoinIcon", Vec2(cx - 10, y), Vec2(44, 44), "icon_coin");
  PriceRow row;
  // Despite its name, "CoinsText" is the price; it stays "0" until the caller writes through the
  // returned reference.
  row.price =
      displayLabel(s, "CoinsText", Vec2(cx + 90, y), Vec2(160, 50), "0", 36, kGold, TextAlign::Left)
          .getRef<Text>();
  // The returned text is not needed, since the read-out holds its own reference to it.
  keyReadout(s, "Balance", Vec2(cx, y + 50), Vec2(600, 36), key::Coins.name, "You have ", " coins",
             24, kNote);
  // `confirmId` serves as both object name and command id, so findChild can look the button up by
  // it.
  row.buy = &commandButton(s, confirmId, confirmId, Vec2(cx, y + 138), Vec2(280, 76), "Buy",
                           "coin");
  return row;
}

// Chosen once, while the screen is being built, from the kind of scene it belongs to.
std::string homeScreen(const SceneParts& parts) {
  return parts.hunt() ? ScreenList::HUD_PANEL : ScreenList::MAIN_MENU_PANEL;
}

}  // namespace wf::scenes::economy
