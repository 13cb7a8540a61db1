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
};
struct UiFrame {
  UiAxis x, y;
};

// The frame of a canvas root's children: the reference box and the whole window.
UiFrame rootFrame(const UiView& view);
// The frame `o`'s children are placed in, given where `o` went.
UiFrame childFrame(const UiFrame& frame, const SceneObject& o, const UiBox& placed);

// Places the children of one parent, each at most once: a piece lying on a larger sibling
// follows that sibling, so siblings are asked for one another.
class SiblingPlacer {
 public:
  // `frame` is the parent's children frame; it must outlive the placer.
  SiblingPlacer(const UiFrame& frame, const SceneObject& parent);
  UiBox at(std::size_t childIndex);

 private:
  std::optional<float> containerShift(std::size_t index, int axis);

  const UiFrame& frame_;
  const SceneObject& parent_;
  std::vector<std::optional<UiBox>> boxes_;
};

// Where `o` is on the current view, and its children frame (walks down from its canvas).
UiBox placeOnView(const SceneObject& o, const UiView& view, UiFrame* childrenFrame = nullptr);

}  // namespace wf::core
