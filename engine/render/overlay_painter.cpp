#include "engine/render/overlay_painter.h"

#include "engine/render/sprites.h"

namespace wf::render {

void OverlayPainter::drawTexture(float left, float top, float w, float h, const Texture& t) {
  SDL_FRect r{left, top, w, h};
  if (t.name == "crosshair") return drawCrosshair(p_, r, tint_);
  if (t.name == "scope") {
    // Stays set for this painter's lifetime; nothing in the class clears it.
    drewScope_ = true;
    return drawScope(p_, r, tint_, w_, h_);
  }
  SpriteLook look;
  // Sprite scale is relative to a 720-high window: 1080 gives 1.5.
  look.scale = h_ / 720.0f;
  drawSprite(p_, t.name, r, tint_, look);
}

void drawOverlay(Engine& engine, Overlay& overlay) {
  std::vector<Component*> comps;
  // The visible objects' walk: a hidden screen's subtree is passed over whole, not visited
  // object by object, each asking its parents again whether it shows.
  engine.forEachVisibleObject([&](SceneObject& o) {
    if (o.destroying()) return;
    for (auto& c : o.components())
      if (c->enabled()) comps.push_back(c.get());
  });
  // Collected first: a drawing component may create or hide objects.
  for (Component* c : comps) c->onOverlay(overlay);
}

}  // namespace wf::render
