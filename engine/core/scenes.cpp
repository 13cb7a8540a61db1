// The scene list and scene replacement, immediate, at the end of a frame, or in the background.
#include "engine/core/internal.h"
#include "engine/core/services.h"

#include <algorithm>

namespace wf {
namespace core {

// A background load. The scene is built when it replaces the old one; until then progress
// climbs towards 0.9 over a few frames, where it waits for activation to be allowed.
class AsyncLoad : public SceneLoad {
 public:
  explicit AsyncLoad(std::string scene) : scene(std::move(scene)) {}
  float progress() const override { return done ? 1.0f : std::min(0.9f, 0.3f * frames); }
  bool isDone() const override { return done; }
  bool allowActivation() const override { return allow; }
  void setAllowActivation(bool on) override { allow = on; }

  std::string scene;
  int frames = 0;
  bool allow = true;
  bool done = false;
  static constexpr int kFramesToReady = 3;
};

const SceneEntry* findScene(const Engine& e, const std::string& name) {
  for (auto& s : const_cast<Engine&>(e).impl().scenes)
    if (s.name == name) return &s;
  return nullptr;
}

void replaceScene(Engine& e, const SceneEntry& entry) {
  auto& im = e.impl();
  // Hooks and the builder run below; an immediate load they ask for would free the scene
  // being built under their feet, so it waits for the end of the frame.
  Busy busy(im);
  SceneEntry s = entry;  // the builder may register scenes and move the list
  std::vector<std::shared_ptr<SceneObject>> old;
  for (auto& r : im.roots) walk(*r, [&](SceneObject& o) { old.push_back(o.shared_from_this()); });
  teardown(e, old);
  im.roots.clear();
  old.clear();
  sweepTasks(e);
  im.activeName = s.name;
  im.activeNumber = s.number;
  // By index: a stepper may add or remove steppers while it runs.
  for (std::size_t i = 0; i < eng::steppers().size(); ++i) eng::steppers()[i]->sceneReplaced(e);
  ++im.building;
  if (s.builder) s.builder(e);
  --im.building;
  flushPending(e);
  e.clock().markSceneLoaded();
  im.sceneFresh = true;
}

void endOfFrameLoads(Engine& e) {
  auto& im = e.impl();
  if (im.hasPendingLoad) {
    im.hasPendingLoad = false;
    if (const SceneEntry* s = findScene(e, im.pendingLoad)) replaceScene(e, *s);
    return;
  }
  for (std::size_t i = 0; i < im.asyncLoads.size(); ++i) {
    auto load = im.asyncLoads[i];
    if (load->frames < AsyncLoad::kFramesToReady) ++load->frames;
    if (load->frames < AsyncLoad::kFramesToReady || !load->allow) continue;
    im.asyncLoads.erase(im.asyncLoads.begin() + static_cast<std::ptrdiff_t>(i));
    if (const SceneEntry* s = findScene(e, load->scene)) replaceScene(e, *s);
    load->done = true;
    return;  // one replacement per frame
  }
}

}  // namespace core

void Engine::registerScene(const std::string& name, int number, SceneBuilder builder) {
  for (auto& s : impl_->scenes)
    if (s.name == name) {
      s.number = number;
      s.builder = std::move(builder);
      return;
    }
  impl_->scenes.push_back({name, number, std::move(builder)});
}

bool Engine::hasScene(const std::string& name) const { return core::findScene(*this, name); }
bool Engine::sceneFramed() const { return !impl_->sceneFresh; }

std::string Engine::sceneName(int number) const {
  for (auto& s : impl_->scenes)
    if (s.number == number) return s.name;
  return "";
}

const std::string& Engine::activeSceneName() const { return impl_->activeName; }
int Engine::activeSceneNumber() const { return impl_->activeNumber; }

void Engine::loadScene(const std::string& name) {
  if (!hasScene(name)) {
    log_.error("loadScene: no scene named " + name + ".");
    return;
  }
  impl_->pendingLoad = name;
  impl_->hasPendingLoad = true;
}

void Engine::loadScene(int number) {
  std::string name = sceneName(number);
  if (name.empty()) {
    log_.error("loadScene: no scene number " + std::to_string(number) + ".");
    return;
  }
  loadScene(name);
}

void Engine::loadSceneNow(const std::string& name) {
  const core::SceneEntry* s = core::findScene(*this, name);
  if (!s) {
    log_.error("loadScene: no scene named " + name + ".");
    return;
  }
  if (impl_->busy > 0) {
    // Tearing the scene down under running game code would free the caller; wait for the end
    // of the frame instead.
    loadScene(name);
    return;
  }
  core::replaceScene(*this, *s);
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(const std::string& name) {
  auto load = std::make_shared<core::AsyncLoad>(name);
  if (!hasScene(name)) {
    // The handle stays at 0 and never completes, so a waiting loader cannot crash on it.
    log_.error("loadSceneAsync: no scene named " + name + ".");
    return load;
  }
  impl_->asyncLoads.push_back(load);
  return load;
}

}  // namespace wf
