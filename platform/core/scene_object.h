// Scene objects. Created through Engine::create / Engine::spawn, never with `new`.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handles.h"
#include "platform/core/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

// A named node of the scene tree: a transform, components and children.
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

}  // namespace wf
