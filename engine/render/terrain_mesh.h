// Terrain triangles from a TerrainCollider's heights, with a colour at each corner chosen by
// height and lit once by the ground's normal there, so the hills read as smooth slopes and not
// as facets; rebuilt only when the heights, size, place or light of the terrain change.
#pragma once

#include "platform/physics.h"

#include <cstdint>
#include <vector>

namespace wf::render {

struct TerrainTri {
  Vec3 a, b, c;
  Color ca, cb, cc;  // at each corner
  float minY;
  // The triangle across each edge (a-b, b-c, c-a), -1 at the terrain's border: where the ground
  // turns away from the eye, its outline runs.
  int across[3];
  int corner[3];  // a, b and c in TerrainCache::corners(), which neighbours share
  Vec3 up;        // the face's normal, on its upper side
};

struct TerrainCorner {
  Vec3 p;
  Color c;
};

// The light a terrain is coloured under.
struct TerrainLight {
  Vec3 sun{0, 1, 0};
  Color sunLight, skyLight;
  bool jungle = false;
  bool operator==(const TerrainLight& o) const {
    auto same = [](const Color& a, const Color& b) {
      return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    return sun == o.sun && same(sunLight, o.sunLight) && same(skyLight, o.skyLight) &&
           jungle == o.jungle;
  }
};

class TerrainCache {
 public:
  // The triangles of `t` under `light`.
  const std::vector<TerrainTri>& get(const TerrainCollider& t, const TerrainLight& light);
  // The corners of the last triangles got, each once.
  const std::vector<TerrainCorner>& corners() const { return corners_; }
  // Counts the rebuilds: the same number, the same triangles.
  std::uint64_t version() const { return version_; }

 private:
  // What the triangles were built from, compared whole (a hash could match a changed terrain).
  int n_ = -1;
  float size_ = 0;
  Vec3 origin_{0};
  TerrainLight light_;
  std::vector<float> heights_;
  std::uint64_t version_ = 0;
  std::vector<TerrainTri> tris_;
  std::vector<TerrainCorner> corners_;
};

}  // namespace wf::render
