/*
 * Runs one spin of the wheel per opening, from swipe to payout. The pointer handlers turn a
 * horizontal drag into a starting speed, and update() rotates and slows the wheel each frame until
 * it stops. The stop adds one to the marker's owed count and schedules its spinprize, which pays
 * through PrizeDistribution for the sector number last read from the contacts. allowrotation, set
 * at release, shuts out further swipes until onEnable() or proceedquit() clears it.
 */
#include "minigames/spinner.h"

#include "minigames/mini_game_manager.h"
#include "minigames/prize_distribution.h"
#include "platform/analytics.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "profile/profile_keys.h"
#include "progression/catalogue.h"
#include "screens/screen_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace wf {

namespace {

// The Full prizes take no amount, so the sector's amount is ignored for them.
void grant(PrizeDistribution& p, const catalogue::WheelSector& s) {
  using catalogue::Prize;
  switch (s.prize) {
    case Prize::Energy:
      p.energyprize(s.amount);
      break;
    case Prize::Cartridges:
      p.cartridgesprize(s.amount);
      break;
    case Prize::Coins:
      p.coinsprize(s.amount);
      break;
    case Prize::Spins:
      p.spinprize(s.amount);
      break;
    case Prize::FullGun:
      p.fullupdatedgun();
      break;
    case Prize::FullBag:
      p.fullupdatedbag();
      break;
    case Prize::FullRange:
      p.fullrangegun();
      break;
    case Prize::FullGrip:
      p.fullgripgun();
      break;
    case Prize::FullMagazine:
      p.fullcapacitygun();
      break;
  }
}

void show(const ObjectRef& o, bool on) {
  if (SceneObject* p = o.get()) p->setActive(on);
}
}  // namespace

Spinner::Spinner() {
  expose("settemppos", [this] { settemppos(); });
  expose("quitgame", [this] { quitgame(); });
  expose("proceedquit", [this] { proceedquit(); });
  expose("quitcancel", [this] { quitcancel(); });
  expose("infopressed", [this] { infopressed(); });
}

void Spinner::onEnable() {
  allowrotation = false;
  speed = 0;
  stopped_ = false;
  pointerDown_ = dragging_ = false;
  // The play is spent on opening, before any swipe.
  MiniGameManager::spendPlay(key::WheelSpins.name);
  int hints = key::SwipeHintsShown.get();
  // A hint left up by an opening quit without a swipe goes once its four showings are used.
  show(swippopup, hints <= 3);
  if (hints <= 3) key::SwipeHintsShown.set(hints + 1);
}

void Spinner::playSound(const SoundClip& clip) {
  if (SoundSource* s = audio.get()) {
    s->volume = key::SoundVolume.get();
    s->playOneShot(clip);
  }
}

// From the top speed of 200, losing 0.5 a frame takes 400 frames: about 6.7 seconds at 60 frames
// per second, twice that at 30.
void Spinner::update() {
  if (!(speed > 0) || !allowrotation) return;
  const float dt = gameClock().deltaTime();
  if (SceneObject* wheel = spinner.get()) wheel->transform().rotate(Vec3(0, 0, 1), -speed * dt);
  // A tick each time a sector boundary passes the marker.
  sinceTick_ += speed * dt;
  if (sinceTick_ >= kSectorDegrees) {
    // Keeping the remainder holds the ticks in step with the sectors: 31 degrees leaves 1, not 0.
    // A frame that crosses two boundaries still ticks once.
    sinceTick_ = std::fmod(sinceTick_, kSectorDegrees);
    playSound(ticksound);
  }
  // Per frame, not per second: the spin's length follows the frame rate.
  speed -= kSlowdownPerFrame;
  if (speed <= 0 && !stopped_) {
    stopped_ = true;
    if (SpinDetection* d = spindetection.get()) {
      // The one-second delay lets the contacts report the resting sector before it is paid.
      // Delayed calls run on scaled time, so a stopped clock holds the payout back.
      d->owed += 1;
      d->invoke("spinprize", 1);
    }
  }
}

void Spinner::onPointerDown(const PointerEvent& e) {
  if (allowrotation) return;
  pointerDown_ = true;
  dragging_ = false;
  downX_ = std::abs(e.position.x);
}

