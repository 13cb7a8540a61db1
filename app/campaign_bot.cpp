#include "app/campaign_bot.h"

#include "app/hunt_bot.h"
#include "app/ui_survey.h"
#include "hunt/player.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "screens/screen_manager.h"
#include "screens/transition_manager.h"

#include <chrono>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

namespace wf::program {

namespace {

constexpr int kPressGap = 40;             // frames between taps: a press plays out first
constexpr double kStuckSeconds = 120;     // simulated seconds in one place without progress
constexpr double kMaxSimSeconds = 6 * 3600;
constexpr int kLastWave = 12, kLastState = 26;

class CampaignBot {
 public:
  CampaignBot(Runtime& rt, std::ostream& out) : rt_(rt), out_(out) {
    wallStart_ = std::chrono::steady_clock::now();
  }
  void frame();

 private:
  bool wantJungle() const;
  // The id to press now among what is on screen, "" when nothing fits.
  std::string choose() const;
  bool tap(const std::string& id);
  void huntEnded();
  void finish(const std::string& result);

  Runtime& rt_;
  std::ostream& out_;
  std::chrono::steady_clock::time_point wallStart_;
  std::unique_ptr<HuntBotRun> hunt_;
  std::ostringstream huntOut_;
  int wait_ = 0, hunts_ = 0, passed_ = 0;
  bool done_ = false;
  std::string place_;
  double placeSince_ = 0;
};

int pref(const char* key) { return prefs().getInt(key); }

bool CampaignBot::wantJungle() const {
  // The lake's twelve waves first, then the jungle's states.
  return pref("lastplayed") == 1 && pref("Map2Unlocked") == 1;
}

std::string CampaignBot::choose() const {
  std::vector<std::string> ids;
  for (const ButtonInfo& b : visibleButtons(rt_.engine()))
    if (b.interactable) ids.push_back(b.id);
  auto has = [&](const std::string& id) {
    for (const auto& i : ids)
      if (i == id) return true;
    return false;
  };
  const bool jungle = wantJungle();
  const int wave = std::min(pref("LastLevelUnlocked") + 1, kLastWave);
  const int state = std::max(1, std::min(pref("LastStateUnlocked"), kLastState));
  const std::string chosen = jungle ? "GState " + std::to_string(state) : "Wave " + std::to_string(wave);
  const std::string chosenHere = jungle ? chosen : std::to_string(wave);  // the hunt scenes' ids
  // Each entry is tried in turn: results and offers first, then the road to the next hunt.
  const std::vector<std::string> order = {
      "continuepressed", "ClaimsButton", "Claimsthanks", "laterpressed", "closestorenotice",
      "StartButton",     jungle ? "JungleButton" : "LakeButton", "Weapon1NextButton",
      "Weapon2NextButton", "BagNextButton"};
  for (const std::string& id : order)
    if (has(id)) return id;
  const std::string screen = ScreenManager::currentScreenName();
  const bool onChoice = screen == "SelectWavePanel" || screen == "SelectInfinityPanel";
  // On the wave or state choice: the newest one, then the hunt button.
  if (onChoice && pref(jungle ? "StateIndex" : "WaveIndex") != (jungle ? state : wave - 1)) {
    if (has(chosen)) return chosen;
    if (has(chosenHere)) return chosenHere;
  }
  if (has("HuntButton")) return "HuntButton";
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
  Player* player = findPlayer();
  ++hunts_;
  if (line.find("outcome=pass") != std::string::npos) ++passed_;
  out_ << line << std::fixed << std::setprecision(2)
       << " time_left=" << (player ? player->elapsed : 0.0f) << " energy=" << pref("Energy")
       << " stock=" << pref("BulletStock") << std::endl;
}

void CampaignBot::finish(const std::string& result) {
  done_ = true;
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
  out_ << "campaign result=" << result << " hunts=" << hunts_ << " passed=" << passed_
       << " waves=" << pref("LastLevelUnlocked") + (pref("lastplayed") ? 1 : 0)
       << " states=" << pref("LastStateUnlocked") << " coins=" << pref("TOTAL_COIN_KEY")
       << std::fixed << std::setprecision(2) << " sim_seconds=" << rt_.engine().clock().time()
       << " wall_seconds=" << wall;
  if (result == "stuck") out_ << " at=" << place_;
  out_ << std::endl;
  rt_.requestQuit();
}

void CampaignBot::frame() {
  if (done_) return;
  const double now = rt_.engine().clock().time();
  if (hunt_) {
    hunt_->frame();
    if (hunt_->done()) {
      huntEnded();
      hunt_.reset();
      wait_ = kPressGap;
    }
    placeSince_ = now;
    return;
  }
  if (pref("lastplayed") == 1 && pref("LastStateUnlocked") >= kLastState) return finish("done");
  if (now > kMaxSimSeconds) return finish("out_of_time");
  // A hunt that has begun is the hunt bot's.
  if (ScreenManager::Started && findPlayer()) {
    huntOut_.str("");
    hunt_ = startHuntBot(rt_, huntOut_, false);
    if (hunt_) return;
  }
  const std::string place = rt_.engine().activeSceneName() + " " + ScreenManager::currentScreenName();
  if (place != place_) place_ = place, placeSince_ = now;
  if (now - placeSince_ > kStuckSeconds) return finish("stuck");
  if (wait_ > 0 && --wait_ > 0) return;
  const std::string id = choose();
  if (!id.empty() && tap(id)) wait_ = kPressGap;
}

}  // namespace

bool attachCampaignBot(Runtime& runtime, std::ostream& out) {
  if (runtime.engine().activeSceneName() != "MainMenu") return false;
  auto bot = std::make_shared<CampaignBot>(runtime, out);
  runtime.addFrameHook([bot] { bot->frame(); });
  return true;
}

}  // namespace wf::program
