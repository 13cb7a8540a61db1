// The location choice of the menu scene: the lake (wave mode) and the jungle (infinity mode),
// each a large card with its lock marks.
#include "platform/prefs.h"
#include "profile/profile_keys.h"
#include "progression/catalogue.h"
#include "progression/unlocking.h"
#include "scenes/selection_screens.h"
#include "scenes/selection_widgets.h"
#include "scenes/ui_build.h"

#include <string>
#include "screens/button_transition.h"
#include "screens/screen_list.h"

namespace wf::scenes::selection {

namespace {

// The pointers are borrowed: the callers pass literals, a catalogue price and a profile key's
// name, and locationCard copies whatever must last past the build.
struct Card {
  const char* name;
  const char* title;
  const char* line1;
  const char* line2;
  const char* icon;
  int price;
  const char* requirement;
  // Centre of the card. The two cards sit 230 either side of the window's centre and are 400 wide,
  // which leaves a gap of 60 between them.
  float x;
  const char* key;
};

// A location card; its first two dependencies are its lock marks (a lock and the price).
SceneObject& locationCard(SceneObject& box, const Card& c) {
  const float y = kCentre.y + 20;
  const Vec2 size(400, 380);
  SceneObject& b = commandButton(box, c.name, c.name, Vec2(c.x, y), size, c.title);
  // The caption starts at the button's centre, where the two lines would crowd it, so it moves up
  // to sit between the picture and Line1.
  if (SceneObject* caption = b.findChild("Label")) {
    caption->transform().setPosition(Vec3(c.x, y - 20, 0));
    caption->get<Text>()->fontSize = 48;
  }
  picture(b, "Picture", Vec2(c.x, y - 110), Vec2(110, 110), c.icon);
  note(b, "Line1", Vec2(c.x, y + 35), Vec2(360, 36), c.line1, 26, kWhite);
  note(b, "Line2", Vec2(c.x, y + 70), Vec2(360, 36), c.line2, 26, kWhite);
  SceneObject& lock = picture(b, "LockMark", Vec2(c.x - 130, y - 155), Vec2(120, 40), "bar",
                              Color{0.75f, 0.2f, 0.18f, 0.95f});
  label(lock, "Text", Vec2(c.x - 130, y - 155), Vec2(110, 36), "LOCKED", 22, kWhite,
        TextAlign::Center, true);
  SceneObject& price = picture(b, "PriceMark", Vec2(c.x, y + 140), Vec2(320, 62), "bar", kDark);
  priceTag(price, "Tag", Vec2(c.x - 70, y + 140), c.price, 30);
  note(price, "Requirement", Vec2(c.x + 75, y + 140), Vec2(170, 56), c.requirement, 22, kWhite);
  // Both marks start hidden, and they reach other code only as dependencies 0 and 1, so the order
  // of that list matters.
  lock.setActive(false);
  price.setActive(false);
  // In place of the price once the location is open.
  SceneObject& ready = picture(box, std::string(c.name) + "Open", Vec2(c.x, y + 140), Vec2(240, 56),
                               "bar", Color{0.2f, 0.5f, 0.25f, 0.9f});
  note(ready, "Text", Vec2(c.x, y + 140), Vec2(230, 50), "Ready to hunt", 26, kWhite);
  // The box hosts the check because the sign cannot switch itself back on once hidden. The key is
  // copied into the lambda, since the Card is a temporary of the caller. Just the value 1 shows
  // the sign.
  showWhile(box, ready, [key = std::string(c.key)] { return prefs().getInt(key) == 1; });
  auto* t = b.get<ButtonTransition>();
  t->dependencies = {lock.ref(), price.ref()};
  return b;
}

}  // namespace

void buildLocationChoice(SceneObject& canvas) {
  const Vec2 size(1000, 560);
  SceneObject& box = dialogScreen(canvas, ScreenList::SELECT_MODE_PANEL, size, "Where to hunt?");
  backButton(box, size, ScreenList::MAIN_MENU_PANEL);
  coinReadout(box, size);
  SceneObject& lake = locationCard(
      box, {"LakeButton", "Lake", "Twelve timed waves", "Hunt at dawn by the water", "icon_duck",
            catalogue::kLake.price, "Always open", kCentre.x - 230, key::LakeOpen.name});
  SceneObject& jungle =
      locationCard(box, {"JungleButton", "Jungle", "Endless flocks",
                         "26 states, every kill adds time", "icon_jungle", catalogue::kJungle.price,
                         "From wave 5", kCentre.x + 230, key::JungleOpen.name});
  // The unlocking component goes on the screen, not on the box that dialogScreen returns, and gets
  // the finished cards, so it comes after both.
  auto& unlocking = screenOf(box).add<ModeUnlocking>();
  unlocking.lake = lake.ref();
  unlocking.jungle = jungle.ref();
}

}  // namespace wf::scenes::selection
