// Low-poly models: coloured triangles in model space (metres, +Y up, facing +Z, origin at the
// model's base or centre). One-sided triangles face outward and are culled when seen from
// behind; two-sided ones (leaves, wings, blades, water) are drawn from both sides. Faces of a
// curved solid carry the solid's normal at each corner and are lit smoothly; the rest are lit
// as flat facets.
#pragma once

#include "platform/engine.h"

#include <vector>

namespace wf::render {

struct MeshTri {
  Vec3 a, b, c;
  Color color;
  bool twoSided = false;
  bool smooth = false;  // lit by the corner normals below, not by the face's own
  Vec3 na{0}, nb{0}, nc{0};
};

struct Mesh {
  std::vector<MeshTri> tris;
  float radius = 0;  // bounding sphere about the model origin
  bool empty() const { return tris.empty(); }
};

// Builds meshes from simple solids. Solids are convex, so each face is turned to point away
// from the solid's centre: winding mistakes cannot make a face vanish under culling.
class MeshBuilder {
 public:
  // Transform applied to everything added after it (identity to reset).
  void setTransform(const glm::mat4& m) { xf_ = m; }

  void tri(Vec3 a, Vec3 b, Vec3 c, Color col, bool twoSided = true);
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color col, bool twoSided = true);
  void box(Vec3 centre, Vec3 half, Color col);
  // Low-poly ellipsoid: `seg` around Y, `rings` from pole to pole. Lit smoothly unless its
  // `jitter` makes it a lumpy solid (rocks, bushes), which reads better in facets.
  void ellipsoid(Vec3 centre, Vec3 radii, Color col, int seg = 6, int rings = 4,
                 float jitter = 0, unsigned seed = 1);
  void cone(Vec3 base, float radius, float height, Color col, int seg = 6);
  void cylinder(Vec3 base, float radius, float height, Color col, int seg = 6);
  // Frustum along +Y from `base` (radius r0) to base + (0, h, 0) (radius r1), tilted by `lean`.
  void frustum(Vec3 base, float r0, float r1, float h, Vec3 lean, Color col, int seg = 6);

  Mesh build();

 private:
  // A face turned away from `centre`; with `normals` (model space), lit smoothly by them.
  void outward(Vec3 a, Vec3 b, Vec3 c, Vec3 centre, Color col, const Vec3* normals = nullptr);
  Vec3 at(Vec3 p) const { return Vec3(xf_ * glm::vec4(p, 1)); }
  glm::mat4 xf_{1};
  Mesh mesh_;
};

}  // namespace wf::render
