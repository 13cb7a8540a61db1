/*
 * Paints flat stages, from the cameras down to single polygons. drawFlatStages takes the cameras
 * in depth order, clears the whole view for each, gathers the sprites below the camera's parent
 * and draws them by order. For each sprite a Place turns unit-box points into window pixels, and a
 * Shapes sends outlines through it in the sprite's tint. The sprite's name picks the drawing
 * routine, and its text goes on last. Cameras and sprites are looked up afresh on every call.
 */
#include "engine/render/flat_sprites.h"

#include "engine/render/colour.h"
#include "engine/render/sprites.h"
#include "platform/media.h"
#include "platform/sprites2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace wf::render {

namespace {

constexpr float kTau = 6.2831853f;

// Maps a sprite's own unit box (-0.5..0.5 each way, +y up) to window pixels: size, mirror,
// turn about z, position, then the camera and the canvas fit.
struct Place {
  const Camera2D* cam;
  const CanvasFit* fit;
  Vec2 centre, size;
  float cosA = 1, sinA = 0, flip = 1;
  float pxPerUnit = 1;

  // Mirror and size come before the turn, so a sprite flips along its own x axis. With size 2 x 1,
  // flip -1 and a quarter turn, (0.5, 0) becomes (-1, 0) and lands one unit below the centre.
  Vec2 at(Vec2 local) const {
    Vec2 l(local.x * size.x * flip, local.y * size.y);
    Vec2 w(centre.x + l.x * cosA - l.y * sinA, centre.y + l.x * sinA + l.y * cosA);
    return fit->toWindow(cam->worldToCanvas(Vec3(w, 0)));
  }
  // Lengths follow the height alone, so making a sprite wider does not thicken its lines.
  float px(float localLength) const { return localLength * size.y * pxPerUnit; }
};

// Keeps a reference to the Place, which must outlive it. pts_ is refilled for each polygon to
// reuse its memory.
class Shapes {
 public:
  Shapes(Painter& p, const Place& pl, Color tint) : p_(p), pl_(pl), tint_(tint) {}

  void ellipse(Vec2 c, Vec2 r, Color col, int n = 24) {
    pts_.clear();
    for (int i = 0; i < n; ++i) {
      float a = kTau * static_cast<float>(i) / static_cast<float>(n);
      pts_.push_back(pl_.at(c + Vec2(std::cos(a) * r.x, std::sin(a) * r.y)));
    }
    p_.polygon(pts_, tinted(col));
  }
  void poly(std::initializer_list<Vec2> local, Color col) {
    pts_.clear();
    for (Vec2 v : local) pts_.push_back(pl_.at(v));
    p_.polygon(pts_, tinted(col));
  }
  void polygon(const std::vector<Vec2>& local, Color col) {
    pts_.clear();
    for (Vec2 v : local) pts_.push_back(pl_.at(v));
    p_.polygon(pts_, tinted(col));
  }
  void line(Vec2 a, Vec2 b, float width, Color col) {
    // At least one pixel wide, so strings and stems don't vanish on small sprites.
    p_.line(pl_.at(a), pl_.at(b), std::max(1.0f, pl_.px(width)), tinted(col));
  }
  Color tinted(Color c) const { return mul(c, tint_); }

