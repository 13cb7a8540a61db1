// Icons drawn with primitives in a unit box (-1..1, y down) scaled into the target rectangle.
#include "engine/render/sprites.h"

#include "engine/render/icon_shapes.h"
#include "engine/render/icon_box.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace wf::render {

namespace {

constexpr float kPi = 3.14159265f;

using Box = IconBox;

// Uses the tint directly rather than through own(), so a white tint gives a white sign.
void fire(const Box& b) {
  b.ring(0, 0, 0.52f, 0.68f, b.col);
  b.circle(0, 0, 0.16f, b.col);
  b.rect(-0.07f, -0.95f, 0.14f, 0.5f, b.col);
  b.rect(-0.07f, 0.45f, 0.14f, 0.5f, b.col);
  b.rect(-0.95f, -0.07f, 0.5f, 0.14f, b.col);
  b.rect(0.45f, -0.07f, 0.5f, 0.14f, b.col);
}

void coin(const Box& b) {
  Color gold = own(b.col, rgb(250, 200, 50));
  // A dark rim, so the coin reads on the orange buttons as well as on the dark boxes.
  b.circle(0, 0, 0.92f, shade(gold, 0.42f));
  // The face sits 0.04 above the rim's centre, which leaves 0.08 of rim at the top and 0.16 at the
  // bottom, like a thick lower edge.
  b.circle(0, -0.04f, 0.8f, gold);
  b.ring(0, -0.04f, 0.55f, 0.64f, shade(gold, 0.8f));
  b.rect(-0.1f, -0.38f, 0.2f, 0.68f, shade(gold, 0.8f));
}

void energy(const Box& b) {
  Color y = own(b.col, rgb(255, 220, 60));
  // The bolt once larger in a dark tone behind itself: a rim that reads on the orange buttons.
  auto bolt = [&](float k, Color c) {
    // Two triangles, one the other turned by half a turn, and a slanted middle piece that shares
    // their corners, so the zigzag is built from convex parts.
    b.poly({{0.2f * k, -0.95f * k}, {-0.55f * k, 0.12f * k}, {-0.05f * k, 0.12f * k}}, c);
    b.poly({{-0.2f * k, 0.95f * k}, {0.55f * k, -0.12f * k}, {0.05f * k, -0.12f * k}}, c);
    b.poly({{-0.55f * k, 0.12f * k}, {0.05f * k, -0.12f * k}, {0.55f * k, -0.12f * k},
            {-0.05f * k, 0.12f * k}}, c);
  };
  // Larger copy first, or it would hide the bright one. Its tip reaches 1.08, just outside the
  // unit box but inside the margin drawIcon leaves.
  bolt(1.14f, shade(y, 0.4f));
  bolt(1, y);
}

void bullet(const Box& b) {
  Color brass = own(b.col, rgb(225, 170, 60)), lead = own(b.col, rgb(190, 190, 200));
  // A dark rim round the whole cartridge, so the brass reads on the orange buttons too.
  Color rim = shade(brass, 0.35f);
  // The rim pieces are the cartridge's own shapes made larger, by 0.08 at the sides, and all of
  // them come before the brass so none covers it.
  b.rect(-0.36f, -0.28f, 0.72f, 1.21f, rim);
  b.rect(-0.42f, 0.64f, 0.84f, 0.32f, rim);
  b.poly({{-0.36f, -0.2f}, {0.36f, -0.2f}, {0.27f, -0.66f}, {0, -1.0f}, {-0.27f, -0.66f}}, rim);
  b.rect(-0.28f, -0.2f, 0.56f, 1.05f, brass);
  b.rect(-0.34f, 0.72f, 0.68f, 0.16f, shade(brass, 0.75f));
  b.poly({{-0.28f, -0.2f}, {0.28f, -0.2f}, {0.2f, -0.62f}, {0, -0.9f}, {-0.2f, -0.62f}}, lead);
}

// Faces right, with the wing drawn last so that it lies on the body.
void duck(const Box& b) {
  Color body = own(b.col, rgb(140, 110, 80)), head = own(b.col, rgb(40, 130, 70));
  Color bill = own(b.col, rgb(245, 190, 40));
  b.circle(-0.1f, 0.25f, 0.55f, body);
  b.poly({{-0.65f, 0.1f}, {-1.0f, -0.15f}, {-0.55f, 0.45f}}, body);
  b.circle(0.45f, -0.35f, 0.3f, head);
  b.poly({{0.7f, -0.42f}, {1.0f, -0.3f}, {0.7f, -0.22f}}, bill);
  b.poly({{-0.4f, 0.05f}, {0.3f, 0.05f}, {-0.05f, -0.35f}}, shade(body, 0.8f));
}

void pause(const Box& b) {
  b.rect(-0.55f, -0.7f, 0.38f, 1.4f, b.col);
  b.rect(0.17f, -0.7f, 0.38f, 1.4f, b.col);
}

void back(const Box& b) {
  b.poly({{-0.85f, 0}, {-0.1f, -0.7f}, {-0.1f, 0.7f}}, b.col);
  b.rect(-0.15f, -0.25f, 0.95f, 0.5f, b.col);
}

// Fills only the left half of the box, leaving the right for the waves that sound() adds.
void speaker(const Box& b) {
  b.rect(-0.85f, -0.28f, 0.35f, 0.56f, b.col);
  b.poly({{-0.5f, -0.28f}, {-0.05f, -0.7f}, {-0.05f, 0.7f}, {-0.5f, 0.28f}}, b.col);
}

void sound(const Box& b) {
  speaker(b);
  for (int i = 0; i < 2; ++i) {
    float r = 0.35f + 0.3f * i;
    // Six short lines approximate each wave, from -0.66 to 0.66 radians around the speaker's
    // mouth, at radius 0.35 and then 0.65.
    for (int s = -3; s < 3; ++s) {
      float a0 = s * 0.22f, a1 = (s + 1) * 0.22f;
      b.line(0.05f + std::cos(a0) * r, std::sin(a0) * r, 0.05f + std::cos(a1) * r,
             std::sin(a1) * r, 0.12f, b.col);
    }
  }
}

void music(const Box& b) {
  b.circle(-0.45f, 0.55f, 0.26f, b.col);
  b.circle(0.45f, 0.4f, 0.26f, b.col);
  // Each stem ends level with the centre of its note: -0.75 + 1.3 = 0.55 here, and -0.9 + 1.3 =
  // 0.4 for the other.
  b.rect(-0.27f, -0.75f, 0.12f, 1.3f, b.col);
  b.rect(0.63f, -0.9f, 0.12f, 1.3f, b.col);
  b.poly({{-0.27f, -0.75f}, {0.75f, -0.9f}, {0.75f, -0.62f}, {-0.27f, -0.47f}}, b.col);
}

void lock(const Box& b) {
  b.ring(0, -0.3f, 0.32f, 0.5f, b.col);
  // Drawn over the ring, whose lower part it hides so that only the shackle's arch shows.
  b.rect(-0.65f, -0.2f, 1.3f, 1.05f, b.col);
  b.circle(0, 0.25f, 0.13f, shade(b.col, 0.35f));
  b.rect(-0.05f, 0.25f, 0.1f, 0.32f, shade(b.col, 0.35f));
}

void star(const Box& b) {
  Color gold = own(b.col, rgb(255, 210, 60));
  // Drawn once larger in a dark tone first: a rim that reads on the orange buttons.
  auto shape = [&](float k, Color c) {
    // The centre comes first and the outline follows as a fan around it. The loop runs to 10
    // inclusive, because the last point repeats the first and closes the star.
    std::vector<Vec2> pts{b.at(0, 0.05f)};
    for (int i = 0; i <= 10; ++i) {
      // Starts straight up, as y points down, and steps 36 degrees between outer and inner
      // corners.
      float a = -kPi / 2 + i * kPi / 5;
      float r = (i % 2 ? 0.42f : 0.95f) * k;
      pts.push_back(b.at(std::cos(a) * r, std::sin(a) * r + 0.05f));
    }
    b.p.polygon(pts, c);
  };
  shape(1.12f, shade(gold, 0.4f));
  shape(1, gold);
}

void whistle(const Box& b) {
  b.circle(0.25f, 0.2f, 0.55f, b.col);
  b.rect(-0.95f, -0.35f, 1.2f, 0.42f, b.col);
  b.circle(0.25f, 0.2f, 0.2f, shade(b.col, 0.4f));
  b.ring(-0.7f, -0.6f, 0.12f, 0.2f, b.col);
}

// A magnifier with a plus (closer) or a minus (farther) in the lens.
void magnifier(const Box& b, bool closer) {
  b.ring(-0.18f, -0.18f, 0.5f, 0.68f, b.col);
  b.line(0.3f, 0.3f, 0.82f, 0.82f, 0.28f, b.col);
  b.rect(-0.45f, -0.25f, 0.54f, 0.14f, b.col);
  // Both bars are centred on the lens at (-0.18, -0.18), so the upright one turns the minus into
  // an even plus.
  if (closer) b.rect(-0.25f, -0.45f, 0.14f, 0.54f, b.col);
}

void play(const Box& b) { b.poly({{-0.45f, -0.72f}, {0.72f, 0}, {-0.45f, 0.72f}}, b.col); }

void restart(const Box& b) {
  for (int s = 0; s < 9; ++s) {
    // Segments start 0.58 apart but span 0.62, so they overlap and the joints don't gape. Nine of
    // them end at 4.66 radians, leaving the upper right open for the arrow head.
    float a0 = -0.6f + s * 0.58f, a1 = a0 + 0.62f;
    b.line(std::cos(a0) * 0.62f, std::sin(a0) * 0.62f, std::cos(a1) * 0.62f,
           std::sin(a1) * 0.62f, 0.2f, b.col);
  }
  b.poly({{0.4f, -0.75f}, {0.95f, -0.55f}, {0.5f, -0.1f}}, b.col);
}

// A cup on a stepped plinth: the leaderboard.
void trophy(const Box& b) {
  Color gold = own(b.col, rgb(250, 200, 60)), rim = shade(gold, 0.42f);
  Color base = own(b.col, rgb(120, 78, 44));
  // `g` pushes the outline outwards by a fixed width instead of scaling it, so the handles keep
  // their centres: at 0.08 their ring of 0.2 to 0.32 becomes 0.12 to 0.4.
  auto cup = [&](float g, Color c) {
    b.poly({{-0.55f - g, -0.85f - g}, {0.55f + g, -0.85f - g}, {0.42f + g, -0.2f},
            {0.12f + g, 0.12f + g}, {-0.12f - g, 0.12f + g}, {-0.42f - g, -0.2f}}, c);
    b.ring(-0.55f, -0.52f, 0.2f - g, 0.32f + g, c);
    b.ring(0.55f, -0.52f, 0.2f - g, 0.32f + g, c);
    b.rect(-0.1f - g, 0.1f, 0.2f + 2 * g, 0.34f, c);
  };
  cup(0.08f, rim);
  cup(0, gold);
  // Starts at 0.42, just above the stem's end at 0.44, so no gap shows between cup and plinth.
  b.rect(-0.52f, 0.42f, 1.04f, 0.22f, shade(base, 0.7f));
  b.rect(-0.66f, 0.62f, 1.32f, 0.3f, base);
  // The white carries gold's alpha, so mixing changes the colour but leaves a faded icon's
  // transparency alone.
  b.rect(-0.3f, -0.72f, 0.14f, 0.4f, mix(gold, rgb(255, 255, 255, gold.a), 0.55f));
}

// A die showing five: the mini-games, played for prizes.
void dice(const Box& b) {
  Color face = own(b.col, rgb(248, 244, 236)), pip = own(b.col, rgb(200, 40, 40));
  Color rim = own(b.col, rgb(60, 40, 30));
  Vec2 a = b.at(-0.86f, -0.86f);
  // IconBox has no rounded rectangle, so the painter is called directly: the corner goes through
  // at() and each length is multiplied by k.
  b.p.roundedRect(a.x, a.y, 1.72f * b.k, 1.72f * b.k, 0.36f * b.k, rim);
  a = b.at(-0.74f, -0.74f);
  b.p.roundedRect(a.x, a.y, 1.48f * b.k, 1.48f * b.k, 0.28f * b.k, face);
  for (Vec2 q : {Vec2(-0.4f, -0.4f), Vec2(0.4f, -0.4f), Vec2(0, 0), Vec2(-0.4f, 0.4f),
                 Vec2(0.4f, 0.4f)})
    b.circle(q.x, q.y, 0.15f, pip);
}

// An open door with an arrow leaving through it: quit the game, not a step back.
void exitDoor(const Box& b) {
  Color frame = b.col, door = shade(b.col, 0.55f);
  b.rect(-0.8f, -0.9f, 0.14f, 1.8f, frame);
  b.rect(-0.8f, -0.9f, 0.95f, 0.14f, frame);
  b.rect(-0.8f, 0.76f, 0.95f, 0.14f, frame);
  // The leaf hangs from the frame's inner edge at -0.66, and its free edge sits lower, which makes
  // it look swung open. The arrow must come after it to pass in front.
  b.poly({{-0.66f, -0.76f}, {-0.05f, -0.56f}, {-0.05f, 0.9f}, {-0.66f, 0.76f}}, door);
  b.rect(-0.2f, -0.07f, 0.75f, 0.16f, frame);
  b.poly({{0.45f, -0.36f}, {0.95f, 0.01f}, {0.45f, 0.38f}}, frame);
}

// Three linked dots: pass the game on.
void share(const Box& b) {
  // Links first, so the dots cover their ends.
  b.line(-0.5f, 0, 0.5f, -0.55f, 0.14f, b.col);
  b.line(-0.5f, 0, 0.5f, 0.55f, 0.14f, b.col);
  b.circle(-0.5f, 0, 0.27f, b.col);
  b.circle(0.5f, -0.55f, 0.27f, b.col);
  b.circle(0.5f, 0.55f, 0.27f, b.col);
}

// Four tiles: a shelf of other games.
void more(const Box& b) {
  // Tiles of 0.7 starting at -0.78 and 0.08 leave a gap of 0.16 and end at 0.78, which keeps the
  // group centred.
  for (float y : {-0.78f, 0.08f})
    for (float x : {-0.78f, 0.08f}) {
      Vec2 a = b.at(x, y);
      b.p.roundedRect(a.x, a.y, 0.7f * b.k, 0.7f * b.k, 0.16f * b.k, b.col);
    }
}

}  // namespace

