// Shared helpers of the drawing tests: what a pixel looks like, and where the UI model puts a
// widget on the drawn frame.
#pragma once

#include "engine/core/ui_layout.h"
#include "engine/render/offscreen.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "tests/harness/harness.h"

#include <algorithm>
#include <cmath>

namespace wf::test {

// The lake hunt with cartridges in the bag, so it runs from the first frame.
inline HarnessOptions lakeHunt() {
  HarnessOptions o;
  o.scene = "WaveMode";
  o.sets = {{"Bag", "50"}, {"Ammo", "5"}};
  return o;
}

inline bool skyLike(Color c) { return c.b > 0.55f && c.b > c.r + 0.1f && c.b >= c.g; }
inline bool waterLike(Color c) { return c.b > 0.35f && c.b > c.r + 0.15f && c.g < c.b + 0.05f; }
inline float difference(Color a, Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Pixels that change between two renders in a square of `radius` around (x, y).
struct Snapshot {
  int w = 0, h = 0;
  std::vector<Color> px;
  static Snapshot of(const render::Offscreen& o) {
    Snapshot s{o.width(), o.height(), {}};
    s.px.reserve(static_cast<std::size_t>(s.w) * s.h);
    for (int y = 0; y < s.h; ++y)
      for (int x = 0; x < s.w; ++x) s.px.push_back(o.pixel(x, y));
    return s;
  }
  Color at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return kBlack;
    return px[static_cast<std::size_t>(y) * w + x];
  }
  int changedAround(const Snapshot& other, int cx, int cy, int radius) const {
    int n = 0;
    for (int y = cy - radius; y <= cy + radius; ++y)
      for (int x = cx - radius; x <= cx + radius; ++x)
        if (difference(at(x, y), other.at(x, y)) > 0.05f) ++n;
    return n;
  }
};

// The largest difference of one channel between two frames, in 255ths.
inline int largestDifference(const Snapshot& a, const Snapshot& b) {
  float worst = 0;
  for (std::size_t i = 0; i < a.px.size() && i < b.px.size(); ++i)
    worst = std::max({worst, std::abs(a.px[i].r - b.px[i].r), std::abs(a.px[i].g - b.px[i].g),
                      std::abs(a.px[i].b - b.px[i].b)});
  return static_cast<int>(std::lround(worst * 255));
}

// The harness's game drawn on a new target of w x h, as a first frame there.
inline Snapshot fresh(Harness& h, int w, int height) {
  render::Offscreen frame(w, height);
  frame.draw(h.engine());
  return Snapshot::of(frame);
}

// Where a widget is drawn on a w x h target, in its pixels.
inline UiBox widgetBox(const SceneObject& o, int w, int h) {
  UiView view{static_cast<float>(w), static_cast<float>(h)};
  UiBox b = core::placeOnView(o, view);
  return {view.toWindow(b.centre), b.size * view.scale()};
}
inline Vec2 widgetCentre(const SceneObject& o, int w, int h) { return widgetBox(o, w, h).centre; }

}  // namespace wf::test
