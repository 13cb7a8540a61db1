// The menu scene's own screens: the splash, the main menu with its top bar, and the quit
// prompt. The world behind them is the live lake backdrop.
#include "platform/ui.h"
#include "scenes/main_menu.h"
#include "scenes/ui_build.h"
#include "screens/back_target.h"
#include "commands/main_menu.h"
#include "commands/loading_slide.h"
#include "profile/profile_keys.h"
#include "screens/readouts.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"

#include <vector>

namespace wf::scenes {

namespace {

constexpr Vec2 kCentre{kCanvasWidth / 2, kCanvasHeight / 2};
constexpr Vec2 kSideButton{270, 76};
constexpr float kTopBarY = 46;
constexpr Color kReadoutShade{0.08f, 0.115f, 0.17f, 1};

// Keeps a column of side buttons closed up: a hidden one (no plays waiting, no video ready)
// leaves no gap, the shown ones take the slots from the top in their order.
class SideColumn : public Component {
 public:
  std::vector<ObjectRef> buttons;
  std::vector<float> slots;  // canvas y of each slot, top first
  void lateUpdate() override {
    std::size_t next = 0;
    for (const ObjectRef& ref : buttons) {
      SceneObject* b = ref.get();
      if (!b || !b->activeSelf() || next >= slots.size()) continue;
      Vec3 at = b->transform().position();
      if (at.y != slots[next]) b->transform().setPosition(Vec3(at.x, slots[next], at.z));
      ++next;
    }
  }
};

// The side buttons are the quiet kind, so "Start hunt" stays the one action the menu is about.
SceneObject& sideButton(SceneObject& parent, const std::string& name, const std::string& id,
                        Vec2 at, const std::string& caption, const std::string& icon) {
  SceneObject& b = commandButton(parent, name, id, at, kSideButton, caption, icon);
  styleButton(b, "button_quiet");
  return b;
}

// Coins, energy with its refill countdown, cartridges, and the settings button.
void buildTopBar(SceneObject& menu) {
  SceneObject& bar = uiObject(menu, "TopBar", Vec2(kCentre.x, kTopBarY), Vec2(kCanvasWidth, 92));
  bar.get<UiRect>()->hitTarget = false;
  SceneObject& coins = topBarBox(bar, "Coins", "coin", Vec2(250, kTopBarY), 230, "CoinsPlusButton");
  SceneObject& energy =
      topBarBox(bar, "Energy", "energy", Vec2(560, kTopBarY), 230, "EnergyPlusButton");
  // The refill clock writes its countdown here; a full tank leaves it empty.
  label(bar, "EnergyTimer", Vec2(560, kTopBarY + 44), Vec2(200, 26), "", 20, kWhite,
        TextAlign::Center, true);
  SceneObject& bullets =
      topBarBox(bar, "Bullets", "bullet", Vec2(870, kTopBarY), 230, "BulletPlusButton");
  CoinReload& reload = bar.add<CoinReload>();
  reload.coinText = coins.getRef<Text>();
  reload.energyText = energy.getRef<Text>();
  reload.energyPlusButton = bar.findChild("EnergyPlusButton")->ref();
  MonitorBullets& stock = bar.add<MonitorBullets>();
  stock.text = bullets.getRef<Text>();
  stock.data = key::CartridgeStock.name;
  commandButton(bar, "SettingButton", "SettingButton", Vec2(1210, kTopBarY), Vec2(76, 76), "",
                "sound");
  commandButton(bar, "ExitButton", "ExitButton", Vec2(60, kTopBarY), Vec2(76, 76), "", "exit");
}

void buildTitle(SceneObject& menu) {
  // Solid: nothing of the world behind it is drawn, and the gold title reads on one even shade.
  SceneObject& plate = picture(menu, "TitlePlate", Vec2(kCentre.x, 190), Vec2(620, 150), "panel",
                               kWhite);
  picture(plate, "Duck", Vec2(kCentre.x - 250, 175), Vec2(86, 86), "icon_duck");
  displayLabel(plate, "Title", Vec2(kCentre.x + 20, 172), Vec2(480, 90), "Wildfowl", 84, kGold);
  label(plate, "Subtitle", Vec2(kCentre.x + 20, 232), Vec2(480, 36), "Duck hunting by the lake",
        26, kWhite);
}

void buildMenuButtons(SceneObject& menu) {
  SceneObject& start = commandButton(menu, "StartButton", "StartButton", Vec2(kCentre.x, 400),
                                     Vec2(440, 130), "Start hunt", "gun1");
  styleButton(start, "button_go");
  if (Text* caption = start.findChild("Label")->get<Text>()) caption->fontSize = 42;
  SceneObject& mini = sideButton(menu, "MiniGameButton", "MiniGameButton", Vec2(170, 300),
                                 "Mini-games", "dice");
  // The hub writes how many plays are waiting; hidden while there are none.
  // On the button's corner, clear of its caption.
  SceneObject& count = picture(mini, "Count", Vec2(300, 262), Vec2(40, 40), "round",
                               Color{0.86f, 0.2f, 0.16f, 1});
  addText(count, "0", 24, kWhite, TextAlign::Center, true).face = TextFace::Display;
  count.setActive(false);
  sideButton(menu, "VideoAdButton", "VideoAd", Vec2(170, 400), "Free video", "play");
  sideButton(menu, "ShareButton", "ShareButton", Vec2(170, 500), "Share", "share");
  sideButton(menu, "LeaderboardButton", "LeaderboardButton", Vec2(1110, 300), "Leaders", "trophy");
  sideButton(menu, "RateButton", "RateButton", Vec2(1110, 400), "Rate us", "star");
  sideButton(menu, "MoreButton", "MoreButton", Vec2(1110, 500), "More games", "more");
}

}  // namespace

SceneObject& topBarBox(SceneObject& bar, const std::string& name, const std::string& icon,
                       Vec2 at, float width, const std::string& plusId) {
  // Solid, in about the shade a see-through black box had over the sky: the world under it is
  // not drawn, and a cloud passing behind no longer greys the digits.
  SceneObject& box = picture(bar, name + "Box", at, Vec2(width, 58), "bar", kReadoutShade);
  picture(box, "Icon", Vec2(at.x - width / 2 + 30, at.y), Vec2(42, 42), "icon_" + icon);
  float textRight = plusId.empty() ? width / 2 - 12 : width / 2 - 62;
  SceneObject& value =
      displayLabel(box, name + "Text", Vec2(at.x + (textRight - width / 2 + 58) / 2, at.y),
                   Vec2(width / 2 + textRight - 58, 50), "0", 30, kWhite);
  if (!plusId.empty())
    commandButton(bar, plusId, plusId, Vec2(at.x + width / 2 - 30, at.y), Vec2(50, 50), "+", "",
                  true);
  return value;
}

void buildSplash(SceneObject& canvas) {
  SceneObject& s = screen(canvas, ScreenList::SPLASH_PANEL, false);
  addImage(s, "", Color{0.05f, 0.08f, 0.1f, 1});
  picture(s, "Duck", Vec2(kCentre.x, kCentre.y - 120), Vec2(170, 170), "icon_duck");
  displayLabel(s, "Title", Vec2(kCentre.x, kCentre.y + 20), Vec2(800, 110), "Wildfowl", 110, kGold);
  label(s, "Subtitle", Vec2(kCentre.x, kCentre.y + 105), Vec2(800, 44), "A duck hunting game", 32,
        kWhite);
  // The controls, once, before the first hunt: a PC player looks for the mouse, a phone's for FIRE.
  label(s, "Hint", Vec2(kCentre.x, kCanvasHeight - 130), Vec2(1100, 34),
        "Mouse: click to shoot, hold a button and move to aim, M for mouse-look (Esc frees it)",
        24, Color{0.75f, 0.8f, 0.85f, 1});
  label(s, "TouchHint", Vec2(kCentre.x, kCanvasHeight - 96), Vec2(1100, 34),
        "Space shoots too  -  Touch: drag to aim, tap FIRE  -  Gamepad: stick and trigger", 24,
        Color{0.75f, 0.8f, 0.85f, 1});
  // A tap anywhere ends the splash early: the player need not wait for it.
  SceneObject& skip = uiObject(s, "SkipButton", kCentre, Vec2(kCanvasWidth, kCanvasHeight));
  Button& tap = skip.add<Button>();
  tap.operation = "LifeTime";
  tap.onClick = [] {
    ScreenManager* sm = ScreenManager::Instance.get();
    if (!sm || !sm->isInvoking("LifeTime")) return;
    sm->cancelInvoke("LifeTime");
    sm->LifeTime();
  };
  label(s, "TapHint", Vec2(kCentre.x, kCanvasHeight - 60), Vec2(600, 30), "Tap to continue", 22,
        Color{0.55f, 0.6f, 0.65f, 1});
}

SceneObject& buildMainMenuPanel(SceneObject& canvas) {
  SceneObject& menu = screen(canvas, ScreenList::MAIN_MENU_PANEL, false, true);
  // The quit prompt's "No" comes back here and names this screen as its own back target.
  menu.add<BackTarget>().goBackPanel = ScreenList::EXIT_PANEL;
  buildTopBar(menu);
  buildTitle(menu);
  SceneObject& relay = uiObject(menu, MainMenu::kLoadingSlideRelay, kCentre, Vec2(0, 0));
  relay.get<UiRect>()->hitTarget = false;
  relay.add<LoadingSlide>().moving = false;
  buildMenuButtons(menu);
  menu.add<MainMenu>();
  return menu;
}

void buildExitPanel(SceneObject& canvas) {
  SceneObject& s = screen(canvas, ScreenList::EXIT_PANEL, true);
  const Vec2 size(640, 360);
  window(s, size, "Leaving already?");
  label(s, "Message", Vec2(kCentre.x, kCentre.y - 20), Vec2(540, 90),
        "The ducks will wait for you. Quit the game?", 32);
  commandButton(s, "YesButton", "YesButton", Vec2(kCentre.x - 145, kCentre.y + 100),
                Vec2(250, 70), "Quit");
  commandButton(s, "NoButton", "NoButton", Vec2(kCentre.x + 145, kCentre.y + 100), Vec2(250, 70),
                "Keep hunting");
  s.add<BackTarget>().goBackPanel = ScreenList::MAIN_MENU_PANEL;
}

void closeUpSideColumn(Engine& engine, SceneObject& mainMenuPanel) {
  // Its own object, made after every other part of the scene, so it runs after the component
  // that shows and hides those buttons in the same frame.
  SideColumn& column = engine.create("SideColumn").add<SideColumn>();
  for (const char* name : {"MiniGameButton", "VideoAdButton", "ShareButton"})
    if (SceneObject* b = mainMenuPanel.findChild(name)) column.buttons.push_back(b->ref());
  column.slots = {300, 400, 500};
}

}  // namespace wf::scenes
