/*
 * Runs one round of the board shoot and resets it each time the component is enabled. While update
 * drifts the board between waypoints, shoot, reached by button or the F key, casts the crosshair,
 * leaves a mark, pays for the area hit and uses up the bullet. The bullet count gates both shoot
 * and quitgame, so after the shot neither acts until the next enable.
 */
#include "minigames/board.h"

#include "minigames/crosshair.h"
#include "minigames/crosshair_game.h"
#include "minigames/crosshair_prize.h"
#include "minigames/mini_game_manager.h"
#include "platform/analytics.h"
#include "platform/input.h"
#include "profile/profile_keys.h"

namespace wf {

Board::Board() {
  expose("shoot", [this] { shoot(); });
  expose("quitgame", [this] { quitgame(); });
  expose("proceedquit", [this] { proceedquit(); });
  expose("quitcancel", [this] { quitcancel(); });
}

void Board::start() { _audio = object().getRef<SoundSource>(); }

void Board::onEnable() {
  applySoundVolume(*this);
  bullets = 1;
  shotname.clear();
  showBullets();
  setGameButtons(quitbutton, firebutton, true);
  _transform = object().ref();
  pickDestination();
  // A count of 0 stays 0 and the returned false is ignored, so checking that a play is left falls
  // to the hub's BoardGameclicked.
  MiniGameManager::spendPlay(key::BoardPlays.name);
}

void Board::pickDestination() {
  if (points.empty()) return;
  destination = points[static_cast<std::size_t>(
      engine().random().range(0, static_cast<int>(points.size())))];
}

void Board::update() {
  SceneObject* self = _transform.get();
  SceneObject* dest = destination.get();
  if (self && dest) {
    Vec3 at = self->transform().position();
    // The draw may give the same waypoint again; the board then keeps closing in on it and draws
    // anew next frame.
    if (glm::distance(at, dest->transform().position()) < 0.5f) {
      pickDestination();
      dest = destination.get();
    }
    Vec3 to = dest->transform().position() - at;
    float step = speed * gameClock().deltaTime();
    float dist = glm::length(to);
    // At speed 3 and a 0.02 s frame the step is 0.06: with 2 units to go the board moves 0.06,
    // with 0.05 it lands exactly. Zero distance also takes the first branch, which avoids dividing
    // by 0.
    self->transform().setPosition(dist <= step || dist <= 0 ? at + to : at + to / dist * step);
  }
  if (input().keyDown(Key::F)) shoot();
}

void Board::shoot() {
  if (bullets <= 0) return;
  if (SoundSource* a = _audio.get()) a->playOneShot(firesound);
  // A missing camera or crosshair gives no hit, so the shot counts as "0" and still costs the
  // bullet.
  auto hit = crosshairShot(camera, pointer);
  SceneObject* o = hit ? hit->object.get() : nullptr;
  if (o && spot) {
    SceneObject& mark = engine().spawn(spot, Vec3(hit->point, 0), spotRotation);
    mark.setParent(o, true);
    engine().destroy(&mark, 5);
  }
  // Only a scoring area pays; anything else the crosshair can reach counts as a miss, so every
  // shot ends with a popup and the player is never left in a game that cannot be quit.
  const std::string name(o && isScoringArea(o->name()) ? o->name() : std::string("0"));
  shotname = name;
  prizedistribution(name);
  bullets -= 1;
  showBullets();
  setGameButtons(quitbutton, firebutton, false);
}

void Board::prizedistribution(const std::string& name) {
  payShotPrize(boardPrize(name), "Shot Missed");
}

void Board::showBullets() { setText(bullettext, std::to_string(bullets)); }

void Board::quitgame() {
  if (bullets > 0) showStopped(quitpopup);
}

void Board::quitcancel() { hideRunning(quitpopup); }

void Board::proceedquit() {
  analytics().logEvent("BRD_QUIT", "quit", 1);
  if (SceneObject* q = quitpopup.get()) q->setActive(false);
  // The clock that quitgame stopped is set running again by the hub's quitproceed, reached through
  // here.
  returnToHub();
}

}  // namespace wf
