// Shared pieces of the offer screens.
#include "profile/hold_buttons.h"
#include "profile/pref_readout.h"
#include "scenes/economy_screens.h"
#include "screens/button_transition.h"
#include "screens/escape.h"

namespace wf::scenes::economy {

SceneObject& offerScreen(SceneObject& canvas, const std::string& name, Vec2 windowSize,
                         const std::string& title, const std::string& back) {
  SceneObject& s = screen(canvas, name, true);
  window(s, windowSize, title);
  Vec2 row = windowTitleAt(windowSize);
  commandButton(s, "BackButton", "BackButton", Vec2(row.x - windowSize.x / 2 + 50, row.y),
                Vec2(64, 64), "", "back");
  s.add<Escape>().goBackPanel = back;
  return s;
}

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
  b.get<ButtonTransition>()->dependencies = {selector.ref()};
  if (SceneObject* caption = b.findChild("Label")) caption->get<Text>()->fontSize = 52;
  PlusMinus& flash = b.add<PlusMinus>();
  flash.plus = plus;
  PointerBinding& binding = b.add<PointerBinding>();
  CompRef<PlusMinus> flashRef = b.getRef<PlusMinus>();
  CompRef<HoldToRepeat> hold;
  if (holder) hold = holder->object().getRef<HoldToRepeat>();
  binding.down = [flashRef, hold](SceneObject* o) {
    if (flashRef) flashRef->Activate();
    if (hold) hold->OnPointerDown(o);
  };
  binding.up = [hold](SceneObject* o) {
    if (hold) hold->OnPointerUp(o);
  };
  return b;
}

std::string homeScreen(const SceneParts& parts) {
  return parts.hunt() ? "HudPanel" : "MainMenuPanel";
}

}  // namespace wf::scenes::economy
