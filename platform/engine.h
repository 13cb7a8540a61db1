// The engine as the game sees it: scene objects, transforms, components and their lifecycle,
// the game clock, delayed calls, stepwise tasks, prefabs, scene loading, random numbers, the log
// and the application services. Implemented by engine/core; game code includes only this. Each
// subject has its own header in platform/core/, which this one includes; the engine itself and
// the frame order are here.
//
// Threading: everything here is main-thread only.
//
// Frame order (engine/core/frame.cpp is the one place that runs it):
//   1. fixed physics steps of 0.02 s of scaled time, as many as the accumulated scaled frame
//      time asks (at most 8 a frame), each followed by contact / trigger notifications; a time
//      scale of 0.001 therefore slows physics as much as everything else;
//   2. per-frame steps (`update`) of every visible, enabled component, objects in tree order,
//      components in the order they were added;
//   3. delayed calls and task resumptions that are due (ordered by due time, then by scheduling);
//   4. late steps (`lateUpdate`);
//   5. end of frame: pending destructions, then a pending scene load;
//   6. drawing (world, UI, overlay) when a renderer is attached, except in a frame that ended
//      with a scene load (see `sceneFramed`).
#pragma once

#include "platform/core/app_services.h"
#include "platform/core/component.h"
#include "platform/core/events.h"
#include "platform/core/game_clock.h"
#include "platform/core/handles.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_load.h"
#include "platform/core/scene_object.h"
#include "platform/core/task.h"
#include "platform/core/transform.h"
#include "platform/core/types.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

// Owns the scenes, their objects and the frame; one runs at a time (Engine::current()).
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- objects ---
  // Creates an object under `parent` (nullptr: a root of the active scene).
  SceneObject& create(const std::string& name, SceneObject* parent = nullptr);
  // Builds a copy of a prefab at a world pose (under `parent` when given).
  SceneObject& spawn(const Prefab& prefab, Vec3 position, Quat rotation = Quat(1, 0, 0, 0),
                     SceneObject* parent = nullptr);
  // Destroys the object and its subtree at the end of the frame, or after `delay` scaled s.
  void destroy(SceneObject* obj, double delay = 0);
  // Moves a root object to the set that survives scene loads.
  void keepAcrossLoads(SceneObject& obj);

  // First visible object with that name / tag (scene order, persistent objects last). Objects
  // whose destruction is pending are skipped by every lookup, though handles to them still exist
  // until the end of the frame.
  SceneObject* find(std::string_view name) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  // "Canvas/SoundPanel/SoundSlider": first segment is a visible object found by name, the rest
  // are direct children, hidden ones included. nullptr when any step is missing.
  SceneObject* findPath(std::string_view path) const;
  // Every visible component of type T, skipping objects whose destruction is pending.
  template <class T>
  std::vector<T*> findAll() const {
    std::vector<T*> out;
    forEachVisibleObject([&](SceneObject& o) {
      if (o.destroying()) return;
      for (auto& c : o.components())
        if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    });
    return out;
  }
  // Visits every object of the active scene and the persistent set, in tree order.
  void forEachObject(const std::function<void(SceneObject&)>& fn) const;
  // The same, visible objects only (hidden branches are skipped whole).
  void forEachVisibleObject(const std::function<void(SceneObject&)>& fn) const;
  const std::vector<std::shared_ptr<SceneObject>>& roots() const;            // active scene
  const std::vector<std::shared_ptr<SceneObject>>& persistentRoots() const;

  // --- scenes ---
  void registerScene(const std::string& name, int number, SceneBuilder builder);
  bool hasScene(const std::string& name) const;
  std::string sceneName(int number) const;  // "" when unknown
  const std::string& activeSceneName() const;
  int activeSceneNumber() const;  // -1 before the first load
  // Replaces the current scene at the end of this frame. Unknown names log an error.
  void loadScene(const std::string& name);
  void loadScene(int number);
  // Loads now (for start-up and tests), outside the frame.
  void loadSceneNow(const std::string& name);
  // Background load: builds the scene over the next frames; while activation is held it stays
  // at 0.9 progress; once allowed, the new scene replaces the current one at the end of a frame
  // and only then isDone() turns true.
  std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
  // False from a scene replacement until the new scene has run its first frame: its objects
  // exist but none has started, so read-outs, cameras and models are not yet what they will
  // be. No frame is drawn meanwhile (the last drawn one stays on screen).
  bool sceneFramed() const;

  // --- frame ---
  // Runs one frame of `realSeconds` (see the frame order at the top of this file).
  void step(float realSeconds);
  GameClock& clock() { return clock_; }
  const GameClock& clock() const { return clock_; }
  Random& random() { return random_; }
  Log& log() { return log_; }

  // The engine currently running (set by the constructor, cleared by the destructor).
  static Engine* current();

  // Engine internals, for engine/ only.
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  GameClock clock_;
  Random random_;
  Log log_;
  std::unique_ptr<Impl> impl_;
};

// Shorthand for the running engine; game code uses these.
inline Engine& engine() { return *Engine::current(); }
inline GameClock& gameClock() { return Engine::current()->clock(); }
inline Log& gameLog() { return Engine::current()->log(); }

// The singleton rule for components that live for the whole run: the first instance created
// becomes `instance` and its root object survives scene loads; a later copy destroys its own
// object and returns false. Call from created().
template <class T>
bool claimSingleton(T* self, CompRef<T>& instance) {
  if (instance.exists() && instance.get() != self) {
    engine().destroy(&self->object());
    return false;
  }
  instance = self->object().template getRef<T>();
  SceneObject* root = &self->object();
  while (root->parentPtr()) root = root->parentPtr();
  engine().keepAcrossLoads(*root);
  return true;
}

}  // namespace wf
