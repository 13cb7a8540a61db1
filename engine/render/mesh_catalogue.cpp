/*
 * Generates the low-poly models in code and keeps them in a map by name. Each model function fills
 * a local MeshBuilder, and build() turns that into the body mesh; birds build a second mesh for
 * the wing. The constructor runs these functions once, sets the flags that differ from the
 * defaults, and stores the results. After that the map is only read, through find().
 */
#include "engine/render/mesh_catalogue.h"

#include "engine/render/colour.h"
#include "engine/render/effect_meshes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace wf::render {

namespace {

constexpr float kPi = 3.14159265f;

// The callers fill this by position, so reordering the colour fields would recolour the birds
// without a compile error.
struct BirdLook {
  Color body, breast, head, bill, tail, wing, wingTip;
  float size;
};

// Builds the body first and the wing second, from the same builder. Every coordinate is multiplied
// by the size, so a crow at 0.8 keeps the duck's proportions. Solids are closed and one-sided,
// while the tail and wing are single flat sheets that rely on tri() and quad() being two-sided by
// default.
Model bird(const BirdLook& k) {
  Model m;
  MeshBuilder b;
  float s = k.size;
  b.ellipsoid({0, 0, 0}, Vec3(0.19f, 0.17f, 0.42f) * s, k.body, 6, 4);
  b.ellipsoid(Vec3(0, -0.04f, 0.2f) * s, Vec3(0.16f, 0.13f, 0.2f) * s, k.breast, 6, 3);
  b.ellipsoid(Vec3(0, 0.17f, 0.42f) * s, Vec3(0.11f, 0.11f, 0.13f) * s, k.head, 6, 3);
  b.box(Vec3(0, 0.14f, 0.58f) * s, Vec3(0.05f, 0.02f, 0.07f) * s, k.bill);
  b.tri(Vec3(-0.1f, 0.02f, -0.36f) * s, Vec3(0.1f, 0.02f, -0.36f) * s,
        Vec3(0, 0.06f, -0.58f) * s, k.tail);
  m.body = b.build();
  // Right wing in hinge space: spans +X, leading edge towards +Z.
  b.quad(Vec3(0, 0, 0.16f) * s, Vec3(0.42f, 0, 0.1f) * s, Vec3(0.42f, 0, -0.14f) * s,
         Vec3(0, 0, -0.18f) * s, k.wing);
  b.tri(Vec3(0.42f, 0, 0.1f) * s, Vec3(0.8f, 0, -0.08f) * s, Vec3(0.42f, 0, -0.14f) * s,
        k.wingTip);
  // The first build() emptied the builder, so this mesh holds the wing alone, measured from the
  // hinge and not from the body's origin.
  m.wing = b.build();
  m.hinge = Vec3(0.14f, 0.08f, 0.04f) * s;
  m.bird = true;
  // Replaces the radius that build() measured from the body alone, about 0.67 * s at the bill's
  // corner, since the wing is a separate mesh. It must follow the body's build(), which would
  // overwrite it.
  m.body.radius = 0.85f * s;
  return m;
}

// Takes a finished bird, with its wing and hinge, and adds two balloons and their strings to the
// body, so they move with the body and not with the wings.
Model duckBalloon() {
  Model m = bird({rgb(140, 120, 100), rgb(190, 160, 120), rgb(60, 120, 70), rgb(240, 180, 40),
                  rgb(70, 60, 50), rgb(150, 130, 110), rgb(90, 80, 70), 1.0f});
  MeshBuilder b;
  b.ellipsoid({-0.25f, 1.3f, 0}, {0.28f, 0.34f, 0.28f}, rgb(230, 50, 60), 6, 4);
  b.ellipsoid({0.25f, 1.4f, 0.1f}, {0.26f, 0.32f, 0.26f}, rgb(60, 150, 235), 6, 4);
  b.tri({-0.2f, 0.95f, 0}, {-0.18f, 0.95f, 0}, {0, 0.12f, 0}, rgb(240, 240, 240));
  b.tri({0.2f, 1.06f, 0.1f}, {0.22f, 1.06f, 0.1f}, {0, 0.12f, 0}, rgb(240, 240, 240));
  Mesh extra = b.build();
  m.body.tris.insert(m.body.tris.end(), extra.tris.begin(), extra.tris.end());
  // Appending triangles does not update the radius. The higher balloon tops out at 1.4 + 0.32 =
  // 1.72, about 1.74 from the origin, so 1.8 takes it in.
  m.body.radius = 1.8f;
  return m;
}

Model gun(bool scoped) {
  Model m;
  MeshBuilder b;
  Color wood = rgb(120, 72, 38), metal = rgb(58, 62, 70), dark = rgb(30, 32, 36);
  // Slim near the eye: the stock sits a hand's width in front of the camera.
  b.box({0, -0.03f, -0.16f}, {0.024f, 0.04f, 0.12f}, wood);       // stock
  b.box({0, 0.02f, 0.16f}, {0.026f, 0.03f, 0.14f}, wood);         // fore-end
  b.box({0, 0.05f, 0.02f}, {0.024f, 0.024f, 0.1f}, metal);        // receiver
  // The barrel is built upright and laid forward along +Z.
  b.setTransform(glm::rotate(glm::translate(glm::mat4(1), Vec3(0, 0.06f, 0.12f)), kPi / 2,
                             Vec3(1, 0, 0)));
  // The transform turns +Y into +Z before moving the barrel, so it runs from z = 0.12, the
  // receiver's front face, to 0.12 + 0.55 = 0.67. The end that frustum() closes becomes the
  // muzzle.
  b.frustum({0, 0, 0}, 0.018f, 0.016f, 0.55f, {0, 0, 0}, dark, 6);
  // Without this reset the grip and the scope would be turned and moved along with the barrel.
  b.setTransform(glm::mat4(1));
  b.box({0, -0.04f, -0.03f}, {0.018f, 0.045f, 0.025f}, wood);     // grip
  if (scoped) {
    // The sight's tube spans z -0.06 to 0.18; the two wider end blocks overlap it slightly, so no
    // gap shows between them.
    b.box({0, 0.1f, 0.06f}, {0.02f, 0.02f, 0.12f}, dark);
    b.box({0, 0.1f, 0.2f}, {0.028f, 0.028f, 0.025f}, metal);
    b.box({0, 0.1f, -0.07f}, {0.025f, 0.025f, 0.02f}, metal);
  }
  m.body = b.build();
  return m;
}

Model reed() {
  MeshBuilder b;
  Color blade = rgb(110, 150, 60), stalk = rgb(140, 150, 70), head = rgb(105, 70, 40);
  for (int i = 0; i < 7; ++i) {
    // Steps of 2.4 radians, about 138 degrees, scatter the blades without an even ring. i % 3 sets
    // both distance and height: 0.12, 0.17 or 0.22 out, with tips at 1.4, 1.65 or 1.9.
    float a = i * 2.4f, r = 0.12f + 0.05f * (i % 3);
    Vec3 base(std::cos(a) * r, 0, std::sin(a) * r);
    Vec3 tip = base * 2.5f + Vec3(0, 1.4f + 0.25f * (i % 3), 0);
    // Perpendicular to the blade's outward direction, so each blade shows its broad side to the
    // middle of the clump.
    Vec3 side(std::sin(a) * 0.04f, 0, -std::cos(a) * 0.04f);
    b.tri(base - side, base + side, tip, i % 2 ? blade : stalk);
    if (i % 3 == 0) b.ellipsoid(tip * 0.92f, {0.045f, 0.14f, 0.045f}, head, 4, 2);
  }
  Model m;
  m.body = b.build();
  return m;
}

Model pine(float h) {
  MeshBuilder b;
  b.cylinder({0, 0, 0}, 0.22f, h * 0.35f, rgb(100, 70, 45), 5);
  Color greens[3] = {rgb(40, 95, 50), rgb(50, 110, 55), rgb(62, 125, 60)};
  for (int i = 0; i < 3; ++i)
    b.cone({0, h * (0.22f + 0.22f * i), 0}, h * (0.28f - 0.06f * i), h * 0.42f, greens[i], 7);
  Model m;
  m.body = b.build();
  return m;
}

// A coconut palm: a trunk that bends as it rises, drooping fronds with a darker midrib.
Model palm() {
  MeshBuilder b;
  const Color bark = rgb(138, 110, 74), ring = rgb(112, 88, 58);
  const Color frond = rgb(64, 150, 56), frondDark = rgb(40, 112, 44);
  Vec3 p(0);
  for (int i = 0; i < 4; ++i) {
    const Vec3 lean(0.08f + 0.09f * i, 0, 0.04f);
    b.frustum(p, 0.25f - 0.03f * i, 0.22f - 0.03f * i, 1.8f, lean, i % 2 ? ring : bark, 5);
    // Must match the top that frustum() computes, or the trunk would come apart. Radii match too:
    // one piece ends at 0.22 and the next begins there. After four pieces p is the crown, at
    // (0.86, 7.2, 0.16).
    p += Vec3(0, 1.8f, 0) + lean;
  }
  for (int i = 0; i < 7; ++i) {
    const float a = 2 * kPi * i / 7 + 0.3f * (i % 2);
    const Vec3 d(std::cos(a), 0, std::sin(a));
    const Vec3 side(-d.z, 0, d.x);
    // Pieces out from the crown, each lower than the last: the frond arches and hangs; its two
    // halves in two shades read as a fold along the midrib.
    const float reach[4] = {0, 1.1f, 2.2f, 3.3f};
    // Subtracted from the crown's height, so a negative value raises the frond: the midrib climbs
    // 0.35, then falls to 0.2 and 1.3 below the crown.
    const float drop[4] = {0, -0.35f, 0.2f, 1.3f};
    const float width[4] = {0.1f, 0.55f, 0.5f, 0.05f};
    for (int k = 0; k < 3; ++k) {
      const Vec3 a0 = p + d * reach[k] - Vec3(0, drop[k], 0);
      const Vec3 a1 = p + d * reach[k + 1] - Vec3(0, drop[k + 1], 0);
      const Color leaf = (i + k) % 2 ? frond : frondDark;
      const Vec3 l0 = a0 + side * width[k], l1 = a1 + side * width[k + 1];
      const Vec3 r0 = a0 - side * width[k], r1 = a1 - side * width[k + 1];
      // The last piece is two triangles instead of two quads, both closing on the midrib's end
      // point a1, so the frond finishes in a tip.
      if (k == 2) {
        b.tri(l0, a1, a0, leaf);
        b.tri(a0, a1, r0, shade(leaf, 0.88f));
        continue;
      }
      b.quad(l0, l1, a1, a0, leaf);
      b.quad(a0, a1, r1, r0, shade(leaf, 0.88f));
    }
  }
  b.ellipsoid(p + Vec3(0, -0.25f, 0), Vec3(0.3f, 0.2f, 0.3f), rgb(92, 70, 36), 5, 3);
  Model m;
  m.body = b.build();
  return m;
}

// A clump of big leaves on short stems, each leaf arched and two-toned along its midrib.
Model broadleaf() {
  MeshBuilder b;
  const Color leaves[3] = {rgb(38, 120, 52), rgb(52, 140, 60), rgb(30, 100, 48)};
  for (int i = 0; i < 7; ++i) {
    const float a = 2 * kPi * i / 7 + 0.4f * (i % 3);
    // Multiplying by 5 before the remainder gives lifts of 0.5, 1.2, 0.85 and so on, so
    // neighbouring leaves sit at different heights.
    const float lift = 0.5f + 0.35f * ((i * 5) % 3);
    const Vec3 d(std::cos(a), 0, std::sin(a));
    const Vec3 side(-d.z, 0, d.x);
    const Vec3 stem = d * 0.35f + Vec3(0, lift, 0);
    const Vec3 mid = d * 1.05f + Vec3(0, lift + 0.3f, 0);
    const Vec3 tip = d * 1.7f + Vec3(0, lift - 0.15f, 0);
    const Color leaf = leaves[i % 3];
    b.tri(Vec3(0, 0.05f, 0), stem, stem + side * 0.04f, rgb(70, 100, 40));
    // Four triangles share mid, which is 0.3 above the stem's end and 0.45 above the tip, so the
    // leaf bends there. The +side half keeps the plain colour and the other half takes the shaded
    // one.
    b.tri(stem, mid + side * 0.42f, mid, leaf);
    b.tri(mid, mid + side * 0.42f, tip, leaf);
    b.tri(stem, mid, mid - side * 0.42f, shade(leaf, 0.85f));
    b.tri(mid, tip, mid - side * 0.42f, shade(leaf, 0.85f));
  }
  Model m;
  m.body = b.build();
  return m;
}

// Low fern fronds fanning from the ground.
Model fern() {
  MeshBuilder b;
  const Color green = rgb(74, 150, 58), dark = rgb(52, 120, 46);
  for (int i = 0; i < 7; ++i) {
    const float a = 2 * kPi * i / 7;
    const Vec3 d(std::cos(a), 0, std::sin(a));
    const Vec3 side(-d.z * 0.16f, 0, d.x * 0.16f);
    const Vec3 mid = d * 0.6f + Vec3(0, 0.55f, 0), tip = d * 1.15f + Vec3(0, 0.2f, 0);
    // quad() splits along the line from root to tip. The two middle corners stand well above that
    // line, so the frond folds into a trough instead of lying flat.
    b.quad(Vec3(0), mid + side, tip, mid - side, i % 2 ? green : dark);
  }
  Model m;
  m.body = b.build();
  return m;
}

// A rainforest tree: a tall pale trunk on buttress roots, a broad lumpy crown, and vines
// hanging from it with leaves along them.
Model jungleTree(float h) {
  MeshBuilder b;
  const Color bark = rgb(150, 138, 112), root = rgb(124, 112, 90);
  b.frustum({0, 0, 0}, 0.5f, 0.28f, h * 0.72f, {0.2f, 0, 0}, bark, 5);
  for (int i = 0; i < 4; ++i) {
    const float a = kPi * 0.5f * i + 0.4f;
    const Vec3 d(std::cos(a), 0, std::sin(a));
    b.tri(d * 1.1f, d * 0.2f + Vec3(0, 1.6f, 0), d * 0.2f, root);
  }
  // Repeats the top of the trunk's frustum, its height and its lean of 0.2; change one with the
  // other, or the crown and vines will leave the trunk.
  const Vec3 top(0.2f, h * 0.72f, 0);
  const Color crown[3] = {rgb(36, 104, 46), rgb(48, 124, 52), rgb(30, 90, 42)};
  // A jitter of 0.15 is above the ellipsoid's smoothing limit, so the crown is drawn in facets.
  // The differing seeds give each lump its own shape.
  b.ellipsoid(top + Vec3(0, 0.8f, 0), Vec3(h * 0.34f, h * 0.15f, h * 0.32f), crown[0], 7, 3, 0.15f, 41);
  b.ellipsoid(top + Vec3(h * 0.2f, 0.3f, h * 0.1f), Vec3(h * 0.22f, h * 0.12f, h * 0.2f), crown[1], 6, 3, 0.15f, 43);
  b.ellipsoid(top + Vec3(-h * 0.2f, 0.5f, -h * 0.08f), Vec3(h * 0.2f, h * 0.13f, h * 0.22f), crown[2], 6, 3, 0.15f, 45);
  const Color vine = rgb(70, 96, 40), vineLeaf = rgb(58, 132, 50);
  for (int i = 0; i < 4; ++i) {
    const float a = 2 * kPi * i / 4 + 0.5f;
    const Vec3 from = top + Vec3(std::cos(a) * h * 0.26f, -0.2f, std::sin(a) * h * 0.24f);
    // Vine lengths cycle through 0.3, 0.38 and 0.46 of h. For h = 11 the vines start at y = 7.72
    // and the longest drops 5.06, ending 2.66 above the ground.
    const float length = h * (0.3f + 0.08f * (i % 3));
    const Vec3 side(-std::sin(a) * 0.05f, 0, std::cos(a) * 0.05f);
    const Vec3 to = from - Vec3(0, length, 0) + Vec3(std::cos(a), 0, std::sin(a)) * 0.3f;
    b.quad(from - side, from + side, to + side, to - side, vine);
    for (int k = 1; k < 4; ++k) {
      // Leaves hang at a quarter, half and three quarters of the vine, leaving both ends bare.
      const Vec3 at = from + (to - from) * (k / 4.0f);
      b.tri(at, at + side * 5.0f + Vec3(0, -0.15f, 0), at + Vec3(0, -0.35f, 0), vineLeaf);
    }
  }
  Model m;
  m.body = b.build();
  return m;
}

Model bush() {
  MeshBuilder b;
  b.ellipsoid({0, 0.55f, 0}, {0.9f, 0.6f, 0.8f}, rgb(55, 115, 50), 7, 4, 0.12f, 3);
  b.ellipsoid({0.6f, 0.45f, 0.3f}, {0.55f, 0.45f, 0.5f}, rgb(70, 130, 55), 6, 3, 0.12f, 5);
  b.ellipsoid({-0.5f, 0.4f, -0.3f}, {0.5f, 0.4f, 0.55f}, rgb(45, 100, 45), 6, 3, 0.12f, 7);
  Model m;
  m.body = b.build();
  return m;
}

Model rock() {
  MeshBuilder b;
  // The centre is lower than the vertical radius, so even the least jitter, 0.6 * 0.8 = 0.48
  // against 0.35, leaves the bottom sunk in the ground.
  b.ellipsoid({0, 0.35f, 0}, {0.9f, 0.6f, 0.7f}, rgb(128, 124, 118), 6, 4, 0.2f, 11);
  b.ellipsoid({0.7f, 0.2f, 0.4f}, {0.4f, 0.3f, 0.35f}, rgb(110, 106, 100), 5, 3, 0.2f, 13);
  Model m;
  m.body = b.build();
  return m;
}

Model stand() {
  // A ground-level hide: plank floor, a chest-high front wall and corner posts, open above so
  // the sky stays free. The player's eyes are 1.7 above its origin, 0.3 behind its centre.
  MeshBuilder b;
  Color wood = rgb(125, 85, 50), dark = rgb(95, 62, 36), straw = rgb(150, 110, 70);
  b.box({0, 0.05f, 0}, {1.1f, 0.05f, 1.0f}, dark);
  // The front wall's top is at 1.05 and the rail spans 1.04 to 1.12, covering the joint. Walls
  // stand at the front and sides only, so the back is open.
  b.box({0, 0.55f, 1.05f}, {1.15f, 0.5f, 0.06f}, wood);
  b.box({-1.15f, 0.45f, 0.2f}, {0.06f, 0.4f, 0.85f}, wood);
  b.box({1.15f, 0.45f, 0.2f}, {0.06f, 0.4f, 0.85f}, wood);
  for (float x : {-1.15f, 1.15f}) b.box({x, 0.7f, 1.05f}, {0.08f, 0.7f, 0.08f}, dark);
  b.box({0, 1.08f, 1.05f}, {1.2f, 0.04f, 0.1f}, straw);  // the rail a gun rests on
  Model m;
  m.body = b.build();
  return m;
}

Model cloud() {
  // About 6 wide: scenes scale clouds up to the size they want.
  MeshBuilder b;
  Color white = rgb(250, 252, 255), shadow = rgb(228, 234, 244);
  // A jitter of 0.04 stays under the 0.05 limit in ellipsoid(), so the outline is slightly uneven
  // while the shading remains smooth; 0.05 or more would turn the clouds into facets.
  b.ellipsoid({0, 0, 0}, {2.2f, 0.8f, 1.5f}, white, 8, 4, 0.04f, 21);
  b.ellipsoid({1.7f, -0.15f, 0.25f}, {1.5f, 0.6f, 1.1f}, shadow, 7, 4, 0.04f, 23);
  b.ellipsoid({-1.7f, -0.1f, -0.25f}, {1.6f, 0.65f, 1.2f}, white, 7, 4, 0.04f, 25);
  b.ellipsoid({0.5f, 0.55f, 0}, {1.25f, 0.62f, 1.0f}, white, 7, 4, 0.04f, 27);
  Model m;
  m.body = b.build();
  m.selfLit = true;
  return m;
}

Model burst(Color a, Color c, float height, int spikes, float spread) {
  MeshBuilder b;
  for (int i = 0; i < spikes; ++i) {
    float ang = 2 * kPi * i / spikes;
    Vec3 d(std::cos(ang), 0, std::sin(ang)), side(-d.z * 0.12f, 0, d.x * 0.12f);
    Vec3 base = d * 0.25f;
    // Odd spikes reach the full height and even ones 0.7 of it: 1.6 and 1.12 for the splash. With
    // an odd number of spikes, the last and first are both short and share a colour.
    Vec3 tip = d * spread + Vec3(0, height * (0.7f + 0.3f * (i % 2)), 0);
    b.tri(base - side, base + side, tip, i % 2 ? a : c);
  }
  Model m;
  m.body = b.build();
  return m;
}

Model dust() {
  MeshBuilder b;
  b.ellipsoid({0, 0.35f, 0}, {0.6f, 0.4f, 0.6f}, rgb(165, 140, 105, 0.9f), 5, 3, 0.2f, 31);
  b.ellipsoid({0.45f, 0.25f, 0.2f}, {0.4f, 0.3f, 0.4f}, rgb(180, 155, 120, 0.9f), 5, 3, 0.2f, 33);
  b.ellipsoid({-0.4f, 0.3f, -0.2f}, {0.45f, 0.35f, 0.4f}, rgb(150, 125, 95, 0.9f), 5, 3, 0.2f, 35);
  Model m;
  m.body = b.build();
  return m;
}

Model muzzle() {
  MeshBuilder b;
  Color hot = rgb(255, 240, 150), warm = rgb(255, 170, 40);
  for (int i = 0; i < 6; ++i) {
    float a = 2 * kPi * i / 6;
    Vec3 d(std::cos(a) * 0.06f, std::sin(a) * 0.06f, 0);
    // Each base crosses the whole width through the axis. Spikes i and i + 3 share a base line,
    // but lean to opposite sides and take different colours.
    b.tri(d, -d, Vec3(d.y, -d.x, 0) * 0.3f + Vec3(0, 0, 0.3f), i % 2 ? hot : warm);
    b.tri(Vec3(0), d * 2.2f + Vec3(0, 0, 0.05f), Vec3(-d.y, d.x, 0) * 0.8f, warm);
  }
  Model m;
  m.body = b.build();
  return m;
}

Model bullet(bool special) {
  MeshBuilder b;
  if (special) {
    b.ellipsoid({0, 0, 0}, {0.06f, 0.06f, 0.16f}, rgb(255, 70, 40), 6, 3);
    // The two slivers cross at right angles, one flat and one upright, so the streak is seen from
    // the side as well as from above. They trail along -Z, behind a bullet heading for +Z.
    b.tri({-0.05f, 0, -0.05f}, {0.05f, 0, -0.05f}, {0, 0, -1.2f}, rgb(255, 180, 60, 0.8f));
    b.tri({0, -0.05f, -0.05f}, {0, 0.05f, -0.05f}, {0, 0, -1.2f}, rgb(255, 140, 40, 0.8f));
  } else {
    b.ellipsoid({0, 0, 0}, {0.025f, 0.025f, 0.08f}, rgb(200, 160, 70), 5, 3);
    b.tri({-0.015f, 0, 0}, {0.015f, 0, 0}, {0, 0, -0.9f}, rgb(255, 230, 150, 0.7f));
  }
  Model m;
  m.body = b.build();
  return m;
}

}  // namespace