 private:
  Painter& p_;
  const Place& pl_;
  Color tint_;
  std::vector<Vec2> pts_;
};

void balloon(Shapes& s) {
  s.line({0, -0.3f}, {0.04f, -0.4f}, 0.012f, rgb(250, 250, 250, 0.9f));
  s.line({0.04f, -0.4f}, {-0.02f, -0.5f}, 0.012f, rgb(250, 250, 250, 0.9f));
  s.poly({{-0.06f, -0.32f}, {0.06f, -0.32f}, {0, -0.24f}}, shade(kWhite, 0.8f));
  s.ellipse({0, 0.08f}, {0.46f, 0.36f}, shade(kWhite, 0.78f));
  s.ellipse({-0.02f, 0.1f}, {0.42f, 0.33f}, kWhite);
  // Channels above 1 keep the highlight lighter than the tint: a tint of 0.5 gives 0.5 for the
  // balloon and 0.8 here.
  s.ellipse({-0.17f, 0.22f}, {0.08f, 0.11f}, Color{1.6f, 1.6f, 1.6f, 0.55f});
}

// Faces left (-x); a mirrored duck faces right. `phase` 0..1 flaps the wing.
void duck(Shapes& s, float phase) {
  const Color body = rgb(150, 110, 74), chest = rgb(120, 70, 50), head = rgb(30, 120, 60);
  const Color beak = rgb(245, 170, 40), wing = rgb(110, 84, 60), tail = rgb(60, 50, 40);
  s.poly({{0.32f, 0.02f}, {0.5f, 0.1f}, {0.46f, -0.06f}}, tail);
  s.ellipse({0.04f, -0.06f}, {0.36f, 0.2f}, body);
  s.ellipse({-0.2f, -0.08f}, {0.16f, 0.15f}, chest);
  s.ellipse({-0.3f, 0.16f}, {0.14f, 0.13f}, head);
  s.poly({{-0.12f, 0.06f}, {-0.22f, 0.06f}, {-0.2f, 0.02f}}, rgb(240, 240, 240));
  s.poly({{-0.42f, 0.18f}, {-0.58f, 0.12f}, {-0.42f, 0.1f}}, beak);
  s.ellipse({-0.34f, 0.2f}, {0.025f, 0.03f}, kBlack, 10);
  // The wing beats above the back: from level to raised high.
  float lift = 0.5f + 0.5f * std::sin(phase * kTau);
  // With lift from 0 to 1 the tip climbs from 0.14 to 0.64, past the box's top at 0.5. Phase 0.25
  // is the highest wing, 0.75 the level one.
  s.poly({{-0.14f, 0.04f}, {0.26f, 0.04f}, {0.16f - 0.08f * lift, 0.14f + 0.5f * lift}}, wing);
  s.poly({{-0.06f, 0.06f}, {0.18f, 0.06f}, {0.12f - 0.06f * lift, 0.12f + 0.3f * lift}},
         rgb(170, 140, 100));
}

void cloud(Shapes& s) {
  const Color c{1, 1, 1, 0.92f};
  s.ellipse({-0.25f, -0.1f}, {0.25f, 0.25f}, c);
  s.ellipse({0.05f, 0.05f}, {0.3f, 0.4f}, c);
  s.ellipse({0.28f, -0.12f}, {0.22f, 0.22f}, c);
  s.poly({{-0.48f, -0.35f}, {0.48f, -0.35f}, {0.48f, -0.1f}, {-0.48f, -0.1f}}, c);
}

void reeds(Shapes& s) {
  const Color stem = rgb(70, 120, 50), top = rgb(110, 70, 40);
  for (int i = 0; i < 7; ++i) {
    float x = -0.45f + 0.15f * static_cast<float>(i);
    // The sine of the index gives uneven heights from 0.2 to 0.5 that stay the same in every
    // frame.
    float h = 0.2f + 0.3f * std::fabs(std::sin(static_cast<float>(i) * 1.7f));
    s.line({x, -0.5f}, {x + 0.03f, h}, 0.02f, stem);
    s.ellipse({x + 0.03f, h - 0.04f}, {0.025f, 0.08f}, top, 10);
  }
}

void burst(Shapes& s) {
  for (int i = 0; i < 8; ++i) {
    float a = kTau * static_cast<float>(i) / 8.0f;
    Vec2 d(std::cos(a), std::sin(a));
    s.line(d * 0.18f, d * 0.48f, 0.05f, kWhite);
  }
}

// A pie slice with its point on the object: the two straight sides run to the box's top
// corners, the arc joins them at that distance (the size sets both the radius and the opening).
void wedge(Shapes& s, Vec2 size) {
  // With size 2 x 1 the corners lie 1 across and 1 up: r is 1.41, half is 45 degrees and the arc
  // gets 23 steps.
  const float r = std::sqrt(size.x * size.x * 0.25f + size.y * size.y);
  const float half = std::atan2(size.x * 0.5f, size.y);
  const int n = std::max(2, static_cast<int>(std::ceil(half * 2 / 0.07f)));
  std::vector<Vec2> pts{{0, 0}};
  for (int i = 0; i <= n; ++i) {
    float t = -half + 2 * half * static_cast<float>(i) / static_cast<float>(n);
    // Dividing by the size cancels the scaling in Place::at, so the arc stays round whatever the
    // box's proportions.
    pts.push_back({-r * std::sin(t) / size.x, r * std::cos(t) / size.y});
  }
  s.polygon(pts, kWhite);
}

void star(Shapes& s) {
  for (int i = 0; i < 10; ++i) {
    auto tip = [](int k) {
      float r = k % 2 == 0 ? 0.5f : 0.22f;
      float a = kTau / 4 + kTau * static_cast<float>(k) / 10.0f;
      return Vec2(std::cos(a) * r, std::sin(a) * r);
    };
    // One triangle from the centre per edge keeps each polygon convex, though the star's outline
    // is not.
    s.poly({{0, 0}, tip(i), tip((i + 1) % 10)}, kWhite);
  }
}

void ring(Shapes& s) {
  constexpr int n = 48;
  for (int i = 0; i < n; ++i) {
    auto at = [](int k, float r) {
      float a = kTau * static_cast<float>(k) / n;
      return Vec2(std::cos(a) * r, std::sin(a) * r);
    };
    s.poly({at(i, 0.44f), at(i, 0.5f), at(i + 1, 0.5f), at(i + 1, 0.44f)}, kWhite);
  }
}

void drawSprite2D(Painter& p, UiRenderer& ui, const Camera2D& cam, const CanvasFit& fit,
                  const SpriteRenderer2D& sr) {
  const Transform& t = sr.object().transform();
  Place pl;
  pl.cam = &cam;
  pl.fit = &fit;
  Vec3 pos = t.position();
  pl.centre = Vec2(pos.x, pos.y);
  Vec3 scale = t.localScale();
  pl.size = sr.size * Vec2(scale.x, scale.y);
  Vec3 right = t.right();
  float angle = std::atan2(right.y, right.x);
  pl.cosA = std::cos(angle);
  pl.sinA = std::sin(angle);
  pl.flip = sr.flipX ? -1.0f : 1.0f;
  // Window pixels per canvas pixel, divided by world units per canvas pixel. An orthographicSize
  // of 5 on the 720-high canvas is 1/72 unit a pixel, so a fit.scale of 1.5 gives 108.
  pl.pxPerUnit = fit.scale / cam.unitsPerPixel();
  Shapes s(p, pl, sr.color);
  const std::string& n = sr.sprite;
  if (n == "balloon") {
    balloon(s);
  } else if (n == "duck") {
    auto* anim = sr.object().get<AnimationPlayer>();
    // Without an AnimationPlayer, phase 0.25 holds the wing at its highest.
    duck(s, anim ? anim->phase() : 0.25f);
  } else if (n == "disc") {
    s.ellipse({0, 0}, {0.5f, 0.5f}, kWhite, 48);
  } else if (n == "spot") {
    s.ellipse({0, 0}, {0.5f, 0.5f}, rgb(40, 30, 20), 16);
    s.ellipse({0, 0}, {0.3f, 0.3f}, rgb(10, 8, 6), 12);
  } else if (n == "cloud") {
    cloud(s);
  } else if (n == "hill") {
    s.ellipse({0, 0}, {0.5f, 0.5f}, kWhite, 48);
  } else if (n == "reeds") {
    reeds(s);
  } else if (n == "sun") {
    s.ellipse({0, 0}, {0.5f, 0.5f}, Color{1, 1, 1, 0.3f}, 32);
    s.ellipse({0, 0}, {0.36f, 0.36f}, kWhite, 32);
  } else if (n == "burst") {
    burst(s);
  } else if (n == "wedge") {
    wedge(s, pl.size);
  } else if (n == "triangle") {
    s.poly({{0, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}}, kWhite);
  } else if (n == "star") {
    star(s);
  } else if (n == "ring") {
    ring(s);
  } else if (n.rfind("icon_", 0) == 0) {
    // The UI's icons, upright in the sprite's box whatever the object's turn.
    Vec2 c = pl.at({0, 0});
    // Only the centre goes through Place; the box is measured from it in window pixels, so flipX
    // has no effect here either.
    Vec2 px = pl.size * pl.pxPerUnit;
    SpriteLook look;
    look.scale = fit.scale;
    drawSprite(p, n, {c.x - px.x / 2, c.y - px.y / 2, px.x, px.y}, sr.color, look);
  } else if (n != "label") {
    // An unknown name becomes a plain rectangle, while "label" draws nothing but its text.
    s.poly({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, kWhite);
  }
  if (!sr.text.empty()) {
    Vec2 c = pl.at({0, 0});
    float px = sr.textSize * pl.pxPerUnit;
    // The box allows one text size per char if that is wider than the sprite: 8 chars at 20 px get
    // 160 px even on a 100 px sprite.
    float w = std::max(pl.size.x * pl.pxPerUnit, px * static_cast<float>(sr.text.size()));
    ui.drawText(sr.text, {c.x - w / 2, c.y - px, w, px * 2}, px, sr.textColor, TextAlign::Center,
                Font::Bold);
  }
}

void clearView(Painter& p, const Camera2D& cam, float width, float height) {
  constexpr int kBands = 24;
  // Opaque bands are copied, not blended: the software renderer fills them much faster.
  p.setBlend(false);
  for (int i = 0; i < kBands; ++i) {
    float y0 = height * static_cast<float>(i) / kBands;
    float y1 = height * static_cast<float>(i + 1) / kBands;
    Color c = mix(cam.backgroundTop, cam.backgroundBottom, (static_cast<float>(i) + 0.5f) / kBands);
    // Rounding outwards makes neighbouring bands overlap instead of leaving a gap. At height 700
    // the first band covers 0 to 30 and the second starts at 29.
    p.rect(0, std::floor(y0), width, std::ceil(y1) - std::floor(y0), c);
  }
  // The sprites need blending again: clouds, highlights and the sun's glow have alpha below 1.
  p.setBlend(true);
}

}  // namespace

namespace {

// Both public functions use this list, so they agree on whether a stage is shown.
std::vector<Camera2D*> visibleCameras(Engine& engine) {
  std::vector<Camera2D*> cams;
  engine.forEachVisibleObject([&](SceneObject& o) {
    if (o.destroying()) return;
    if (auto* c = o.get<Camera2D>(); c && c->enabled()) cams.push_back(c);
  });
  return cams;
}

}  // namespace

bool flatStageShown(Engine& engine) { return !visibleCameras(engine).empty(); }

void drawFlatStages(Engine& engine, Painter& painter, UiRenderer& ui, const CanvasFit& fit,
                    float width, float height) {
  std::vector<Camera2D*> cams = visibleCameras(engine);
  if (cams.empty()) return;
  // The deepest value is drawn last and covers the others, since each camera clears the whole
  // view. Equal depths keep the order they were found in.
  std::stable_sort(cams.begin(), cams.end(),
                   [](const Camera2D* a, const Camera2D* b) { return a->depth < b->depth; });
  painter.setBlend(true);
  std::vector<const SpriteRenderer2D*> sprites;
  for (Camera2D* cam : cams) {
    clearView(painter, *cam, width, height);
    SceneObject* stage = cam->object().parentPtr();
    // A camera without a parent still clears the view but has no sprites to draw.
    if (!stage) continue;
    sprites.clear();
    std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
      // Returning here drops the whole subtree, whereas a disabled renderer below hides only
      // itself and its children are still visited.
      if (!o.activeSelf() || o.destroying()) return;
      if (auto* s = o.get<SpriteRenderer2D>(); s && s->enabled()) sprites.push_back(s);
      for (auto& ch : o.children()) collect(*ch);
    };
    collect(*stage);
    // Must be stable: sprites of equal order keep tree order, a parent before its children.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const SpriteRenderer2D* a, const SpriteRenderer2D* b) {
                       return a->order < b->order;
                     });
    for (const SpriteRenderer2D* s : sprites) drawSprite2D(painter, ui, *cam, fit, *s);
  }
}

}  // namespace wf::render
