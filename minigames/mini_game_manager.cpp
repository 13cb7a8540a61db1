#include "minigames/mini_game_manager.h"

#include "platform/analytics.h"
#include "platform/prefs.h"
#include "profile/profile_keys.h"
#include "services/admob_controller.h"

#include <cstdio>

namespace wf {

namespace {

void show(const ObjectRef& o, bool on) {
  if (SceneObject* p = o.get()) p->setActive(on);
}
bool shown(const ObjectRef& o) { return o && o->visible(); }
void setText(const CompRef<Text>& t, const std::string& s) {
  if (Text* p = t.get()) p->text = s;
}

bool inMenuScene() { return engine().activeSceneNumber() == 0; }

// Any object of that name, hidden ones included (the games wait hidden until opened).
ObjectRef findAnywhere(const std::string& name) {
  ObjectRef found;
  engine().forEachObject([&](SceneObject& o) {
    if (!found && !o.destroying() && o.name() == name) found = o.ref();
  });
  return found;
}

void findIfMissing(ObjectRef& ref, const char* name) {
  if (!ref) ref = findAnywhere(name);
}

std::string now() { return formatDateTime(wallClock().now()); }

}  // namespace

SpanParts remainingUntilNextSpin(const DateTime& last, const DateTime& now) {
  const std::int64_t ticks = last.addDays(1).ticks - now.ticks;
  const std::int64_t second = DateTime::kTicksPerSecond;
  // Integer division truncates toward zero, so every part keeps the span's sign.
  return {static_cast<int>((ticks / (3600 * second)) % 24),
          static_cast<int>((ticks / (60 * second)) % 60), static_cast<int>((ticks / second) % 60)};
}

MiniGameManager::MiniGameManager() {
  expose("laterpressed", [this] { laterpressed(); });
  expose("SpinnerGameclicked", [this] { SpinnerGameclicked(); });
  expose("freeSpinnerGame", [this] { freeSpinnerGame(); });
  expose("BoardGameclicked", [this] { BoardGameclicked(); });
  expose("BalloonGameclicked", [this] { BalloonGameclicked(); });
  expose("Duck2DGameclicked", [this] { Duck2DGameclicked(); });
  expose("okpressed", [this] { okpressed(); });
  expose("quitproceed", [this] { quitproceed(); });
  expose("collectreward", [this] { collectreward(); });
  expose("showad", [this] { showad(); });
  expose("showbutton", [this] { showbutton(); });
}

bool MiniGameManager::spendPlay(const std::string& key) {
  int plays = prefs().getInt(key);
  if (plays <= 0) return false;
  prefs().setInt(key, plays - 1);
  return true;
}

void MiniGameManager::resettext() {
  setText(spintext, std::to_string(key::WheelSpins.get()));
  setText(boardtext, std::to_string(key::BoardPlays.get()));
  setText(balloontext, std::to_string(key::BalloonPlays.get()));
}

// An unreadable "SpinDate" (a damaged or hand-edited profile) counts as a spin that is due:
// one spin is granted and a readable date written, so the grant cannot repeat.
std::optional<DateTime> MiniGameManager::spinDate() {
  std::optional<DateTime> d = parseDateTime(key::FreeSpinDate.get());
  if (!d) gameLog().line("SpinDate unreadable: \"" + key::FreeSpinDate.get() + "\"");
  return d;
}

// A grant writes the date to the second. Were it read back within that same second (a wall
// clock that did not move, a second call in the same moment), the span would be exactly one day
// again and grant again; one spin per stored second is the most there is.
bool MiniGameManager::grantedThisSecond() { return key::FreeSpinDate.get() == now(); }

void MiniGameManager::grantDailySpin() {
  key::FreeSpinDate.set(now());
  key::WheelSpins.add(1);
  resettext();
}

void MiniGameManager::update() {
  if (!shown(minigamepanel) || !shown(maincanvas)) return;
  if (key::FreeSpinDate.get().empty()) return;
  std::optional<DateTime> last = spinDate();
  if (last) {
    SpanParts r = remainingUntilNextSpin(*last, wallClock().now());
    if (r.hours > 0 || r.minutes > 0 || r.seconds > 0) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", r.hours, r.minutes, r.seconds);
      setText(timetext, buf);
      return;
    }
  }
  if (!grantedThisSecond()) grantDailySpin();
}

void MiniGameManager::showfirstspinpopup() {
  if (key::FreeSpinDate.get().empty()) {
    key::FreeSpinDate.set(now());
    show(firstspinpopup, true);
    key::WheelSpins.set(1);
  } else if (!grantedThisSecond()) {
    std::optional<DateTime> last = spinDate();
    SpanParts r = last ? remainingUntilNextSpin(*last, wallClock().now()) : SpanParts{};
    // Seconds are left out on purpose: this grant may come up to a minute early.
    if (r.hours <= 0 && r.minutes <= 0) {
      show(firstspinpopup, true);
      key::WheelSpins.add(1);
      key::FreeSpinDate.set(now());
    }
  }
  resettext();
}

void MiniGameManager::laterpressed() { show(firstspinpopup, false); }
void MiniGameManager::okpressed() {
  show(minigamepopup, false);
  resettext();
}

bool MiniGameManager::gameOpen() const {
  return shown(freespinnergame) || shown(boardgame) || shown(balloongame) || shown(duck2dgame);
}

void MiniGameManager::hideBannerInMenu() {
  if (!inMenuScene()) return;
  if (AdmobController* ads = AdmobController::Instance.get()) ads->HideBanner();
}

