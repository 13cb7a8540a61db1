// Draws every visible widget under the canvas roots, canvases by `order`, then tree order
// (later siblings on top), each where placement puts it on the window (platform/ui.h): the
// 1280x720 reference box scaled uniformly to fit and centred, the pieces anchored to their
// edges, the full-screen layers stretched over the whole window. Then the gamepad's focus ring.
#pragma once

#include "engine/core/ui_layout.h"
#include "engine/render/painter.h"
#include "engine/render/text_cache.h"
#include "platform/ui.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace wf::render {

struct CanvasFit {
  UiView view;
  float scale = 1, offsetX = 0, offsetY = 0;
  // `limits` carries the view's insets and least sizes (see UiView); its size is not used.
  static CanvasFit forWindow(float width, float height, const UiView& limits = {});
  Vec2 toWindow(Vec2 canvas) const { return {offsetX + canvas.x * scale, offsetY + canvas.y * scale}; }
  Vec2 toCanvas(Vec2 window) const {
    return {(window.x - offsetX) / scale, (window.y - offsetY) / scale};
  }
};

class UiRenderer {
 public:
  UiRenderer(Painter& painter, TextCache& text) : p_(painter), text_(text) {}
  void draw(Engine& engine, const CanvasFit& fit);
  // A text line in window pixels (also used for the window's own notices).
  void drawText(const std::string& s, SDL_FRect r, float pixels, Color c, TextAlign align,
                Font font);

 private:
  void drawTree(SceneObject& obj, const core::UiFrame& frame, const UiBox& box);
  void drawWidget(SceneObject& obj, SDL_FRect r);
  void drawFocus(SceneObject& button, const UiBox& box);
  void drawImage(SceneObject& obj, const Image& img, SDL_FRect r);
  void drawSlider(const Slider& s, const Image* img, SDL_FRect r);
  SDL_FRect toWindow(const UiBox& box) const;
  // How a text is set in its box: its lines and the pixel size that fits.
  struct TextLayout {
    std::vector<std::string> lines;
    int pixels = 0;
    int lineHeight = 0;
  };
  const TextLayout& layout(const std::string& s, int px, Font font, SDL_FRect r);
  void drawLine(const std::string& s, SDL_FRect r, float y, int px, Color c, TextAlign align,
                Font font);

  Painter& p_;
  TextCache& text_;
  CanvasFit fit_;
  SceneObject* focused_ = nullptr;  // this frame's focused button
  // Laid-out texts by (text, size, font, box width, box height); the box is in window pixels.
  std::map<std::tuple<std::string, int, Font, int, int>, TextLayout> layouts_;
};

}  // namespace wf::render
