// The Overlay the game's components draw on (crosshair, scope), in window pixels.
#pragma once

#include "engine/render/painter.h"
#include "platform/render.h"

namespace wf::render {

class OverlayPainter : public Overlay {
 public:
  OverlayPainter(Painter& p, float w, float h) : p_(p), w_(w), h_(h) {}
  float width() const override { return w_; }
  float height() const override { return h_; }
  void setColor(Color c) override { tint_ = c; }
  void drawTexture(float left, float top, float w, float h, const Texture& t) override;
  bool drewScope() const { return drewScope_; }

 private:
  Painter& p_;
  float w_, h_;
  Color tint_ = kWhite;
  bool drewScope_ = false;
};

// Calls onOverlay of every visible, enabled component in tree order.
void drawOverlay(Engine& engine, Overlay& overlay);

}  // namespace wf::render
