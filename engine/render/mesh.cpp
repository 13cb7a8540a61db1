/*
 * Turns simple solids into lists of coloured triangles. Each shape works out its corners in model
 * space and passes them to tri(), which keeps the winding it is given, or to outward(), which
 * settles the winding against a centre point. Both apply the current transform as they store a
 * triangle, so a later setTransform() leaves earlier ones alone. build() measures the result,
 * hands it over and leaves the builder empty.
 */
#include "engine/render/mesh.h"

#include "engine/render/colour.h"

#include <algorithm>
#include <cmath>

namespace wf::render {

namespace {
constexpr float kPi = 3.14159265f;

// Small deterministic hash so rocks and bushes look irregular but the same every run.
float hashNoise(unsigned seed, int i) {
  // Unsigned arithmetic wraps, so any seed is valid. The low 16 bits map to -1..1: 0 gives -1,
  // 65535 gives 1.
  unsigned h = seed * 2654435761u ^ static_cast<unsigned>(i) * 2246822519u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return (h & 0xFFFF) / 65535.0f * 2 - 1;
}
}  // namespace

void MeshBuilder::tri(Vec3 a, Vec3 b, Vec3 c, Color col, bool twoSided) {
  mesh_.tris.push_back({at(a), at(b), at(c), col, twoSided});
}

void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color col, bool twoSided) {
  tri(a, b, c, col, twoSided);
  tri(a, c, d, col, twoSided);
}

void MeshBuilder::outward(Vec3 a, Vec3 b, Vec3 c, Vec3 centre, Color col, const Vec3* normals) {
  Vec3 wa = at(a), wb = at(b), wc = at(c), wcen = at(centre);
  Vec3 n = glm::cross(wb - wa, wc - wa);
  MeshTri t{wa, wb, wc, col, false};
  if (normals) {
    // The 3x3 part drops the translation, which must not move a direction. Normals stay
    // perpendicular under rotation and uniform scale.
    const glm::mat3 turn(xf_);
    t.smooth = true;
    t.na = glm::normalize(turn * normals[0]);
    t.nb = glm::normalize(turn * normals[1]);
    t.nc = glm::normalize(turn * normals[2]);
  }
  // A negative dot product means the face looks towards the centre. Swapping b and c reverses its
  // winding, and their normals swap too so that each stays with its own corner.
  if (glm::dot(n, (wa + wb + wc) / 3.0f - wcen) < 0) {
    std::swap(t.b, t.c);
    std::swap(t.nb, t.nc);
  }
  mesh_.tris.push_back(t);
}

void MeshBuilder::box(Vec3 c, Vec3 h, Color col) {
  Vec3 p[8];
  // Bits 0, 1 and 2 of i pick the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z.
  for (int i = 0; i < 8; ++i)
    p[i] = c + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (auto& f : faces) {
    outward(p[f[0]], p[f[1]], p[f[2]], c, col);
    outward(p[f[0]], p[f[2]], p[f[3]], c, col);
  }
}

void MeshBuilder::ellipsoid(Vec3 c, Vec3 r, Color col, int seg, int rings, float jitter,
                            unsigned seed) {
  std::vector<Vec3> v;
  for (int j = 0; j <= rings; ++j) {
    float phi = kPi * j / rings;
    for (int i = 0; i < seg; ++i) {
      float th = 2 * kPi * (i + 0.5f * (j & 1)) / seg;
      Vec3 d(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
      float k = 1 + jitter * hashNoise(seed, j * seg + i);
      // The seg copies of a pole must share one jitter value, or they would drift apart and open a
      // hole.
      if (j == 0 || j == rings) k = 1 + jitter * hashNoise(seed, j);
      v.push_back(c + d * r * k);
    }
  }
  const bool smooth = jitter < 0.05f;
  // The ellipsoid's normal at a surface point.
  auto normal = [&](Vec3 p) { return glm::normalize((p - c) / (r * r)); };
  auto face = [&](Vec3 p, Vec3 q, Vec3 s) {
    const Vec3 n[3] = {normal(p), normal(q), normal(s)};
    outward(p, q, s, c, col, smooth ? n : nullptr);
  };
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < seg; ++i) {
      int i1 = (i + 1) % seg;
      Vec3 a = v[j * seg + i], b = v[j * seg + i1];
      Vec3 d = v[(j + 1) * seg + i], e = v[(j + 1) * seg + i1];
      // The first and last rings meet at a pole: one triangle per segment there, as the
      // other would have no area.
      if (j > 0) face(a, b, d);
      if (j + 1 < rings) face(b, e, d);
    }
}

void MeshBuilder::cone(Vec3 base, float radius, float height, Color col, int seg) {
  Vec3 tip = base + Vec3(0, height, 0);
  // This point lies above the base: measured from the base itself, the underside's dot product
  // would be zero and its facing undecided.
  Vec3 centre = base + Vec3(0, height * 0.3f, 0);
  for (int i = 0; i < seg; ++i) {
    float a0 = 2 * kPi * i / seg, a1 = 2 * kPi * (i + 1) / seg;
    Vec3 p0 = base + Vec3(std::cos(a0), 0, std::sin(a0)) * radius;
    Vec3 p1 = base + Vec3(std::cos(a1), 0, std::sin(a1)) * radius;
    outward(p0, p1, tip, centre, col);
    outward(p0, p1, base, centre, shade(col, 0.6f));
  }
}

void MeshBuilder::cylinder(Vec3 base, float radius, float height, Color col, int seg) {
  frustum(base, radius, radius, height, Vec3(0), col, seg);
}

void MeshBuilder::frustum(Vec3 base, float r0, float r1, float h, Vec3 lean, Color col,
                          int seg) {
  Vec3 top = base + Vec3(0, h, 0) + lean;
  Vec3 centre = (base + top) * 0.5f;
  for (int i = 0; i < seg; ++i) {
    float a0 = 2 * kPi * i / seg, a1 = 2 * kPi * (i + 1) / seg;
    Vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    Vec3 b0 = base + d0 * r0, b1 = base + d1 * r0, t0 = top + d0 * r1, t1 = top + d1 * r1;
    outward(b0, b1, t1, centre, col);
    outward(b0, t1, t0, centre, col);
    if (r1 > 0.001f) outward(t0, t1, top, centre, col);
  }
}

Mesh MeshBuilder::build() {
  float r = 0;
  for (auto& t : mesh_.tris)
    r = std::max({r, glm::length(t.a), glm::length(t.b), glm::length(t.c)});
  mesh_.radius = r;
  Mesh out = std::move(mesh_);
  // A moved-from mesh has no promised contents, so it is reset here; bird() relies on that to
  // build two meshes from one builder.
  mesh_ = {};
  xf_ = glm::mat4(1);
  return out;
}

}  // namespace wf::render
