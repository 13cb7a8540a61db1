#include "minigames/special_duck.h"

#include "screens/screen_list.h"
#include "screens/screen_manager.h"

namespace wf {

SpecialDuck::SpecialDuck() { expose("spawnduck", [this] { spawnduck(); }); }

void SpecialDuck::start() {
  if (SceneObject* popup = ScreenManager::GetChild("Canvas", ScreenList::REWARDED_GAME_POPUP))
    popup->setActive(false);
  roll();
}

void SpecialDuck::roll() {
  // Two hunts in five get a special duck.
  int n = engine().random().range(1, 6);
  if (n == 2 || n == 4) invoke("spawnduck", kSpawnDelay);
}

void SpecialDuck::NewHunt() {
  for (SpecialDuck* special : engine().findAll<SpecialDuck>()) {
    // The last hunt's special duck, on its way or in the air, is not this hunt's.
    special->cancelInvoke("spawnduck");
    for (ObjectRef* duck : {&special->balloonduck, &special->boardduck})
      if (SceneObject* d = duck->get()) d->setActive(false);
    special->roll();
  }
}

void SpecialDuck::spawnduck() {
  // The upper bound is excluded, so this draws 1 or 2 with equal odds.
  ObjectRef& duck = engine().random().range(1, 3) == 1 ? balloonduck : boardduck;
  if (SceneObject* d = duck.get())
    d->setActive(true);
  else
    gameLog().error("Invalid name for parent or for : special duck.");
}

}  // namespace wf
