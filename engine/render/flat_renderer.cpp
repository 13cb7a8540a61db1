/*
 * Draws one frame of the flat scene: the background first, then a list of sprites and texts
 * gathered from the visible objects and sorted. draw() stores the camera, the fit and the pixels
 * per unit in members before anything else, because toWindow(), turnOf() and both item drawers
 * read them. Shapes are worked out in window pixels for the painter; texts go to the UI renderer.
 */
#include "engine/render/flat_renderer.h"

#include "engine/render/sprites.h"

#include <algorithm>
#include <cmath>

namespace wf::render {

namespace {
constexpr float kPi = 3.14159265f;
}

void FlatRenderer::collect(Engine& engine) {
  items_.clear();
  engine.forEachVisibleObject([&](SceneObject& o) {
    if (o.destroying()) return;
    for (auto& c : o.components()) {
      if (!c->enabled()) continue;
      // An object can add several items. Each has exactly one of its two pointers set, and draw()
      // picks the drawer by that.
      if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()))
        items_.push_back({s->order, s, nullptr});
      else if (auto* t = dynamic_cast<const SpriteText*>(c.get()))
        items_.push_back({t->order, nullptr, t});
    }
  });
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return a.order < b.order; });
}

Vec2 FlatRenderer::toWindow(Vec3 world) const {
  Vec3 c = cam_->worldToCanvas(world);
  return fit_.toWindow(Vec2(c.x, c.y));
}

float FlatRenderer::turnOf(const SceneObject& o) const {
  // Measured in the camera's frame: an object turned together with the camera reads as 0, and a
  // quarter turn under an unturned camera gives x = (0, 1, 0), so pi/2.
  Vec3 x = glm::inverse(cam_->transform().rotation()) * (o.transform().rotation() * Vec3(1, 0, 0));
  return std::atan2(x.y, x.x);
}

void FlatRenderer::draw(Engine& engine, const Camera& camera, const CanvasFit& fit, float width,
                        float height) {
  cam_ = &camera;
  fit_ = fit;
  // Half the canvas height spans orthographicSize units: a size of 5 with a fit scale of 2 gives
  // kCanvasHeight / 5 pixels per unit. The floor avoids a division by zero.
  perUnit_ = (kCanvasHeight * 0.5f) / std::max(camera.orthographicSize, 1e-6f) * fit.scale;
  SDL_SetRenderDrawBlendMode(p_.sdl(), SDL_BLENDMODE_BLEND);
  p_.rect(0, 0, width, height, camera.background);
  collect(engine);
  for (const Item& it : items_) {
    if (it.sprite)
      drawSprite(*it.sprite);
    else
      drawText(*it.text);
  }
  cam_ = nullptr;
}

void FlatRenderer::drawSprite(const SpriteRenderer& s) {
  const SceneObject& o = s.object();
  const Vec2 c = toWindow(o.transform().position());
  const float a = turnOf(o);
  const float ca = std::cos(a), sa = std::sin(a);
  const float flip = s.flipX ? -1.0f : 1.0f;
  // Local sprite units to window pixels (window y grows downwards).
  auto at = [&](float lx, float ly) {
    lx *= flip;
    return Vec2(c.x + (lx * ca - ly * sa) * perUnit_, c.y - (lx * sa + ly * ca) * perUnit_);
  };
  const Vec2 half = s.size * 0.5f;
  const std::string& n = s.sprite;
  if (n == "disc") {
    p_.circle(c, half.x * perUnit_, s.color);
  } else if (n == "ring") {
    p_.ring(c, half.x * s.inner * perUnit_, half.x * perUnit_, s.color);
  } else if (n == "box") {
    p_.polygon({at(-half.x, -half.y), at(half.x, -half.y), at(half.x, half.y), at(-half.x, half.y)},
               s.color);
  } else if (n == "triangle") {
    p_.triangle(at(0, half.y), at(-half.x, -half.y), at(half.x, -half.y), s.color);
  } else if (n == "wedge") {
    const float arc = glm::radians(std::clamp(s.arc, 1.0f, 359.0f));
    // Steps cover at most 4 degrees each, so an arc of 90 degrees takes 23.
    const int steps = std::max(2, static_cast<int>(std::ceil(arc / glm::radians(4.0f))));
    pts_.clear();
    pts_.push_back(c);
    for (int i = 0; i <= steps; ++i) {
      const float t = -arc * 0.5f + arc * static_cast<float>(i) / static_cast<float>(steps);
      pts_.push_back(at(-std::sin(t) * s.size.y, std::cos(t) * s.size.y));
    }
    p_.polygon(pts_, s.color);
  } else if (n == "star") {
    pts_.clear();
    for (int i = 0; i < 10; ++i) {
      const float r = (i % 2 == 0 ? 1.0f : 0.45f) * half.x;
      const float t = kPi * 0.5f + kPi * static_cast<float>(i) / 5.0f;
      pts_.push_back(at(std::cos(t) * r, std::sin(t) * r));
    }
    // The outline is concave, so it is filled as triangles from the centre; the modulo joins point
    // 9 back to point 0.
    for (int i = 0; i < 10; ++i) p_.triangle(c, pts_[i], pts_[(i + 1) % 10], s.color);
  } else {
    const Vec2 sz = s.size * perUnit_;
    SpriteLook look;
    look.scale = fit_.scale;
    // This rectangle stays upright, so neither turn nor flipX applies. The qualifier is needed
    // because the member drawSprite hides the free function.
    render::drawSprite(p_, n, {c.x - sz.x * 0.5f, c.y - sz.y * 0.5f, sz.x, sz.y}, s.color, look);
  }
}

void FlatRenderer::drawText(const SpriteText& t) {
  if (t.text.empty()) return;
  const Vec2 c = toWindow(t.object().transform().position());
  const float px = t.height * perUnit_;
  const float w = px * (0.7f * static_cast<float>(t.text.size()) + 1.0f);
  ui_.drawText(t.text, {c.x - w * 0.5f, c.y - px * 0.75f, w, px * 1.5f}, px, t.color,
               TextAlign::Center, t.bold);
}

}  // namespace wf::render
