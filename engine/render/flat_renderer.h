// Draws the flat scene of an orthographic main camera (the 2D mini-games): its background, then
// every visible SpriteRenderer and SpriteText by order, then tree order. The view keeps the
// reference canvas's scale, so a wider window shows more of the flat world at the sides.
#pragma once

#include "engine/render/painter.h"
#include "engine/render/ui_renderer.h"
#include "platform/render.h"

#include <vector>

namespace wf::render {

class FlatRenderer {
 public:
  FlatRenderer(Painter& painter, UiRenderer& ui) : p_(painter), ui_(ui) {}
  void draw(Engine& engine, const Camera& camera, const CanvasFit& fit, float width,
            float height);
  std::size_t lastItemCount() const { return items_.size(); }

 private:
  struct Item {
    int order;
    const SpriteRenderer* sprite;
    const SpriteText* text;
  };
  void collect(Engine& engine);
  void drawSprite(const SpriteRenderer& s);
  void drawText(const SpriteText& t);
  // Window position of a world point, and window pixels per world unit.
  Vec2 toWindow(Vec3 world) const;
  // The object's turn about the view axis, radians (counter-clockwise as seen).
  float turnOf(const SceneObject& o) const;

  Painter& p_;
  UiRenderer& ui_;
  const Camera* cam_ = nullptr;
  CanvasFit fit_;
  float perUnit_ = 1;
  std::vector<Item> items_;
  std::vector<Vec2> pts_;
};

}  // namespace wf::render
