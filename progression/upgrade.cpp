/*
 * Keeps one saved upgrade level per track and mirrors it as lit pips. Enabling the component loads
 * the level, each upgrade raises and stores it, and reaching the maximum disables the button. A
 * separate component reveals controls once enough waves are open.
 */
#include "progression/upgrade.h"

#include "platform/prefs.h"
#include "platform/ui.h"
#include "profile/data_list.h"
#include "profile/profile_keys.h"

namespace wf {

void Upgrade::showFull() {
  if (auto* button = object().get<Button>()) button->interactable = false;
  if (SceneObject* marker = object().findChild("Image")) marker->setActive(false);
}

void Upgrade::onEnable() {
  currentLevel_ = prefs().getIndex(data, 0, maximumLevel);
  if (currentLevel_ >= maximumLevel) showFull();
  // Pips are only ever lit here: a level never goes down while the panel is open.
  for (int i = 0; i < currentLevel_ && i < static_cast<int>(levels.size()); ++i)
    if (levels[i]) levels[i]->setActive(true);
}

void Upgrade::UpgradeWeapon() {
  currentLevel_ += 1;
  if (currentLevel_ >= maximumLevel) {
    currentLevel_ = maximumLevel;
    showFull();
  }
  prefs().setInt(data, currentLevel_);
  // Level 3 lights index 2; a maximum of 0 gives -1, which the lower bound rejects.
  int pip = currentLevel_ - 1;
  if (pip >= 0 && pip < static_cast<int>(levels.size()) && levels[pip]) levels[pip]->setActive(true);
}

void Available::update() {
  if (key::NewestWave.get() < unlockAtWave) return;
  for (auto& o : upgrades)
    if (o && !o->activeSelf()) o->setActive(true);
}

}  // namespace wf
