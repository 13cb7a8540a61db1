// Scene objects: names, tags, the active flag and the tree; weak handles to them.
#include "engine/core/internal.h"

#include <algorithm>

namespace wf {

bool ObjectRef::exists() const { return !p_.expired(); }

// The temporary shared pointer ends on return, so the result does not keep the object alive. Fetch
// it again after running code that may destroy objects.
SceneObject* ObjectRef::get() const {
  auto p = p_.lock();
  return p.get();
}

SceneObject::SceneObject(std::string name, Engine* engine)
    : name_(std::move(name)), engine_(engine), internal_(std::make_unique<Internal>()) {}

SceneObject::~SceneObject() = default;

bool SceneObject::visible() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void SceneObject::setActive(bool on) {
  if (active_ == on) return;
  // Under a hidden parent only the flag changes; the hooks wait until the parent is shown.
  bool parentVisible = !parent_ || parent_->visible();
  // Must precede activateTree(), which skips an object whose flag is off.
  active_ = on;
  if (!parentVisible) return;
  if (on)
    core::activateTree(*engine_, *this);
  else
    core::deactivateTree(*engine_, *this);
}

ObjectRef SceneObject::parent() const {
  return parent_ ? ObjectRef(parent_->weak_from_this()) : ObjectRef();
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  // Climbing from the new parent finds this object if it is the parent itself or one of its
  // ancestors; either would close a loop.
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      engine_->log().error("setParent: " + name_ + " cannot become a child of itself.");
      return;
    }
  // Pose and visibility are read before relinking, while the old parent still determines them.
  Vec3 worldPos = transform_.position();
  Quat worldRot = transform_.rotation();
  bool wasVisible = visible();

  // The list erased from below may hold the last owning pointer, so this one keeps the object
  // alive during the move.
  auto self = shared_from_this();
  Engine::Impl& im = engine_->impl();
  auto& from = parent_ ? parent_->children_
                       : (internal_->persistent ? im.persistent : im.roots);
  from.erase(std::remove(from.begin(), from.end(), self), from.end());
  parent_ = newParent;
  transform_.invalidate();
  if (newParent) {
    newParent->children_.push_back(self);
    // Gaining a parent ends persistence: the object now lives in its parent's list.
    internal_->persistent = false;
  } else {
    im.roots.push_back(self);
  }
  im.flatDirty = true;
  ++im.structure;

  if (keepWorld) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
  }
  bool nowVisible = visible();
  if (wasVisible && !nowVisible) core::deactivateTree(*engine_, *this);
  if (!wasVisible && nowVisible) core::activateTree(*engine_, *this);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

SceneObject* SceneObject::findPath(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty()) {
    // Empty segments are skipped, so "a//b" equals "a/b" and an empty path gives this object. Each
    // step takes the first child of that name and does not go back to try a namesake.
    auto slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (seg.empty()) continue;
    cur = cur->findChild(seg);
    if (!cur) return nullptr;
  }
  return const_cast<SceneObject*>(cur);
}

std::string SceneObject::path() const {
  std::string out = name_;
  // The result begins with the topmost ancestor's name, whereas findPath() expects a path relative
  // to the object it is called on.
  for (const SceneObject* p = parent_; p; p = p->parent_) out = p->name_ + "/" + out;
  return out;
}

void SceneObject::attach(std::shared_ptr<Component> c) {
  c->object_ = this;
  // schedule() ignores a component whose self is expired, so invoke() has no effect before this.
  c->internal_->self = c;
  c->internal_->doomed = destroying_;
  components_.push_back(std::move(c));
  engine_->impl().flatDirty = true;
  ++engine_->impl().structure;
  // No hook runs here; created() waits for a flush of the queue.
  core::queueLifecycle(*engine_, *this);
}

}  // namespace wf
