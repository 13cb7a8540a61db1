/*
 * Runs a repeating countdown while the hunt is started and sends a flock at the end of a round if
 * the shared flag initialize allows it. Sending clears the flag, so later rounds pass without a
 * flock until it is set again, as Reset does.
 */
#include "hunt/duck_manager.h"

#include "hunt/duck_group.h"
#include "platform/ui.h"
#include "screens/timed_message.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"

namespace wf {

DuckManager::DuckManager() {
  expose("Reset", [this] { Reset(); });
}

void DuckManager::created() { initialize = true; }

void DuckManager::Reset() {
  time = 0;
  initialize = true;
  if (SceneObject* b = whistleButton.get()) b->setActive(false);
}

void DuckManager::update() {
  if (!ScreenManager::Started) return;
  time += gameClock().deltaTime();
  if (time <= spawnDelay) return;
  // Restarts even while a flock is out, so the next one waits only for the rest of the current
  // round.
  time = 0;
  if (!initialize) return;
  if (duckGroup.empty() || routes.empty() || !routes[0]) {
    gameLog().error("DuckManager: no flock template or spawn point.");
    return;
  }
  spawnFlock();
  initialize = false;
  if (SceneObject* msg = ScreenManager::GetChild("Canvas", ScreenList::DUCKS_APPROACHING_MESSAGE))
    if (TimedMessage* d = msg->get<TimedMessage>()) d->Activate();
  if (SceneObject* b = whistleButton.get()) {
    b->setActive(true);
    if (Button* button = b->get<Button>()) button->interactable = true;
  }
}

// Relies on update having checked that a template and the spawn point exist.
void DuckManager::spawnFlock() {
  int pick = engine().random().range(0, static_cast<int>(duckGroup.size()));
  SceneObject& flock = engine().spawn(duckGroup[pick], routes[0]->transform().position());
  if (DuckGroup* g = flock.get<DuckGroup>()) g->Initialize(routes, lake);
  else gameLog().error("DuckManager: flock template without a DuckGroup.");
}

}  // namespace wf
