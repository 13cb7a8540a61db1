// The last screens before a hunt: choosing a wave or a state, and starting the hunt for one
// unit of energy. In the menu the choice is only stored; inside a hunt scene the wave or state
// is set up at once.
#include "hunt/duck_manager.h"
#include "hunt/gun.h"
#include "hunt/gun_manager.h"
#include "hunt/hunt_controller.h"
#include "minigames/special_duck.h"
#include "platform/media.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "profile/data_list.h"
#include "progression/unlocking.h"
#include "screens/timed_message.h"
#include "commands/loading.h"
#include "commands/loading_slide.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"
#include "commands/selection_commands.h"
#include "profile/profile_keys.h"
#include "profile/wallet.h"
#include "screens/button_commands.h"

#include <string>

namespace wf {

namespace {

constexpr int kWaves = 12;
constexpr int kStates = 26;

SceneObject* lockedWaveMessage() {
  SceneObject* waves = ScreenManager::GetChild("Canvas", ScreenList::SELECT_WAVE_PANEL);
  SceneObject* message = waves ? waves->findChild("LockedWaveMessage") : nullptr;
  if (waves && !message) gameLog().error("SelectWavePanel has no LockedWaveMessage.");
  return message;
}

void hideLockedWaveMessage() {
  if (key::HuntScene.get() == "InfinityMode") return;
  if (SceneObject* message = lockedWaveMessage()) message->setActive(false);
}

// True (and the locked-wave message shown) when the pressed wave is still locked.
bool refusedAsLocked(int wave, const ButtonTransition& t) {
  if (wave == 1 || !t.locked) return false;
  if (SceneObject* message = lockedWaveMessage())
    if (auto* d = message->get<TimedMessage>()) d->Activate();
  return true;
}

void highlight(SceneObject& button, bool stateButton) {
  SceneObject* panel = ButtonCommands::dep(button, 0);
  if (panel) {
    if (stateButton) {
      if (auto* u = panel->get<InfinityUnlocking>()) u->DisableAllAnimators();
    } else if (auto* u = panel->get<WaveUnlocking>()) {
      u->DisableAllAnimators();
    }
  }
  if (Animator* a = highlightOf(button, stateButton)) a->setEnabled(true);
}

void chooseWave(int wave, SceneObject& button, ButtonTransition& t, bool startNow) {
  if (refusedAsLocked(wave, t)) return;
  key::SelectedWave.set(wave - 1);
  if (startNow) {
    if (HuntController* player = findPlayer())
      player->StartWave(wave);
    else
      gameLog().error("No Player to start wave " + std::to_string(wave) + ".");
  }
  highlight(button, false);
}

void chooseState(int state, SceneObject& button, bool startNow) {
  key::SelectedState.set(state);
  highlight(button, true);
  if (!startNow) return;
  ResetInfinity();
  if (HuntController* player = findPlayer())
    player->StartInfinity();
  else
    gameLog().error("No Player to start state " + std::to_string(state) + ".");
}

// The loading slide a hunt button starts: its dependency 0, or the scene's slide, which the
// menu builds after the selection screens.
LoadingSlide* slideOf(SceneObject& button) {
  auto* t = button.get<ButtonTransition>();
  if (t && !t->dependencies.empty() && t->dependencies[0])
    if (auto* move = t->dependencies[0]->get<LoadingSlide>()) return move;
  if (SceneObject* slide = findLoadingSlide())
    if (auto* move = slide->get<LoadingSlide>()) return move;
  gameLog().error(button.name() + " has no loading slide to start.");
  return nullptr;
}

// One unit of energy for the hunt; false (and "NoMoreEnergyPopup") below 1.
bool spendEnergy() {
  const int energy = key::Energy.get();
  if (energy < 1) {
    openPopup(ScreenList::NO_MORE_ENERGY_POPUP);
    return false;
  }
  key::Energy.set(energy - 1);
  return true;
}

// What the hunt left behind on the choice leaves it with: a pass on its way to its screen is
// settled, and a failed or paused hunt's coins and score are banked, once, as Restart banks them.
void settleLeftHunt(HuntController& player) {
  player.SettlePendingResult();
  Wallet().bankHunt();
  // The old hunt's steps still on their way (an upgrade offer, an empty-bag popup) are its own.
  player.cancelInvoke();
}

// Inside a hunt scene the chosen wave or state starts in place, as a scene start would: the
// same hunt beginning, its gun's limited-time upgrades checked, its special duck rolled.
void startChosenHere() {
  HuntController* player = findPlayer();
  if (!player) {
    gameLog().error("HuntButton: no Player to start the chosen hunt.");
    return;
  }
  settleLeftHunt(*player);
  SceneObject* hunter = engine().findWithTag("Player");
  if (auto* manager = hunter ? hunter->getInChildren<GunManager>() : nullptr)
    manager->checkgunupgrades();
  if (SceneObject* gunObj = engine().findWithTag("Gun"))
    if (auto* gun = gunObj->get<Gun>()) gun->resetvalues();
  player->BeginHunt(true);
  SpecialDuck::NewHunt();
}

void hunt(ButtonCommands&, SceneObject& button, ButtonTransition&) {
  hideLockedWaveMessage();
  const bool here = engine().activeSceneName() != "MainMenu";
  // A hunt with an empty bag and gun would end at once: fill the bag first.
  if (here && nothingToShoot()) {
    openPopup(ScreenList::PUT_CARTRIDGES_POPUP);
    return;
  }
  LoadingSlide* slide = slideOf(button);
  // Without a slide there is no way into the hunt: keep the energy.
  if (!slide) return;
  if (!spendEnergy()) return;
  if (here) {
    // The slide leads straight back into this scene's heads-up screen; it runs on game time.
    startChosenHere();
    ScreenManager::TimeRelease();
  } else if (auto* b = button.get<Button>()) {
    // The slide leads away from this screen; the button stays off.
    b->interactable = false;
  }
  slide->Activate();
}

void proceed(ButtonCommands&, SceneObject& button, ButtonTransition&) {
  ButtonCommands::show(key::HuntScene.get() == "WaveMode" ? ScreenList::SELECT_WAVE_PANEL
                                                             : ScreenList::SELECT_INFINITY_PANEL);
  LoadingSlide* slide = slideOf(button);
  if (!slide) return;
  if (spendEnergy()) slide->Activate();
}

void reloadHunt(ButtonCommands&, SceneObject&, ButtonTransition&) {
  hideLockedWaveMessage();
  if (key::BagCartridges.get() < 1) {
    openPopup(ScreenList::PUT_CARTRIDGES_POPUP);
    return;
  }
  SceneObject* player = engine().findWithTag("Player");
  if (auto* manager = player ? player->getInChildren<GunManager>() : nullptr)
    manager->checkgunupgrades();
  if (SceneObject* gunObj = engine().findWithTag("Gun"))
    if (auto* gun = gunObj->get<Gun>()) gun->resetvalues();
  if (!spendEnergy()) return;
  ScreenManager::Menu();
  // The hunt scene from its start, behind the loading bar.
  showLoading(engine().activeSceneName());
}

}  // namespace

void ResetInfinity() {
  SceneObject* managerObj = engine().find("DuckManager");
  if (auto* manager = managerObj ? managerObj->get<DuckManager>() : nullptr)
    manager->Reset();
  else
    gameLog().error("ResetInfinity: no DuckManager.");
  for (const char* tag : {"Group", "Duck"})
    for (SceneObject* o : engine().findAllWithTag(tag)) engine().destroy(o);
}

void registerHuntStartCommands() {
  ButtonCommands::registerCommand("HuntButton", hunt);
  ButtonCommands::registerCommand("GamePlayHuntButton", reloadHunt);
  ButtonCommands::registerCommand("ProceedButton", proceed);
  for (int n = 1; n <= kWaves; ++n) {
    const std::string num = std::to_string(n);
    ButtonCommands::registerCommand("Wave " + num, [n](ButtonCommands&, SceneObject& b,
                                                          ButtonTransition& t) {
      chooseWave(n, b, t, false);
    });
    ButtonCommands::registerCommand(
        num, [n](ButtonCommands&, SceneObject& b, ButtonTransition& t) {
          chooseWave(n, b, t, true);
        });
  }
  for (int n = 1; n <= kStates; ++n) {
    const std::string num = std::to_string(n);
    ButtonCommands::registerCommand(
        "State " + num,
        [n](ButtonCommands&, SceneObject& b, ButtonTransition&) { chooseState(n, b, false); });
    ButtonCommands::registerCommand(
        "GState " + num,
        [n](ButtonCommands&, SceneObject& b, ButtonTransition&) { chooseState(n, b, true); });
  }
}

}  // namespace wf
