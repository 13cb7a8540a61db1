// Terrain triangles from a TerrainCollider's heights, with their colours chosen by height and
// lit once; rebuilt only when the heights, size or place of the terrain change.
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

 private:
  std::uint64_t key_ = 0;
  std::vector<TerrainTri> tris_;
};

}  // namespace wf::render
