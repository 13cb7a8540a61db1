#include "scenes/scene_parts.h"

#include "scenes/service_scene.h"
#include "scenes/tuning.h"
#include "scenes/ui_build.h"
#include "screens/back_target.h"
#include "screens/screen_list.h"
#include "commands/service_commands.h"
#include "services/admob_controller.h"
#include "services/facebook_integration.h"
#include "services/in_app_review_manager.h"
#include "services/play_games_script.h"
#include "services/twitter_demo.h"

namespace wf::scenes {

namespace {

constexpr Vec2 kCentre{kCanvasWidth / 2, kCanvasHeight / 2};

// Android and iOS get the same unit for each ad format. androidBanner doubles as the mark of a
// configured controller in addAdsController, so it must end up non-empty here.
void configure(AdmobController& c) {
  c.TestMode = tuning::kAdsTestMode;
  c.androidBanner = c.iosBanner = tuning::kAdBannerUnit;
  c.androidInterstitial = c.iosInterstitial = tuning::kAdInterstitialUnit;
  c.androidRewarded = c.iosRewarded = tuning::kAdRewardedUnit;
  c.testBanner = tuning::kAdTestBannerUnit;
  c.testInterstitial = tuning::kAdTestInterstitialUnit;
  c.testRewarded = tuning::kAdTestRewardedUnit;
  c.testRewardedInterstitial = tuning::kAdTestRewardedInterstitialUnit;
  c.testDeviceId = tuning::kAdTestDevice;
  c.keyword = tuning::kAdKeyword;
}

// Every scene has the ads controller, so a hunt started on its own shows ads too; a scene
// that already placed one (the menu) keeps it and only gets the settings.
void addAdsController() {
  // Two checks, because a controller may be known through Instance or only be found in the scene.
  // Any controller found without a banner unit is filled in; one that already has its unit is left
  // alone. A new one is created only if both checks come up empty.
  bool placed = AdmobController::Instance.exists();
  for (AdmobController* c : engine().findAll<AdmobController>()) {
    placed = true;
    if (c->androidBanner.empty()) configure(*c);
  }
  if (!placed) configure(engine().create("AdmobController").add<AdmobController>());
}

// Returns the new service, or nullptr when one is already running. Callers write the settings only
// on a non-null result, so an instance from an earlier scene keeps the values it was given then.
template <class T>
T* addService(const std::string& name) {
  // The run's instance lives on; a second copy would only remove itself.
  if (T::Instance.exists()) return nullptr;
  return &engine().create(name).add<T>();
}

// The menu holds the social network's component on every load: a later copy reports the app's
// activation and then removes itself, the first one stays for the run.
void addSocialNetwork(bool menu) {
  if (FacebookIntegration::Instance.exists()) {
    if (menu) engine().create("FacebookIntegration").add<FacebookIntegration>();
    return;
  }
  auto& f = engine().create("FacebookIntegration").add<FacebookIntegration>();
  f.facebookTitle = tuning::kShareTitle;
  f.description = tuning::kShareDescription;
  f.iconURL = tuning::kSharePicture;
  f.rateUsLink = tuning::kStorePage;
  f.coinReward = tuning::kShareReward;
}

// Every scene holds the run-long services: whichever scene a run starts in (a hunt started on
// its own too) switches analytics on and counts the start; the copies of later scenes go.
void addRunServices() {
  if (auto* p = addService<PlayGamesScript>("PlayGamesScript")) {
    p->scorepref = tuning::kScoreKey;
    p->leaderboard_id = tuning::kLeaderboardId;
  }
  addService<InAppReviewManager>("InAppReviewManager");
  if (auto* t = addService<TwitterDemo>("TwitterDemo")) {
    t->title = tuning::kPostTitle;
    t->rateUs = tuning::kStorePage;
    t->coinReward = tuning::kPostReward;
    t->hashtag = tuning::kHashtag;
  }
}

SceneObject& popupScreen(SceneObject& canvas, const std::string& name, Vec2 size,
                         const std::string& title) {
  SceneObject& s = screen(canvas, name, true);
  s.add<BackTarget>().goBackPanel = ScreenList::MAIN_MENU_PANEL;
  window(s, size, title);
  return s;
}

void addSharePopup(SceneObject& canvas) {
  Vec2 size(760, 440);
  SceneObject& s = popupScreen(canvas, ScreenList::SHARE_POPUP, size, "Share Wildfowl");
  label(s, "Message", Vec2(kCentre.x, kCentre.y - 95), Vec2(640, 60),
        "Tell your friends about the hunt and earn coins for every share.", 28);
  float y = kCentre.y + 10;
  commandButton(s, "FacebookButton", "FacebookButton", Vec2(kCentre.x - 170, y), Vec2(300, 84),
                "Share link", "duck");
  commandButton(s, "TwitterButton", "TwitterButton", Vec2(kCentre.x + 170, y), Vec2(300, 84),
                "Post photo", "star");
  for (auto [x, reward] : {std::pair{kCentre.x - 170, tuning::kShareReward},
                           std::pair{kCentre.x + 170, tuning::kPostReward}}) {
    picture(s, "CoinIcon", Vec2(x - 45, y + 72), Vec2(34, 34), "icon_coin");
    displayLabel(s, "Reward", Vec2(x + 30, y + 72), Vec2(100, 40), "+" + std::to_string(reward), 28,
                 kGold, TextAlign::Left);
  }
  commandButton(s, "Later", "Later", Vec2(kCentre.x, kCentre.y + 165), Vec2(220, 64), "Later");
  Vec2 row = windowTitleAt(size);
  commandButton(s, "BackButton", "BackButton", Vec2(row.x - size.x / 2 + 50, row.y), Vec2(64, 64),
                "", "back");
}

void addRateUsPopup(SceneObject& canvas) {
  Vec2 size(760, 440);
  SceneObject& s = popupScreen(canvas, ScreenList::RATE_US_POPUP, size, "Enjoying Wildfowl?");
  for (int i = 0; i < 5; ++i)
    picture(s, "Star" + std::to_string(i + 1), Vec2(kCentre.x + (i - 2) * 76.0f, kCentre.y - 75),
            Vec2(64, 64), "icon_star", kGold);
  label(s, "Message", Vec2(kCentre.x, kCentre.y + 10), Vec2(640, 60),
        "Rate the game on the store: it takes a few seconds and helps a lot.", 28);
  float y = kCentre.y + 120;
  commandButton(s, "RateUs", "RateUs", Vec2(kCentre.x - 230, y), Vec2(210, 70), "Rate now");
  commandButton(s, "Later", "Later", Vec2(kCentre.x, y), Vec2(210, 70), "Later");
  commandButton(s, "NoThanks", "NoThanks", Vec2(kCentre.x + 230, y), Vec2(210, 70), "No thanks");
}

void addVideoReward(const SceneParts& parts, const std::string& name, const std::string& icon,
                    const std::string& amount, const std::string& what) {
  Vec2 size(620, 420);
  SceneObject& s = screen(parts.canvas, name, true);
  // The payout sets the way back to where the video was watched; this is only the fallback.
  s.add<BackTarget>().goBackPanel = parts.hunt() ? ScreenList::HUD_PANEL : ScreenList::MAIN_MENU_PANEL;
  window(s, size, "Video reward");
  picture(s, "Icon", Vec2(kCentre.x, kCentre.y - 55), Vec2(110, 110), "icon_" + icon);
  displayLabel(s, "Amount", Vec2(kCentre.x, kCentre.y + 35), Vec2(500, 60), amount, 48, kGold);
  label(s, "Message", Vec2(kCentre.x, kCentre.y + 85), Vec2(520, 40),
        "Thanks for watching: " + what + " added.", 24);
  commandButton(s, "BackButton", "BackButton", Vec2(kCentre.x, kCentre.y + 150), Vec2(240, 70),
                "Collect");
}

}  // namespace

void addServiceParts(const SceneParts& parts) {
  registerServiceCommands({tuning::kStorePage, tuning::kMoreAppsPage});
  addAdsController();
  addRunServices();
  addSocialNetwork(parts.kind == SceneKind::Menu);
  if (parts.kind == SceneKind::Menu) {
    addSharePopup(parts.canvas);
    addRateUsPopup(parts.canvas);
  }
  addVideoReward(parts, "VideoRewardCoins", "coin", "+50", "50 coins");
  addVideoReward(parts, "VideoRewardEnergy", "energy", "+1", "1 energy");
  addVideoReward(parts, "VideoRewardBullets", "bullet", "+10", "10 cartridges");
  addServiceSheets(parts);
}

}  // namespace wf::scenes