void MiniGameManager::SpinnerGameclicked() {
  // A second press while a game is up must not open (and spend) it again.
  if (gameOpen() || key::WheelSpins.get() <= 0) return;
  if (!freespinnergame || !freespinnercanvas) {
    gameLog().error("Invalid name for the spinner game: SpinnerGame / SpinnerCanvas.");
    return;
  }
  analytics().logEvent("Spinner", "minigame", 1);
  show(minicanvas, true);
  show(maincanvas, false);
  show(firstspinpopup, false);
  show(freespinnercanvas, true);
  show(freespinnergame, true);
  resettext();
  hideBannerInMenu();
}

void MiniGameManager::freeSpinnerGame() {
  show(clock, true);
  if (gameOpen() || !key::FreeSpinDate.get().empty()) return;
  if (!freespinnergame || !freespinnercanvas) {
    gameLog().error("Invalid name for the spinner game: SpinnerGame / SpinnerCanvas.");
    return;
  }
  key::FreeSpinDate.set(now());
  show(minicanvas, true);
  show(maincanvas, false);
  show(firstspinpopup, false);
  // The play is granted before the wheel spends it, so the count never dips below zero.
  key::WheelSpins.add(1);
  show(freespinnercanvas, true);
  show(freespinnergame, true);
  resettext();
  hideBannerInMenu();
}

void MiniGameManager::findGames() {
  findIfMissing(boardgame, "BoardGame");
  findIfMissing(boardcanvas, "BoardCanvas");
  findIfMissing(balloongame, "BalloonGame");
  findIfMissing(ballooncanvas, "BalloonCanvas");
  findIfMissing(duck2dgame, "Duck2DGame");
  findIfMissing(duck2dcanvas, "Duck2DCanvas");
  findIfMissing(gunpointer, "GunPointer");
  findIfMissing(boardinfo, "BoardInfo");
  findIfMissing(ballooninfo, "BalloonInfo");
}

void MiniGameManager::openShooter(const char* event, ObjectRef& canvas, ObjectRef& game) {
  findGames();
  if (!canvas || !game) {
    gameLog().error(std::string("Invalid name for the mini-game of ") + event + ".");
    return;
  }
  analytics().logEvent(event, "minigame", 1);
  disableall();
  show(minicanvas, true);
  show(maincanvas, false);
  show(canvas, true);
  show(gunpointer, true);
  show(game, true);
  resettext();
  hideBannerInMenu();
}

void MiniGameManager::BoardGameclicked() {
  if (gameOpen()) return;
  if (key::BoardPlays.get() > 0)
    openShooter("Board", boardcanvas, boardgame);
  else
    show(minigamepopup, true);
}

void MiniGameManager::BalloonGameclicked() {
  if (gameOpen()) return;
  if (key::BalloonPlays.get() > 0)
    openShooter("Balloon", ballooncanvas, balloongame);
  else
    show(minigamepopup, true);
}

void MiniGameManager::Duck2DGameclicked() {
  if (gameOpen()) return;
  if (key::BalloonPlays.get() > 0)
    openShooter("Balloon", duck2dcanvas, duck2dgame);
  else
    show(minigamepopup, true);
}

void MiniGameManager::infopressed(int num) {
  findGames();
  ObjectRef& panel = num == 1 ? boardinfo : ballooninfo;
  if (SceneObject* p = panel.get()) p->setActive(!p->activeSelf());
  GameClock& c = gameClock();
  c.setTimeScale(c.timeScale() == 0 ? 1.0f : 0.0f);
}

void MiniGameManager::disableall() {
  // A game opened some other way than through the hub is closed all the same.
  findGames();
  for (ObjectRef* o : {&quitpanel, &gunpointer, &minicanvas, &freespinnergame, &freespinnercanvas,
                       &boardgame, &boardcanvas, &balloongame, &ballooncanvas, &duck2dgame,
                       &duck2dcanvas, &boardinfo, &ballooninfo, &norewardpopup})
    show(*o, false);
}

void MiniGameManager::quitproceed() {
  gameClock().setTimeScale(1);
  disableall();
  show(maincanvas, true);
  resettext();
}

void MiniGameManager::showrewardpopup(const std::string& msg) {
  setText(rewardtext, msg);
  show(collectbtn, false);
  // A wheel that stopped under the quit confirmation still pays after the quit: the popup
  // needs its canvas then.
  show(minicanvas, true);
  show(rewardpopup, true);
  invoke("showad", 0);
}

void MiniGameManager::showad() { invoke("showbutton", 0); }

void MiniGameManager::showbutton() {
  show(collectbtn, true);
  if (!inMenuScene()) return;
  if (AdmobController* ads = AdmobController::Instance.get()) ads->ShowBanner();
}

void MiniGameManager::showNorewardpopup(const std::string& msg) {
  setText(norewardtext, msg);
  show(minicanvas, true);
  show(norewardpopup, true);
}

void MiniGameManager::collectreward() {
  AdmobController* ads = AdmobController::Instance.get();
  if (ads && ads->IsInterstitialLoaded()) {
    key::InterstitialFrom.set("RewardedGameClaim");
    ads->ShowInterstitialAd();
  }
  if (ads && inMenuScene()) ads->ShowBanner();
  show(rewardpopup, false);
  disableall();
  show(maincanvas, true);
  resettext();
}

MiniGameManager* findMiniGameManager() {
  SceneObject* o = engine().find("MiniGames");
  return o ? o->get<MiniGameManager>() : nullptr;
}

}  // namespace wf
