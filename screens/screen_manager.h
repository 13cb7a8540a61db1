// Switches the screens of whatever canvas is loaded, remembers where the player is, shows the
// splash once per run and keeps the process-wide play-state flags that the hunt code polls.
// One instance lives for the whole run; a copy brought in by a later load of its scene removes
// itself.
#pragma once

#include "platform/engine.h"
#include "screens/process_state.h"

#include <string>

namespace wf {

class ScreenManager : public Component {
 public:
  ScreenManager();

  std::string currentScreen;
  bool isSplash = true;
  std::string canvas;
  std::string splash;
  std::string trigger;
  float lifeTime = 4.0f;
  bool triggerIsScene = false;

  inline static CompRef<ScreenManager>& Instance = processState.run.screenManager;
  inline static bool& SplashShown = processState.run.splashShown;
  inline static bool& Started = processState.run.started;
  inline static bool& Finished = processState.run.finished;

  const std::string& CurrentScreen() const { return currentScreen; }
  void CurrentScreen(const std::string& name) { currentScreen = name; }

  void created() override;
  void start() override;
  // Splash end, run as the delayed call "LifeTime".
  void LifeTime();

  // Shows `child` alone among the children of `parent`; the shown object or nullptr.
  static SceneObject* SetActive(const std::string& parent, const std::string& child);
  // Direct child of the visible object `parentName`, hidden or not; nullptr (logged) if none.
  static SceneObject* GetChild(const std::string& parentName, const std::string& childName);
  static void GamePlay();
  static void Menu();
  static void GameOver();
  static void TimePause();
  static void TimeRelease();
  static std::string GetSavePath(const std::string& filename);
  // The instance's current screen, "" while no screen manager lives.
  static std::string currentScreenName();

 private:
  // Only the instance that won the singleton claim shows the splash.
  bool owner_ = false;
};

}  // namespace wf
