// Bookkeeping the core keeps beside the public objects. Only engine/ includes this.
#pragma once

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/media.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wf {

class CoreUiInput;
class Camera;
class InputDispatcher;

struct Component::Internal {
  std::weak_ptr<Component> self;
  bool created = false;  // created() ran
  bool started = false;  // start() ran
  bool live = false;     // onEnable() ran and onDisable() has not yet
  bool destroyed = false;
  bool doomed = false;  // its object's destruction is pending (saves a look at the object)
  bool noUpdate = false, noLateUpdate = false;  // keeps the do-nothing default
  std::vector<std::uint32_t> calls;  // scheduler slots this component owns, unordered
};

struct SceneObject::Internal {
  bool persistent = false;
};

namespace core {

// One scheduled delayed call. Slots are pooled so steady-state scheduling does not allocate.
struct CallSlot {
  Component* owner = nullptr;
  std::uint32_t op = 0;  // index into owner->ops()
  std::uint32_t index = 0;  // position in the owner's list of calls
  std::uint32_t generation = 0;
  double period = -1;  // < 0: one shot
  bool used = false;
};

struct HeapEntry {
  double due;
  std::uint64_t seq;
  std::uint32_t slot;
  std::uint32_t generation;
};

struct TaskEntry {
  Task::Handle handle;
  Component* owner = nullptr;
  double due = 0;            // Seconds waits
  std::uint64_t seq = 0;
  std::uint64_t frame = 0;   // frame the task last suspended in
  std::uint64_t checkedFrame = ~0ull;  // Until waits: frame its predicate last said no
  bool running = false;
  bool dead = false;
};

struct DelayedDestroy {
  std::weak_ptr<SceneObject> obj;
  double due;
};

class AsyncLoad;

// Components of one type in tree order, hidden ones included, collected again only after the
// tree changed (an object made, destroyed or re-parented, or a component added).
template <class T>
struct TreeList {
  std::uint64_t version = ~0ull;
  std::vector<T*> items;
};

struct SceneEntry {
  std::string name;
  int number;
  SceneBuilder builder;
};

}  // namespace core

struct Engine::Impl {
  std::vector<std::shared_ptr<SceneObject>> roots, persistent;
  std::vector<core::SceneEntry> scenes;
  std::string activeName;
  int activeNumber = -1;

  // Lifecycle.
  int building = 0;  // > 0 while a scene builder or a prefab build runs
  int busy = 0;  // > 0 while a frame or a pointer event runs game code
  std::vector<std::weak_ptr<SceneObject>> pending;  // new objects / components awaiting created()
  std::vector<Component*> toStart;
  // Live components in tree order that step each frame, rebuilt after any change.
  std::vector<Component*> updates, lateUpdates;
  bool flatDirty = true;
  // Bumped by every change to the tree's shape or its components; lookups that cache lists
  // compare against it.
  std::uint64_t structure = 0;
  core::TreeList<Camera> cameras;
  core::TreeList<InputDispatcher> dispatchers;

  // Destruction.
  std::vector<std::weak_ptr<SceneObject>> doomed;
  std::vector<core::DelayedDestroy> delayedDoomed;

  // Scheduler.
  std::vector<core::CallSlot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::vector<core::HeapEntry> heap;
  std::vector<core::TaskEntry> tasks;
  std::uint64_t seq = 0;

  // Fixed physics steps.
  double accumulator = 0;

  // Scene loading.
  std::string pendingLoad;
  bool hasPendingLoad = false;
  std::vector<std::shared_ptr<core::AsyncLoad>> asyncLoads;
  bool sceneFresh = false;  // replaced since the last frame began

  Input input;
  std::unique_ptr<CoreUiInput> ui;
  std::vector<SoundEvent> sounds;

  // Removes an object from its parent or from the root lists (it is freed once unreferenced).
  static void detach(Engine& e, SceneObject& o);
};

namespace core {

// Marks a stretch where game code runs from the engine; an immediate scene load then waits for
// the end of the frame instead of freeing the caller under its feet.
struct Busy {
  explicit Busy(Engine::Impl& i) : im(i) { ++im.busy; }
  ~Busy() { --im.busy; }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
  Engine::Impl& im;
};

// Lifecycle helpers (lifecycle.cpp).
void queueLifecycle(Engine& e, SceneObject& o);
void flushPending(Engine& e);
void activateTree(Engine& e, SceneObject& root);
void deactivateTree(Engine& e, SceneObject& root);
void enableComponent(Engine& e, Component& c);
void disableComponent(Engine& e, Component& c);
void rebuildFlat(Engine& e);
void destroyNow(Engine& e, SceneObject& root);
void processDestructions(Engine& e);
void teardown(Engine& e, const std::vector<std::shared_ptr<SceneObject>>& objs);

// Scheduler (scheduler.cpp).
void runCallPhase(Engine& e);
void dropComponentSchedule(Engine& e, Component& c);
void resumeTask(Engine& e, std::size_t index);
void sweepTasks(Engine& e);

// Scenes (scenes.cpp).
void replaceScene(Engine& e, const SceneEntry& s);
const SceneEntry* findScene(const Engine& e, const std::string& name);
void endOfFrameLoads(Engine& e);

void walk(SceneObject& o, const std::function<void(SceneObject&)>& fn);

// The list, refreshed when the tree changed since it was collected. `firstPerObject` keeps
// only the first component of type T on each object.
template <class T>
const std::vector<T*>& treeList(Engine& e, TreeList<T>& list, bool firstPerObject) {
  auto& im = e.impl();
  if (list.version == im.structure) return list.items;
  list.items.clear();
  e.forEachObject([&](SceneObject& o) {
    for (auto& c : o.components())
      if (auto* p = dynamic_cast<T*>(c.get())) {
        list.items.push_back(p);
        if (firstPerObject) break;
      }
  });
  list.version = im.structure;
  return list.items;
}

}  // namespace core
}  // namespace wf
