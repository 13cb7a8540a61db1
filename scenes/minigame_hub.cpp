// The "MiniGame" panel: one card per game with its play counter and buttons, the countdown to
// the next free spin, the video offer, and the hub's popups.
#include "minigames/menu_offer_buttons.h"
#include "minigames/mini_game_manager.h"
#include "platform/prefs.h"
#include "profile/profile_keys.h"
#include "scenes/minigame_hub.h"
#include "scenes/ui_build.h"
#include "screens/back_target.h"
#include "screens/screen_list.h"

namespace wf::scenes {

namespace {

// Builds the hub's panel and popups as scene objects and gives the MiniGameManager references to
// them. buildHubScreens runs the builders in turn: the panel with its cards and the two canvas
// popups go on the scene's canvas, the prize popups on a root canvas of their own. The direct
// buttons reach the manager through a CompRef that is checked at each press. Positions are canvas
// coordinates with y growing downwards, for children too, so a card's contents are placed from the
// same x and kCardY as the card itself.
constexpr Vec2 kCentre{kCanvasWidth / 2, kCanvasHeight / 2};
// The outer cards sit 365 to each side of the centre and are 330 wide, so they reach 530 out, 30
// short of the window's half width of 560. A wider card or a larger step has to fit in that
// margin.
constexpr Vec2 kHubWindow{1120, 620};
constexpr Vec2 kCard{330, 400};
// Middle of the cards: with a height of 400 they run from 185 to 585, and the footer at kCardY +
// 240 = 625 comes below them.
constexpr float kCardY = 385;
constexpr Color kCardColor{0.12f, 0.16f, 0.22f, 0.9f};
constexpr Color kMuted{0.78f, 0.84f, 0.9f, 1};

using HubOp = void (MiniGameManager::*)();

// However the panel is reached (the menu's button, the special duck's offer), its counters are
// current when it shows.
class HubCounters : public Component {
 public:
  // Assigned only after add<HubCounters>() has returned, so an onEnable that came during the add
  // would find it empty and do nothing.
  CompRef<MiniGameManager> hub;
  void onEnable() override {
    if (MiniGameManager* h = hub.get()) h->resettext();
  }
};

// Turns a member function of the manager into a press handler. The handler holds a CompRef instead
// of the manager itself, so a press that finds no manager does nothing.
std::function<void()> call(MiniGameManager& hub, HubOp op) {
  CompRef<MiniGameManager> ref = hub.object().getRef<MiniGameManager>();
  return [ref, op] {
    if (MiniGameManager* h = ref.get()) (h->*op)();
  };
}

// Lays out the upper part that the cards share, from the title at 385 - 165 = 220 to the blurb at
// 360. The space from kCardY + 35 down is left to the caller for its counter, buttons and bottom
// line.
SceneObject& card(SceneObject& panel, const std::string& name, float x, const std::string& title,
                  const std::string& icon, const std::string& blurb) {
  SceneObject& c = picture(panel, name, Vec2(x, kCardY), kCard, "panel", kCardColor);
  displayLabel(c, "Title", Vec2(x, kCardY - 165), Vec2(300, 44), title, 32, kGold);
  picture(c, "Icon", Vec2(x, kCardY - 95), Vec2(84, 84), "icon_" + icon);
  label(c, "Blurb", Vec2(x, kCardY - 25), Vec2(290, 56), blurb, 21, kMuted);
  return c;
}

// "Plays: N" with the number in a label of its own for the hub's counter.
CompRef<Text> counter(SceneObject& c, float x, const std::string& what) {
  // The caption, 160 wide around x - 70, ends right-aligned at x + 10; the number, 70 wide around
  // x + 55, starts left-aligned at x + 20. A longer count therefore grows away from the caption.
  label(c, "PlaysCaption", Vec2(x - 70, kCardY + 35), Vec2(160, 40), what, 26, kWhite,
        TextAlign::Right);
  return displayLabel(c, "Count", Vec2(x + 55, kCardY + 35), Vec2(70, 44), "0", 34, kGold,
                      TextAlign::Left)
      .getRef<Text>();
}

void spinnerCard(SceneObject& panel, MiniGameManager& hub, float x) {
  SceneObject& c = card(panel, "SpinnerCard", x, "Lucky Wheel", "wheel",
                        "Swipe the wheel: every sector pays.");
  hub.spintext = counter(c, x, "Spins:");
  CompRef<MiniGameManager> ref = hub.object().getRef<MiniGameManager>();
  // With no spin left the same button asks for the free daily spin instead.
  directButton(c, "SpinButton", Vec2(x, kCardY + 100), Vec2(240, 66), "Spin", "SpinnerGameclicked",
               [ref] {
                 MiniGameManager* h = ref.get();
                 if (!h) return;
                 // The count is read at the press, not when the card is built, so the choice
                 // follows spins won or used since then: with 1 left the wheel opens, with 0 the
                 // press goes to freeSpinnerGame().
                 if (key::WheelSpins.get() > 0)
                   h->SpinnerGameclicked();
                 else
                   h->freeSpinnerGame();
               });
  SceneObject& clock = picture(c, "Clock", Vec2(x, kCardY + 165), Vec2(290, 50), "bar",
                               Color{0, 0, 0, 0.4f});
  label(clock, "Caption", Vec2(x - 65, kCardY + 165), Vec2(150, 40), "Free spin in", 22, kMuted,
        TextAlign::Right);
  hub.timetext = displayLabel(clock, "TimeText", Vec2(x + 75, kCardY + 165), Vec2(120, 40),
                              "24:00:00", 24, kWhite, TextAlign::Left)
                     .getRef<Text>();
  // The manager gets the whole bar besides the time label, so caption and time can be shown or
  // hidden together.
  hub.clock = clock.ref();
}

void boardCard(SceneObject& panel, MiniGameManager& hub, float x) {
  SceneObject& c = card(panel, "BoardCard", x, "Target Board", "board",
                        "One shot at a moving board.");
  hub.boardtext = counter(c, x, "Plays:");
  directButton(c, "BoardButton", Vec2(x, kCardY + 100), Vec2(240, 66), "Shoot",
               "BoardGameclicked", call(hub, &MiniGameManager::BoardGameclicked));
  label(c, "Earn", Vec2(x, kCardY + 165), Vec2(300, 44), "Earned with board ducks", 20, kMuted);
}

void balloonCard(SceneObject& panel, MiniGameManager& hub, float x) {
  SceneObject& c = card(panel, "BalloonCard", x, "Pop & Shoot", "duck",
                        "Pop balloons or shoot ducks in time.");
  // One counter stands for both games of this card. Their buttons, 136 wide at x - 72 and x + 72,
  // leave a gap of 8.
  hub.balloontext = counter(c, x, "Plays:");
  directButton(c, "BalloonButton", Vec2(x - 72, kCardY + 100), Vec2(136, 66), "Balloons",
               "BalloonGameclicked", call(hub, &MiniGameManager::BalloonGameclicked));
  directButton(c, "Duck2DButton", Vec2(x + 72, kCardY + 100), Vec2(136, 66), "Ducks",
               "Duck2DGameclicked", call(hub, &MiniGameManager::Duck2DGameclicked));
  label(c, "Earn", Vec2(x, kCardY + 165), Vec2(300, 44), "Earned with balloon ducks", 20, kMuted);
}

void buildPanel(SceneObject& canvas, MiniGameManager& hub) {
  SceneObject& panel = screen(canvas, ScreenList::MINI_GAME, true);
  // Its back target is written by whoever opens it: the main menu or the special duck's offer.
  panel.add<BackTarget>().goBackPanel = ScreenList::MAIN_MENU_PANEL;
  window(panel, kHubWindow, "Mini-Games");
  Vec2 row = windowTitleAt(kHubWindow);
  commandButton(panel, "BackFromMiniGame", "BackFromMiniGame",
                Vec2(row.x - kHubWindow.x / 2 + 50, row.y), Vec2(64, 64), "", "back");
  spinnerCard(panel, hub, kCentre.x - 365);
  boardCard(panel, hub, kCentre.x);
  balloonCard(panel, hub, kCentre.x + 365);
  // The video offer stands only while a rewarded video is ready.
  SceneObject& video = commandButton(panel, "VideoAdButton", "VideoAd",
                                     Vec2(row.x + kHubWindow.x / 2 - 130, row.y), Vec2(200, 60),
                                     "Free gift", "energy");
  video.setActive(false);
  label(panel, "Footer", Vec2(kCentre.x, kCardY + 240), Vec2(900, 40),
        "Shoot the special ducks during a hunt to earn plays; a free spin comes every day.", 22,
        kMuted);
  // Added after the cards, so the manager already holds the counter labels when this component
  // refreshes them.
  panel.add<HubCounters>().hub = hub.object().getRef<MiniGameManager>();
  // Only the video button is set here; the mini-game button belongs to the main menu, where
  // wireMenuButtons sets it.
  MenuOfferButtons& hide = panel.add<MenuOfferButtons>();
  hide.videoadbtn = video.ref();
  hub.minigamepanel = panel.ref();
}

// Returns the screen object, to which callers add their icon and buttons. The child name "Message"
// must stay as it is, because buildMiniCanvas looks the label up by it.
SceneObject& popupWindow(SceneObject& parent, const std::string& name, const std::string& title,
                         const std::string& message, Vec2 size = Vec2(620, 360)) {
  SceneObject& s = screen(parent, name, true);
  window(s, size, title);
  label(s, "Message", Vec2(kCentre.x, kCentre.y + 5), Vec2(size.x - 80, 110), message, 32);
  return s;
}

void buildCanvasPopups(SceneObject& canvas, MiniGameManager& hub) {
  SceneObject& first = popupWindow(canvas, ScreenList::FIRST_SPIN_POPUP, "Free spin!",
                                   "Your free spin of the Lucky Wheel is ready.");
  picture(first, "Icon", Vec2(kCentre.x, kCentre.y - 78), Vec2(56, 56), "icon_wheel");
  directButton(first, "SpinNowButton", Vec2(kCentre.x - 130, kCentre.y + 105), Vec2(220, 66),
               "Spin now", "SpinnerGameclicked", call(hub, &MiniGameManager::SpinnerGameclicked));
  directButton(first, "LaterButton", Vec2(kCentre.x + 130, kCentre.y + 105), Vec2(220, 66),
               "Later", "laterpressed", call(hub, &MiniGameManager::laterpressed));
  // Given as text, so it must match the object name of the Later button above; the compiler will
  // not notice a rename.
  first.add<BackPresses>().button = "LaterButton";
  hub.firstspinpopup = first.ref();

  SceneObject& none = popupWindow(canvas, ScreenList::MINI_GAME_POPUP, "No plays left",
                                  "Shoot a special duck during a hunt to earn a play.");
  directButton(none, "OkButton", Vec2(kCentre.x, kCentre.y + 105), Vec2(220, 66), "OK",
               "okpressed", call(hub, &MiniGameManager::okpressed));
  hub.minigamepopup = none.ref();
}

// A root object, so it can be switched on and off apart from the scene's canvas. It starts hidden,
// and its popups are built beneath it.
void buildMiniCanvas(Engine& engine, MiniGameManager& hub) {
  SceneObject& mini = engine.create("MiniGameCanvas");
  mini.add<Canvas>().order = kMiniGameCanvasOrder;
  mini.setActive(false);
  hub.minicanvas = mini.ref();

  SceneObject& reward = popupWindow(mini, ScreenList::REWARD_POPUP, "You won!", "");
  picture(reward, "Icon", Vec2(kCentre.x, kCentre.y - 78), Vec2(56, 56), "icon_star");
  // The prize popups are built with an empty message; the manager receives the label so that the
  // text can be filled in later.
  hub.rewardtext = reward.findChild("Message")->getRef<Text>();
  hub.rewardtext->color = kGold;
  SceneObject& collect =
      directButton(reward, "CollectButton", Vec2(kCentre.x, kCentre.y + 105), Vec2(240, 70),
                   "Collect", "collectreward", call(hub, &MiniGameManager::collectreward));
  hub.collectbtn = collect.ref();
  hub.rewardpopup = reward.ref();

  SceneObject& noReward = popupWindow(mini, ScreenList::NO_REWARD_POPUP, "No prize this time", "");
  directButton(noReward, "CloseButton", Vec2(kCentre.x, kCentre.y + 105), Vec2(240, 70), "Close",
               "quitproceed", call(hub, &MiniGameManager::quitproceed));
  hub.norewardtext = noReward.findChild("Message")->getRef<Text>();
  hub.norewardpopup = noReward.ref();
}

}  // namespace

// Must run before hub.resettext(), as addMiniGameParts does, so that the labels are wired by then.
// The last builder takes the engine because its canvas is a new root.
void buildHubScreens(const SceneParts& parts, MiniGameManager& hub) {
  hub.maincanvas = parts.canvas.ref();
  buildPanel(parts.canvas, hub);
  buildCanvasPopups(parts.canvas, hub);
  buildMiniCanvas(parts.engine, hub);
}

}  // namespace wf::scenes
