// The icons that picture a thing of the game rather than a sign: the guns, the jungle, the
// target board and the lucky wheel. Each is drawn in units around the rectangle's centre
// (y down); the guns are long and take the rectangle's width, the others its shorter side.
#include "engine/render/icon_shapes.h"
#include "engine/render/icon_box.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace wf::render {

namespace {

constexpr float kPi = 3.14159265f;

using Shape = IconBox;

// A long gun, muzzle to the right, about 2 units long and 0.8 high. The first is a pump
// shotgun: a tube magazine under the barrel and the wooden pump on it. The second, the
// repeater, has a scope, a box magazine and a darker stock.
void longGun(const Shape& s, Color tint, bool repeater) {
  Color metal = own(tint, repeater ? rgb(58, 62, 70) : rgb(74, 78, 86));
  Color light = own(tint, repeater ? rgb(96, 102, 112) : rgb(120, 126, 136));
  Color wood = own(tint, repeater ? rgb(112, 66, 38) : rgb(160, 102, 54));
  Color grain = shade(wood, 0.8f);
  // Stock: butt plate, comb and the thin wrist into the receiver.
  s.poly({{-1.0f, -0.06f}, {-0.42f, -0.12f}, {-0.36f, 0.06f}, {-0.56f, 0.1f}, {-1.0f, 0.3f}}, wood);
  s.rect(-1.02f, -0.07f, 0.07f, 0.38f, grain);
  s.line(-0.9f, 0.13f, -0.55f, 0.04f, 0.03f, grain);
  // Receiver and trigger guard.
  s.rect(-0.42f, -0.14f, 0.4f, 0.2f, metal);
  s.ring(-0.24f, 0.12f, 0.05f, 0.09f, metal);
  s.rect(-0.26f, 0.05f, 0.03f, 0.1f, light);
  // Barrel, with a sight at the muzzle.
  s.rect(-0.04f, -0.12f, 1.04f, 0.08f, metal);
  s.rect(-0.04f, -0.12f, 1.04f, 0.025f, light);
  s.rect(0.93f, -0.17f, 0.04f, 0.05f, metal);
  if (repeater) {
    // Box magazine, a short fore-end and the scope on its two rings.
    s.poly({{-0.2f, 0.06f}, {-0.04f, 0.06f}, {-0.07f, 0.34f}, {-0.2f, 0.32f}}, metal);
    s.rect(-0.02f, -0.05f, 0.5f, 0.11f, wood);
    s.rect(-0.4f, -0.33f, 0.62f, 0.12f, metal);
    s.rect(-0.46f, -0.35f, 0.08f, 0.16f, metal);
    s.rect(0.18f, -0.36f, 0.08f, 0.18f, metal);
    s.rect(-0.38f, -0.31f, 0.56f, 0.03f, light);
    s.rect(-0.3f, -0.21f, 0.05f, 0.08f, metal);
    s.rect(0.08f, -0.21f, 0.05f, 0.08f, metal);
  } else {
    // Magazine tube under the barrel and the ribbed pump slid over it.
    s.rect(-0.02f, -0.03f, 0.86f, 0.07f, metal);
    s.rect(0.16f, -0.06f, 0.38f, 0.13f, wood);
    for (int i = 0; i < 4; ++i) s.rect(0.2f + i * 0.09f, -0.05f, 0.025f, 0.11f, grain);
  }
}

// A palm over jungle leaves: the place of the endless hunts.
void jungle(const Shape& s, Color tint) {
  Color trunk = own(tint, rgb(128, 84, 46)), ring = own(tint, rgb(96, 62, 34));
  Color leaf = own(tint, rgb(56, 150, 64)), dark = own(tint, rgb(34, 104, 48));
  Color bush = own(tint, rgb(44, 122, 56));
  // The trunk leans and curves up to the crown.
  s.poly({{-0.02f, 0.9f}, {0.2f, 0.9f}, {0.16f, 0.3f}, {0.06f, -0.3f}, {-0.06f, -0.3f}, {0.0f, 0.3f}}, trunk);
  for (int i = 0; i < 5; ++i) {
    float y = 0.75f - i * 0.22f, x = 0.09f - i * 0.02f;
    s.line(x - 0.09f, y, x + 0.09f, y - 0.03f, 0.035f, ring);
  }
  // Fronds: five long leaves drooping from the crown.
  const Vec2 top(0.0f, -0.34f);
  const float angles[] = {-2.7f, -2.05f, -1.35f, -0.6f, 0.05f};
  for (float a : angles) {
    Vec2 tip = top + Vec2(std::cos(a), std::sin(a) + 0.55f) * 0.78f;
    Vec2 mid = top + (tip - top) * 0.5f + Vec2(0, -0.14f);
    Vec2 n = glm::normalize(Vec2(-(tip - top).y, (tip - top).x)) * 0.13f;
    s.poly({top, mid + n, tip, mid - n}, leaf);
    s.line(top.x, top.y, tip.x, tip.y, 0.03f, dark);
  }
  s.circle(0.0f, -0.34f, 0.1f, dark);
  // Leaves of the undergrowth at its foot.
  s.circle(-0.62f, 0.74f, 0.26f, bush);
  s.circle(-0.35f, 0.8f, 0.2f, leaf);
  s.circle(0.6f, 0.76f, 0.24f, bush);
  s.circle(0.82f, 0.84f, 0.16f, leaf);
}

// A round target board with its rings and bull on a wooden easel.
void board(const Shape& s, Color tint) {
  Color wood = own(tint, rgb(150, 98, 52)), red = own(tint, rgb(214, 54, 48));
  Color white = own(tint, rgb(244, 240, 230)), black = own(tint, rgb(40, 40, 44));
  s.line(-0.45f, 0.2f, -0.72f, 0.95f, 0.1f, wood);
  s.line(0.45f, 0.2f, 0.72f, 0.95f, 0.1f, wood);
  s.line(0.0f, 0.3f, 0.12f, 0.95f, 0.09f, shade(wood, 0.8f));
  s.circle(0.0f, -0.12f, 0.8f, black);
  const float radii[] = {0.74f, 0.6f, 0.46f, 0.32f, 0.18f};
  for (int i = 0; i < 5; ++i) s.circle(0.0f, -0.12f, radii[i], i % 2 == 0 ? red : white);
  s.circle(0.0f, -0.12f, 0.07f, black);
}

// The lucky wheel: coloured sectors in a gold rim, the hub, and the pointer on top.
void wheel(const Shape& s, Color tint) {
  const Color sectors[] = {rgb(224, 72, 60), rgb(250, 196, 60), rgb(70, 150, 220),
                           rgb(96, 186, 90)};
  Color gold = own(tint, rgb(236, 182, 58)), dark = own(tint, rgb(60, 44, 30));
  constexpr int kSectors = 8, kSteps = 6;
  const Vec2 centre(0.0f, 0.08f);
  s.circle(centre.x, centre.y, 0.86f, shade(gold, 0.75f));
  for (int i = 0; i < kSectors; ++i) {
    std::vector<Vec2> pts{s.at(centre.x, centre.y)};
    for (int j = 0; j <= kSteps; ++j) {
      float a = (i + j / float(kSteps)) * 2 * kPi / kSectors;
      pts.push_back(s.at(centre.x + std::cos(a) * 0.74f, centre.y + std::sin(a) * 0.74f));
    }
    s.p.polygon(pts, own(tint, sectors[i % 4]));
  }
  s.ring(centre.x, centre.y, 0.74f, 0.86f, gold);
  for (int i = 0; i < kSectors; ++i) {
    float a = (i + 0.5f) * 2 * kPi / kSectors;
    s.circle(centre.x + std::cos(a) * 0.8f, centre.y + std::sin(a) * 0.8f, 0.035f,
             own(tint, rgb(255, 244, 200)));
  }
  s.circle(centre.x, centre.y, 0.16f, gold);
  s.circle(centre.x, centre.y, 0.07f, dark);
  s.poly({{-0.16f, -0.98f}, {0.16f, -0.98f}, {0.0f, -0.66f}}, dark);
}

}  // namespace

bool drawIconShape(Painter& p, const std::string& icon, SDL_FRect r, Color tint) {
  const Vec2 centre(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
  if (icon == "gun1" || icon == "gun2") {
    // About 2.1 units long and 0.8 high, with a margin: as long as the rectangle lets it be.
    float k = std::min(r.w / 2.3f, r.h / 0.9f);
    longGun(Shape{p, centre + Vec2(0, 0.04f * k), k}, tint, icon == "gun2");
    return true;
  }
  const Shape s{p, centre, std::min(r.w, r.h) * 0.45f};
  if (icon == "jungle") jungle(s, tint);
  else if (icon == "board") board(s, tint);
  else if (icon == "wheel") wheel(s, tint);
  else return false;
  return true;
}

}  // namespace wf::render