MeshCatalogue::MeshCatalogue() {
  models_["duck"] = bird({rgb(150, 150, 145), rgb(125, 80, 55), rgb(30, 110, 60),
                          rgb(235, 190, 40), rgb(40, 40, 45), rgb(120, 110, 100),
                          rgb(70, 80, 120), 1.0f});
  models_["duck_board"] = bird({rgb(235, 190, 60), rgb(245, 215, 110), rgb(200, 60, 40),
                                rgb(250, 140, 30), rgb(160, 110, 30), rgb(240, 175, 40),
                                rgb(200, 60, 40), 1.05f});
  models_["duck_balloon"] = duckBalloon();
  Model crow = bird({rgb(35, 35, 42), rgb(45, 45, 52), rgb(28, 28, 34), rgb(70, 65, 60),
                     rgb(25, 25, 30), rgb(40, 40, 48), rgb(20, 20, 26), 0.8f});
  // Set before the copy into the map below; a change to this local afterwards would not reach the
  // stored model.
  crow.flapHz = 4;
  models_["crow"] = crow;
  models_["gun1"] = gun(false);
  models_["gun2"] = gun(true);
  models_["gun1"].inHand = models_["gun2"].inHand = true;
  models_["bullet"] = bullet(false);
  models_["bullet_special"] = bullet(true);
  models_["splash"] = burst(rgb(225, 240, 255, 0.9f), rgb(160, 200, 235, 0.9f), 1.6f, 9, 0.8f);
  models_["dust"] = dust();
  models_["muzzle"] = muzzle();
  models_["muzzle"].inHand = true;
  models_["reed"] = reed();
  models_["tree"] = pine(8);
  models_["palm"] = palm();
  models_["broadleaf"] = broadleaf();
  models_["fern"] = fern();
  models_["jungle_tree"] = jungleTree(11);
  models_["bush"] = bush();
  models_["rock"] = rock();
  models_["stand"] = stand();
  models_["cloud"] = cloud();
  models_["feather"] = featherModel();
  models_["impact"] = impactModel();
  models_["slug"] = slugModel();
}

// Looks the name up without inserting, unlike operator[], which would add an empty model. The
// pointer belongs to the catalogue and stays valid as long as it does.
const Model* MeshCatalogue::find(const std::string& name) const {
  auto it = models_.find(name);
  return it == models_.end() ? nullptr : &it->second;
}

}  // namespace wf::render
