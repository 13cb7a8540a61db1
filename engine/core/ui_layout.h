// Placement of UI objects on a window of any shape (rules at the top of platform/ui.h). The
// renderer and the pointer router walk the canvas trees with these, so a tap and a drawing
// always agree on where a widget is.
#pragma once

#include "platform/ui.h"

#include <optional>
#include <vector>

namespace wf::core {

// What the children of an object are placed against, on one axis.
struct UiAxis {
  float refMin = 0, refMax = 0;  // the nearest stretched ancestor (or reference box) ...
  float min = 0, max = 0;        // ... and where it was placed
  float shift = 0;               // how far the parent moved (deeper descendants follow it)
  bool direct = true;            // the parent is that stretched object: choose an anchor
  float safeMin = 0, safeMax = 0;  // where edge-anchored pieces stop: clear of the view's insets
};
struct UiFrame {
  UiAxis x, y;
};

// The frame of a canvas root's children: the reference box and the whole window.
UiFrame rootFrame(const UiView& view);
// `box` grown about its centre to the view's least tap size (a button's hit box on a phone).
UiBox tapBox(const UiBox& box, const UiView& view);
// The frame `o`'s children are placed in, given where `o` went.
UiFrame childFrame(const UiFrame& frame, const SceneObject& o, const UiBox& placed);

// Places the children of one parent, each at most once: a piece lying on a larger sibling
// follows that sibling, and one stacked on a corner piece follows the corner piece, so
// siblings are asked for one another.
class SiblingPlacer {
 public:
  // `frame` is the parent's children frame; it must outlive the placer.
  SiblingPlacer(const UiFrame& frame, const SceneObject& parent);
  UiBox at(std::size_t childIndex);

 private:
  std::optional<float> containerShift(std::size_t index, int axis);
  std::optional<float> stackShift(std::size_t index, int axis);

  const UiFrame& frame_;
  const SceneObject& parent_;
  std::vector<std::optional<UiBox>> boxes_;
  std::vector<bool> busy_;
};

// A shown child as placement sees it: where it goes and the frame of its own children.
struct PlacedChild {
  SceneObject& object;
  UiBox box;
  UiFrame frame;
};
// Calls fn(const PlacedChild&) for the shown children of `parent` (active, not on their way
// out): in drawing order, or top first (hit order). Stops at the first fn that returns true.
template <class Fn>
bool forEachShownChild(const SceneObject& parent, const UiFrame& frame, bool topFirst, Fn fn) {
  SiblingPlacer placer(frame, parent);
  const auto& kids = parent.children();
  for (std::size_t n = 0; n < kids.size(); ++n) {
    std::size_t i = topFirst ? kids.size() - 1 - n : n;
    SceneObject& kid = *kids[i];
    if (!kid.activeSelf() || kid.destroying()) continue;
    UiBox box = placer.at(i);
    if (fn(PlacedChild{kid, box, childFrame(frame, kid, box)})) return true;
  }
  return false;
}

// Where `o` is on the current view, and its children frame (walks down from its canvas).
UiBox placeOnView(const SceneObject& o, const UiView& view, UiFrame* childrenFrame = nullptr);

}  // namespace wf::core
