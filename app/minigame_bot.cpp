#include "app/minigame_bot.h"

#include "app/shooting_bot.h"
#include "minigames/mini_game_manager.h"
#include "minigames/spinner.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "profile/profile_keys.h"

#include <cmath>
#include <iostream>

namespace wf::program {

namespace {

bool visible(const ObjectRef& o) { return o && o->visible(); }

// A game gives up on a player that never gets anywhere (a wheel locked by a swipe without
// sideways travel, a shooting game that never ends). Counted in real frame time: a game whose
// clock stands still (a rules panel left open) must not hold the bot forever.
constexpr double kGiveUpSeconds = 60;
constexpr int kSwipeFrames = 12;

class MiniGameBot : public HuntBotRun {
 public:
  MiniGameBot(Runtime& rt, std::ostream& out, bool quitAtEnd)
      : rt_(rt), out_(out), quitAtEnd_(quitAtEnd),
        rng_(rt.options().seed * 0x9E3779B97F4A7C15ull + 7) {}

  // Something to play: a game open, or the hub panel with a play left.
  static bool available() {
    MiniGameManager* hub = findMiniGameManager();
    if (!hub) return false;
    if (visible(hub->freespinnergame) || shooterOnScreen(*hub)) return true;
    return visible(hub->minigamepanel) && openable(*hub) != nullptr;
  }

  void frame() override;
  bool done() const override { return done_; }

