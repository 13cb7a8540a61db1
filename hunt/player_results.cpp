// What follows a hunt: the result screens, the read-outs and the progression.
#include "hunt/duck_manager.h"
#include "hunt/gun.h"
#include "hunt/player.h"
#include "hunt/variable.h"
#include "profile/data_list.h"
#include "platform/analytics.h"
#include "platform/prefs.h"
#include "screens/deactivator.h"
#include "screens/escape.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"

#include <algorithm>
#include <climits>

namespace wf {

namespace {

// Decides whether the gun in use is at its top levels, so that checkweaponupdate can leave out the
// upgrade offer. Weapon index 0 needs 3 in both grip and range; any other index is held to the
// second gun's four values. The tests are for equality, so a change to a top level must be made
// here too.
bool gunFullyUpgraded() {
  Prefs& p = prefs();
  if (p.getInt("WeaponIndex") == 0) return p.getInt("Weapon1Grip") == 3 && p.getInt("Weapon1Range") == 3;
  return p.getInt("Weapon2Grip") == 5 && p.getInt("Weapon2Range") == 5 &&
         p.getInt("Weapon2Magazine") == 5 && p.getInt("Weapon2Recoil") == 4;
}

void setLabel(const CompRef<Text>& label, int v) {
  if (label) label->text = std::to_string(v);
}

}  // namespace

// Fills the results block, then folds the bonus into the current coins so that a later bankHunt
// banks both. With 45 coins and a bonus of 20, the labels read 3 ducks, 45 coins and 20 bonus, and
// 65 is stored. Call it once per hunt: the bonus key is not cleared here, so a second call would
// add it again.
void Player::showstates() {
  setLabel(bulletstate, Gun::bulletcount);
  int coins = prefs().getInt("CURRENT_COINS_KEY");
  setLabel(duckstate, coins / 15);
  setLabel(scorestate, prefs().getInt("CURRENT_SCORE_KEY"));
  setLabel(coinstate, coins);
  int bonus = prefs().getInt("BONUS_COINS");
  setLabel(bonuscoinstate, bonus);
  Gun::bulletcount = 0;
  prefs().setInt("CURRENT_COINS_KEY", coins + bonus);
}

// Calling an empty std::function throws, so each hook is tested before use.
void Player::resultsBeginning() {
  gameLog().line("Check");
  if (checkbagHook) checkbagHook();
  if (checkgunHook) checkgunHook();
}

// One results block serves several screens and is moved under whichever is showing. With a null
// screen it is still shown, under the parent it already has.
void Player::showResultsUnder(const ObjectRef& screen) {
  if (!states) {
    gameLog().error("Player: the results block is missing.");
    return;
  }
  states->setActive(true);
  if (screen) states->setParent(screen.get(), false);
}

void Player::holdEarnings(bool withBonus) {
  Prefs& p = prefs();
  // Summed in 64 bits and clamped, because two large ints could overflow. The bonus has its own
  // key until showstates folds it in, so the caller chooses whether it counts; AllSeasonsCompleted
  // skips showstates and banks no bonus.
  const long long coins = static_cast<long long>(p.getInt(DataList::CURRENT_COINS)) +
                          (withBonus ? p.getInt(DataList::BONUS_COINS) : 0);
  p.setInt(DataList::PENDING_COINS, static_cast<int>(std::clamp<long long>(coins, INT_MIN, INT_MAX)));
  p.setInt(DataList::PENDING_SCORE, p.getInt(DataList::CURRENT_SCORE));
  p.commit();
}

namespace {
// The operation that shows the result `pending` (a Player::Pending) names.
const char* operationOf(int pending) {
  static const char* const names[] = {"", "SeasonCompleted", "AllSeasonsCompleted", "StateCompleted"};
  return names[pending];
}
}  // namespace

void Player::awaitResult(Pending which, int passed, bool withBonus) {
  pending_ = which;
  passedIndex_ = passed;
  over_ = true;
  invoke(operationOf(static_cast<int>(which)), 5.0);
  holdEarnings(withBonus);
}

bool Player::ShowPendingResult() {
  if (pending_ == Pending::None) return false;
  const std::string op = operationOf(static_cast<int>(pending_));
  cancelInvoke(op);
  call(op);
  return true;
}

bool Player::SettlePendingResult() {
  if (pending_ == Pending::None) return false;
  const Pending which = pending_;
  cancelInvoke(operationOf(static_cast<int>(which)));
  // What the result screen would have done, without the screen: the limited-time upgrades end,
  // the bonus joins the coins (not on the all-waves road), the progression moves on, the bank.
  resultsBeginning();
  if (which == Pending::AllSeasons) {
    unlockLastWave(passedWave());
    // The celebration was never seen: the next pass of the last wave brings it.
    prefs().setInt("lastplayed", 0);
  } else {
    prefs().addInt(DataList::CURRENT_COINS, prefs().getInt(DataList::BONUS_COINS));
    prefs().setInt(DataList::BONUS_COINS, 0);
    Gun::bulletcount = 0;
    if (which == Pending::Season) unlockWave(passedWave(), false);
  }
  const int state = passedState();
  const int next = which == Pending::State ? unlockState(state) : 0;
  bankHunt();
  // The road moves on to the next state unless the player has already chosen another.
  if (which == Pending::State && prefs().getIndex("StateIndex", 1, 26) == state)
    prefs().setInt("StateIndex", next);
  pending_ = Pending::None;
  passedIndex_ = -1;
  return true;
}

bool Player::StoppedMidway() const {
  return !over_ && elapsed > 0 && Variable::Killed < Variable::Target;
}

int Player::passedWave() const {
  return pending_ != Pending::None && passedIndex_ >= 0 ? passedIndex_
                                                        : prefs().getIndex("WaveIndex", 0, 11);
}

int Player::passedState() const {
  return pending_ == Pending::State && passedIndex_ >= 1 ? passedIndex_
                                                         : prefs().getIndex("StateIndex", 1, 26);
}

// A first pass of the highest unlocked wave opens the next one (and, with `hints`, the popups
// that say what it brings); returns the highest unlocked wave index.
int Player::unlockWave(int w, bool hints) {
  int L = prefs().getIndex("LastLevelUnlocked", 0, 11);
  gameLog().line("lastlevel " + std::to_string(L));
  gameLog().line("currlevel " + std::to_string(w));
  if (w != L) return L;
  if (hints && w == 3)
    invoke(ScreenList::GUN2_AVAILABLE_POPUP, 0.2);
  else if (hints && w == 1)
    invoke(ScreenList::UPGRADES_AVAILABLE_POPUP, 0.2);
  L = std::min(L + 1, 11);
  gameLog().line("lastlevelIf " + std::to_string(L));
  prefs().setInt("LastLevelUnlocked", L);
  prefs().commit();
  return L;
}

void Player::unlockLastWave(int w) {
  int L = prefs().getIndex("LastLevelUnlocked", 0, 11);
  if (L != w) return;
  prefs().setInt("LastLevelUnlocked", std::min(L + 1, 11));
  prefs().commit();
}

// A first pass of the highest unlocked state opens the next; returns the state the road goes
// on with.
int Player::unlockState(int passed) {
  int S = prefs().getIndex("LastStateUnlocked", 1, 26);
  if (S == passed) {
    S += 1;
    prefs().setInt("LastStateUnlocked", S);
    prefs().commit();
  }
  return S;
}

// Moves the hunt's coins and score into the totals. Zeroing the current values makes a repeated
// call add nothing.
void Player::bankHunt() {
  Prefs& p = prefs();
  p.addInt("TOTAL_COIN_KEY", p.getInt("CURRENT_COINS_KEY"));
  p.addInt("TOTAL_SCORE_KEY", p.getInt("CURRENT_SCORE_KEY"));
  p.setInt("CURRENT_COINS_KEY", 0);
  p.setInt("CURRENT_SCORE_KEY", 0);
  // Banked: nothing is pending any more, and the totals and the unlock reach the disk together.
  DataList::ForgetPendingHunt(p);
  p.commit();
}

void Player::DisplaySeasonFailedMessage() {
  resultsBeginning();
  if (audio) audio->playOneShot(failsound);
  showstates();
  ScreenManager::SetActive("Canvas", ScreenList::GAME_OVER_PANEL);
  showResultsUnder(gameoverpanel);
  invoke("checkweaponupdate", 1.0);
}

void Player::checkweaponupdate() {
  if (!isWaveMode || prefs().getIndex("WaveIndex", 0, 11) > 3) {
    analytics().logEvent("L_FAIL_UPGRADE", "upgrade_popup", 1);
    if (!gunFullyUpgraded()) {
      SceneObject* popup = ScreenManager::SetActive("Canvas", ScreenList::WEAPON_UPDATE_POPUP);
      if (Escape* esc = popup ? popup->get<Escape>() : nullptr)
        esc->goBackPanel = ScreenList::GAME_OVER_PANEL;
      return;
    }
  }
  ScreenManager::SetActive("Canvas", ScreenList::GAME_OVER_PANEL);
}

void Player::DisplaySeasonCompletedMessage() {
  resultsBeginning();
  if (audio) audio->playOneShot(completesound);
  showstates();
  ScreenManager::SetActive("Canvas", ScreenList::SEASON_COMPLETED_MESSAGE);
  showResultsUnder(seasonCompletedMessage);
}

void Player::SeasonCompleted() {
  const int w = passedWave();
  pending_ = Pending::None;
  DisplaySeasonCompletedMessage();
  const int L = unlockWave(w, true);
  bankHunt();
  invoke("StartWave" + std::to_string(L + 1), 0.0);
  gameLog().line("Season Completed Successfully!");
}

void Player::DisplayAllSeasonsCompletedMessage() {
  resultsBeginning();
  if (audio) audio->playOneShot(completesound);
  SceneObject* msg = allSeasonsCompletedMessage.get();
  if (Deactivator* d = msg ? msg->get<Deactivator>() : nullptr)
    d->Activate();
  else
    gameLog().error("Player: the all-waves message is missing.");
}

void Player::AllSeasonsCompleted() {
  const int w = passedWave();
  pending_ = Pending::None;
  DisplayAllSeasonsCompletedMessage();
  unlockLastWave(w);
  bankHunt();
  gameLog().line("All Seasons Completed Successfully!");
}

void Player::DisplayStateCompletedMessage() {
  resultsBeginning();
  showstates();
  ScreenManager::SetActive("Canvas", ScreenList::STATE_COMPLETED_MESSAGE);
  showResultsUnder(stateCompletedMessage);
}

void Player::StateCompleted() {
  const int passed = passedState();
  pending_ = Pending::None;
  DisplayStateCompletedMessage();
  const int S = unlockState(passed);
  bankHunt();
  prefs().setInt("StateIndex", S);
  ResetInfinity();
  StartInfinity();
  gameLog().line("State Completed Successfully!");
}

void Player::ResetInfinity() {
  for (const char* tag : {"Group", "Duck"})
    for (SceneObject* o : engine().findAllWithTag(tag)) engine().destroy(o);
  SceneObject* managerObj = engine().find("DuckManager");
  if (DuckManager* m = managerObj ? managerObj->get<DuckManager>() : nullptr)
    m->Reset();
  else
    gameLog().error("Player: no DuckManager to reset.");
}

void Player::ProcessStates() {
  // The next state is a hunt of its own, to be taken up again after a pause.
  over_ = false;
  ResetInfinity();
  if (Player* p = findPlayer()) p->StartInfinity();
  ScreenManager::SetActive("Canvas", ScreenList::HUD_PANEL);
  if (ScreenManager::Instance) ScreenManager::Instance->CurrentScreen(ScreenList::GAMEPLAY);
  ScreenManager::GamePlay();
}

}  // namespace wf
