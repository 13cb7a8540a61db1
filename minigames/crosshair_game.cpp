#include "minigames/crosshair_game.h"

#include "minigames/mini_game_manager.h"
#include "platform/prefs.h"

#include <cstdio>

namespace wf {

void spendPlay(const std::string& counter) {
  int plays = prefs().getInt(counter);
  prefs().setInt(counter, plays > 0 ? plays - 1 : 0);
}

void returnToHub() {
  if (MiniGameManager* hub = findMiniGameManager(); hub && hub->call("quitproceed")) return;
  // Until the hub answers for itself: what its quit confirmation does to the shooting games.
  gameClock().setTimeScale(1);
  for (auto& root : engine().roots()) {
    const std::string& n = root->name();
    if (n == "BalloonCanvas" || n == "BoardCanvas" || n == "Duck2DCanvas" || n == "GunPointer")
      root->setActive(false);
    if (n == "Canvas") root->setActive(true);
  }
}

std::string clockText(int minutes, int seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
  return buf;
}

void setText(const CompRef<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->text = text;
}

void setQuitUsable(const ObjectRef& button, bool usable) {
  if (SceneObject* b = button.get())
    if (auto* btn = b->get<Button>()) btn->interactable = usable;
}

}  // namespace wf
