/*
 * Builds three small meshes in code, each with its own MeshBuilder whose result becomes the body
 * of the returned Model. The feather and the slug lie along z, while the flash spreads its spikes
 * in the z = 0 plane around a small ball. Only the flash sets selfLit. The functions share no
 * state, so they can be called in any order.
 */
#include "engine/render/effect_meshes.h"

#include "engine/render/colour.h"

#include <cmath>

namespace wf::render {

Model featherModel() {
  MeshBuilder b;
  // A vane either side of a quill, white so the renderer's tint gives its colour.
  const Color vane = rgb(255, 255, 255), quill = rgb(220, 215, 205);
  b.tri({0, 0, -0.5f}, {0.16f, 0, 0.05f}, {0, 0, 0.5f}, vane);
  b.tri({0, 0, -0.5f}, {-0.14f, 0, 0.1f}, {0, 0, 0.5f}, vane);
  b.tri({-0.02f, 0.01f, -0.55f}, {0.02f, 0.01f, -0.55f}, {0, 0.01f, 0.5f}, quill);
  Model m;
  m.body = b.build();
  return m;
}

Model impactModel() {
  MeshBuilder b;
  const Color hot = rgb(255, 250, 215, 0.95f), warm = rgb(255, 200, 90, 0.85f);
  constexpr int kSpikes = 10;
  for (int i = 0; i < kSpikes; ++i) {
    const float a = 6.2831853f * i / kSpikes, a2 = 6.2831853f * (i + 0.5f) / kSpikes;
    // Long and short spikes alternate. The count must stay even, or two short ones would meet
    // where the circle closes.
    const float reach = i % 2 ? 1.0f : 0.6f;
    const Vec3 tip(std::cos(a) * reach, std::sin(a) * reach, 0);
    const Vec3 side(std::cos(a2) * 0.18f, std::sin(a2) * 0.18f, 0);
    b.tri(Vec3(0), side, tip, i % 2 ? hot : warm);
    b.tri(Vec3(0), -side, tip, warm);
  }
  b.ellipsoid({0, 0, 0}, {0.3f, 0.3f, 0.3f}, hot, 6, 3);
  Model m;
  m.body = b.build();
  m.selfLit = true;
  return m;
}

Model slugModel() {
  MeshBuilder b;
  // A round lead ball, and behind it a thin glowing trail that fades out.
  b.ellipsoid({0, 0, 0}, {0.07f, 0.07f, 0.07f}, rgb(150, 150, 160), 7, 5);
  const Color hot = rgb(255, 220, 140, 0.85f), cool = rgb(255, 150, 60, 0.15f);
  constexpr float kTrail = 2.4f;
  for (int i = 0; i < 3; ++i) {
    // Three flat blades at 0, 60 and 120 degrees; each reaches from s to -s, so half a turn covers
    // the circle.
    const float a = 3.14159265f * i / 3;
    const Vec3 s(std::cos(a) * 0.045f, std::sin(a) * 0.045f, 0);
    b.tri(s + Vec3(0, 0, -0.04f), -s + Vec3(0, 0, -0.04f), Vec3(0, 0, -kTrail * 0.5f), hot);
    b.tri(s * 0.5f + Vec3(0, 0, -kTrail * 0.5f), -s * 0.5f + Vec3(0, 0, -kTrail * 0.5f),
          Vec3(0, 0, -kTrail), cool);
  }
  Model m;
  m.body = b.build();
  return m;
}

}  // namespace wf::render
