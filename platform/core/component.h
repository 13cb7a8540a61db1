// Components. Derive, override the hooks you need, add with `SceneObject::add<T>()`.
//
// Lifecycle, in the order the hooks fire:
//   created()   once, the first time the object is visible (for objects built while a scene loads:
//               after every object of the scene has been built);
//   onEnable()  each time the component becomes visible and enabled;
//   start()     once, before the component's first update;
//   update()    each frame while visible and enabled;      lateUpdate() likewise, after calls;
//   onDisable() each time it stops being visible or enabled;
//   onDestroy() when it is destroyed (with its object, or when its scene is replaced).
// Contact hooks fire only while the object is visible.
#pragma once

#include "platform/core/events.h"
#include "platform/core/handles.h"
#include "platform/core/task.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wf {

class Overlay;
class Transform;

// A behaviour attached to a scene object.
class Component {
 public:
  virtual ~Component();
  Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  ObjectRef objectRef() const;

  // Behaviour enable flag (independent of the object's active flag).
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Visible object and enabled component.
  bool isActiveAndEnabled() const;

  virtual void created() {}
  virtual void onEnable() {}
  virtual void start() {}
  // The defaults do nothing; a component that keeps them leaves the per-frame lists, so
  // passive widgets cost nothing per frame. (Overrides need not call them.)
  virtual void update();
  virtual void lateUpdate();
  virtual void onDisable() {}
  virtual void onDestroy() {}

  virtual void onContact(const Contact&) {}        // 3D collision began
  virtual void onTriggerEnter(const Contact&) {}   // 3D trigger volume entered
  virtual void onTriggerStay2D(const Contact&) {}  // 2D trigger touching, once per physics step
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  // Immediate-mode overlay; may be called several times per frame.
  virtual void onOverlay(Overlay&) {}

  // Delayed calls by operation name. `expose` registers a callable operation (normally in the
  // constructor). `invoke` runs it after `delay` scaled seconds (0: in this frame's call phase);
  // `invokeRepeating` then repeats every `period`. Calls keep running while the object is hidden
  // and die with the component. Invoking a name that was never exposed logs an error.
  void expose(const std::string& op, std::function<void()> fn);
  void invoke(const std::string& op, double delay);
  void invokeRepeating(const std::string& op, double delay, double period);
  void cancelInvoke(const std::string& op);
  void cancelInvoke();
  bool isInvoking(const std::string& op) const;
  // Runs an exposed operation now (for scene bindings); false when the name is unknown.
  bool call(const std::string& op);

  // Starts a stepwise task owned by this component; it first runs in this call, up to its first
  // wait.
  void startTask(Task t);

  // Engine bookkeeping (used by engine/core only).
  struct Internal;
  Internal* internal() const { return internal_.get(); }

 private:
  friend class SceneObject;
  friend class Engine;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  std::unique_ptr<Internal> internal_;
  std::vector<std::pair<std::string, std::function<void()>>> ops_;

 public:
  const std::vector<std::pair<std::string, std::function<void()>>>& ops() const { return ops_; }
};

}  // namespace wf
