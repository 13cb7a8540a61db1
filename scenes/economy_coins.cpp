// The coin screens: the balance with the video offer, and the other ways to earn coins.
#include "platform/ads.h"
#include "scenes/economy_screens.h"
#include "screens/button_transition.h"
#include "screens/transition_manager.h"
#include "services/admob_controller.h"

#include <string>
#include <vector>

namespace wf::scenes::economy {

namespace {

// Shows the video offers only while a rewarded video is ready to be watched; a phone without
// network never sees an offer it cannot keep.
class VideoOffer : public Component {
 public:
  std::vector<ObjectRef> offers;
  void update() override {
    AdmobController* ads = AdmobController::Instance.get();
    bool ready = ads && ads->IsRewardedLoaded();
    for (ObjectRef& o : offers)
      if (SceneObject* b = o.get(); b && b->activeSelf() != ready) b->setActive(ready);
  }
};

// Leaves out the buttons whose command no family of this build provides, instead of showing
// buttons that do nothing.
class OnlyProvidedCommands : public Component {
 public:
  std::vector<ObjectRef> rows;  // each holds one command button
  void start() override {
    for (ObjectRef& o : rows)
      if (SceneObject* b = o.get())
        if (auto* t = b->getInChildren<ButtonTransition>())
          b->setActive(TransitionManager::hasCommand(t->id));
  }
};

void buildCoins(const SceneParts& parts) {
  const Vec2 size{760, 520};
  SceneObject& s = offerScreen(parts.canvas, "CoinsPanel", size, "Coins", homeScreen(parts));
  const float cx = kCentre.x;
  picture(s, "CoinIcon", Vec2(cx - 120, 225), Vec2(90, 90), "icon_coin");
  keyReadout(s, "CoinsText", Vec2(cx + 50, 225), Vec2(240, 90), "TOTAL_COIN_KEY", "", "", 64,
             kGold);
  label(s, "Rule", Vec2(cx, 310), Vec2(640, 70),
        "Coins buy energy, cartridges, guns and upgrades. Every duck you shoot pays 15.", 24,
        kNote);
  SceneObject& video = commandButton(s, "FreeCoinVideo", "FreeCoinVideo", Vec2(cx, 410),
                                     Vec2(380, 72), "Watch a video", "play");
  commandButton(s, "EarnFreeCoinsButton", "EarnFreeCoinsButton", Vec2(cx, 500), Vec2(380, 72),
                "Earn free coins", "coin");
  s.add<VideoOffer>().offers = {video.ref()};
}

void buildEarn(const SceneParts& parts) {
  const Vec2 size{820, 560};
  SceneObject& s = offerScreen(parts.canvas, "EarnFreeCoinsPanel", size, "Earn free coins",
                               "CoinsPanel");
  struct Way { const char* id; const char* caption; const char* icon; const char* note; };
  const Way ways[] = {
      {"FreeCoinVideo", "Watch a video", "play", "A short video pays coins at once."},
      {"MiniGameButton", "Mini-games", "star", "Spin the wheel and shoot for prizes."},
      {"FacebookButton", "Share", "duck", "Tell your friends about the hunt."},
      {"TwitterButton", "Post", "duck", "Post your hunt for a coin reward."},
  };
  std::vector<ObjectRef> rows, videos;
  float y = 225;
  for (const Way& w : ways) {
    SceneObject& row = uiObject(s, std::string(w.id) + "Row", Vec2(kCentre.x, y), Vec2(720, 80));
    row.get<UiRect>()->hitTarget = false;
    commandButton(row, w.id, w.id, Vec2(kCentre.x - 200, y), Vec2(280, 68), w.caption, w.icon);
    label(row, "Note", Vec2(kCentre.x + 160, y), Vec2(400, 68), w.note, 24, kNote,
          TextAlign::Left);
    (std::string(w.id) == "FreeCoinVideo" ? videos : rows).push_back(row.ref());
    y += 92;
  }
  s.add<VideoOffer>().offers = videos;
  s.add<OnlyProvidedCommands>().rows = rows;
}

}  // namespace

void addCoinScreens(const SceneParts& parts) {
  buildCoins(parts);
  buildEarn(parts);
}

}  // namespace wf::scenes::economy
