// Components: the enable flag, exposed operations, delayed calls and stepwise tasks.
#include "engine/core/internal.h"

#include <algorithm>

namespace wf {

Component::Component() : internal_(std::make_unique<Internal>()) {}
Component::~Component() = default;

// The default body only records that there is nothing to run, so the frame loop can drop the
// component from its list after one call.
void Component::update() { internal_->noUpdate = true; }
void Component::lateUpdate() { internal_->noLateUpdate = true; }

Transform& Component::transform() const { return object_->transform(); }

ObjectRef Component::objectRef() const { return object_ ? object_->ref() : ObjectRef(); }

bool Component::isActiveAndEnabled() const {
  return object_ && enabled_ && object_->visible();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before created() has run, or while the object is hidden, only the flag changes and no hooks
  // run.
  if (!object_ || internal_->destroyed || !internal_->created || !object_->visible()) return;
  if (on)
    core::enableComponent(object_->engine(), *this);
  else
    core::disableComponent(object_->engine(), *this);
}

void Component::expose(const std::string& op, std::function<void()> fn) {
  for (auto& [name, f] : ops_)
    if (name == op) {
      // Replaced in place: scheduled calls refer to operations by index, so the position must not
      // change.
      f = std::move(fn);
      return;
    }
  ops_.emplace_back(op, std::move(fn));
}

bool Component::call(const std::string& op) {
  for (auto& [name, f] : ops_)
    if (name == op) {
      auto fn = f;  // the operation may expose more and move the table
      if (fn) fn();
      return true;
    }
  return false;
}

Task& Task::operator=(Task&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    // Emptying the source leaves one owner, so the coroutine frame is not destroyed twice.
    o.h_ = {};
  }
  return *this;
}

Task::~Task() {
  if (h_) h_.destroy();
}

}  // namespace wf
