// Terrain triangles from a TerrainCollider's heights, with their colours chosen by height and
// lit once; rebuilt only when the heights, size, place or light of the terrain change.
#pragma once

#include "platform/physics.h"

#include <cstdint>
#include <vector>

namespace wf::render {

struct TerrainTri {
  Vec3 a, b, c;
  Color color;
  float minY;
};

class TerrainCache {
 public:
  // The triangles of `t` (jungle colours when `jungle`), lit by `sun`.
  const std::vector<TerrainTri>& get(const TerrainCollider& t, bool jungle, Vec3 sun);
  // Counts the rebuilds: the same number, the same triangles.
  std::uint64_t version() const { return version_; }

 private:
  // What the triangles were built from, compared whole (a hash could match a changed terrain).
  int n_ = -1;
  float size_ = 0;
  Vec3 origin_{0}, sun_{0};
  bool jungle_ = false;
  std::vector<float> heights_;
  std::uint64_t version_ = 0;
  std::vector<TerrainTri> tris_;
};

}  // namespace wf::render
