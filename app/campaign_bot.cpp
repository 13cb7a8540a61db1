#include "app/campaign_bot.h"

#include "app/hunt_bot.h"
#include "app/minigame_bot.h"
#include "app/ui_survey.h"
#include "hunt/hunt_controller.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "profile/profile_keys.h"
#include "progression/bag_manager.h"
#include "progression/catalogue.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"
#include "screens/button_commands.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

namespace wf::program {

namespace {

// The bag's size, the basic one before a bag screen has written it.
int bagCapacity() { return key::BagCapacity.present() ? key::BagCapacity.get() : kBasicBagCapacity; }

constexpr int kPressGap = 40;             // frames between taps: a press plays out first
constexpr int kQuickGap = 8;              // between taps that only count cartridges in
constexpr double kStuckSeconds = 120;     // simulated seconds in one place without progress
constexpr double kMaxSimSeconds = 24 * 3600;
constexpr double kEnergyWaitSeconds = 3600;
// Far past any hunt's clock: the last state's 260 ducks add 5 s each to its 150 s, and refills
// in the hunt stop it for a while.
constexpr double kHuntSeconds = 3 * 3600;
constexpr int kLastWave = 12, kLastState = 26;
constexpr int kPrice = catalogue::kCartridgePrice;

class CampaignBot {
 public:
  CampaignBot(Runtime& rt, std::ostream& out) : rt_(rt), out_(out) {
    wallStart_ = std::chrono::steady_clock::now();
  }
  void frame();

 private:
  bool wantJungle() const;
  // On the gun screens: the second gun and upgrade levels, while the coins leave a reserve for
  // the jungle and cartridges. "" when there is nothing to buy now.
  std::string gunStep(const std::string& screen,
                      const std::function<bool(const std::string&)>& has);
  // The id to press now among what is on screen, "" when nothing fits.
  std::string choose();
  // A popup is the topmost child of "Canvas".
  bool topPopup() const;
  // The bag screen or the cartridge offer is up in a hunt scene.
  bool refilling() const;
  // The cartridge offer of the top bar: how many to buy, then buy, then back.
  std::string buyCartridges(const std::string& screen, bool offered, int capacity);
  // The cartridge screen's steps: "+" until `buyLeft_` is spent, confirm once, then back.
  std::string purchaseStep();
  // A hunt stopped by an empty bag: fill it there from the stock, buy when the stock is empty,
  // and go on hunting. "" when this is not such a moment.
  std::string bagUpgrade(const std::string& screen, const std::function<bool(const std::string&)>& has);
  std::string refillInHunt(const std::string& screen, const std::string& top,
                           const std::function<bool(const std::string&)>& has);
  bool tap(const std::string& id);
  void huntEnded();
  // Once a minute of play: where the player stands (for the balance plot), and what he met.
  void watch();
  // A rewarded video is up: watched to its end, then closed. True while one is up.
  bool watchingVideo(double now);
  // The mini-game hub is up: play what it offers, one game at a time, then leave it.
  void playMiniGames(double now);
  void finish(const std::string& result);

