// The looks that tell a player what to press: the menu's one green action among quiet buttons,
// an icon of its own on each, and a grey look on a button that cannot act now but still
// answers a press.
#include "profile/profile_keys.h"
#include "screens/button_commands.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"
#include "tests/harness/harness.h"
#include "tests/render/frame_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace wf::test {
namespace {

std::unique_ptr<Harness> menu() {
  HarnessOptions o;
  o.scene = "MainMenu";
  o.sets = {{"Claimed", "1"}};
  auto h = std::make_unique<Harness>(o);
  EXPECT_TRUE(h->runUntil([] { return ScreenManager::SplashShown; }, 10));
  h->run(0.5);
  return h;
}

std::string spriteOf(Harness& h, const std::string& path) {
  const Image* img = h.get<Image>(path);
  return img ? img->sprite.name : "(none)";
}

float saturation(Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

TEST(ButtonLooks, StartHuntIsTheOneActionAndEveryMenuButtonHasItsOwnIcon) {
  auto h = menu();
  const std::string panel = ScreenList::MAIN_MENU_PANEL + "/";
  EXPECT_EQ(spriteOf(*h, panel + "StartButton"), "button_go");
  std::set<std::string> icons;
  const char* side[] = {"MiniGameButton", "VideoAdButton",  "ShareButton",
                        "LeaderboardButton", "RateButton", "MoreButton"};
  for (const char* b : side) {
    EXPECT_EQ(spriteOf(*h, panel + b), "button_quiet") << b;
    icons.insert(spriteOf(*h, panel + b + "/Icon"));
  }
  const std::string exitIcon = spriteOf(*h, panel + "TopBar/ExitButton/Icon");
  EXPECT_NE(exitIcon, "icon_back") << "leaving the game is not a step back";
  icons.insert(exitIcon);
  EXPECT_EQ(icons.size(), std::size(side) + 1) << "two buttons share an icon";
  EXPECT_EQ(icons.count("(none)"), 0u);
}

TEST(ButtonLooks, PlusOneIsGreyedWithNothingToMoveAndStillOffersToBuy) {
  auto h = menu();
  key::CartridgeStock.set(0);
  key::BagCapacity.set(7);
  key::BagCartridges.set(2);
  ButtonCommands::show(ScreenList::BAG_CONFIRM_PANEL);
  h->step(2);
  const std::string plus = ScreenList::BAG_CONFIRM_PANEL + "/DialogBox/Bag1UpButton";
  SceneObject* button = h->canvasChild(plus);
  ASSERT_NE(button, nullptr);
  // A point of the button's body clear of its caption, drawn as the player sees it.
  auto body = [&] {
    constexpr int w = 1280, hgt = 720;
    UiBox box = widgetBox(*button, w, hgt);
    return fresh(*h, w, hgt).at(static_cast<int>(box.centre.x - box.size.x * 0.38f),
                                static_cast<int>(box.centre.y + box.size.y * 0.15f));
  };
  EXPECT_LT(saturation(body()), 0.3f) << "an empty stock leaves +1 looking live";

  key::CartridgeStock.set(5);
  h->step(2);
  EXPECT_GT(saturation(body()), 0.5f) << "+1 with cartridges to move looks greyed";

  key::CartridgeStock.set(0);
  h->step(2);
  h->press(plus);
  h->run(0.5);
  EXPECT_TRUE(h->shown(ScreenList::BUY_CARTRIDGES_POPUP)) << "the grey look took the press away";
  EXPECT_EQ(key::BagCartridges.get(), 2);
}

}  // namespace
}  // namespace wf::test
