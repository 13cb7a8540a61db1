// One frame of the running engine on one SDL_Renderer: world from the main camera, then the
// overlay (crosshair, scope), then the UI on top so the HUD buttons stay usable while zoomed.
// Installed as the engine's FrameDrawer (engine/core/services.h) by the window or a screenshot.
#pragma once

#include "engine/core/services.h"
#include "engine/render/mesh_catalogue.h"
#include "engine/render/painter.h"
#include "engine/render/settings.h"
#include "engine/render/text_cache.h"
#include "engine/render/ui_layer.h"
#include "engine/render/ui_renderer.h"
#include "engine/render/world_renderer.h"

#include <SDL2/SDL.h>

#include <string>

namespace wf::render {

class Renderer : public eng::FrameDrawer {
 public:
  explicit Renderer(SDL_Renderer* r, const RenderSettings& settings = {});
  ~Renderer() override;

  // Draws the frame; presents it unless presenting is off (offscreen targets).
  void draw(Engine& engine) override;
  void setPresent(bool on) { present_ = on; }
  // The device's insets and least tap and text sizes for the frames drawn from now on.
  void setViewLimits(const UiView& limits) { limits_ = limits; }
  // Saves the next drawn frame as PNG at `path`.
  void requestCapture(const std::string& path) { capturePath_ = path; }
  // The pixels of the current target as PNG (call after draw, before the next clear).
  bool saveTarget(const std::string& path, std::string* error = nullptr);

  const CanvasFit& canvasFit() const { return fit_; }
  std::size_t lastTriangleCount() const { return world_.lastTriangleCount(); }
  bool lastWorldKept() const { return world_.lastFromKept(); }
  const FrameTimes& lastTimes() const { return times_; }
  SDL_Renderer* sdl() const { return r_; }

 private:
  SDL_Renderer* r_;
  Painter painter_;
  MeshCatalogue catalogue_;
  WorldRenderer world_;
  TextCache text_;
  UiRenderer ui_;
  UiLayer uiLayer_;
  CanvasFit fit_;
  UiView limits_{};
  bool present_ = true;
  std::string capturePath_;
  FrameTimes times_;
};

}  // namespace wf::render
