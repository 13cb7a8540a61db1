// What follows a hunt: the result screens, the read-outs and the progression.
#include "hunt/duck_manager.h"
#include "hunt/gun.h"
#include "hunt/hunt_controller.h"
#include "hunt/kill_counters.h"
#include "platform/analytics.h"
#include "platform/prefs.h"
#include "profile/profile_keys.h"
#include "profile/wallet.h"
#include "screens/timed_message.h"
#include "screens/back_target.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"

#include <algorithm>

namespace wf {

namespace {

bool gunFullyUpgraded() {
  Prefs& p = prefs();
  if (key::SelectedGun.get(p) == 0) return key::Gun1Grip.get(p) == 3 && key::Gun1Range.get(p) == 3;
  return key::Gun2Grip.get(p) == 5 && key::Gun2Range.get(p) == 5 && key::Gun2Magazine.get(p) == 5 &&
         key::Gun2Recoil.get(p) == 4;
}

void setLabel(const CompRef<Text>& label, int v) {
  if (label) label->text = std::to_string(v);
}

}  // namespace

void HuntController::showstates() {
  setLabel(bulletstate, Gun::bulletcount);
  int coins = key::HuntCoins.get();
  setLabel(duckstate, coins / 15);
  setLabel(scorestate, key::HuntScore.get());
  setLabel(coinstate, coins);
  int bonus = key::HuntBonus.get();
  setLabel(bonuscoinstate, bonus);
  Gun::bulletcount = 0;
  key::HuntCoins.set(coins + bonus);
}

void HuntController::resultsBeginning() {
  gameLog().line("Check");
  if (checkbagHook) checkbagHook();
  if (checkgunHook) checkgunHook();
}

void HuntController::showResultsUnder(const ObjectRef& screen) {
  if (!states) {
    gameLog().error("Player: the results block is missing.");
    return;
  }
  states->setActive(true);
  if (screen) states->setParent(screen.get(), false);
}

namespace {
// The operation that shows the result `pending` (a HuntController::Pending) names.
const char* operationOf(int pending) {
  static const char* const names[] = {"", "SeasonCompleted", "AllSeasonsCompleted", "StateCompleted"};
  return names[pending];
}
}  // namespace

void HuntController::awaitResult(Pending which, int passed, bool withBonus) {
  pending_ = which;
  passedIndex_ = passed;
  over_ = true;
  invoke(operationOf(static_cast<int>(which)), 5.0);
  // What the result will bank is on disk at once.
  Wallet().holdPending(withBonus ? key::HuntBonus.get() : 0);
}

bool HuntController::ShowPendingResult() {
  if (pending_ == Pending::None) return false;
  const std::string op = operationOf(static_cast<int>(pending_));
  cancelInvoke(op);
  call(op);
  return true;
}

bool HuntController::SettlePendingResult() {
  if (pending_ == Pending::None) return false;
  const Pending which = pending_;
  cancelInvoke(operationOf(static_cast<int>(which)));
  // What the result screen would have done, without the screen: the limited-time upgrades end,
  // the bonus joins the coins (not on the all-waves road), the progression moves on, the bank.
  resultsBeginning();
  if (which == Pending::AllSeasons) {
    unlockLastWave(passedWave());
    // The celebration was never seen: the next pass of the last wave brings it.
    key::LastWavePassed.set(0);
  } else {
    key::HuntCoins.add(key::HuntBonus.get());
    key::HuntBonus.set(0);
    Gun::bulletcount = 0;
    if (which == Pending::Season) unlockWave(passedWave(), false);
  }
  const int state = passedState();
  const int next = which == Pending::State ? unlockState(state) : 0;
  Wallet().bankHunt();
  // The road moves on to the next state unless the player has already chosen another.
  if (which == Pending::State && key::SelectedState.index() == state) key::SelectedState.set(next);
  pending_ = Pending::None;
  passedIndex_ = -1;
  return true;
}

bool HuntController::StoppedMidway() const {
  return !over_ && timeLeft > 0 && KillCounters::Killed < KillCounters::Target;
}

int HuntController::passedWave() const {
  return pending_ != Pending::None && passedIndex_ >= 0 ? passedIndex_ : key::SelectedWave.index();
}

int HuntController::passedState() const {
  return pending_ == Pending::State && passedIndex_ >= 1 ? passedIndex_
                                                         : key::SelectedState.index();
}

// A first pass of the highest unlocked wave opens the next one (and, with `hints`, the popups
// that say what it brings); returns the highest unlocked wave index.
int HuntController::unlockWave(int w, bool hints) {
  int L = key::NewestWave.index();
  gameLog().line("lastlevel " + std::to_string(L));
  gameLog().line("currlevel " + std::to_string(w));
  if (w != L) return L;
  if (hints && w == 3)
    invoke(ScreenList::GUN2_AVAILABLE_POPUP, 0.2);
  else if (hints && w == 1)
    invoke(ScreenList::UPGRADES_AVAILABLE_POPUP, 0.2);
  L = std::min(L + 1, 11);
  gameLog().line("lastlevelIf " + std::to_string(L));
  key::NewestWave.set(L);
  prefs().commit();
  return L;
}

void HuntController::unlockLastWave(int w) {
  int L = key::NewestWave.index();
  if (L != w) return;
  key::NewestWave.set(std::min(L + 1, 11));
  prefs().commit();
}

// A first pass of the highest unlocked state opens the next; returns the state the road goes
// on with.
int HuntController::unlockState(int passed) {
  int S = key::NewestState.index();
  if (S == passed) {
    S += 1;
    key::NewestState.set(S);
    prefs().commit();
  }
  return S;
}

void HuntController::noteResult(int level) {
  resultShown_ = {level, KillCounters::Killed, KillCounters::Target};
}

void HuntController::DisplaySeasonFailedMessage() {
  noteResult(isWaveMode ? key::SelectedWave.index() : key::SelectedState.index());
  resultsBeginning();
  if (audio) audio->playOneShot(failsound);
  showstates();
  ScreenManager::SetActive("Canvas", ScreenList::GAME_OVER_PANEL);
  showResultsUnder(gameoverpanel);
  invoke("checkweaponupdate", 1.0);
}

void HuntController::checkweaponupdate() {
  if (!isWaveMode || key::SelectedWave.index() > 3) {
    analytics().logEvent("L_FAIL_UPGRADE", "upgrade_popup", 1);
    if (!gunFullyUpgraded()) {
      SceneObject* popup = ScreenManager::SetActive("Canvas", ScreenList::WEAPON_UPDATE_POPUP);
      if (BackTarget* esc = popup ? popup->get<BackTarget>() : nullptr)
        esc->goBackPanel = ScreenList::GAME_OVER_PANEL;
      return;
    }
  }
  ScreenManager::SetActive("Canvas", ScreenList::GAME_OVER_PANEL);
}

void HuntController::DisplaySeasonCompletedMessage() {
  resultsBeginning();
  if (audio) audio->playOneShot(completesound);
  showstates();
  ScreenManager::SetActive("Canvas", ScreenList::SEASON_COMPLETED_MESSAGE);
  showResultsUnder(seasonCompletedMessage);
}

void HuntController::SeasonCompleted() {
  const int w = passedWave();
  pending_ = Pending::None;
  noteResult(w);
  DisplaySeasonCompletedMessage();
  const int L = unlockWave(w, true);
  Wallet().bankHunt();
  invoke("StartWave" + std::to_string(L + 1), 0.0);
  gameLog().line("Season Completed Successfully!");
}

void HuntController::DisplayAllSeasonsCompletedMessage() {
  resultsBeginning();
  if (audio) audio->playOneShot(completesound);
  SceneObject* msg = allSeasonsCompletedMessage.get();
  if (TimedMessage* d = msg ? msg->get<TimedMessage>() : nullptr)
    d->Activate();
  else
    gameLog().error("Player: the all-waves message is missing.");
}

void HuntController::AllSeasonsCompleted() {
  const int w = passedWave();
  pending_ = Pending::None;
  DisplayAllSeasonsCompletedMessage();
  unlockLastWave(w);
  Wallet().bankHunt();
  gameLog().line("All Seasons Completed Successfully!");
}

void HuntController::DisplayStateCompletedMessage() {
  resultsBeginning();
  showstates();
  ScreenManager::SetActive("Canvas", ScreenList::STATE_COMPLETED_MESSAGE);
  showResultsUnder(stateCompletedMessage);
}

void HuntController::StateCompleted() {
  const int passed = passedState();
  pending_ = Pending::None;
  noteResult(passed);
  DisplayStateCompletedMessage();
  const int S = unlockState(passed);
  Wallet().bankHunt();
  key::SelectedState.set(S);
  ResetInfinity();
  StartInfinity();
  gameLog().line("State Completed Successfully!");
}

void HuntController::ResetInfinity() {
  for (const char* tag : {"Group", "Duck"})
    for (SceneObject* o : engine().findAllWithTag(tag)) engine().destroy(o);
  SceneObject* managerObj = engine().find("DuckManager");
  if (DuckManager* m = managerObj ? managerObj->get<DuckManager>() : nullptr)
    m->Reset();
  else
    gameLog().error("Player: no DuckManager to reset.");
}

void HuntController::ProcessStates() {
  // The next state is a hunt of its own, to be taken up again after a pause.
  over_ = false;
  ResetInfinity();
  if (HuntController* p = findPlayer()) p->StartInfinity();
  ScreenManager::SetActive("Canvas", ScreenList::HUD_PANEL);
  if (ScreenManager::Instance) ScreenManager::Instance->CurrentScreen(ScreenList::GAMEPLAY);
  ScreenManager::GamePlay();
}

}  // namespace wf