 private:
  static bool shooterOnScreen(MiniGameManager& hub) {
    return visible(hub.boardgame) || visible(hub.balloongame) || visible(hub.duck2dgame);
  }
  // The hub's button for a game with a play left, the wheel first.
  static SceneObject* openable(MiniGameManager& hub) {
    SceneObject* panel = hub.minigamepanel.get();
    if (!panel) return nullptr;
    const char* button = key::WheelSpins.get() > 0     ? "SpinnerCard/SpinButton"
                         : key::BoardPlays.get() > 0   ? "BoardCard/BoardButton"
                         : key::BalloonPlays.get() > 0 ? "BalloonCard/BalloonButton"
                                                       : nullptr;
    return button ? panel->findPath(button) : nullptr;
  }
  float chance() {
    rng_ = rng_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>((rng_ >> 40) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
  }
  void playSpinner(MiniGameManager& hub);
  void swipe();
  void playShooter(MiniGameManager& hub);
  void finishOnPopup(MiniGameManager& hub);
  void quit(MiniGameManager& hub);
  void report(const std::string& outcome);

  Runtime& rt_;
  std::ostream& out_;
  bool quitAtEnd_;
  std::uint64_t rng_;
  double played_ = 0;  // real seconds since the bot began
  bool done_ = false;
  std::string game_;
  int score_ = 0;
  std::string prize_ = "none";
  // The swipe in progress: frames left and where the pointer is.
  int swipeLeft_ = -1;
  float x_ = 0, step_ = 0;
  bool swiped_ = false;
  std::unique_ptr<ShootingBot> shooter_;
  CompRef<SpinDetection> detection_;
};

void MiniGameBot::frame() {
  if (done_) return;
  MiniGameManager* hub = findMiniGameManager();
  if (!hub) return report("quit");
  played_ += rt_.engine().clock().unscaledDeltaTime();
  if (played_ > kGiveUpSeconds) return quit(*hub);
  if (visible(hub->rewardpopup) || visible(hub->norewardpopup)) return finishOnPopup(*hub);
  if (!game_.empty() && !visible(hub->minicanvas)) return report("quit");  // left some other way
  if (visible(hub->freespinnergame)) return playSpinner(*hub);
  if (visible(hub->boardgame) || visible(hub->balloongame) || visible(hub->duck2dgame))
    return playShooter(*hub);
  if (game_.empty()) {
    // Only the panel is up: open a game the way a player does.
    if (SceneObject* b = openable(*hub)) uiInput().click(b);
    else report("quit");
  }
}

void MiniGameBot::playSpinner(MiniGameManager& hub) {
  game_ = "spinner";
  SceneObject* area = hub.freespinnergame->findPath("SpinnerCanvas/SwipeArea");
  Spinner* sp = area ? area->get<Spinner>() : nullptr;
  if (!sp) return report("quit");
  detection_ = sp->spindetection;
  if (!swiped_) swipe();
}

// Down on the wheel, a sideways run over a few frames, up: as a thumb flicks it.
void MiniGameBot::swipe() {
  const float y = 420;
  if (swipeLeft_ < 0) {
    // 70 to 290 pixels: from a gentle push to a full-strength flick (the speed caps at 286).
    float length = 70 + 220 * chance();
    bool right = chance() < 0.5f;
    x_ = right ? 640 - length / 2 : 640 + length / 2;
    step_ = (right ? length : -length) / kSwipeFrames;
    uiInput().pointerDown(Vec2(x_, y));
    swipeLeft_ = kSwipeFrames;
    return;
  }
  if (swipeLeft_ > 0) {
    x_ += step_;
    uiInput().pointerMove(Vec2(x_, y));
    --swipeLeft_;
    return;
  }
  uiInput().pointerUp(Vec2(x_, y));
  swiped_ = true;
}

void MiniGameBot::playShooter(MiniGameManager&) {
  if (!shooter_) shooter_ = std::make_unique<ShootingBot>(rt_.options().seed);
  // Once its game has ended the shooter stands back: the hub's popup follows.
  shooter_->step();
  const ShootingOutcome& o = shooter_->outcome();
  if (!o.game.empty()) game_ = o.game;
  score_ = o.score;
  prize_ = o.prize;
}

void MiniGameBot::finishOnPopup(MiniGameManager& hub) {
  bool prize = visible(hub.rewardpopup);
  if (game_ == "spinner")
    if (SpinDetection* d = detection_.get()) {
      score_ = d->num;
      prize_ = SpinDetection::prizeCode(d->num);
    }
  // A popup left by an earlier game (its bot gave up as the clock ran out): a player still
  // collects what it offers, or closes it.
  if (game_.empty()) game_ = "earlier";
  // Collect once the button is up, or close the no-prize popup, as a player would.
  if (prize) {
    if (!visible(hub.collectbtn)) return;
    uiInput().click(hub.collectbtn.get());
    report("prize");
  } else {
    SceneObject* close = hub.norewardpopup->findChild("CloseButton");
    if (close) uiInput().click(close);
    prize_ = "none";
    report("no_prize");
  }
}

void MiniGameBot::quit(MiniGameManager& hub) {
  if (visible(hub.freespinnergame)) {
    if (game_.empty()) game_ = "spinner";
    SceneObject* ui = hub.freespinnergame->findChild("SpinnerCanvas");
    if (ui) {
      if (SceneObject* q = ui->findChild("QuitButton")) uiInput().click(q);
      if (SceneObject* leave = ui->findPath("SpinQuitPopup/LeaveButton")) uiInput().click(leave);
    }
  } else {
    // The shooting games' own quit confirmation, by the names their canvases carry.
    for (const ObjectRef* c : {&hub.boardcanvas, &hub.ballooncanvas, &hub.duck2dcanvas}) {
      if (!visible(*c)) continue;
      if (SceneObject* q = (*c)->findChild("QuitButton")) uiInput().click(q);
      if (SceneObject* yes = (*c)->findPath("QuitPopup/YesButton")) uiInput().click(yes);
    }
  }
  prize_ = "none";
  report("quit");
}

void MiniGameBot::report(const std::string& outcome) {
  if (done_) return;
  done_ = true;
  out_ << "outcome=" << outcome << " game=" << (game_.empty() ? "none" : game_)
       << " score=" << score_ << " prize=" << (prize_.empty() ? "none" : prize_) << std::endl;
  if (quitAtEnd_) rt_.requestQuit();
}

}  // namespace

std::unique_ptr<HuntBotRun> startMiniGameBot(Runtime& runtime, std::ostream& out) {
  if (!MiniGameBot::available()) return nullptr;
  return std::make_unique<MiniGameBot>(runtime, out, false);
}

bool attachMiniGameBot(Runtime& runtime, std::ostream& out) {
  if (!MiniGameBot::available()) return false;
  auto bot = std::make_shared<MiniGameBot>(runtime, out, true);
  runtime.addFrameHook([bot] { bot->frame(); });
  return true;
}

bool attachMiniGameBot(Runtime& runtime) { return attachMiniGameBot(runtime, std::cout); }

}  // namespace wf::program
