// The engine as the game sees it: scene objects, transforms, components and their lifecycle,
// the game clock, delayed calls, stepwise tasks, prefabs, scene loading, random numbers, the log
// and the application services. Implemented by engine/core; game code includes only this.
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

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kYellow{1, 1, 0, 1};
inline constexpr Color kBlack{0, 0, 0, 1};

class SceneObject;
class Component;
class Engine;

// ---------------------------------------------------------------------------------------------
// Weak handles. A handle to an object that was destroyed reports "no longer exists": `exists()`
// is false and `get()` is nullptr. Handles are cheap to copy and never keep an object alive.

class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(std::weak_ptr<SceneObject> p) : p_(std::move(p)) {}
  // True while the object lives (destruction takes effect at the end of the frame it was asked).
  bool exists() const;
  // The object, or nullptr when it no longer exists.
  SceneObject* get() const;
  SceneObject* operator->() const { return get(); }
  explicit operator bool() const { return exists(); }
  bool operator==(const ObjectRef& o) const { return get() == o.get(); }

 private:
  std::weak_ptr<SceneObject> p_;
};

// Weak handle to a component of type T (T derives from Component).
template <class T>
class CompRef {
 public:
  CompRef() = default;
  explicit CompRef(std::weak_ptr<T> p) : p_(std::move(p)) {}
  bool exists() const { return get() != nullptr; }
  T* get() const;
  T* operator->() const { return get(); }
  explicit operator bool() const { return exists(); }

 private:
  std::weak_ptr<T> p_;
};

// ---------------------------------------------------------------------------------------------
// Transform: local position / rotation / scale relative to the parent; world values are derived.
// Units: world units (metres), rotations as unit quaternions, angles in degrees where named so.
// Right-handed, +Y up; an object's forward is its local +Z (rotation * (0,0,1)), right is +X.

class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRot_; }
  void setLocalRotation(Quat q);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  Vec3 position() const;          // world
  void setPosition(Vec3 p);       // world
  Quat rotation() const;          // world
  void setRotation(Quat q);       // world

  Vec3 forward() const;  // world +Z of the object
  Vec3 right() const;    // world +X
  Vec3 up() const;       // world +Y

  // Moves by a world-space offset.
  void translate(Vec3 worldDelta);
  // Rotates about an axis given in the object's own space (selfSpace) or in world space.
  void rotate(Vec3 axis, float degrees, bool selfSpace = true);
  // Turns so that forward points at `target` (world); `up` is the preferred up direction.
  void lookAt(Vec3 target, Vec3 up = Vec3(0, 1, 0));

  // Local-to-world matrix.
  glm::mat4 matrix() const;

 private:
  friend class SceneObject;
  friend class Engine;
  // Marks the world values of this object and its whole subtree for recomputation.
  void invalidate();
  void refresh() const;

  SceneObject* owner_;
  Vec3 localPos_{0};
  Quat localRot_{1, 0, 0, 0};
  Vec3 localScale_{1};
  // World values, recomputed on first use after this object or an ancestor moved or was
  // re-parented. A stale object's descendants are always stale too.
  mutable glm::mat4 world_{1.0f};
  mutable Quat worldRot_{1, 0, 0, 0};
  mutable bool stale_ = true;
};

// Rotation that looks along `dir` (forward = dir), with `up` preferred. Identity for a zero dir.
Quat lookRotation(Vec3 dir, Vec3 up = Vec3(0, 1, 0));
// Spherical interpolation, t clamped to [0,1].
Quat slerpClamped(Quat a, Quat b, float t);
// Linear interpolation with t clamped to [0,1].
float lerpClamped(float a, float b, float t);
// Euler angles (degrees, applied Y then X then Z) to a quaternion.
Quat eulerDegrees(float pitchX, float yawY, float rollZ = 0);

// ---------------------------------------------------------------------------------------------
// Physics notifications carry the other object.

struct Contact {
  ObjectRef other;
  std::string otherName;
  std::string otherTag;
  Vec3 point{0};
};

// Pointer events in reference-canvas pixels (1280x720, origin top left, y down).
struct PointerEvent {
  Vec2 position{0};
  Vec2 delta{0};  // drag: movement since the last event
  int pointerId = 0;
};