// Measuring starts at the press position, so movement before the first drag event counts too.
// settemppos then moves the start up to the latest position after two seconds and every second
// after that, so a long, slow drag is judged by its last stretch.
void Spinner::beginDrag(float x) {
  dragging_ = true;
  show(swippopup, false);
  tempos = startpos = x;
  invokeRepeating("settemppos", 2, 1);
}

void Spinner::onDrag(const PointerEvent& e) {
  if (allowrotation || !pointerDown_) return;
  if (!dragging_) beginDrag(downX_);
  tempos = std::abs(e.position.x);
}

void Spinner::settemppos() { startpos = tempos; }

void Spinner::onPointerUp(const PointerEvent& e) {
  // Read before the flags are cleared, since a plain tap must leave the spin unused.
  bool wasDrag = dragging_;
  pointerDown_ = dragging_ = false;
  if (allowrotation || !wasDrag) return;
  cancelInvoke();
  endpos = std::abs(e.position.x);
  // A 100-unit swipe gives 70 degrees per second; from about 286 units on, the cap of 200 applies.
  // Direction is dropped, so both ways turn the wheel alike.
  speed = std::clamp(std::abs(endpos - startpos) * kSpeedGain, 0.0f, kMaxSpeed);
  allowrotation = true;
  sinceTick_ = 0;
  if (speed > 0) playSound(releasesound);
}

void Spinner::quitgame() {
  gameClock().setTimeScale(0);
  show(quitpopup, true);
}

void Spinner::quitcancel() {
  gameClock().setTimeScale(1);
  show(quitpopup, false);
}

void Spinner::proceedquit() {
  allowrotation = false;
  analytics().logEvent("SPIN_QUIT", "quit", 1);
  show(quitpopup, false);
  if (MiniGameManager* hub = findMiniGameManager())
    hub->quitproceed();
  else
    gameLog().error("Invalid name for parent or for : MiniGames.");
}

void Spinner::infopressed() {
  if (SceneObject* p = infopanel.get()) p->setActive(!p->activeSelf());
  GameClock& c = gameClock();
  c.setTimeScale(c.timeScale() == 0 ? 1.0f : 0.0f);
}

SpinDetection::SpinDetection() { expose("spinprize", [this] { spinprize(); }); }

void SpinDetection::onTriggerStay2D(const Contact& c) {
  Spinner* s = spinner.get();
  // Sectors sweeping past at speed are skipped; only the last few frames and the rest position set
  // num.
  if (!s || !(s->speed < 2)) return;
  int n = 0;
  const std::string& name = c.otherName;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  // Only the twelve sectors touch the marker; anything else is ignored rather than misread.
  if (ec == std::errc() && end == name.data() + name.size()) num = n;
}

void SpinDetection::spinprize() {
  if (owed <= 0) return;
  // Struck off before the checks below, so a payout that fails there is not retried.
  owed -= 1;
  PrizeDistribution* prizes = PrizeDistribution::instance.get();
  if (!prizes) {
    gameLog().error("no prize service: sector " + std::to_string(num) + " not paid");
    return;
  }
  const catalogue::WheelSector* sector = catalogue::wheelSector(num);
  if (!sector) return;
  analytics().logEvent(sector->event, "reward", 1);
  if (SoundSource* s = audio.get()) {
    s->volume = key::SoundVolume.get();
    s->playOneShot(prizesound);
  }
  grant(*prizes, *sector);
}

const char* SpinDetection::prizeCode(int n) {
  const catalogue::WheelSector* sector = catalogue::wheelSector(n);
  return sector ? sector->event : "";
}

bool spinnerBackKey() {
  SceneObject* ui = engine().find("SpinnerCanvas");
  if (!ui) return false;
  SceneObject* under = ui;
  const char* button = "QuitButton";
  // The prize table is tested first, so it closes before a quit question that is also visible.
  if (SceneObject* info = ui->findChild("SpinnerInfo"); info && info->visible()) {
    under = info;
    button = "CloseInfo";
  } else if (SceneObject* question = ui->findChild(ScreenList::SPIN_QUIT_POPUP);
             question && question->visible()) {
    under = question;
    button = "StayButton";
  }
  if (SceneObject* b = under->findChild(button)) uiInput().click(b);
  // The key counts as handled even when the button was not found.
  return true;
}

}  // namespace wf
