// A small menu-like scene for the screen tests: a canvas with screens and a popup, a screen
// manager, a dispatcher with its sound source, and buttons bound to the dispatcher.
#pragma once

#include "platform/media.h"
#include "platform/ui.h"
#include "screens/button_transition.h"
#include "screens/back_target.h"
#include "screens/screen_manager.h"
#include "screens/button_commands.h"
#include "tests/harness/harness.h"

#include <functional>
#include <string>

namespace wf::test {

// The defaults mean no splash. trigger names a canvas child, or a scene when triggerIsScene is
// set; lifeTime is in seconds.
struct SplashSetup {
  bool isSplash = false;
  std::string trigger = "MainMenuPanel";
  bool triggerIsScene = false;
  float lifeTime = 4.0f;
};

inline SplashSetup withSplash(std::string trigger = "MainMenuPanel", bool triggerIsScene = false,
                              float lifeTime = 4.0f) {
  SplashSetup s;
  s.isSplash = true;
  s.trigger = std::move(trigger);
  s.triggerIsScene = triggerIsScene;
  s.lifeTime = lifeTime;
  return s;
}

// Creates a canvas-sized child and returns it hidden; the caller shows it. With escape false it
// has no BackTarget, so going back cannot stop at this screen, as for the splash.
inline SceneObject& addScreen(SceneObject& canvas, const std::string& name, bool escape = true) {
  SceneObject& s = engine().create(name, &canvas);
  s.add<UiRect>(Vec2(kCanvasWidth, kCanvasHeight));
  if (escape) s.add<BackTarget>();
  s.setActive(false);
  return s;
}

// A button on `parent` whose click goes to the scene's dispatcher.
inline ButtonTransition& addCommandButton(SceneObject& parent, const std::string& name,
                                          const std::string& id, bool transition = false) {
  SceneObject& b = engine().create(name, &parent);
  b.add<UiRect>(Vec2(200, 60));
  b.add<Image>().sprite = Sprite{"button"};
  auto& button = b.add<Button>();
  auto& t = b.add<ButtonTransition>();
  t.id = id;
  t.useTransition = transition;
  t.unpressed = Sprite{"button"};
  t.pressed = Sprite{"button_pressed"};
  t.lockedUnpressed = Sprite{"button_locked"};
  t.lockedPressed = Sprite{"button_locked_pressed"};
  // The click handler keeps a reference handle instead of a C++ reference, and resolves it at the
  // moment of the press.
  ObjectRef self = b.ref();
  button.onClick = [self] {
    // Looked up at each press, so buttons may be built before the dispatcher, as menuScene does.
    // In a scene without one the click does nothing.
    if (auto* d = engine().find("TransitionManager"))
      if (auto* tm = d->get<ButtonCommands>()) tm->Click(self.get());
  };
  return t;
}

// "Menu": Canvas { Splash, MainMenuPanel{StartButton, BackButton}, SelectModePanel{BackButton},
// ExitPanel, SelectWavePanel, NotEnoughCoinsPopup }, the screen manager and the dispatcher.
inline SceneBuilder menuScene(SplashSetup splash = {}) {
  // Captures the setup by value because the builder runs after menuScene has returned, and runs
  // again whenever "Menu" is reloaded.
  return [splash](Engine& e) {
    SceneObject& canvas = e.create("Canvas");
    canvas.add<Canvas>();
    addScreen(canvas, "Splash", false);
    SceneObject& menu = addScreen(canvas, "MainMenuPanel");
    // Shown directly, not through ScreenManager, so no current screen name is recorded yet. Tests
    // that compare the name call SetActive first.
    menu.setActive(true);
    addCommandButton(menu, "StartButton", "TestStart");
    addScreen(canvas, "SelectModePanel");
    addCommandButton(*canvas.findChild("SelectModePanel"), "BackButton", "BackButton");
    addScreen(canvas, "ExitPanel");
    addScreen(canvas, "SelectWavePanel");
    addScreen(canvas, "NotEnoughCoinsPopup");

    SceneObject& sm = e.create("ScreenManager");
    auto& m = sm.add<ScreenManager>();
    m.isSplash = splash.isSplash;
    m.canvas = "Canvas";
    m.splash = "Splash";
    m.trigger = splash.trigger;
    m.triggerIsScene = splash.triggerIsScene;
    m.lifeTime = splash.lifeTime;

    SceneObject& d = e.create("TransitionManager");
    d.add<ButtonCommands>();
    // The source sits on the dispatcher's object, which is why the sound log names
    // "TransitionManager".
    d.add<SoundSource>();
  };
}

inline HarnessOptions menuOptions(SplashSetup splash = {}) {
  HarnessOptions o;
  o.scene = "Menu";
  // "Other" has neither dispatcher nor screen manager, which makes it a bare destination for scene
  // changes.
  o.scenes = {{"Menu", menuScene(splash)}, {"Other", [](Engine& e) { e.create("Canvas"); }}};
  return o;
}

}  // namespace wf::test
