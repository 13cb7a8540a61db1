// The one rule by which flat shapes become pixel rows: a pixel is covered when its centre is
// inside. Every edge is walked from its upper end, so two faces that share an edge compute the
// same x on every row and meet without a crack or an overlap.
#pragma once

#include "platform/engine.h"

#include <algorithm>
#include <cmath>

namespace wf::render {

// Calls row(y, x0, x1) for every covered row y in [rowFrom, rowTo) of the triangle within
// width, x1 excluded.
template <class Row>
void triangleRowsIn(Vec2 a, Vec2 b, Vec2 c, int width, int rowFrom, int rowTo, Row row) {
  if (a.y > b.y) std::swap(a, b);
  if (b.y > c.y) std::swap(b, c);
  if (a.y > b.y) std::swap(a, b);
  if (c.y - a.y < 1e-6f) return;
  int y0 = static_cast<int>(std::max(static_cast<float>(rowFrom), std::ceil(a.y - 0.5f)));
  int y1 = static_cast<int>(std::min(static_cast<float>(rowTo), std::ceil(c.y - 0.5f)));
  const float longSlope = (c.x - a.x) / (c.y - a.y);
  const float upperSlope = b.y - a.y > 1e-6f ? (b.x - a.x) / (b.y - a.y) : 0;
  const float lowerSlope = c.y - b.y > 1e-6f ? (c.x - b.x) / (c.y - b.y) : 0;
  const float right = static_cast<float>(width);
  for (int y = y0; y < y1; ++y) {
    float yc = y + 0.5f;
    float xl = a.x + longSlope * (yc - a.y);
    float xs = yc < b.y ? a.x + upperSlope * (yc - a.y) : b.x + lowerSlope * (yc - b.y);
    if (xs < xl) std::swap(xs, xl);
    float x0 = std::max(0.0f, std::ceil(xl - 0.5f));
    float x1 = std::min(right, std::ceil(xs - 0.5f));
    if (x1 > x0) row(y, static_cast<int>(x0), static_cast<int>(x1));
  }
}

// Calls row(y, x0, x1) for every covered row of the triangle within width x height, x1 excluded.
template <class Row>
void triangleRowsOf(Vec2 a, Vec2 b, Vec2 c, int width, int height, Row row) {
  triangleRowsIn(a, b, c, width, 0, height, row);
}

}  // namespace wf::render
