// Height of the terrain's grid under a world point; the physics and the renderer share it.
#include "platform/physics.h"

#include <algorithm>
#include <cmath>

namespace wf {

// Blends the four grid heights around the point, first along x, then along z. The grid is a square
// centred on the transform's position, stored in rows of equal z; rotation and scale play no part.
// Points outside take the nearest edge's height.
float TerrainCollider::heightAt(float x, float z) const {
  Vec3 origin = transform().position();
  int n = resolution;
  if (n < 2 || size <= 0 || heights.size() < static_cast<std::size_t>(n) * n) return origin.y;
  float cell = size / static_cast<float>(n - 1);
  float fx = std::clamp((x - origin.x + size * 0.5f) / cell, 0.0f, static_cast<float>(n - 1));
  float fz = std::clamp((z - origin.z + size * 0.5f) / cell, 0.0f, static_cast<float>(n - 1));
  // At the far edge `fx` is n - 1; capping the cell at n - 2 keeps `x0 + 1` inside the grid, with
  // `tx` = 1.
  int x0 = std::min(static_cast<int>(fx), n - 2), z0 = std::min(static_cast<int>(fz), n - 2);
  float tx = fx - x0, tz = fz - z0;
  auto h = [&](int cx, int cz) { return heights[static_cast<std::size_t>(cz) * n + cx]; };
  float top = h(x0, z0) + (h(x0 + 1, z0) - h(x0, z0)) * tx;
  float bottom = h(x0, z0 + 1) + (h(x0 + 1, z0 + 1) - h(x0, z0 + 1)) * tx;
  return origin.y + top + (bottom - top) * tz;
}

}  // namespace wf
