// What the engine hands to a component's contact and pointer hooks.
#pragma once

#include "platform/core/handles.h"
#include "platform/core/types.h"

#include <string>

namespace wf {

// A physics notification: the other object of the contact or trigger, and where it touched.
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

}  // namespace wf
