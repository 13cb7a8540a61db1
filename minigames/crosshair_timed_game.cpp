/*
 * Carries a timed game from startGame to its prize. startGame turns the configured length into a
 * deadline, update checks it each frame, and checktime ends the game and pays for the score once
 * it has passed. istimeover is the shared gate: it stops the clock check, the F key and fire until
 * the next startGame.
 */
#include "minigames/crosshair_timed_game.h"

#include "minigames/crosshair.h"
#include "minigames/crosshair_game.h"
#include "minigames/crosshair_prize.h"
#include "minigames/mini_game_manager.h"
#include "platform/analytics.h"
#include "platform/input.h"
#include "profile/profile_keys.h"

namespace wf {

CrosshairTimedGame::CrosshairTimedGame() {
  expose("shoot", [this] { shoot(); });
  expose("quitgame", [this] { quitgame(); });
  expose("proceedquit", [this] { proceedquit(); });
  expose("quitcancel", [this] { quitcancel(); });
}

void CrosshairTimedGame::created() {
  // Must be saved before the first startGame, which overwrites totaltime with a deadline; later
  // games start from this copy.
  temptime = totaltime;
  _audio = object().getRef<SoundSource>();
}

void CrosshairTimedGame::startGame() {
  // The volume may have changed in the settings since the last game.
  applySoundVolume(*this);
  score = 0;
  showScore();
  // A 30 s game opened 12 s after the scene load ends at 42.
  totaltime = temptime + static_cast<float>(gameClock().timeSinceSceneLoad());
  istimeover = false;
  setGameButtons(quitbutton, firebutton, true);
  MiniGameManager::spendPlay(key::BalloonPlays.name);
  // Shows the full time at once instead of the last game's reading; istimeover has to be false by
  // now.
  checktime();
}

void CrosshairTimedGame::onDisable() { cancelInvoke(); }

void CrosshairTimedGame::update() {
  if (istimeover) return;
  checktime();
  // Tested again because checktime may have just ended the game, and a shot in that frame would
  // come after the prize.
  if (!istimeover && input().keyDown(Key::F)) shoot();
}

void CrosshairTimedGame::checktime() {
  if (!countDown(totaltime, timeleft, minut, second, timetext)) return;
  // Once set, update no longer gets here, so the prize is paid once per game.
  istimeover = true;
  cancelInvoke();
  setGameButtons(quitbutton, firebutton, false);
  prizedistribution();
}

bool CrosshairTimedGame::fire() {
  if (istimeover) return false;
  if (SoundSource* a = _audio.get()) a->playOneShot(firesound);
  return true;
}

void CrosshairTimedGame::showScore() { setText(scoretext, std::to_string(score)); }

void CrosshairTimedGame::prizedistribution() {
  payShotPrize(balloonPrize(score), "No Balloon Shot");
}

void CrosshairTimedGame::quitgame() { showStopped(quitpopup); }

void CrosshairTimedGame::quitcancel() { hideRunning(quitpopup); }

void CrosshairTimedGame::proceedquit() {
  // Quitting pays nothing for the score; pending invokes are dropped before the hub hides the
  // game.
  cancelInvoke();
  analytics().logEvent("BLN_QUIT", "quit", 1);
  if (SceneObject* q = quitpopup.get()) q->setActive(false);
  returnToHub();
}

}  // namespace wf
