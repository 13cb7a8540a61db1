// Colour arithmetic shared by the world, the UI and the overlay.
#pragma once

#include "platform/engine.h"

namespace wf::render {

inline Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Brightness factor; alpha kept.
inline Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
inline Color rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
// `top` painted over `under`, as one colour that is opaque where the two together nearly are:
// what lies beneath them would show through by less than a level or two.
inline Color flattenOver(Color top, Color under) {
  const float a = top.a + under.a * (1 - top.a);
  if (a <= 0) return top;
  const float k = under.a * (1 - top.a);
  return {(top.r * top.a + under.r * k) / a, (top.g * top.a + under.g * k) / a,
          (top.b * top.a + under.b * k) / a, 1};
}

}  // namespace wf::render
