// The button dispatcher: every bound button press comes here, plays its press (look, sound,
// two waits) as a stepwise task and then runs the command its id names.
//
// Commands live in a process-wide table so each command family registers from its own file:
//   void registerHuntCommands() {
//     ButtonCommands::registerCommand("FireButton", [](ButtonCommands&, SceneObject& b,
//                                                         ButtonTransition& t) { ... });
//   }
// called by the scene builders. Registering an id again replaces its entry, so calling a
// family's registration once per scene build is harmless.
#pragma once

#include "platform/engine.h"
#include "screens/button_transition.h"
#include "screens/process_state.h"

#include <functional>
#include <string>

namespace wf {

class BackTarget;

class ButtonCommands : public Component {
 public:
  using Command = std::function<void(ButtonCommands&, SceneObject& button, ButtonTransition&)>;

  inline static bool& ButtonPressed = processState.run.buttonPressed;

  ButtonCommands();

  // Starts the press task for `control` and returns at once.
  void Click(SceneObject* control);
  // Scene-bound operations (exposed under these names): back into the running hunt, and the
  // hunt button of "BuyCartridgesPopup" made pressable again.
  void QuickLoading();
  // The loading screen for the hunt scene named by "SceneName".
  void Loading();
  void EnableHuntInteractivity();

  // Runs the command named by `transition.id` now (no look, no sound).
  void execute(SceneObject& button, ButtonTransition& transition);
  void onDestroy() override;

  // An empty `fn` removes the id.
  static void registerCommand(const std::string& id, Command fn);
  // What opens the loading screen for a scene: the loading screen lives above the dispatcher
  // (it knows the hunt), so its family hands it in when it registers.
  using SceneLoader = std::function<void(const std::string& scene)>;
  static void setSceneLoader(SceneLoader loader);
  static bool hasCommand(const std::string& id);

  // Shorthand of the command families.
  // X alone on the canvas; X becomes the current screen. Returns X or nullptr.
  static SceneObject* show(const std::string& screen);
  // show X, then X's back target is `back`.
  static SceneObject* showBack(const std::string& screen, const std::string& back);
  // Makes the canvas child X visible on top, leaving the current screen alone.
  static SceneObject* popup(const std::string& name);
  // BackTarget of the button or of its nearest ancestor that has one; logged when there is none.
  static SceneObject* goBack(SceneObject& button);
  // The current screen name, read before a new one is shown.
  static std::string previousScreen();
  // Element n of the button's dependencies; nullptr (logged) when it is missing or gone.
  static SceneObject* dep(SceneObject& button, std::size_t n);

 private:
  Task press(ObjectRef control);
  void playClick(const ButtonTransition& transition);
  void endPress();
  int pressesInFlight_ = 0;
};

}  // namespace wf
