#include "minigames/crosshair_game.h"

#include "minigames/mini_game_manager.h"

#include <cmath>
#include <cstdio>

namespace wf {

void returnToHub() {
  if (MiniGameManager* hub = findMiniGameManager()) return hub->quitproceed();
  gameLog().error("Invalid name for parent or for : MiniGames.");
}

std::string clockText(int minutes, int seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
  return buf;
}

bool countDown(float totaltime, float& timeleft, int& minut, int& second,
               const CompRef<Text>& timetext) {
  timeleft = totaltime - static_cast<float>(gameClock().timeSinceSceneLoad());
  int t = static_cast<int>(std::trunc(timeleft));
  minut = t / 60;
  second = t % 60;
  setText(timetext, clockText(minut, second));
  return second <= 0 && minut <= 0;
}

void setText(const CompRef<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->text = text;
}

void setGameButtons(const ObjectRef& quit, const ObjectRef& fire, bool playing) {
  for (const ObjectRef* r : {&quit, &fire})
    if (SceneObject* b = r->get())
      if (auto* btn = b->get<Button>()) btn->interactable = playing;
}

}  // namespace wf
