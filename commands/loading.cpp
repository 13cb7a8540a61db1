#include "commands/loading.h"

#include "hunt/hunt_controller.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"

#include <algorithm>

namespace wf {

namespace {
// The bar's pace in percent per second, drawn anew every frame.
constexpr float kPaceMin = 8.0f, kPaceMax = 40.0f;
}  // namespace

void Loading::update() {
  if (!loading) return;
  if (gameClock().timeScale() != 1.0f) gameClock().setTimeScale(1);
  if (Image* bar = loadingBar.get()) bar->fillAmount = percentage / 100.0f;
  if (Text* text = loadingText.get()) text->text = std::to_string(static_cast<int>(percentage)) + " %";
  if (!loadStarted) {
    startTask(beginLoading(sceneName));
    loadStarted = true;
  }
  // Capped at 100, so the bar and its text never read past a full load.
  if (percentage < 100)
    percentage = std::min(100.0f, percentage + engine().random().range(kPaceMin, kPaceMax) *
                                                   gameClock().deltaTime());
  else
    percentage = 100;
  startTask(endLoading());
}

Task Loading::beginLoading(std::string levelName) {
  async = engine().loadSceneAsync(levelName);
  async->setAllowActivation(false);
  std::shared_ptr<SceneLoad> load = async;
  auto loaded = [load] { return load->isDone(); };
  co_await until(loaded);
}

Task Loading::endLoading() {
  co_await wait(0.1);
  co_await wait(0.3);
  if (async && percentage >= 100) async->setAllowActivation(true);
}

Loading* showLoading(const std::string& scene) {
  // The loading screen must stay up until the scene changes: the hunt's pending result steps
  // (a result screen 5 s after a pass, the upgrade offer a second after a failure) are called
  // off rather than let them show a screen over it. A pass among them counts first.
  if (HuntController* player = findPlayer()) {
    player->SettlePendingResult();
    player->cancelInvoke();
  }
  SceneObject* panel = ScreenManager::SetActive("Canvas", ScreenList::LOADING_PANEL);
  Loading* loading = panel ? panel->get<Loading>() : nullptr;
  if (!loading) {
    if (panel) gameLog().error("LoadingPanel has no Loading.");
    return nullptr;
  }
  loading->sceneName = scene;
  loading->Release();
  return loading;
}

}  // namespace wf
