#include "screens/button_commands.h"

#include "platform/media.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "screens/back_target.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"

#include <unordered_map>

namespace wf {

namespace {

std::unordered_map<std::string, ButtonCommands::Command>& commandTable() {
  static std::unordered_map<std::string, ButtonCommands::Command> table = [] {
    std::unordered_map<std::string, ButtonCommands::Command> t;
    t["BackButton"] = [](ButtonCommands&, SceneObject& button, ButtonTransition&) {
      ButtonCommands::goBack(button);
    };
    return t;
  }();
  return table;
}

void setLook(SceneObject& control, const Sprite& sprite) {
  if (auto* image = control.get<Image>()) image->sprite = sprite;
}

void setInteractable(SceneObject& control, bool on) {
  if (auto* button = control.get<Button>()) button->interactable = on;
}

}  // namespace

ButtonCommands::ButtonCommands() {
  expose("QuickLoading", [this] { QuickLoading(); });
  expose("EnableHuntInteractivity", [this] { EnableHuntInteractivity(); });
  expose("Loading", [this] { Loading(); });
}

namespace {
ButtonCommands::SceneLoader& sceneLoader() {
  static ButtonCommands::SceneLoader loader;
  return loader;
}
}  // namespace

void ButtonCommands::setSceneLoader(SceneLoader loader) { sceneLoader() = std::move(loader); }

void ButtonCommands::Loading() {
  const std::string scene = prefs().getString("SceneName");
  if (sceneLoader())
    sceneLoader()(scene);
  else
    gameLog().error("No loading screen is registered to load " + scene + ".");
}

void ButtonCommands::QuickLoading() {
  show(ScreenList::HUD_PANEL);
  ScreenManager::GamePlay();
}

void ButtonCommands::EnableHuntInteractivity() {
  SceneObject* popupObj = ScreenManager::GetChild("Canvas", ScreenList::BUY_CARTRIDGES_POPUP);
  SceneObject* hunt = popupObj ? popupObj->findChild("HuntButton") : nullptr;
  if (!hunt) {
    gameLog().error("Invalid name for parent or for : HuntButton.");
    return;
  }
  setInteractable(*hunt, true);
}

void ButtonCommands::registerCommand(const std::string& id, Command fn) {
  if (fn)
    commandTable()[id] = std::move(fn);
  else
    commandTable().erase(id);
}

bool ButtonCommands::hasCommand(const std::string& id) {
  return commandTable().count(id) != 0;
}

void ButtonCommands::Click(SceneObject* control) {
  if (!control) {
    gameLog().error("TransitionManager.Click without a button.");
    return;
  }
  startTask(press(control->ref()));
}

Task ButtonCommands::press(ObjectRef control) {
  SceneObject* obj = control.get();
  if (!obj) co_return;
  auto* transition = obj->get<ButtonTransition>();
  if (!transition) {
    gameLog().error(obj->name() + " has no ButtonTransition attached.");
    co_return;
  }
  if (transition->useAudio && transition->clickAudio.empty()) {
    gameLog().error(obj->name() + " has no clickAudio assigned.");
    co_return;
  }
  if (!transition->useTransition) {
    playClick(*transition);
    execute(*obj, *transition);
    co_return;
  }
  setInteractable(*obj, false);
  ButtonPressed = true;
  ++pressesInFlight_;
  setLook(*obj, transition->locked ? transition->lockedPressed : transition->pressed);
  playClick(*transition);
  co_await wait(transition->transitionDelay);

  // The button may have been destroyed while the task waited.
  if (!(obj = control.get()) || !(transition = obj->get<ButtonTransition>())) {
    endPress();
    co_return;
  }
  setLook(*obj, transition->locked ? transition->lockedUnpressed : transition->unpressed);
  co_await wait(transition->triggerDelay);

  if (!(obj = control.get()) || !(transition = obj->get<ButtonTransition>())) {
    endPress();
    co_return;
  }
  setInteractable(*obj, true);
  endPress();
  // A screen that went away during the press (a scene load began, another press moved on)
  // takes its button's command with it: a late "Resume" must not pull the hunt back over the
  // loading screen.
  if (!obj->visible()) co_return;
  execute(*obj, *transition);
}

void ButtonCommands::endPress() {
  ButtonPressed = false;
  if (pressesInFlight_ > 0) --pressesInFlight_;
}

void ButtonCommands::onDestroy() {
  // Presses cut short by a scene change never reach their end; do not leave the flag up.
  if (pressesInFlight_ > 0) ButtonPressed = false;
  pressesInFlight_ = 0;
}

void ButtonCommands::playClick(const ButtonTransition& transition) {
  if (!transition.useAudio) return;
  auto* source = object().get<SoundSource>();
  if (!source) {
    gameLog().error(object().name() + " has no sound source for the click.");
    return;
  }
  source->clip = transition.locked ? transition.lockedClickedAudio : transition.clickAudio;
  source->volume = prefs().getFloat("Sound");
  source->play();
}

void ButtonCommands::execute(SceneObject& button, ButtonTransition& transition) {
  // Copy the entry: a command may register others or replace the scene's buttons.
  const std::string id = transition.id;
  auto it = commandTable().find(id);
  if (it == commandTable().end()) {
    // The press still played; a button bound to no command is a scene fault, so say which.
    gameLog().error(button.name() + " is bound to the unknown command \"" + id + "\".");
    return;
  }
  Command command = it->second;
  command(*this, button, transition);
}

SceneObject* ButtonCommands::show(const std::string& screen) {
  return ScreenManager::SetActive("Canvas", screen);
}

SceneObject* ButtonCommands::showBack(const std::string& screen, const std::string& back) {
  SceneObject* shown = show(screen);
  if (!shown) return nullptr;
  // A screen opened with a back target keeps it even when it was built without one, so the
  // way back is never lost.
  BackTarget* escape = shown->get<BackTarget>();
  if (!escape) escape = &shown->add<BackTarget>();
  escape->goBackPanel = back;
  return shown;
}

SceneObject* ButtonCommands::popup(const std::string& name) {
  SceneObject* child = ScreenManager::GetChild("Canvas", name);
  if (child) child->setActive(true);
  return child;
}

SceneObject* ButtonCommands::goBack(SceneObject& button) {
  if (auto* escape = button.getInParents<BackTarget>()) return escape->GoBack();
  gameLog().error(button.name() + " has no Escape to go back with.");
  return nullptr;
}

std::string ButtonCommands::previousScreen() { return ScreenManager::currentScreenName(); }

SceneObject* ButtonCommands::dep(SceneObject& button, std::size_t n) {
  auto* transition = button.get<ButtonTransition>();
  if (transition && n < transition->dependencies.size()) {
    if (SceneObject* o = transition->dependencies[n].get()) return o;
  }
  gameLog().error(button.name() + " has no dependency " + std::to_string(n) + ".");
  return nullptr;
}

}  // namespace wf