class Overlay;

// ---------------------------------------------------------------------------------------------
// Stepwise tasks: C++20 coroutines owned by a component.
//
//   Task Press(ObjectRef b) { ...; co_await wait(0.2f); ...; }
//   startTask(Press(b));
//
// `wait(s)` resumes after s scaled game-clock seconds (a time scale of 0 holds it); `nextFrame()`
// resumes in the next frame; `until(pred)` resumes in the first frame pred() is true. A task ends
// with its component (destroyed, or its scene replaced); it is never resumed after that.

class Task {
 public:
  struct promise_type {
    Task get_return_object() {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    // What the task waits for; read by the scheduler.
    enum class Kind { Start, Seconds, Frame, Until } kind = Kind::Start;
    double seconds = 0;
    std::function<bool()> until;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Task& operator=(Task&& o) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

  bool done() const { return !h_ || h_.done(); }
  Handle release() { auto h = h_; h_ = {}; return h; }

 private:
  Handle h_{};
};

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept {
    h.promise().kind = Task::promise_type::Kind::Seconds;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept {
    h.promise().kind = Task::promise_type::Kind::Frame;
  }
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> pred;
  bool await_ready() const { return pred(); }
  void await_suspend(Task::Handle h) {
    h.promise().kind = Task::promise_type::Kind::Until;
    h.promise().until = std::move(pred);
  }
  void await_resume() const noexcept {}
};
inline WaitSeconds wait(double seconds) { return {seconds}; }
inline WaitFrame nextFrame() { return {}; }
// Takes a named predicate only: GCC 12 destroys a closure that is a temporary of a co_await
// expression twice when the task is dropped while it waits there (a scene replaced under a
// loading screen), freeing what the closure captured. Write
//   auto loaded = [load] { return load->isDone(); };
//   co_await until(loaded);
template <class F>
WaitUntil until(F& pred) {
  return {std::function<bool()>(pred)};
}
template <class F>
  requires(!std::is_lvalue_reference_v<F>)
void until(F&& pred) = delete;

// ---------------------------------------------------------------------------------------------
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

// ---------------------------------------------------------------------------------------------
// Scene objects. Created through Engine::create / Engine::spawn, never with `new`.

class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  SceneObject(std::string name, Engine* engine);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }

  // Own active flag; visible = active and every ancestor active.
  bool activeSelf() const { return active_; }
  void setActive(bool on);
  bool visible() const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  ObjectRef ref() { return ObjectRef(weak_from_this()); }
  // Parent, or nothing for a root object.
  ObjectRef parent() const;
  SceneObject* parentPtr() const { return parent_; }
  // Re-parents (nothing = to the scene root). keepWorld keeps the world pose.
  void setParent(SceneObject* newParent, bool keepWorld = true);
  std::size_t childCount() const { return children_.size(); }
  SceneObject& child(std::size_t i) const { return *children_.at(i); }
  // First direct child of that name, visible or not; nullptr when none.
  SceneObject* findChild(std::string_view name) const;
  // Path of direct-child names below this object ("SoundPanel/SoundSlider"); hidden ones too.
  SceneObject* findPath(std::string_view path) const;
  // Names from the root down, joined by "/".
  std::string path() const;

  template <class T, class... A>
  T& add(A&&... args) {
    auto c = std::make_shared<T>(std::forward<A>(args)...);
    T& r = *c;
    attach(std::move(c));
    return r;
  }
  // First component of type T on this object, or nullptr.
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }
  template <class T>
  CompRef<T> getRef() const {
    for (auto& c : components_)
      if (auto p = std::dynamic_pointer_cast<T>(c)) return CompRef<T>(p);
    return {};
  }
  // On this object or its ancestors / descendants (depth first, this object first).
  template <class T>
  T* getInParents() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* p = o->get<T>()) return p;
    return nullptr;
  }
  template <class T>
  T* getInChildren() const {
    if (auto* p = get<T>()) return p;
    for (auto& ch : children_)
      if (auto* p = ch->getInChildren<T>()) return p;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }

  Engine& engine() const { return *engine_; }
  // Destruction was asked and happens at the end of the frame.
  bool destroying() const { return destroying_; }

  // Engine bookkeeping (used by engine/core only).
  struct Internal;
  Internal* internal() const { return internal_.get(); }

 private:
  friend class Engine;
  friend class Transform;
  void attach(std::shared_ptr<Component> c);

  std::string name_;
  std::string tag_;
  bool active_ = true;
  bool destroying_ = false;
  Engine* engine_;
  SceneObject* parent_ = nullptr;
  Transform transform_{this};
  std::vector<std::shared_ptr<Component>> components_;
  std::vector<std::shared_ptr<SceneObject>> children_;
  std::unique_ptr<Internal> internal_;
};