  Runtime& rt_;
  std::ostream& out_;
  std::chrono::steady_clock::time_point wallStart_;
  std::unique_ptr<HuntBotRun> hunt_;
  std::ostringstream huntOut_;
  std::unique_ptr<HuntBotRun> game_;
  std::ostringstream gameOut_;
  int games_ = 0;
  bool hubEmpty_ = false;  // the hub had no game left to open
  bool gunStepTaken_ = false;  // one gun purchase or upgrade step per visit of the gun screens
  int wait_ = 0, hunts_ = 0, passed_ = 0, refills_ = 0, huntRefillsFrom_ = 0;
  int interstitials_ = 0, broke_ = 0, wave1Tries_ = 0, videos_ = 0;
  bool adUp_ = false, wasBroke_ = false, wave1Passed_ = false;
  double nextMinute_ = 60, videoSince_ = -1;
  bool lastPassed_ = false;  // the last state's target was reached
  bool huntBought_ = false;  // cartridges were bought in this stop of the hunt
  bool done_ = false;
  bool needBag_ = false;  // a notice said the bag is empty
  bool triedUpgrade_ = false, bought_ = false;
  int buyLeft_ = 0;
  std::string place_;
  double placeSince_ = 0, energySince_ = 0, runTime_ = 0, energyWaited_ = 0;
  std::uint64_t lastFrame_ = 0;
};

// Taps that only count cartridges in or out play no screen change.
bool quickTap(const std::string& id) {
  return id == "Bag1UpButton" || id == "BulletPurchasedUpButton";
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ",") + n;
  return out;
}

bool CampaignBot::wantJungle() const {
  // The lake's twelve waves first, then the jungle's states (the jungle button buys the place
  // when it is still locked).
  // Until it can be paid for, the last wave earns the coins.
  constexpr int kJunglePrice = 2500;  // as the location screen asks
  return key::LastWavePassed.get() == 1 &&
         (key::JungleOpen.get() == 1 || key::Coins.get() >= kJunglePrice);
}

bool CampaignBot::topPopup() const {
  SceneObject* top = topOfCanvas(rt_.engine());
  return top && top->name().ends_with("Popup");
}

bool CampaignBot::refilling() const {
  const std::string screen = ScreenManager::currentScreenName();
  return rt_.engine().activeSceneName() != "MainMenu" &&
         (screen == ScreenList::BAG_CONFIRM_PANEL || screen == ScreenList::BULLET_PURCHASE_PANEL ||
          screen == "VideoRewardCoins");
}

std::string CampaignBot::buyCartridges(const std::string& screen, bool offered, int capacity) {
  constexpr int kStockLimit = 119;  // a purchase that would make 120 is refused
  const int stock = key::CartridgeStock.get(), coins = key::Coins.get();
  if (screen == ScreenList::MAIN_MENU_PANEL) {
    bought_ = false;
    // In long long: stored values may be anything, and the products and differences overflow int.
    if (!offered || stock >= capacity || coins < static_cast<long long>(kPrice) * capacity)
      return "";
    buyLeft_ = static_cast<int>(std::min({2LL * capacity, static_cast<long long>(coins / kPrice),
                                          static_cast<long long>(kStockLimit) - stock}));
    return "BulletPlusButton";
  }
  if (screen != ScreenList::BULLET_PURCHASE_PANEL) return "";
  return purchaseStep();
}

std::string CampaignBot::purchaseStep() {
  // Without the coins for one cartridge the screen offers a video for coins: watched once it
  // has loaded (the step waits for it), then the purchase goes on.
  if (key::Coins.get() < kPrice) {
    const bool offered = rt_.engine().findPath("Canvas/BulletPurchasePanel/FreeCoinWays/FreeCoinVideo") &&
                         rt_.engine().findPath("Canvas/BulletPurchasePanel/FreeCoinWays/FreeCoinVideo")->visible();
    if (offered) ++videos_;
    return offered ? "FreeCoinVideo" : "";
  }
  if (buyLeft_ > 0) {
    --buyLeft_;
    return "BulletPurchasedUpButton";
  }
  if (!bought_) {
    bought_ = true;
    return "BulletPurchasedConfirmButton";
  }
  return "BackButton";
}

// A bigger bag once per visit of a bag screen while it is not the biggest: the later waves want
// more shots than seven, and every stop to refill shows the upgrade beside the bag (a refusal
// for want of coins is answered as a popup).
std::string CampaignBot::bagUpgrade(const std::string& screen,
                                    const std::function<bool(const std::string&)>& has) {
  if (screen != ScreenList::BAG_CONFIRM_PANEL) {
    triedUpgrade_ = false;
    return "";
  }
  // Once every wave is passed the coins go to the jungle first.
  const bool savingForJungle = key::LastWavePassed.get() == 1 && key::JungleOpen.get() != 1;
  if (triedUpgrade_ || savingForJungle || key::BagLevel.get() >= 3 || !has("BagUpgradeButton"))
    return "";
  triedUpgrade_ = true;
  return "BagUpgradeButton";
}

std::string CampaignBot::refillInHunt(const std::string& screen, const std::string& top,
                                      const std::function<bool(const std::string&)>& has) {
  if (rt_.engine().activeSceneName() == "MainMenu") return "";
  constexpr int kStockLimit = 119;
  const int stock = key::CartridgeStock.get(), coins = key::Coins.get();
  const int capacity = bagCapacity();
  if (top == ScreenList::NO_CARTRIDGE_POPUP) {
    huntBought_ = false;
    // One refill per stop of the hunt, however many presses it takes.
    if (stock > 0 && has("GetCartridgesButton")) return ++refills_, "GetCartridgesButton";
    // Broke, Buy leads to the free coins the Buy screen offers.
    if (has("GetCartridgesButton1")) return ++refills_, "GetCartridgesButton1";
    // Nothing to fill with and nothing to buy with: the hunt is over.
    if (hunt_) hunt_->end("no_cartridges");
    needBag_ = true;
    return has("MenuButton") ? "MenuButton" : "";
  }
  if (!top.empty()) return "";
  if (screen == "VideoRewardCoins") return has("BackButton") ? "BackButton" : "";
  if (std::string upgrade = bagUpgrade(screen, has); !upgrade.empty()) return upgrade;
  if (screen == ScreenList::BAG_CONFIRM_PANEL) {
    if (key::BagCartridges.get() < capacity && stock > 0 && has("FillBag")) return "FillBag";
    if (key::BagCartridges.get() < capacity && stock > 0 && has("Bag1UpButton"))
      return "Bag1UpButton";
    if (key::BagCartridges.get() < capacity && stock == 0 && coins >= kPrice && !huntBought_ &&
        has("BulletPlusButton"))
      return "BulletPlusButton";
    return has("BagNextButton") ? "BagNextButton" : "";  // back into the hunt
  }
  if (screen == ScreenList::BULLET_PURCHASE_PANEL) {
    if (!huntBought_) {
      huntBought_ = true;
      buyLeft_ = static_cast<int>(std::min(static_cast<long long>(kStockLimit) - stock,
                                           static_cast<long long>(coins / kPrice)));
      bought_ = false;
    }
    return purchaseStep();
  }
  return "";
}

std::string CampaignBot::gunStep(const std::string& screen,
                                 const std::function<bool(const std::string&)>& has) {
  const bool gunScreen = screen.rfind("SelectWeapon", 0) == 0;
  if (!gunScreen) gunStepTaken_ = false;
  if (!gunScreen || gunStepTaken_) return "";
  constexpr int kReserve = 3000, kUpgrade = 500, kGun2 = 2200;
  const int coins = key::Coins.get();
  const bool gun2Open = key::NewestWave.get() >= 4;  // the second gun comes from wave 5
  auto take = [&](const char* id) -> std::string {
    if (!has(id)) return "";
    gunStepTaken_ = true;
    return id;
  };
  // The second gun, once owned, is the one to hunt with: on to its screen (not a step).
  if (screen == ScreenList::SELECT_WEAPON1_PANEL && key::Gun2Owned.get() != 0 &&
      has("Weapon1NextWeaponButton"))
    return "Weapon1NextWeaponButton";
  // To the second gun's screen to buy it (the purchase there is the step).
  if (screen == ScreenList::SELECT_WEAPON1_PANEL && gun2Open && coins >= kGun2 + kReserve &&
      has("Weapon1NextWeaponButton"))
    return "Weapon1NextWeaponButton";
  if (screen == ScreenList::SELECT_WEAPON2_CONFIRM_PANEL && coins >= kGun2 + kReserve)
    if (std::string id = take("Weapon2ConfirmButton"); !id.empty()) return id;
  // Upgrades open from wave 3; the buttons are greyed on a full track.
  if (key::NewestWave.get() < 2 || coins < kUpgrade + kReserve) return "";
  static const char* const kTracks[] = {
      "Weapon2MagazineUpgradeButton", "Weapon2RangeUpgradeButton", "Weapon2GripUpgradeButton",
      "Weapon2RecoilUpgradeButton",   "Weapon1RangeUpgradeButton", "Weapon1GripUpgradeButton"};
  for (const char* id : kTracks)
    if (std::string t = take(id); !t.empty()) return t;
  return "";
}

std::string CampaignBot::choose() {
  std::vector<std::string> ids;
  for (const ButtonInfo& b : visibleButtons(rt_.engine()))
    if (b.interactable) ids.push_back(b.id);
  auto has = [&](const std::string& id) {
    for (const auto& i : ids)
      if (i == id) return true;
    return false;
  };
  // A popup on top is answered first: the empty-gun notice leads to the menu (to fill the bag),
  // offers are passed by ("continue hunting", "later"), notices acknowledged.
  const std::string screen = ScreenManager::currentScreenName();
  {
    SceneObject* top = topOfCanvas(rt_.engine());
    const std::string topName = top && top->name().ends_with("Popup") ? top->name() : "";
    if (std::string id = refillInHunt(screen, topName, has); !id.empty()) return id;
  }
  if (SceneObject* top = topOfCanvas(rt_.engine())) {
    for (const std::string* empty :
         {&ScreenList::PUT_CARTRIDGES_POPUP, &ScreenList::NO_CARTRIDGE_POPUP,
          &ScreenList::BUY_CARTRIDGES_POPUP})
      if (top->name() == *empty) needBag_ = true;
    if (top->name().ends_with("Popup")) {
      std::vector<std::string> own;
      for (const ButtonInfo& b : visibleButtons(rt_.engine()))
        if (b.interactable && b.path.rfind(top->name() + "/", 0) == 0) own.push_back(b.id);
      if (top->name() == ScreenList::NO_CARTRIDGE_POPUP) {
        for (const auto& id : own)
          if (id == "MenuButton") return id;
      }
      for (const char* word : {"Continue", "later", "Later", "Back", "Close", "No"})
        for (const auto& id : own)
          if (id.find(word) != std::string::npos) return id;
      if (!own.empty()) return own.front();
    }
  }
  const bool jungle = wantJungle();
  const int wave =
      static_cast<int>(std::min(key::NewestWave.get() + 1LL, static_cast<long long>(kLastWave)));
  const int state = std::max(1, std::min(key::NewestState.get(), kLastState));
  const std::string chosen =
      jungle ? "GState " + std::to_string(state) : "Wave " + std::to_string(wave);
  const std::string chosenHere = jungle ? chosen : std::to_string(wave);  // the hunt scenes' ids
  // Each entry is tried in turn: results and offers first, then the road to the next hunt.
  const std::vector<std::string> order = {
      "AdClose",           "continuepressed",
      "ClaimsButton",      "Claimsthanks",
      "laterpressed",      "closestorenotice",
      "StartButton",       jungle ? "JungleButton" : "LakeButton",
      "Weapon1NextButton", "Weapon2NextButton",
      "BagNextButton",     "Weapon2PreviousWeaponButton"};
  // Plays earned (the daily spin, special ducks) are played from the menu before the next hunt.
  if (screen == ScreenList::MINI_GAME && hubEmpty_ && has("BackFromMiniGame"))
    return "BackFromMiniGame";
  if (screen == ScreenList::MAIN_MENU_PANEL) hubEmpty_ = false;
  if (screen == ScreenList::MAIN_MENU_PANEL && !needBag_ && has("MiniGameButton"))
    return "MiniGameButton";
  // Cartridges are put in the bag in the menu: leave the hunt scene for it.
  if (needBag_ && rt_.engine().activeSceneName() != "MainMenu" && has("MenuButton"))
    return "MenuButton";
  if (screen == ScreenList::BAG_CONFIRM_PANEL) needBag_ = false;
  if (std::string upgrade = bagUpgrade(screen, has); !upgrade.empty()) return upgrade;
  // The bag is filled from the stock before a hunt, in one press where the screen offers it.
  const int capacity = bagCapacity();
  // Nothing to put in the bag: buy what the coins pay for, or take the Buy screen's free coins.
  if (screen == ScreenList::BAG_CONFIRM_PANEL && key::BagCartridges.get() == 0 &&
      key::CartridgeStock.get() == 0 && has("BulletPlusButton")) {
    buyLeft_ = static_cast<int>(std::min<long long>(key::Coins.get() / kPrice, capacity));
    bought_ = false;
    return "BulletPlusButton";
  }
  if (screen == "VideoRewardCoins" && has("BackButton")) return "BackButton";
  if (screen == ScreenList::BAG_CONFIRM_PANEL && key::BagCartridges.get() < capacity &&
      key::CartridgeStock.get() > 0) {
    if (has("FillBag")) return "FillBag";
    if (has("Bag1UpButton")) return "Bag1UpButton";
  }
  if (std::string buy = buyCartridges(screen, has("BulletPlusButton"), capacity);
      !buy.empty() && has(buy))
    return buy;
  if (std::string gun = gunStep(screen, has); !gun.empty()) return gun;
  for (const std::string& id : order)
    if (has(id)) return id;
  // With every wave passed, the lake is replayed only for coins: back to the menu after each
  // hunt, where the coins buy the jungle, bags and guns.
  if (rt_.engine().activeSceneName() == "WaveMode" && screen == ScreenList::SELECT_WAVE_PANEL &&
      key::LastWavePassed.get() == 1 && has("MenuButton"))
    return "MenuButton";
  const bool onChoice =
      screen == ScreenList::SELECT_WAVE_PANEL || screen == ScreenList::SELECT_INFINITY_PANEL;
  // On the wave or state choice: the newest one, then the hunt button.
  if (onChoice &&
      (jungle ? key::SelectedState : key::SelectedWave).get() != (jungle ? state : wave - 1)) {
    if (has(chosen)) return chosen;
    if (has(chosenHere)) return chosenHere;
  }
  // A bag the last hunt left short is filled before the next, as the choice offers.
  if (onChoice && key::CartridgeStock.get() > 0 &&
      key::BagCartridges.get() < bagCapacity() &&
      has("FillBag"))
    return "FillBag";
  for (const char* hunt : {"HuntButton", "GamePlayHuntButton"})
    if (has(hunt)) return hunt;
  if (has(chosen)) return chosen;
  return "";
}

bool CampaignBot::tap(const std::string& id) {
  std::string why;
  SceneObject* b = buttonForId(rt_.engine(), id, why);
  if (!b) return false;
  const Vec2 at = tapPoint(*b);
  uiInput().pointerDown(at);
  uiInput().pointerUp(at);
  return true;
}

void CampaignBot::huntEnded() {
  std::string line = huntOut_.str();
  huntOut_.str("");
  while (!line.empty() && line.back() == '\n') line.pop_back();
  HuntController* player = findPlayer();
  ++hunts_;
  // A hunt started again from its result with an empty bag and gun could not fire a shot: the
  // bag is filled in the menu first.
  if (key::BagCartridges.get() == 0 && key::GunLoaded.get() == 0) needBag_ = true;
  if (line.find("outcome=pass") != std::string::npos) ++passed_;
  if (line.find("outcome=pass mode=state level=" + std::to_string(kLastState) + " ") !=
      std::string::npos)
    lastPassed_ = true;
  if (!wave1Passed_ && line.find("mode=wave level=1 ") != std::string::npos) {
    ++wave1Tries_;
    wave1Passed_ = line.find("outcome=pass") != std::string::npos;
  }
  out_ << line << std::fixed << std::setprecision(2) << " refill_stops=" << refills_ - huntRefillsFrom_
       << " time_left=" << (player ? player->timeLeft : 0.0f) << " energy=" << key::Energy.get()
       << " stock=" << key::CartridgeStock.get() << " clock=" << runTime_
       << " energy_waited=" << energyWaited_ << std::endl;
}

void CampaignBot::playMiniGames(double now) {
  if (!game_) {
    if (hubEmpty_ || wait_ > 0) return;
    gameOut_.str("");
    game_ = startMiniGameBot(rt_, gameOut_);
    placeSince_ = now;
    if (!game_) hubEmpty_ = true;
    return;
  }
  game_->frame();
  if (!game_->done()) return;
  std::string line = gameOut_.str();
  while (!line.empty() && line.back() == '\n') line.pop_back();
  game_.reset();
  wait_ = kPressGap;
  // Nothing was left to open: the bot said so at once.
  if (line.find("game=none") != std::string::npos) {
    hubEmpty_ = true;
    return;
  }
  ++games_;
  out_ << line << std::endl;
}

void CampaignBot::watch() {
  SceneObject* ad = rt_.engine().findPath("AdCanvas/interstitial");
  const bool up = ad && ad->visible();
  if (up && !adUp_) ++interstitials_;
  adUp_ = up;
  // Broke: nothing to shoot with and not the price of one cartridge.
  const bool broke = key::Coins.get() < kPrice && key::CartridgeStock.get() == 0 &&
                     key::BagCartridges.get() == 0 && key::GunLoaded.get() == 0;
  // From a new profile nothing is owned until the starter kit is claimed: not a dead end.
  if (broke && !wasBroke_ && hunts_ > 0) ++broke_;
  wasBroke_ = broke;
  if (runTime_ < nextMinute_) return;
  nextMinute_ += 60;
  out_ << "minute m=" << std::lround(runTime_ / 60) << " coins=" << key::Coins.get()
       << " stock=" << key::CartridgeStock.get() << " bag=" << key::BagCartridges.get()
       << " energy=" << key::Energy.get() << " passed=" << passed_ << " hunts=" << hunts_
       << " interstitials=" << interstitials_ << " broke=" << broke_ << std::endl;
}

bool CampaignBot::watchingVideo(double now) {
  SceneObject* video = rt_.engine().findPath("AdCanvas/rewarded");
  if (!video || !video->visible()) {
    videoSince_ = -1;
    return false;
  }
  if (videoSince_ < 0) videoSince_ = now;
  // The house video's countdown, and a moment to read the reward.
  constexpr double kVideoSeconds = 6;
  if (now - videoSince_ > kVideoSeconds && tap("AdClose")) videoSince_ = now;
  return true;
}

void CampaignBot::finish(const std::string& result) {
  done_ = true;
  double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
  out_ << "campaign result=" << result << " hunts=" << hunts_ << " passed=" << passed_
       << " waves=" << key::NewestWave.get() + (key::LastWavePassed.get() ? 1 : 0)
       << " states=" << key::NewestState.get() << " games=" << games_
       << " gun2=" << key::Gun2Owned.get() << " upgrades="
       << key::Gun1Grip.get() + key::Gun1Range.get() + key::Gun2Grip.get() + key::Gun2Range.get() +
              key::Gun2Magazine.get() + key::Gun2Recoil.get()
       << " refills=" << refills_ << " interstitials=" << interstitials_ << " broke=" << broke_
       << " coin_videos=" << videos_ << " wave1_tries=" << (wave1Passed_ ? wave1Tries_ : -1) << " last_state_passed=" << (lastPassed_ ? 1 : 0)
       << " coins=" << key::Coins.get() << std::fixed << std::setprecision(2)
       << " energy_waited=" << energyWaited_ << " sim_seconds=" << runTime_
       << " wall_seconds=" << wall;
  if (result == "stuck") out_ << " at=" << place_;
  out_ << std::endl;
  rt_.requestQuit();
}

void CampaignBot::frame() {
  if (done_) return;
  // Real time of the run, not the game clock: a paused game (an ad up) must not hide a stall.
  if (rt_.engine().clock().frameCount() > lastFrame_) {
    lastFrame_ = rt_.engine().clock().frameCount();
    const double dt = rt_.engine().clock().unscaledDeltaTime();
    runTime_ += dt;
    // Time out of a hunt with no energy to start one: what the player spends waiting.
    if (!hunt_ && key::Energy.get() < 1) energyWaited_ += dt;
  }
  const double now = runTime_;
  watch();
  if (watchingVideo(now)) return;
  // A run of limited length (--seconds) ends its campaign just before the program stops.
  const double limit = rt_.options().seconds;
  if (limit >= 0 && now + 2.0 / 60 >= limit) {
    if (hunt_) {
      hunt_->end("fail");
      huntEnded();
      hunt_.reset();
    }
    return finish("out_of_time");
  }
  if (hunt_) {
    hunt_->frame();
    if (hunt_->done()) {
      huntEnded();
      hunt_.reset();
      wait_ = kPressGap;
    } else if (now - placeSince_ > kHuntSeconds) {
      place_ = rt_.engine().activeSceneName() + " " + ScreenManager::currentScreenName() +
               " (the hunt did not end)";
      return finish("stuck");
    } else if (!ScreenManager::Started && (topPopup() || refilling())) {
      // An offer in the middle of the hunt (the special duck's game) holds it until answered,
      // and so does a refill of the bag.
      if (wait_ > 0 && --wait_ > 0) return;
      const std::string id = choose();
      if (!id.empty() && tap(id)) wait_ = quickTap(id) ? kQuickGap : kPressGap;
    }
    return;
  }
  if (lastPassed_) return finish("done");
  if (now > kMaxSimSeconds) return finish("out_of_time");
  // A hunt that has begun is the hunt bot's.
  if (ScreenManager::Started && findPlayer()) {
    huntOut_.str("");
    hunt_ = startHuntBot(rt_, huntOut_, false);
    placeSince_ = now;
    huntRefillsFrom_ = refills_;
    if (hunt_) {
      hunt_->waitThroughRefills();
      return;
    }
  }
  const std::string place =
      rt_.engine().activeSceneName() + " " + ScreenManager::currentScreenName();
  if (place != place_) place_ = place, placeSince_ = now;
  if (game_ || (ScreenManager::currentScreenName() == ScreenList::MINI_GAME && !hubEmpty_)) {
    if (wait_ > 0) --wait_;
    playMiniGames(now);
    if (now - placeSince_ > kStuckSeconds) return finish("stuck");
    return;
  }
  if (now - placeSince_ > kStuckSeconds) return finish("stuck");
  if (wait_ > 0 && --wait_ > 0) return;
  // Out of energy, the player waits for the refill; that is not being stuck, up to an hour.
  if (key::Energy.get() >= 1) {
    energySince_ = now;
  } else if (now - energySince_ > kEnergyWaitSeconds) {
    place_ += " (no energy for an hour)";
    return finish("stuck");
  } else {
    placeSince_ = now;
  }
  const std::string id = choose();
  if (!id.empty() && tap(id)) {
    wait_ = quickTap(id) ? kQuickGap : kPressGap;
    // WF_CAMPAIGN_TRACE=1 shows every tap, to see where a campaign loses its way.
    static const bool trace = std::getenv("WF_CAMPAIGN_TRACE") != nullptr;
    if (trace)
      out_ << "tap " << id << " at " << place << " (" << joined(visibleScreens(rt_.engine()))
           << ")\n";
  }
}

}  // namespace

bool attachCampaignBot(Runtime& runtime, std::ostream& out) {
  if (runtime.engine().activeSceneName() != "MainMenu") return false;
  auto bot = std::make_shared<CampaignBot>(runtime, out);
  runtime.addFrameHook([bot] { bot->frame(); });
  return true;
}

}  // namespace wf::program
