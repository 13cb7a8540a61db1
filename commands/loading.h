// The loading screen on "LoadingPanel": loads the named scene in the background behind a bar
// that advances at its own random pace, and lets the new scene replace this one once the bar
// is full.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"

#include <memory>
#include <string>

namespace wf {

class Loading : public Component {
 public:
  std::string sceneName;
  std::shared_ptr<SceneLoad> async;
  bool loadStarted = false;
  float percentage = 0;
  CompRef<Text> loadingText;
  CompRef<Image> loadingBar;
  bool loading = false;

  // Starts the loading screen; callers first show "LoadingPanel" and set `sceneName`.
  void Release() { loading = true; }
  float GetProgress() const { return percentage; }
  void update() override;

 private:
  Task beginLoading(std::string levelName);
  Task endLoading();
};

// The running scene's loading screen, shown, with `scene` to load and released; nullptr
// (logged) when the scene has none.
Loading* showLoading(const std::string& scene);

}  // namespace wf
