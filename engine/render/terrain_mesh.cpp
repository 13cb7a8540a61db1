/*
 * Turns a square grid of terrain heights into flat-shaded triangles, two per grid cell, and keeps
 * them between calls. Each call first compares its inputs with the stored copies and returns the
 * kept list if nothing differs. Otherwise it stores the new inputs, raises the version and
 * rebuilds. The returned reference is to the cache's own list, so a later rebuild changes what it
 * shows.
 */
#include "engine/render/terrain_mesh.h"

#include "engine/render/colour.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wf::render {

namespace {

// Expects t from 0 at the lowest point to 1 at the top; t = 0.3 mixes the second and third colours
// at (0.3 - 0.12) / 0.43, about 0.42.
Color heightColour(float t, bool jungle, float jitter) {
  // Shore, meadow, hillside, crest: a few bands read better in flat shading than a smooth ramp.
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

// Hashes the position to a brightness offset from -0.04 to 0.04, so a triangle keeps its shade
// across rebuilds. Unsigned arithmetic lets the products wrap safely.
float jitterAt(int x, int z) {
  unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(z) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return ((h >> 8) & 0xFF) / 255.0f * 0.08f - 0.04f;
}

}  // namespace

const std::vector<TerrainTri>& TerrainCache::get(const TerrainCollider& t, bool jungle, Vec3 sun) {
  const int n = t.resolution;
  Vec3 origin = t.object().transform().position();
  if (version_ > 0 && n == n_ && t.size == size_ && origin == origin_ && sun == sun_ &&
      jungle == jungle_ && t.heights.size() == heights_.size() &&
      (heights_.empty() ||
       std::memcmp(t.heights.data(), heights_.data(), heights_.size() * sizeof(float)) == 0))
    return tris_;
  n_ = n;
  size_ = t.size;
  origin_ = origin;
  sun_ = sun;
  jungle_ = jungle;
  heights_ = t.heights;
  ++version_;
  tris_.clear();
  // Too small a grid or too few heights gives an empty list, which is cached under the new version
  // like any other.
  if (n < 2 || t.heights.size() < static_cast<std::size_t>(n) * n) return tris_;

  // A plain variable, not a structured binding: clang 14 cannot capture those in a lambda.
  const auto lowHigh = std::minmax_element(t.heights.begin(), t.heights.end());
  const float lowest = *lowHigh.first;
  // The floor of 0.5 keeps nearly flat ground from showing every band: a total rise of 0.1 reaches
  // only t = 0.2.
  float range = std::max(*lowHigh.second - lowest, 0.5f);
  float step = t.size / (n - 1);
  auto vertex = [&](int x, int z) {
    return origin + Vec3(-t.size * 0.5f + x * step, t.heights[z * n + x],
                         -t.size * 0.5f + z * step);
  };
  Vec3 l = glm::normalize(sun);
  auto add = [&](Vec3 a, Vec3 b, Vec3 c, int x, int z) {
    Vec3 nrm = glm::normalize(glm::cross(c - a, b - a));
    if (nrm.y < 0) nrm = -nrm;
    // Corners include the origin's height while lowest does not, so the origin is taken off first.
    float mid = ((a.y + b.y + c.y) / 3 - origin.y - lowest) / range;
    float light = 0.5f + 0.55f * std::max(0.0f, glm::dot(nrm, l));
    Color col = shade(heightColour(mid, jungle, jitterAt(x, z)), light);
    tris_.push_back({a, b, c, col, std::min({a.y, b.y, c.y})});
  };
  tris_.reserve(static_cast<std::size_t>(n - 1) * (n - 1) * 2);
  for (int z = 0; z + 1 < n; ++z)
    for (int x = 0; x + 1 < n; ++x) {
      Vec3 p00 = vertex(x, z), p10 = vertex(x + 1, z), p01 = vertex(x, z + 1),
           p11 = vertex(x + 1, z + 1);
      // Doubling x gives the two halves of a cell different jitter.
      add(p00, p10, p11, x * 2, z);
      add(p00, p11, p01, x * 2 + 1, z);
    }
  return tris_;
}

}  // namespace wf::render
