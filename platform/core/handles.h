// Weak handles. A handle to an object that was destroyed reports "no longer exists": `exists()`
// is false and `get()` is nullptr. Handles are cheap to copy and never keep an object alive.
#pragma once

#include "platform/core/types.h"

#include <memory>

namespace wf {

// Weak handle to a scene object.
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


template <class T>
T* CompRef<T>::get() const {
  auto p = p_.lock();
  return p ? p.get() : nullptr;
}

}  // namespace wf
