// Drawing without a display: a software renderer on a memory surface. Tests read its pixels,
// the headless mode saves them as PNG. This header has no SDL in it, so tests may use it.
#pragma once

#include "engine/core/services.h"
#include "engine/render/settings.h"
#include "platform/engine.h"
#include "platform/ui.h"

#include <memory>
#include <string>

namespace wf::render {

class Offscreen {
 public:
  explicit Offscreen(int width = 1280, int height = 720, const RenderSettings& settings = {});
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  bool ok() const;  // false when the surface or renderer could not be made (logged)
  int width() const;
  int height() const;

  // Draws one frame of the engine as it is now.
  void draw(Engine& engine);
  // A device's insets and least tap and text sizes, in the target's pixels, for the frames to
  // come (a window's, to draw the picture it shows).
  void setViewLimits(const UiView& limits);
  // Clears the target and presents it: the floor any frame costs (benchmarks).
  void clearAndPresent();
  // The drawer to install when the engine's own steps should draw here.
  eng::FrameDrawer& drawer();
  // Colour of a pixel of the last frame (0..1; black outside the surface).
  Color pixel(int x, int y) const;
  bool savePng(const std::string& path, std::string* error = nullptr) const;
  // Window-pixel -> canvas mapping of the last frame.
  float canvasScale() const;
  std::size_t lastTriangleCount() const;
  // Whether the last frame's world was the kept one, copied rather than drawn again.
  bool lastWorldKept() const;
  FrameTimes lastTimes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace wf::render