// The pictures of drawIconShape are tried first, so a name known there wins over one in the table
// below. An unknown name draws nothing and returns false.
bool drawIcon(Painter& p, const std::string& icon, SDL_FRect r, Color tint) {
  if (drawIconShape(p, icon, r, tint)) return true;
  // Built on the first call and kept, since drawing icons should not rebuild the table each time.
  static const std::map<std::string, std::function<void(const Box&)>> icons{
      {"fire", fire},       {"pause", pause},     {"coin", coin},   {"energy", energy},
      {"bullet", bullet},   {"duck", duck},       {"whistle", whistle},
      {"back", back},       {"sound", sound},     {"music", music}, {"lock", lock},
      {"star", star},       {"trophy", trophy},   {"dice", dice},   {"exit", exitDoor},
      {"share", share},     {"more", more},
      {"zoom_in", [](const Box& b) { magnifier(b, true); }},
      {"zoom_out", [](const Box& b) { magnifier(b, false); }},
      {"play", play},       {"restart", restart}};
  auto it = icons.find(icon);
  if (it == icons.end()) return false;
  float side = std::min(r.w, r.h);
  // One unit is 0.45 of the shorter side, which leaves a margin for the rims. In a 100 x 60
  // rectangle k is 27, so the box is 54 pixels wide with 3 to spare above and below.
  Box b{p, Vec2(r.x + r.w * 0.5f, r.y + r.h * 0.5f), side * 0.45f, tint};
  it->second(b);
  return true;
}

}  // namespace wf::render
