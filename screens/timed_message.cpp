/*
 * Activate only raises a flag; a following update turns it into one delayed Deactivate call, which
 * hides the object and, if a trigger exists, opens that screen.
 */
#include "screens/timed_message.h"

#include "screens/back_target.h"
#include "screens/screen_manager.h"

namespace wf {

TimedMessage::TimedMessage() { expose("Deactivate", [this] { Deactivate(); }); }

void TimedMessage::Activate() {
  updatePending = true;
  object().setActive(true);
}

void TimedMessage::update() {
  if (!updatePending) return;
  invoke("Deactivate", lifeTime);
  // Without this each further frame would schedule another hide; a new Activate raises the flag
  // again.
  updatePending = false;
}

void TimedMessage::Deactivate() {
  object().setActive(false);
  if (trigger.exists()) ProcessInterstitial();
}

void TimedMessage::ProcessInterstitial() {
  SceneObject* target = trigger.get();
  if (!target) {
    gameLog().error(object().name() + " has no trigger screen to open.");
    return;
  }
  const std::string name = target->name();
  SceneObject* shown = ScreenManager::SetActive("Canvas", name);
  if (!shown) return;
  if (auto* escape = shown->get<BackTarget>()) escape->goBackPanel = name;
  if (refreshUnlockDisplay) refreshUnlockDisplay(*shown);
}

}  // namespace wf
