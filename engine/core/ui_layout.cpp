// Anchoring: how the reference canvas fits windows of every shape.
#include "engine/core/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wf {

float UiView::scale() const {
  float s = std::min(width / kCanvasWidth, height / kCanvasHeight);
  return s > 0 ? s : 1;
}

Vec2 UiView::margin() const {
  float s = scale();
  return {std::max(0.0f, (width / s - kCanvasWidth) * 0.5f),
          std::max(0.0f, (height / s - kCanvasHeight) * 0.5f)};
}

Vec2 UiView::toWindow(Vec2 canvas) const { return (canvas + margin()) * scale(); }
Vec2 UiView::toCanvas(Vec2 window) const { return window / scale() - margin(); }

bool UiBox::contains(Vec2 p) const {
  Vec2 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

UiBox uiPlacement(const SceneObject& o) { return core::placeOnView(o, uiInput().view()); }

}  // namespace wf

namespace wf::core {

namespace {

// Half a pixel of slack: a rectangle built as wide as the reference box spans it.
constexpr float kSpanSlack = 0.5f;

Vec2 centreOf(const SceneObject& o) {
  Vec3 p = o.transform().position();
  return {p.x, p.y};
}

Anchor anchorOn(const UiRect& r, int axis) { return axis == 0 ? r.anchor.x : r.anchor.y; }

const UiAxis& axisOf(const UiFrame& f, int axis) { return axis == 0 ? f.x : f.y; }

bool stretches(const UiRect& r, const UiAxis& a, int axis) {
  Anchor m = anchorOn(r, axis);
  return m == Anchor::Stretch ||
         (m == Anchor::Auto && r.size[axis] >= a.refMax - a.refMin - kSpanSlack);
}

// The automatic choice: a piece lying wholly in the outer third of the frame keeps to that
// edge; anything reaching into the middle third stays with the centre, so a column of buttons
// that crosses a third does not come apart on a taller window.
Anchor byThirds(const UiAxis& a, float c, float s) {
  float third = (a.refMax - a.refMin) / 3;
  if (c + s * 0.5f <= a.refMin + third) return Anchor::Start;
  if (c - s * 0.5f >= a.refMax - third) return Anchor::End;
  return Anchor::Center;
}

// Centre and size on one axis under an explicit (or chosen) anchor.
void anchored(const UiAxis& a, Anchor m, float c, float s, float& centre, float& size) {
  size = s;
  switch (m) {
    case Anchor::Stretch: {
      float span = a.refMax - a.refMin;
      float k = span > 0 ? (a.max - a.min) / span : 1;
      centre = a.min + (c - a.refMin) * k;
      size = s * k;
      return;
    }
    case Anchor::Start: centre = a.safeMin + (c - a.refMin); return;
    case Anchor::End: centre = a.safeMax - (a.refMax - c); return;
    case Anchor::Center:
    case Anchor::Auto: centre = (a.min + a.max) * 0.5f + c - (a.refMin + a.refMax) * 0.5f; return;
  }
}

}  // namespace

UiFrame rootFrame(const UiView& view) {
  Vec2 m = view.margin();
  float s = view.scale();
  UiFrame f;
  f.x = {0, kCanvasWidth, -m.x, kCanvasWidth + m.x, 0, true,
         -m.x + view.insetLeft / s, kCanvasWidth + m.x - view.insetRight / s};
  f.y = {0, kCanvasHeight, -m.y, kCanvasHeight + m.y, 0, true,
         -m.y + view.insetTop / s, kCanvasHeight + m.y - view.insetBottom / s};
  return f;
}

UiBox tapBox(const UiBox& box, const UiView& view) {
  float least = view.minTapPixels / view.scale();
  return {box.centre, glm::max(box.size, Vec2(least))};
}

UiFrame childFrame(const UiFrame& frame, const SceneObject& o, const UiBox& placed) {
  const UiRect* r = o.get<UiRect>();
  // A layout-only object without a rectangle hands its own frame on unchanged.
  if (!r) return frame;
  UiFrame f;
  Vec2 c = centreOf(o);
  for (int axis = 0; axis < 2; ++axis) {
    const UiAxis& in = axisOf(frame, axis);
    UiAxis& out = axis == 0 ? f.x : f.y;
    out = in;
    out.shift = placed.centre[axis] - c[axis];
    out.direct = false;
    if (stretches(*r, in, axis)) {
      out.refMin = c[axis] - r->size[axis] * 0.5f;
      out.refMax = c[axis] + r->size[axis] * 0.5f;
      out.min = placed.min()[axis];
      out.max = placed.max()[axis];
      // The insets are places on the window: a stretched piece keeps those it reaches over.
      out.safeMin = std::clamp(in.safeMin, out.min, out.max);
      out.safeMax = std::clamp(in.safeMax, out.safeMin, out.max);
      out.direct = true;
    }
  }
  return f;
}

SiblingPlacer::SiblingPlacer(const UiFrame& frame, const SceneObject& parent)
    : frame_(frame), parent_(parent), boxes_(parent.children().size()),
      busy_(parent.children().size(), false) {}

std::optional<float> SiblingPlacer::containerShift(std::size_t index, int axis) {
  const auto& kids = parent_.children();
  const SceneObject& o = *kids[index];
  const UiRect* r = o.get<UiRect>();
  float area = r ? r->size.x * r->size.y : 0;
  Vec2 c = centreOf(o);
  std::size_t best = kids.size();
  float bestArea = std::numeric_limits<float>::max();
  for (std::size_t j = 0; j < kids.size(); ++j) {
    const UiRect* sr = j == index ? nullptr : kids[j]->get<UiRect>();
    if (!sr || stretches(*sr, axisOf(frame_, axis), axis)) continue;
    float sa = sr->size.x * sr->size.y;
    if (sa <= area || sa >= bestArea) continue;
    Vec2 d = glm::abs(centreOf(*kids[j]) - c);
    if (d.x <= sr->size.x * 0.5f && d.y <= sr->size.y * 0.5f) {
      best = j;
      bestArea = sa;
    }
  }
  if (best == kids.size()) return std::nullopt;
  // The container is strictly larger, so asking it cannot come back here.
  return at(best).centre[axis] - centreOf(*kids[best])[axis];
}

// A piece at an edge but mid-way along it (zoom buttons over the fire button) would keep to
// the centre on that axis while the corner piece it is stacked on moves to the corner, and a
// tall window would open a gap between them. Such a piece follows the nearest corner piece
// below or above it: one in the same outer third across, overlapping it across, no further
// off than half the piece's height. Only up and down: a row beside a corner piece (the read-outs
// of a top bar) keeps its centre, as a centred title must.
std::optional<float> SiblingPlacer::stackShift(std::size_t index, int axis) {
  const auto& kids = parent_.children();
  const SceneObject& o = *kids[index];
  const UiRect* r = o.get<UiRect>();
  if (!r) return std::nullopt;
  int across = 1 - axis;
  const UiAxis& a = axisOf(frame_, axis);
  const UiAxis& b = axisOf(frame_, across);
  Vec2 c = centreOf(o);
  Anchor side = byThirds(b, c[across], r->size[across]);
  if (side == Anchor::Center || stretches(*r, b, across)) return std::nullopt;
  std::size_t best = kids.size();
  float bestGap = r->size[axis] * 0.5f;
  for (std::size_t j = 0; j < kids.size(); ++j) {
    const UiRect* sr = j == index || busy_[j] ? nullptr : kids[j]->get<UiRect>();
    if (!sr || anchorOn(*sr, axis) != Anchor::Auto || anchorOn(*sr, across) != Anchor::Auto ||
        stretches(*sr, a, axis) || stretches(*sr, b, across))
      continue;
    Vec2 sc = centreOf(*kids[j]);
    if (byThirds(a, sc[axis], sr->size[axis]) == Anchor::Center ||
        byThirds(b, sc[across], sr->size[across]) != side)
      continue;
    float overlap = (r->size[across] + sr->size[across]) * 0.5f - std::abs(sc[across] - c[across]);
    float gap = std::abs(sc[axis] - c[axis]) - (r->size[axis] + sr->size[axis]) * 0.5f;
    if (overlap <= 0 || gap < 0 || gap > bestGap) continue;
    best = j;
    bestGap = gap;
  }
  if (best == kids.size()) return std::nullopt;
  return at(best).centre[axis] - centreOf(*kids[best])[axis];
}

UiBox SiblingPlacer::at(std::size_t index) {
  if (boxes_[index]) return *boxes_[index];
  // A piece being placed is not asked for again (a corner piece lying on a larger stacked one).
  busy_[index] = true;
  const SceneObject& o = *parent_.children()[index];
  const UiRect* r = o.get<UiRect>();
  Vec2 c = centreOf(o);
  Vec2 s = r ? r->size : Vec2(0);
  UiBox box;
  for (int axis = 0; axis < 2; ++axis) {
    const UiAxis& a = axisOf(frame_, axis);
    Anchor m = r ? anchorOn(*r, axis) : Anchor::Auto;
    if (r && stretches(*r, a, axis)) m = Anchor::Stretch;
    if (m == Anchor::Auto) {
      std::optional<float> follow;
      if (!a.direct)
        follow = a.shift;
      else
        follow = containerShift(index, axis);
      if (follow) {
        box.centre[axis] = c[axis] + *follow;
        box.size[axis] = s[axis];
        continue;
      }
      m = byThirds(a, c[axis], s[axis]);
      if (m == Anchor::Center && axis == 1) follow = stackShift(index, axis);
      if (follow) {
        box.centre[axis] = c[axis] + *follow;
        box.size[axis] = s[axis];
        continue;
      }
    }
    anchored(a, m, c[axis], s[axis], box.centre[axis], box.size[axis]);
  }
  boxes_[index] = box;
  busy_[index] = false;
  return box;
}

UiBox placeOnView(const SceneObject& o, const UiView& view, UiFrame* childrenFrame) {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* p = &o; p; p = p->parentPtr()) chain.push_back(p);
  std::reverse(chain.begin(), chain.end());
  UiFrame frame = rootFrame(view);
  UiBox box{centreOf(o), o.get<UiRect>() ? o.get<UiRect>()->size : Vec2(0)};
  for (std::size_t k = 1; k < chain.size(); ++k) {
    const auto& kids = chain[k - 1]->children();
    std::size_t index = 0;
    while (index < kids.size() && kids[index].get() != chain[k]) ++index;
    if (index == kids.size()) break;
    box = SiblingPlacer(frame, *chain[k - 1]).at(index);
    if (k + 1 < chain.size()) frame = childFrame(frame, *chain[k], box);
  }
  if (childrenFrame) *childrenFrame = chain.size() > 1 ? childFrame(frame, o, box) : frame;
  return box;
}

}  // namespace wf::core
