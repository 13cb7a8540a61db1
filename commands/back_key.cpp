#include "commands/back_key.h"

#include "minigames/crosshair_game.h"
#include "minigames/spinner.h"
#include "commands/service_back_key.h"

#include "platform/ui.h"
#include "screens/back_target.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"
#include "screens/button_commands.h"

namespace wf {

namespace {

BackKeyResult pauseHunt(SceneObject& hud) {
  if (!ScreenManager::Started) return BackKeyResult::Nothing;
  SceneObject* pause = hud.findChild("PauseButton");
  if (!pause || uiInput().click(pause) != PressResult::Clicked) return BackKeyResult::Nothing;
  return BackKeyResult::Paused;
}

BackKeyResult askToQuit(SceneObject& canvas) {
  // Without the quit screen a blank canvas would follow: showing hides every child first.
  if (!canvas.findChild(ScreenList::EXIT_PANEL)) return BackKeyResult::Nothing;
  return ButtonCommands::showBack(ScreenList::EXIT_PANEL, ScreenList::MAIN_MENU_PANEL)
             ? BackKeyResult::ExitPrompt
             : BackKeyResult::Nothing;
}

BackKeyResult goBack(BackTarget& escape) {
  const std::string& target = escape.goBackPanel;
  if (target.empty()) return BackKeyResult::Nothing;
  return escape.GoBack() ? BackKeyResult::WentBack : BackKeyResult::Nothing;
}

// The round back arrow a finger would press on `screen`: a visible, interactable button drawn
// with the back icon and no caption, or nullptr.
SceneObject* backArrow(SceneObject& screen) {
  for (const auto& c : screen.children()) {
    SceneObject& o = *c;
    if (!o.activeSelf() || o.destroying()) continue;
    const Button* b = o.get<Button>();
    const SceneObject* icon = o.findChild("Icon");
    const Image* img = icon ? icon->get<Image>() : nullptr;
    if (b && b->interactable && img && img->sprite.name == "icon_back" && !o.findChild("Label"))
      return &o;
    if (SceneObject* deeper = backArrow(o)) return deeper;
  }
  return nullptr;
}

// Where the screen's own back target is refused or missing, its back arrow still leads out.
BackKeyResult pressBackArrow(SceneObject& screen) {
  SceneObject* arrow = backArrow(screen);
  if (!arrow || uiInput().click(arrow) != PressResult::Clicked) return BackKeyResult::Nothing;
  return BackKeyResult::WentBack;
}

SceneObject* descendantNamed(SceneObject& o, const std::string& name) {
  for (const auto& c : o.children()) {
    if (c->name() == name) return c.get();
    if (SceneObject* deeper = descendantNamed(*c, name)) return deeper;
  }
  return nullptr;
}

BackKeyResult pressOwnButton(SceneObject& popup, const BackPresses& presses) {
  SceneObject* button = descendantNamed(popup, presses.button);
  if (!button || uiInput().click(button) != PressResult::Clicked) return BackKeyResult::Nothing;
  return BackKeyResult::WentBack;
}

// A notice drawn over the screen that lets the pointer through to it.
bool passesThrough(const SceneObject& child) {
  const UiRect* r = child.get<UiRect>();
  return !child.get<BackTarget>() && (!r || !r->hitTarget);
}

}  // namespace

const char* backKeyResultText(BackKeyResult r) {
  switch (r) {
    case BackKeyResult::WentBack: return "went back";
    case BackKeyResult::Paused: return "paused";
    case BackKeyResult::ExitPrompt: return "exit prompt";
    case BackKeyResult::Nothing: return "nothing";
  }
  return "nothing";
}

BackKeyResult pressBackKey() {
  // The loading slide switches input off, and a press on its way would be overtaken.
  if (!uiInput().dispatcherOn() || ButtonCommands::ButtonPressed) return BackKeyResult::Nothing;
  // An ad, a service sheet or a mini-game covers the main canvas; back answers through its own
  // buttons there.
  if (serviceBackKey() || shootingGameBackKey() || spinnerBackKey()) return BackKeyResult::WentBack;
  SceneObject* canvas = engine().find("Canvas");
  if (!canvas) return BackKeyResult::Nothing;
  const auto& kids = canvas->children();
  for (std::size_t i = kids.size(); i-- > 0;) {
    SceneObject& child = *kids[i];
    if (!child.activeSelf() || child.destroying()) continue;
    if (child.name() == ScreenList::MAIN_MENU_PANEL) return askToQuit(*canvas);
    if (child.name() == ScreenList::HUD_PANEL) return pauseHunt(child);
    if (child.name() == ScreenList::PAUSED_PANEL) {
      SceneObject* resume = child.findChild("ResumeButton");
      return resume && uiInput().click(resume) == PressResult::Clicked ? BackKeyResult::WentBack
                                                                       : BackKeyResult::Nothing;
    }
    if (auto* presses = child.get<BackPresses>()) return pressOwnButton(child, *presses);
    if (auto* escape = child.get<BackTarget>()) {
      BackKeyResult r = goBack(*escape);
      return r != BackKeyResult::Nothing ? r : pressBackArrow(child);
    }
    if (!passesThrough(child)) return pressBackArrow(child);
  }
  return BackKeyResult::Nothing;
}

}  // namespace wf
