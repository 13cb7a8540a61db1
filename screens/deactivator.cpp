/*
 * Activate() shows the object and raises a flag, the next update() turns that flag into one
 * delayed Deactivate(), and that call hides the object again and opens the trigger screen if one
 * exists.
 */
#include "screens/deactivator.h"

#include "screens/escape.h"
#include "screens/screen_manager.h"

namespace wf {

Deactivator::Deactivator() { expose("Deactivate", [this] { Deactivate(); }); }

void Deactivator::Activate() {
  updatePending = true;
  object().setActive(true);
}

void Deactivator::update() {
  if (!updatePending) return;
  invoke("Deactivate", lifeTime);
  // Lowered here so that later frames do not schedule the hide again.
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
