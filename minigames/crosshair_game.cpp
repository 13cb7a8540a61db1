/*
 * Holds the helpers the shooting games call for their clock, labels, buttons and way out, plus the
 * back key handling. The helpers keep no state: countDown writes its results into the caller's
 * fields, and the label and button setters skip references that are empty. The back key acts by
 * clicking the buttons already on screen, so it follows the same path as a tap.
 */
#include "minigames/crosshair_game.h"

#include "minigames/mini_game_manager.h"
#include "screens/screen_list.h"

#include <cmath>
#include <cstdio>

namespace wf {

void returnToHub() {
  if (MiniGameManager* hub = findMiniGameManager()) return hub->quitproceed();
  gameLog().error("Invalid name for parent or for : MiniGames.");
}

std::string clockText(int minutes, int seconds) {
  // An int prints as at most 11 characters, so two of them, the colon and the terminator fit in 32
  // bytes.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
  return buf;
}

bool countDown(float totaltime, float& timeleft, int& minut, int& second,
               const CompRef<Text>& timetext) {
  // With totaltime 95 and 29.5 s since the load, 65.5 is left: t is 65, shown as 01:05. At 0.9
  // left t is already 0 and the result is true; a late call with a negative rest is true as well.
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

namespace wf {

namespace {

// The first of `names` under `canvas` that is visible, or nullptr.
SceneObject* shownChild(SceneObject& canvas, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    if (SceneObject* o = canvas.findChild(n); o && o->visible()) return o;
  return nullptr;
}

}  // namespace

bool shootingGameBackKey() {
  for (const char* game : {"BalloonGame", "BoardGame", "Duck2DGame"}) {
    SceneObject* g = engine().find(game);
    SceneObject* canvas = g ? g->parentPtr() : nullptr;
    if (!canvas) continue;
    const char* button = "QuitButton";
    SceneObject* under = canvas;
    // The rules panel is looked for before the quit question, so if both are visible the key
    // closes the panel first.
    if (SceneObject* info = shownChild(*canvas, {"BalloonInfo", "BoardInfo", "Duck2DInfo"})) {
      under = info;
      button = "OkButton";
    } else if (SceneObject* question = shownChild(*canvas, {ScreenList::QUIT_POPUP})) {
      under = question;
      button = "NoButton";
    }
    // The key counts as handled even when the button is not found, so the caller does not act on
    // it while a game is up.
    if (SceneObject* b = under->findChild(button)) uiInput().click(b);
    return true;
  }
  return false;
}

}  // namespace wf
