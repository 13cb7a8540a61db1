#include "screens/deactivator.h"

#include "progression/unlocking.h"
#include "screens/escape.h"
#include "screens/screen_manager.h"

namespace wf {

std::function<void(SceneObject&)> Deactivator::refreshUnlockDisplay = [](SceneObject& shown) {
  if (auto* mode = shown.get<ModeUnlocking>())
    mode->check = true;
  else if (auto* waves = shown.get<WaveUnlocking>())
    waves->Reload();
  else if (auto* statesShown = shown.get<InfinityUnlocking>())
    statesShown->reload = true;
};

Deactivator::Deactivator() { expose("Deactivate", [this] { Deactivate(); }); }

void Deactivator::Activate() {
  updatePending = true;
  object().setActive(true);
}

void Deactivator::update() {
  if (!updatePending) return;
  invoke("Deactivate", lifeTime);
  updatePending = false;
}

void Deactivator::Deactivate() {
  object().setActive(false);
  if (trigger.exists()) ProcessInterstitial();
}

void Deactivator::ProcessInterstitial() {
  SceneObject* target = trigger.get();
  if (!target) {
    gameLog().error(object().name() + " has no trigger screen to open.");
    return;
  }
  const std::string name = target->name();
  SceneObject* shown = ScreenManager::SetActive("Canvas", name);
  if (!shown) return;
  if (auto* escape = shown->get<Escape>()) escape->goBackPanel = name;
  if (refreshUnlockDisplay) refreshUnlockDisplay(*shown);
}

}  // namespace wf
