#include "engine/render/sprites.h"

#include <algorithm>
#include <cmath>

namespace wf::render {

namespace {

bool isWhite(Color c) { return c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f; }

// A white tint keeps the sprite's own colour; any other tint becomes the sprite's colour, so a
// scene can colour a button without fighting the default amber.
Color baseColour(Color own, Color tint) {
  Color c = isWhite(tint) ? own : tint;
  c.a = own.a * tint.a;
  return c;
}

Color dimmed(Color c) {
  float grey = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
  Color g = mix(c, Color{grey, grey, grey, c.a}, 0.7f);
  g.a = c.a * 0.6f;
  return shade(g, 0.8f);
}

// How a bevelled button is made: its body, its rim (a dark shade of the body unless given),
// the rim's width and how much the top half shines.
struct Bevel {
  Color body;
  const Color* rim = nullptr;
  float inset = 2.5f;
  float shine = 0.22f;
};

void bevelled(Painter& p, SDL_FRect r, float radius, const Bevel& bevel, const SpriteLook& look) {
  float s = look.scale;
  float lift = look.pressed ? 0 : 4 * s;
  float sink = look.pressed ? 3 * s : 0;
  float h = r.h - 4 * s;
  Color body = look.pressed ? shade(bevel.body, 0.82f) : bevel.body;
  if (look.dimmed) body = dimmed(body);
  Color edge = bevel.rim ? *bevel.rim : shade(body, 0.55f);
  if (bevel.rim && look.dimmed) edge = dimmed(edge);
  edge.a = body.a;
  if (lift > 0) p.roundedRect(r.x, r.y + lift, r.w, h, radius, shade(edge, bevel.rim ? 0.3f : 0.8f));
  float y = r.y + sink;
  p.roundedRect(r.x, y, r.w, h, radius, edge);
  float in = bevel.inset * s;
  p.roundedRect(r.x + in, y + in, r.w - 2 * in, h - 2 * in, radius - in, body);
  Color hi = mix(body, Color{1, 1, 1, body.a}, look.pressed ? bevel.shine * 0.36f : bevel.shine);
  p.roundedRect(r.x + in * 2, y + in * 1.6f, r.w - 4 * in, (h - 2 * in) * 0.45f,
                std::max(0.0f, radius - in * 2), hi);
}

void bevelled(Painter& p, SDL_FRect r, float radius, Color base, const SpriteLook& look) {
  bevelled(p, r, radius, Bevel{base}, look);
}

void bevelledRound(Painter& p, SDL_FRect r, Color base, const SpriteLook& look) {
  float s = look.scale;
  float rad = std::min(r.w, r.h) * 0.5f - 2 * s;
  Vec2 c(r.x + r.w * 0.5f, r.y + r.h * 0.5f - 2 * s);
  Color body = look.pressed ? shade(base, 0.82f) : base;
  if (look.dimmed) body = dimmed(body);
  Color edge = shade(body, 0.55f);
  if (!look.pressed) p.circle(c + Vec2(0, 4 * s), rad, shade(edge, 0.8f));
  if (look.pressed) c.y += 3 * s;
  p.circle(c, rad, edge);
  p.circle(c, rad - 2.5f * s, body);
  p.circle(c - Vec2(0, rad * 0.18f), rad * 0.68f, mix(body, Color{1, 1, 1, body.a},
                                                       look.pressed ? 0.06f : 0.16f));
}

// The one action a screen is about: the bevelled button in its own colour, in a gold frame that
// sets it apart from every other button on the screen.
void goButton(Painter& p, SDL_FRect r, float radius, Color base, const SpriteLook& look) {
  float s = look.scale, f = 3 * s;
  Color frame = rgb(255, 226, 120, base.a);
  if (look.dimmed) frame = dimmed(frame);
  p.roundedRect(r.x - f, r.y - f + (look.pressed ? 3 * s : 0), r.w + 2 * f, r.h - 4 * s + 2 * f,
                radius + f, frame);
  bevelled(p, r, radius, base, look);
}

// A secondary button: a dark slate plate with a light rim, quieter than the amber of the main
// actions, so a screen of them still shows which button matters.
void quietButton(Painter& p, SDL_FRect r, float radius, Color tint, const SpriteLook& look) {
  static const Color kRim = rgb(236, 204, 128);
  bevelled(p, r, radius, Bevel{baseColour(rgb(30, 46, 60, 0.94f), tint), &kRim, 2, 0.1f}, look);
}

// The tint alpha from which a panel counts as solid (windows are drawn at 0.96).
constexpr float kSolidPanel = 0.95f;

void panel(Painter& p, SDL_FRect r, Color tint, float s) {
  Color fill = mul(rgb(24, 34, 44, 0.93f), tint);
  Color border = rgb(236, 204, 128, 0.95f * tint.a);
  float radius = std::min(18 * s, std::min(r.w, r.h) * 0.25f);
  float b = std::max(1.0f, 3 * s);
  p.roundedRect(r.x, r.y, r.w, r.h, radius, border);
  // At full strength the fill over the border's plate lets under 1 % of what is behind through,
  // so the inside is painted as the opaque colour the two make (the same to a level or two):
  // then nothing under a window needs drawing. Fading panels and see-through plates keep
  // their blend.
  const bool solid = tint.a >= kSolidPanel;
  Color inside = solid ? flattenOver(fill, border) : fill;
  p.roundedRect(r.x + b, r.y + b, r.w - 2 * b, r.h - 2 * b, radius - b, inside);
  // Large panels get a lighter title band; on small boxes it would read as a selected row.
  if (r.h > 300 * s) {
    Color band = mix(fill, rgb(255, 255, 255, fill.a), 0.06f);
    if (solid) band = flattenOver(band, inside);
    p.roundedRect(r.x + b * 2, r.y + b * 2, r.w - 4 * b, std::min(r.h * 0.3f, 60 * s),
                  std::max(0.0f, radius - 2 * b), band);
  }
}

const Color kAmber = rgb(246, 168, 44);

// The button looks, each also as "<look>_pressed"; false for a name that is none of them.
bool drawButton(Painter& p, const std::string& name, SDL_FRect r, float radius, Color tint,
                const SpriteLook& look) {
  static const std::string kPressed = "_pressed";
  SpriteLook l = look;
  std::string base = name;
  if (base.size() > kPressed.size() &&
      base.compare(base.size() - kPressed.size(), kPressed.size(), kPressed) == 0) {
    base.resize(base.size() - kPressed.size());
    l.pressed = true;
  }
  if (base == "button") {
    bevelled(p, r, radius, baseColour(kAmber, tint), l);
  } else if (base == "button_greyed") {
    // Pressable still (it says why it cannot act), but it looks as little live as it is.
    l.dimmed = true;
    bevelled(p, r, radius, baseColour(kAmber, tint), l);
  } else if (base == "button_go") {
    goButton(p, r, radius, baseColour(rgb(92, 190, 72), tint), l);
  } else if (base == "button_quiet") {
    quietButton(p, r, radius, tint, l);
  } else if (base == "button_locked") {
    bevelled(p, r, radius, baseColour(rgb(128, 132, 140), tint), l);
    // Tucked into the top-right corner, clear of a two-digit caption.
    const float s = l.scale, side = std::min(r.h * 0.36f, r.w * 0.22f);
    SDL_FRect lock{r.x + r.w - side - 5 * s, r.y + 5 * s + (l.pressed ? 3 * s : 0), side, side};
    drawIcon(p, "lock", lock, rgb(250, 250, 250, tint.a));
  } else {
    return false;
  }
  return true;
}

}  // namespace

void drawCrosshair(Painter& p, SDL_FRect r, Color tint) {
  Vec2 c(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
  float rad = std::min(r.w, r.h) * 0.5f;
  float w = std::max(1.5f, rad * 0.07f);
  Color shadow{0, 0, 0, 0.45f * tint.a};
  p.ring(c, rad * 0.62f - w * 0.5f - 1, rad * 0.62f + w * 0.5f + 1, shadow);
  p.ring(c, rad * 0.62f - w * 0.5f, rad * 0.62f + w * 0.5f, tint);
  for (int i = 0; i < 4; ++i) {
    Vec2 d = i == 0 ? Vec2(1, 0) : i == 1 ? Vec2(-1, 0) : i == 2 ? Vec2(0, 1) : Vec2(0, -1);
    p.line(c + d * rad * 0.28f, c + d * rad * 0.98f, w + 2, shadow);
    p.line(c + d * rad * 0.28f, c + d * rad * 0.98f, w, tint);
  }
  p.circle(c, w * 0.9f, tint);
}

void drawScope(Painter& p, SDL_FRect r, Color tint, float screenW, float screenH) {
  Vec2 c(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
  float lens = std::min(r.w, r.h) * 0.47f;
  Color black = mul(Color{0.02f, 0.02f, 0.03f, 1}, tint);
  black.a = tint.a;
  // The mask reaches the screen edges: a scope narrower than the screen must not leave strips
  // of unzoomed-looking world beside it.
  float top = std::max(0.0f, c.y - lens), bottom = std::min(screenH, c.y + lens);
  p.rect(0, 0, screenW, top, black);
  p.rect(0, bottom, screenW, screenH - bottom, black);
  for (float y = top; y < bottom; y += 2) {
    float dy = y + 1 - c.y;
    float half = std::sqrt(std::max(0.0f, lens * lens - dy * dy));
    p.rect(0, y, c.x - half, 2, black);
    p.rect(c.x + half, y, screenW - c.x - half, 2, black);
  }
  p.ring(c, lens - std::max(3.0f, lens * 0.03f), lens + 1, black);
  p.ring(c, lens - lens * 0.045f, lens - lens * 0.03f, Color{0.25f, 0.25f, 0.28f, tint.a});
  Color reticle{0.05f, 0.05f, 0.05f, 0.9f * tint.a};
  float thin = std::max(1.5f, lens * 0.004f), thick = std::max(4.0f, lens * 0.02f);
  p.line(c - Vec2(lens, 0), c - Vec2(lens * 0.35f, 0), thick, reticle);
  p.line(c + Vec2(lens * 0.35f, 0), c + Vec2(lens, 0), thick, reticle);
  p.line(c + Vec2(0, lens * 0.35f), c + Vec2(0, lens), thick, reticle);
  p.line(c - Vec2(lens, 0), c + Vec2(lens, 0), thin, reticle);
  p.line(c - Vec2(0, lens), c + Vec2(0, lens), thin, reticle);
  for (int i = 1; i <= 4; ++i) {
    float d = lens * 0.07f * i;
    p.circle(c + Vec2(d, 0), thin * 1.5f, reticle);
    p.circle(c - Vec2(d, 0), thin * 1.5f, reticle);
    p.circle(c + Vec2(0, d), thin * 1.5f, reticle);
  }
  p.circle(c, thin * 1.8f, Color{0.85f, 0.1f, 0.1f, tint.a});
}

void drawSprite(Painter& p, const std::string& name, SDL_FRect r, Color tint,
                const SpriteLook& look) {
  if (r.w <= 0 || r.h <= 0) return;
  float s = look.scale;
  float radius = std::min(14 * s, std::min(r.w, r.h) * 0.3f);
  if (name == "panel") return panel(p, r, tint, s);
  if (name.rfind("button", 0) == 0 && drawButton(p, name, r, radius, tint, look)) return;
  if (name == "round") return bevelledRound(p, r, baseColour(kAmber, tint), look);
  if (name == "bar") {
    Color c = look.dimmed ? dimmed(tint) : tint;
    return p.roundedRect(r.x, r.y, r.w, r.h, std::min(r.h * 0.5f, 12 * s), c);
  }
  if (name == "crosshair") return drawCrosshair(p, r, tint);
  if (name == "scope") return drawScope(p, r, tint, r.x + r.w, r.y + r.h);
  if (name.rfind("icon_", 0) == 0 && drawIcon(p, name.substr(5), r, look.dimmed ? dimmed(tint) : tint))
    return;
  // A screen-wide backdrop keeps square corners, or the corners of the screen would peek out.
  if (r.w >= 1200 * s) radius = 0;
  p.roundedRect(r.x, r.y, r.w, r.h, radius, look.dimmed ? dimmed(tint) : tint);
}

}  // namespace wf::render
