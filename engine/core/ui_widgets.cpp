// Widget geometry and the slider's value rule.
#include "engine/core/internal.h"
#include "engine/core/ui_input.h"

#include <algorithm>

namespace wf {

// The transform's position is the rectangle's centre: at (10, 20) with size (4, 6) the corners are
// (8, 17) and (12, 23). Its rotation and scale play no part.
Vec2 UiRect::min() const {
  Vec3 p = transform().position();
  return Vec2(p.x, p.y) - size * 0.5f;
}

Vec2 UiRect::max() const {
  Vec3 p = transform().position();
  return Vec2(p.x, p.y) + size * 0.5f;
}

// Points on an edge count as inside, so two rectangles sharing an edge both contain a point on it.
bool UiRect::contains(Vec2 p) const {
  Vec2 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

// The bounds are sorted first because std::clamp needs lo <= hi; with minValue 10 and maxValue 0
// the slider accepts 0 to 10.
void Slider::setValue(float v) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (v == value) return;
  // Stored before the call, so a handler reads the new value, and one that sets the same value
  // again does not recurse.
  value = v;
  if (onValueChanged) onValueChanged(value);
}

const char* pressResultText(PressResult r) {
  switch (r) {
    case PressResult::Clicked: return "clicked";
    case PressResult::NotFound: return "no such object";
    case PressResult::Hidden: return "hidden";
    case PressResult::NotInteractable: return "not interactable";
    case PressResult::DispatcherOff: return "input disabled";
    case PressResult::NoButton: return "not a button";
    case PressResult::Covered: return "covered";
  }
  return "unknown";
}

UiInput& uiInput() { return *engine().impl().ui; }

}  // namespace wf
