// The engine object: creating, spawning, destroying and finding scene objects.
#include "engine/core/internal.h"
#include "engine/core/ui_input.h"

#include <algorithm>

namespace wf {

namespace {
Engine* g_current = nullptr;
// Engines alive, oldest first: when a newer one goes, the one before it is current again.
std::vector<Engine*>& liveEngines() {
  static std::vector<Engine*> list;
  return list;
}

// Depth-first over visible, not-doomed objects; stops at the first object `pred` accepts.
template <class Pred>
SceneObject* findVisible(SceneObject& o, const Pred& pred) {
  // A hidden or doomed object hides its whole subtree from the search, even children that are
  // active themselves.
  if (!o.activeSelf() || o.destroying()) return nullptr;
  if (pred(o)) return &o;
  for (auto& c : o.children())
    if (auto* r = findVisible(*c, pred)) return r;
  return nullptr;
}

// Scene roots are searched before persistent ones, so on a match in both the scene's object wins.
template <class Pred>
SceneObject* findInScene(const Engine::Impl& im, const Pred& pred) {
  for (auto& r : im.roots)
    if (auto* o = findVisible(*r, pred)) return o;
  for (auto& r : im.persistent)
    if (auto* o = findVisible(*r, pred)) return o;
  return nullptr;
}
}  // namespace

void Engine::Impl::detach(Engine& e, SceneObject& o) {
  // This reference keeps the object alive after the erase, which may drop the last other one,
  // while the lines below still use it.
  auto self = o.shared_from_this();
  auto& im = e.impl();
  auto& from = o.parent_ ? o.parent_->children_ : (o.internal_->persistent ? im.persistent : im.roots);
  from.erase(std::remove(from.begin(), from.end(), self), from.end());
  o.parent_ = nullptr;
  o.transform_.invalidate();
  im.flatDirty = true;
  ++im.structure;
}

Engine::Engine() : impl_(std::make_unique<Impl>()) {
  impl_->ui = std::make_unique<CoreUiInput>(*this);
  liveEngines().push_back(this);
  g_current = this;
}

Engine::~Engine() {
  g_current = this;  // hooks that run below may still reach engine()
  // Strong references hold every object through teardown, whatever its hooks remove from the
  // lists.
  std::vector<std::shared_ptr<SceneObject>> all;
  forEachObject([&](SceneObject& o) { all.push_back(o.shared_from_this()); });
  core::teardown(*this, all);
  for (auto& t : impl_->tasks)
    if (t.handle) t.handle.destroy();
  impl_->tasks.clear();
  impl_->roots.clear();
  impl_->persistent.clear();
  all.clear();
  std::erase(liveEngines(), this);
  g_current = liveEngines().empty() ? nullptr : liveEngines().back();
}

Engine* Engine::current() { return g_current; }

SceneObject& Engine::create(const std::string& name, SceneObject* parent) {
  auto obj = std::make_shared<SceneObject>(name, this);
  if (parent) {
    obj->parent_ = parent;
    parent->children_.push_back(obj);
  } else {
    impl_->roots.push_back(obj);
  }
  impl_->flatDirty = true;
  ++impl_->structure;
  // The new object is only queued here; its created() hooks wait for a later flush, so the caller
  // can still add components.
  core::queueLifecycle(*this, *obj);
  return *obj;
}

SceneObject& Engine::spawn(const Prefab& prefab, Vec3 position, Quat rotation, SceneObject* parent) {
  ++impl_->building;
  SceneObject& root = create(prefab.name, parent);
  if (prefab.build)
    prefab.build(root);
  else
    log_.error("spawn: prefab " + prefab.name + " has nothing to build.");
  --impl_->building;
  // Placed after the build but before the flush, so hooks run by that flush see the requested
  // position and rotation.
  root.transform().setPosition(position);
  root.transform().setRotation(rotation);
  core::flushPending(*this);
  return root;
}

void Engine::destroy(SceneObject* obj, double delay) {
  if (!obj) return;
  if (delay > 0) {
    impl_->delayedDoomed.push_back({obj->weak_from_this(), clock_.time() + delay});
    return;
  }
  if (obj->destroying_) return;
  // Marks the whole subtree at once, so searches and update loops skip it from now on, but the
  // objects stay allocated until the doomed list is processed. A second destroy of any of them
  // returns early above.
  core::walk(*obj, [](SceneObject& o) {
    o.destroying_ = true;
    for (auto& c : o.components_) c->internal()->doomed = true;
  });
  impl_->doomed.push_back(obj->weak_from_this());
}

void Engine::keepAcrossLoads(SceneObject& obj) {
  // Persistence belongs to whole trees: given a child, the topmost ancestor moves, and everything
  // under it goes along. The flag set below tells detach which root list to erase from.
  SceneObject* root = &obj;
  while (root->parent_) root = root->parent_;
  if (root->internal_->persistent) return;
  auto self = root->shared_from_this();
  auto& roots = impl_->roots;
  roots.erase(std::remove(roots.begin(), roots.end(), self), roots.end());
  impl_->persistent.push_back(self);
  root->internal_->persistent = true;
  impl_->flatDirty = true;
  ++impl_->structure;
}

SceneObject* Engine::find(std::string_view name) const {
  return findInScene(*impl_, [&](const SceneObject& o) { return o.name() == name; });
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
  return findInScene(*impl_, [&](const SceneObject& o) { return o.tag() == tag; });
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  // The predicate never accepts, so the search runs through every visible object and gathers
  // matches on the way.
  findInScene(*impl_, [&](SceneObject& o) {
    if (o.tag() == tag) out.push_back(&o);
    return false;
  });
  return out;
}

SceneObject* Engine::findPath(std::string_view path) const {
  auto slash = path.find('/');
  // For "A/B/C" this finds A, then looks for "B/C" beneath it. Only the first visible A is tried,
  // even if another one holds the rest of the path. Without a slash the whole text is the name.
  SceneObject* first = find(path.substr(0, slash));
  if (!first || slash == std::string_view::npos) return first;
  return first->findPath(path.substr(slash + 1));
}

void Engine::forEachObject(const std::function<void(SceneObject&)>& fn) const {
  for (auto& r : impl_->roots) core::walk(*r, fn);
  for (auto& r : impl_->persistent) core::walk(*r, fn);
}

namespace {
// Unlike findVisible, this also visits objects already marked for destruction. Children are walked
// by index, so `fn` may append to them.
void walkVisible(SceneObject& o, const std::function<void(SceneObject&)>& fn) {
  if (!o.activeSelf()) return;
  fn(o);
  for (std::size_t i = 0; i < o.childCount(); ++i) walkVisible(o.child(i), fn);
}
}  // namespace

// `fn` must not add or remove root objects, since that would invalidate the iterators of these
// loops.
void Engine::forEachVisibleObject(const std::function<void(SceneObject&)>& fn) const {
  for (auto& r : impl_->roots) walkVisible(*r, fn);
  for (auto& r : impl_->persistent) walkVisible(*r, fn);
}

const std::vector<std::shared_ptr<SceneObject>>& Engine::roots() const { return impl_->roots; }

const std::vector<std::shared_ptr<SceneObject>>& Engine::persistentRoots() const {
  return impl_->persistent;
}

}  // namespace wf
