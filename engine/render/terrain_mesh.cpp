/*
 * Turns a terrain's height grid into coloured triangles and keeps them until an input changes. A
 * call first compares the grid, place and light with the copies from the last build; on a
 * difference it stores the new ones, raises the version and builds corner colours, then the shared
 * corner list, then two triangles per cell. Corners and cells are both laid out row by row along
 * z, and the indices stored in each triangle rely on that order. The returned reference is to the
 * cache's own vector, so a later rebuild changes what it holds.
 */
#include "engine/render/terrain_mesh.h"

#include "engine/render/colour.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wf::render {

namespace {

// `t` is the height as a fraction of the terrain's range; 0.335, for instance, lies halfway
// through the third band and mixes p[1] and p[2] equally. The jitter then scales the brightness.
Color heightColour(float t, bool jungle, float jitter) {
  // Shore, meadow, hillside, crest, blended between.
  static const Color lake[4] = {rgb(196, 182, 128), rgb(104, 150, 66), rgb(82, 128, 58),
                                rgb(132, 128, 104)};
  static const Color jungleBands[4] = {rgb(120, 104, 62), rgb(46, 128, 48), rgb(34, 104, 40),
                                       rgb(60, 118, 52)};
  const Color* p = jungle ? jungleBands : lake;
  Color c;
  if (t < 0.06f) c = p[0];
  else if (t < 0.12f) c = mix(p[0], p[1], (t - 0.06f) / 0.06f);
  else if (t < 0.55f) c = mix(p[1], p[2], (t - 0.12f) / 0.43f);
  else c = mix(p[2], p[3], std::min(1.0f, (t - 0.55f) / 0.45f));
  return shade(c, 1 + jitter);
}

// Hashes the grid position, so a corner gets the same noise on every rebuild. One byte of the
// hash, 0 to 255, is mapped onto -0.04 to 0.04; the arithmetic is unsigned because it is meant to
// wrap.
float jitterAt(int x, int z) {
  unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(z) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return ((h >> 8) & 0xFF) / 255.0f * 0.08f - 0.04f;
}

}  // namespace

