// The coin screens: the balance with the video offer, and the other ways to earn coins.
#include "platform/ads.h"
#include "profile/profile_keys.h"
#include "scenes/economy_screens.h"
#include "screens/button_transition.h"
#include "screens/screen_list.h"
#include "screens/button_commands.h"
#include "services/admob_controller.h"

#include <string>
#include <tuple>
#include <vector>

namespace wf::scenes::economy {

// Rechecked on each update, so a video that finishes loading while the screen is open brings its
// row in, and the other open rows shift to make room.
void WaysToEarn::update() {
  AdmobController* ads = AdmobController::Instance.get();
  const bool video = ads && ads->IsRewardedLoaded();
  std::vector<SceneObject*> open;
  for (ObjectRef& r : rows) {
    SceneObject* row = r.get();
    // A row may be the button itself, as on the coin screen, or a container around it, as on the
    // earn screen. A row without a ButtonTransition is skipped: it keeps its state and takes no
    // place in the column.
    auto* t = row ? row->getInChildren<ButtonTransition>() : nullptr;
    if (!t) continue;
    // The video depends on a loaded ad; any other way shows only if a command is registered under
    // its id.
    bool on = t->id == "FreeCoinVideo" ? video : ButtonCommands::hasCommand(t->id);
    if (row->activeSelf() != on) row->setActive(on);
    if (on) open.push_back(row);
  }
  // A positive `middle` wins over `top` and centres the open rows: with middle 540 and spacing 74,
  // two rows stand at 503 and 577, a single one at 540. The count becomes a float before 1 is
  // subtracted, so an empty list does not wrap around.
  float y = middle > 0 ? middle - (static_cast<float>(open.size()) - 1) * spacing / 2 : top;
  for (SceneObject* row : open) {
    Vec3 at = row->transform().position();
    // The row moves by the difference, which carries its children along and keeps a note level
    // with its button.
    if (at.y != y) row->transform().translate(Vec3(0, y - at.y, 0));
    y += spacing;
  }
  if (SceneObject* n = none.get()) n->setActive(open.empty());
}

namespace {

void buildCoins(const SceneParts& parts) {
  const Vec2 size{760, 520};
  SceneObject& s =
      offerScreen(parts.canvas, ScreenList::COINS_PANEL, size, "Coins", homeScreen(parts));
  const float cx = kCentre.x;
  picture(s, "CoinIcon", Vec2(cx - 120, 225), Vec2(90, 90), "icon_coin");
  keyReadout(s, "CoinsText", Vec2(cx + 50, 225), Vec2(240, 90), key::Coins.name, "", "", 64, kGold)
      ->face = TextFace::Display;
  label(s, "Rule", Vec2(cx, 310), Vec2(640, 70),
        "Coins buy energy, cartridges, guns and upgrades. Every duck you shoot pays 15.", 24,
        kNote);
  WaysToEarn& ways = s.add<WaysToEarn>();
  ways.top = 410;
  ways.middle = 455;
  for (auto [id, caption, icon] : {std::tuple{"FreeCoinVideo", "Watch a video", "play"},
                                   std::tuple{"EarnFreeCoinsButton", "Earn free coins", "coin"}})
    ways.rows.push_back(commandButton(s, id, id, Vec2(cx, 410), Vec2(380, 72), caption, icon).ref());
}

void buildEarn(const SceneParts& parts) {
  const Vec2 size{820, 560};
  SceneObject& s = offerScreen(parts.canvas, ScreenList::EARN_FREE_COINS_PANEL, size,
                               "Earn free coins", ScreenList::COINS_PANEL);
  struct Way { const char* id; const char* caption; const char* icon; const char* note; };
  // Listing a way here is not enough to show it: its id must also have a command, or for the video
  // a loaded ad.
  const Way ways[] = {
      {"FreeCoinVideo", "Video", "play", "A short video pays coins at once."},
      {"MiniGameButton", "Mini-games", "star", "Spin the wheel and shoot for prizes."},
      {"FacebookButton", "Share", "duck", "Tell your friends about the hunt."},
      {"TwitterButton", "Post", "duck", "Post your hunt for a coin reward."},
  };
  WaysToEarn& list = s.add<WaysToEarn>();
  list.top = 225;
  // Counted from `top`, four open rows stand at 225, 317, 409 and 501, which leaves 12 between
  // rows 80 high.
  list.spacing = 92;
  list.none = label(s, "NoOffers", Vec2(kCentre.x, 330), Vec2(640, 80),
                    "No offers right now. Shoot ducks in a hunt: each pays 15 coins.", 26, kNote)
                  .ref();
  const float y = 225;
  for (const Way& w : ways) {
    // Button and note share one container, so hiding or moving the row takes both. All rows start
    // at the same y until the first update lays them out.
    SceneObject& row = uiObject(s, std::string(w.id) + "Row", Vec2(kCentre.x, y), Vec2(720, 80));
    row.get<UiRect>()->hitTarget = false;
    commandButton(row, w.id, w.id, Vec2(kCentre.x - 200, y), Vec2(280, 68), w.caption, w.icon);
    label(row, "Note", Vec2(kCentre.x + 160, y), Vec2(400, 68), w.note, 24, kNote,
          TextAlign::Left);
    list.rows.push_back(row.ref());
  }
  label(s, "Hunting", Vec2(kCentre.x, kCentre.y + 215), Vec2(720, 60),
        "And the hunt itself: every duck pays 15 coins, a passed wave pays its bonus on top.", 22,
        kNote);
}

}  // namespace

void addCoinScreens(const SceneParts& parts) {
  buildCoins(parts);
  buildEarn(parts);
}

}  // namespace wf::scenes::economy
