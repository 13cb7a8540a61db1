// Scene loading: prefabs, the builders scenes are made of, and a background load's progress.
#pragma once

#include "platform/core/types.h"

#include <functional>
#include <string>

namespace wf {

// Prefabs ("templates"): a factory that fills a fresh root object. Spawning calls the factory.
struct Prefab {
  std::string name;
  std::function<void(SceneObject& root)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

// Background scene load (see Engine::loadSceneAsync).
class SceneLoad {
 public:
  virtual ~SceneLoad() = default;
  virtual float progress() const = 0;       // 0..1 (0.9 while held back, as it is ready)
  virtual bool isDone() const = 0;          // true once the new scene replaced the old one
  virtual bool allowActivation() const = 0;
  virtual void setAllowActivation(bool on) = 0;
};

// Scene content is built by a function that creates the scene's objects.
using SceneBuilder = std::function<void(Engine&)>;

}  // namespace wf