const std::vector<TerrainTri>& TerrainCache::get(const TerrainCollider& t,
                                                 const TerrainLight& light) {
  const int n = t.resolution;
  Vec3 origin = t.object().transform().position();
  // Version 0 means nothing was built yet, so the first call always goes on to build. The lengths
  // are compared before the bytes, which keeps memcmp within both arrays.
  if (version_ > 0 && n == n_ && t.size == size_ && origin == origin_ && light == light_ &&
      t.heights.size() == heights_.size() &&
      (heights_.empty() ||
       std::memcmp(t.heights.data(), heights_.data(), heights_.size() * sizeof(float)) == 0))
    return tris_;
  n_ = n;
  size_ = t.size;
  origin_ = origin;
  light_ = light;
  heights_ = t.heights;
  ++version_;
  tris_.clear();
  corners_.clear();
  // The inputs are already stored here, so a grid too small to use yields empty lists and is not
  // tried again until something changes. A resolution of 5 needs 25 heights.
  if (n < 2 || t.heights.size() < static_cast<std::size_t>(n) * n) return tris_;

  // A plain variable, not a structured binding: clang 14 cannot capture those in a lambda.
  const auto lowHigh = std::minmax_element(t.heights.begin(), t.heights.end());
  const float lowest = *lowHigh.first;
  // The floor of 0.5 avoids a division by zero on flat ground and keeps slight bumps from running
  // through every band: a relief of 0.1 reaches only t = 0.2.
  float range = std::max(*lowHigh.second - lowest, 0.5f);
  float step = t.size / (n - 1);
  auto height = [&](int x, int z) {
    // Clamped, because the normals of border corners ask for neighbours outside the grid.
    return t.heights[static_cast<std::size_t>(std::clamp(z, 0, n - 1)) * n + std::clamp(x, 0, n - 1)];
  };
  auto vertex = [&](int x, int z) {
    // The grid is centred on the origin: with size 100 and resolution 5 the step is 25 and x runs
    // from -50 to 50.
    return origin + Vec3(-t.size * 0.5f + x * step, height(x, z), -t.size * 0.5f + z * step);
  };
  const Vec3 l = glm::normalize(light.sun);
  // Each corner's colour once: its height's band, a little noise, lit by the slope around it.
  std::vector<Color> corner(static_cast<std::size_t>(n) * n);
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // The normal comes from the height differences across two steps. With a step of 1 and ground
      // rising 1 per step along x it is (-2, 2, 0) before normalising, leaning back from the slope
      // by 45 degrees.
      const Vec3 nrm = glm::normalize(Vec3(height(x - 1, z) - height(x + 1, z), 2 * step,
                                           height(x, z - 1) - height(x, z + 1)));
      // Ground turned away from the sun gets 0 here and keeps only the sky's share.
      const float sun = 0.5f * std::max(0.0f, glm::dot(nrm, l));
      const Color c = heightColour((height(x, z) - lowest) / range, light.jungle, jitterAt(x, z));
      const Color& s = light.sunLight;
      const Color& k = light.skyLight;
      corner[static_cast<std::size_t>(z) * n + x] = {c.r * (0.64f * k.r + sun * s.r),
                                                     c.g * (0.64f * k.g + sun * s.g),
                                                     c.b * (0.64f * k.b + sun * s.b), 1};
    }
  auto colour = [&](int x, int z) { return corner[static_cast<std::size_t>(z) * n + x]; };
  corners_.reserve(corner.size());
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) corners_.push_back({vertex(x, z), colour(x, z)});
  auto at = [&](int x, int z) { return z * n + x; };
  // Flips the normal where the winding points it down. It is not normalised: its length is twice
  // the triangle's area.
  auto up = [](Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 normal = glm::cross(b - a, c - a);
    return normal.y < 0 ? -normal : normal;
  };
  tris_.reserve(static_cast<std::size_t>(n - 1) * (n - 1) * 2);
  // Each cell's pair: the first (p00, p10, p11) then the second (p00, p11, p01).
  const int cells = n - 1;
  // Triangles are pushed in pairs, so a cell's first one sits at twice the cell's number: with 4
  // cells a side, cell (1, 2) has triangles 18 and 19. Outside the grid the answer is -1.
  auto first = [&](int x, int z) {
    return x < 0 || z < 0 || x >= cells || z >= cells ? -1 : 2 * (z * cells + x);
  };
  auto second = [&](int x, int z) {
    const int f = first(x, z);
    return f < 0 ? -1 : f + 1;
  };
  for (int z = 0; z + 1 < n; ++z)
    for (int x = 0; x + 1 < n; ++x) {
      Vec3 p00 = vertex(x, z), p10 = vertex(x + 1, z), p01 = vertex(x, z + 1),
           p11 = vertex(x + 1, z + 1);
      // The neighbours follow the edge order a-b, b-c, c-a: the cell before in z, the cell after
      // in x, then this cell's other half across the diagonal. A change to the corner order must
      // change these too.
      tris_.push_back({p00, p10, p11, colour(x, z), colour(x + 1, z), colour(x + 1, z + 1),
                       std::min({p00.y, p10.y, p11.y}),
                       {second(x, z - 1), second(x + 1, z), second(x, z)},
                       {at(x, z), at(x + 1, z), at(x + 1, z + 1)}, up(p00, p10, p11)});
      tris_.push_back({p00, p11, p01, colour(x, z), colour(x + 1, z + 1), colour(x, z + 1),
                       std::min({p00.y, p11.y, p01.y}),
                       {first(x, z), first(x, z + 1), first(x - 1, z)},
                       {at(x, z), at(x + 1, z + 1), at(x, z + 1)}, up(p00, p11, p01)});
    }
  return tris_;
}

}  // namespace wf::render