// ---------------------------------------------------------------------------------------------
// Prefabs ("templates"): a factory that fills a fresh root object. Spawning calls the factory.

struct Prefab {
  std::string name;
  std::function<void(SceneObject& root)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

// ---------------------------------------------------------------------------------------------
// Game clock. Frame time is real time × time scale, with the real part clamped to 0.1 s so a
// stall never makes a giant step.

class GameClock {
 public:
  float deltaTime() const { return delta_; }                 // scaled seconds of this frame
  float unscaledDeltaTime() const { return unscaled_; }      // real seconds (clamped)
  float timeScale() const { return scale_; }
  void setTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
  double time() const { return time_; }                       // scaled seconds since start
  double timeSinceSceneLoad() const { return time_ - sceneStart_; }
  // While held, the world's look stands still though the clock runs on (a paused hunt keeps its
  // time scale): animations hold their pose and the drawn world's own motion stops. A scene
  // loaded starts unheld.
  void holdWorld(bool on) { held_ = on; }
  bool worldHeld() const { return held_; }
  double worldTime() const { return world_; }  // scaled seconds the world was not held
  std::uint64_t frameCount() const { return frames_; }
  static constexpr float kFixedStep = 0.02f;                  // physics step, scaled seconds
  static constexpr float kMaxFrame = 0.1f;

  // Engine side.
  void advance(float realSeconds);
  void markSceneLoaded() {
    sceneStart_ = time_;
    held_ = false;
  }

 private:
  float delta_ = 0, unscaled_ = 0, scale_ = 1;
  double time_ = 0, sceneStart_ = 0, world_ = 0;
  std::uint64_t frames_ = 0;
  bool held_ = false;
};

// One seeded generator for the whole game, so a headless run with the same seed replays.
class Random {
 public:
  void seed(std::uint64_t s);
  // Uniform integer in [lo, hiExclusive); lo when the range is empty.
  int range(int lo, int hiExclusive);
  // Uniform float in [lo, hi] (both ends included).
  float range(float lo, float hi);
  float value();  // [0, 1]

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
  std::uint64_t next();
};

// Plain lines and errors. Capture is for tests.
class Log {
 public:
  void line(const std::string& s);
  void error(const std::string& s);
  void setEcho(bool on) { echo_ = on; }
  void startCapture() { capture_ = true; captured_.clear(); }
  const std::vector<std::string>& captured() const { return captured_; }  // errors as "error: ..."
  bool contains(std::string_view needle) const;

 private:
  bool echo_ = false, capture_ = false;
  std::vector<std::string> captured_;
};

// Application services: quit, outside links, identity, data folder, screen, screenshots.
class AppServices {
 public:
  virtual ~AppServices() = default;
  virtual void quit() = 0;
  // Opens an http(s) address; anything else is refused and logged. Never runs a shell.
  virtual bool openUrl(const std::string& url) = 0;
  virtual std::string platformName() const = 0;  // "desktop", "android", "ios"
  virtual std::string dataFolder() const = 0;     // writable per-user folder, ends without '/'
  virtual void keepScreenAwake(bool on) = 0;
  virtual void setFullScreen(bool on) = 0;
  // Saves the next drawn frame as PNG at `path`; false when nothing can be drawn.
  virtual bool captureScreenshot(const std::string& path) = 0;
};

// ---------------------------------------------------------------------------------------------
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

// ---------------------------------------------------------------------------------------------
// The engine.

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
AppServices& app();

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

template <class T>
T* CompRef<T>::get() const {
  auto p = p_.lock();
  return p ? p.get() : nullptr;
}

}  // namespace wf
