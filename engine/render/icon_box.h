// The unit box the drawn icons are made in: coordinates around the rectangle's centre, y down,
// scaled by `k` pixels a unit, so each icon is written once for every size it is drawn at.
#pragma once

#include "engine/render/painter.h"

#include <initializer_list>
#include <vector>

namespace wf::render {

struct IconBox {
  Painter& p;
  Vec2 c;
  float k;  // pixels per unit
  Color col{};  // the tint the sign icons are drawn in
  Vec2 at(float x, float y) const { return c + Vec2(x, y) * k; }
  void rect(float x, float y, float w, float h, Color cc) const {
    Vec2 a = at(x, y);
    p.rect(a.x, a.y, w * k, h * k, cc);
  }
  void circle(float x, float y, float r, Color cc) const { p.circle(at(x, y), r * k, cc); }
  void ring(float x, float y, float r0, float r1, Color cc) const {
    p.ring(at(x, y), r0 * k, r1 * k, cc);
  }
  void poly(std::initializer_list<Vec2> pts, Color cc) const {
    std::vector<Vec2> v;
    for (Vec2 q : pts) v.push_back(at(q.x, q.y));
    p.polygon(v, cc);
  }
  void line(float x0, float y0, float x1, float y1, float w, Color cc) const {
    p.line(at(x0, y0), at(x1, y1), w * k, cc);
  }
};

// A white tint keeps the icon's own colours; any other tint paints it in that colour.
inline Color own(Color tint, Color mine) {
  bool white = tint.r >= 0.999f && tint.g >= 0.999f && tint.b >= 0.999f;
  Color c = white ? mine : tint;
  c.a = mine.a * tint.a;
  return c;
}

}  // namespace wf::render
