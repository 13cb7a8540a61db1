// The location choice of the menu scene: the lake (wave mode) and the jungle (infinity mode),
// each a large card with its lock marks.
#include "platform/prefs.h"
#include "progression/unlocking.h"
#include "scenes/selection_screens.h"
#include "scenes/selection_widgets.h"
#include "scenes/ui_build.h"
#include "screens/button_transition.h"

namespace wf::scenes::selection {

namespace {

struct Card {
  const char* name;
  const char* title;
  const char* line1;
  const char* line2;
  const char* icon;
  int price;
  const char* requirement;
  float x;
};

// A location card; its first two dependencies are its lock marks (a lock and the price).
SceneObject& locationCard(SceneObject& box, const Card& c) {
  const float y = kCentre.y + 20;
  const Vec2 size(400, 360);
  SceneObject& b = commandButton(box, c.name, c.name, Vec2(c.x, y), size, c.title);
  if (SceneObject* caption = b.findChild("Label")) {
    caption->transform().setPosition(Vec3(c.x, y - 20, 0));
    caption->get<Text>()->fontSize = 48;
  }
  picture(b, "Picture", Vec2(c.x, y - 110), Vec2(110, 110), c.icon);
  note(b, "Line1", Vec2(c.x, y + 35), Vec2(360, 36), c.line1, 26, kWhite);
  note(b, "Line2", Vec2(c.x, y + 70), Vec2(360, 36), c.line2, 26, kWhite);
  SceneObject& lock = picture(b, "LockMark", Vec2(c.x, y - 110), Vec2(90, 90), "icon_lock");
  SceneObject& price = picture(b, "PriceMark", Vec2(c.x, y + 135), Vec2(320, 62), "bar", kDark);
  priceTag(price, "Tag", Vec2(c.x - 70, y + 135), c.price, 30);
  note(price, "Requirement", Vec2(c.x + 75, y + 135), Vec2(170, 56), c.requirement, 22, kWhite);
  lock.setActive(false);
  price.setActive(false);
  auto* t = b.get<ButtonTransition>();
  t->dependencies = {lock.ref(), price.ref()};
  return b;
}

}  // namespace

void buildLocationChoice(SceneObject& canvas) {
  const Vec2 size(1000, 600);
  SceneObject& box = dialogScreen(canvas, "SelectModePanel", size, "Choose your hunting ground");
  backButton(box, size, "MainMenuPanel");
  coinReadout(box, size);
  SceneObject& lake = locationCard(box, {"LakeButton", "Lake", "Twelve timed waves", "Hunt at dawn by the water",
                                         "icon_duck", 1500, "Always open", kCentre.x - 230});
  SceneObject& jungle =
      locationCard(box, {"JungleButton", "Jungle", "Endless flocks", "26 states, every kill adds time",
                         "icon_whistle", 2500, "From wave 5", kCentre.x + 230});
  auto& unlocking = screenOf(box).add<ModeUnlocking>();
  unlocking.lake = lake.ref();
  unlocking.jungle = jungle.ref();
}

}  // namespace wf::scenes::selection
