// The one rule by which flat shapes become pixel rows: a pixel is covered when its centre is
// inside. Every edge is walked from its upper end, so two faces that share an edge compute the
// same x on every row and meet without a crack or an overlap.
#pragma once

#include "platform/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wf::render {

// Where a row's two edges cross its centre line, and how far each moves from one row to the
// next: what the world's smoothed fill needs to blend the pixels just outside a row by how much
// of them the face covers.
// Which of the triangle's edges each end lies on: 0 from the first corner to the second, 1 from
// the second to the third, 2 from the third back to the first.
struct RowEdges {
  float left, right, leftSlope, rightSlope;
  std::uint8_t leftEdge, rightEdge;
};

// The edge of a triangle between corners i and j (see RowEdges).
constexpr std::uint8_t edgeBetween(int i, int j) {
  return static_cast<std::uint8_t>(i + j == 1 ? 0 : i + j == 3 ? 1 : 2);
}

// Calls row(y, x0, x1, edges) for every row y in [rowFrom, rowTo) that the triangle crosses,
// x1 excluded and clamped within width; a row whose edges pass between two pixel centres comes
// with x1 <= x0 (a sliver still covers part of a pixel there).
template <class Row>
void triangleRowEdgesIn(Vec2 a, Vec2 b, Vec2 c, int width, int rowFrom, int rowTo, Row row) {
  // The corners' places in the call, sorted along with them.
  int ia = 0, ib = 1, ic = 2;
  if (a.y > b.y) std::swap(a, b), std::swap(ia, ib);
  if (b.y > c.y) std::swap(b, c), std::swap(ib, ic);
  if (a.y > b.y) std::swap(a, b), std::swap(ia, ib);
  if (c.y - a.y < 1e-6f) return;
  const std::uint8_t longEdge = edgeBetween(ia, ic), upperEdge = edgeBetween(ia, ib),
                     lowerEdge = edgeBetween(ib, ic);
  int y0 = static_cast<int>(std::max(static_cast<float>(rowFrom), std::ceil(a.y - 0.5f)));
  int y1 = static_cast<int>(std::min(static_cast<float>(rowTo), std::ceil(c.y - 0.5f)));
  const float longSlope = (c.x - a.x) / (c.y - a.y);
  const float upperSlope = b.y - a.y > 1e-6f ? (b.x - a.x) / (b.y - a.y) : 0;
  const float lowerSlope = c.y - b.y > 1e-6f ? (c.x - b.x) / (c.y - b.y) : 0;
  const float right = static_cast<float>(width);
  // ceil of a value clamped into [-1, width + 1]: the clamp keeps the conversion defined, and
  // the spans it cuts off were outside the window anyway.
  auto ceilIn = [right](float v) {
    v = std::min(std::max(v, -1.0f), right + 1.0f);
    const int i = static_cast<int>(v);
    return i + (v > static_cast<float>(i) ? 1 : 0);
  };
  // Rows whose centre is above b follow the upper short edge, the rest the lower one.
  const int split = static_cast<int>(std::clamp(std::ceil(b.y - 0.5f), static_cast<float>(y0),
                                                static_cast<float>(std::max(y0, y1))));
  // Corners all within [0, width] put every row's ends within it too, to far less than the half
  // pixel the ends are moved by: such rows (most of them) skip both clamps. NaN corners fail this.
  const bool inside = a.x >= 0 && b.x >= 0 && c.x >= 0 && a.x <= right && b.x <= right &&
                      c.x <= right;
  auto rows = [&](int from, int to, Vec2 s, float slope, std::uint8_t shortEdge) {
    // Row centres are whole numbers and a half, so stepping one at a time is exact.
    float yc = static_cast<float>(from) + 0.5f;
    for (int y = from; y < to; ++y, yc += 1.0f) {
      const float xl = a.x + longSlope * (yc - a.y);
      const float xs = s.x + slope * (yc - s.y);
      const bool longLeft = xl < xs;
      const RowEdges e{longLeft ? xl : xs,           longLeft ? xs : xl,
                       longLeft ? longSlope : slope, longLeft ? slope : longSlope,
                       longLeft ? longEdge : shortEdge, longLeft ? shortEdge : longEdge};
      if (inside) {
        const float l = e.left - 0.5f, r = e.right - 0.5f;
        const int il = static_cast<int>(l), ir = static_cast<int>(r);
        row(y, il + (l > static_cast<float>(il) ? 1 : 0), ir + (r > static_cast<float>(ir) ? 1 : 0), e);
        continue;
      }
      row(y, std::max(0, ceilIn(e.left - 0.5f)), std::min(width, ceilIn(e.right - 0.5f)), e);
    }
  };
  rows(y0, split, a, upperSlope, upperEdge);
  rows(split, y1, b, lowerSlope, lowerEdge);
}

// Calls row(y, x0, x1) for every covered row y in [rowFrom, rowTo) of the triangle within
// width, x1 excluded.
template <class Row>
void triangleRowsIn(Vec2 a, Vec2 b, Vec2 c, int width, int rowFrom, int rowTo, Row row) {
  triangleRowEdgesIn(a, b, c, width, rowFrom, rowTo, [&](int y, int x0, int x1, const RowEdges&) {
    if (x1 > x0) row(y, x0, x1);
  });
}

// Calls row(y, x0, x1) for every covered row of the triangle within width x height, x1 excluded.
template <class Row>
void triangleRowsOf(Vec2 a, Vec2 b, Vec2 c, int width, int height, Row row) {
  triangleRowsIn(a, b, c, width, 0, height, row);
}

}  // namespace wf::render
