/*
 * Runs the ordinary Renderer on an SDL software renderer that draws into a surface in memory. The
 * constructor builds surface, SDL renderer and Renderer in that order, each needing the one
 * before. If a step fails the object still exists, but ok() is false and the drawing and query
 * calls do nothing or return defaults.
 */
#include "engine/render/offscreen.h"

#include "engine/render/png.h"
#include "engine/render/renderer.h"

#include <SDL2/SDL.h>

namespace wf::render {

struct Offscreen::Impl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;
  ~Impl() {
    // Each layer uses the one below it, so they go in reverse order. Left to the member's own
    // destructor, the Renderer would outlive the SDL renderer it draws with.
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
};

Offscreen::Offscreen(int width, int height, const RenderSettings& settings)
    : impl_(std::make_unique<Impl>()) {
  impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (impl_->surface) impl_->sdl = SDL_CreateSoftwareRenderer(impl_->surface);
  if (!impl_->sdl) {
    std::string why = SDL_GetError();
    if (Engine::current()) Engine::current()->log().error("offscreen renderer: " + why);
    return;
  }
  impl_->renderer = std::make_unique<Renderer>(impl_->sdl, settings);
  impl_->renderer->setPresent(false);
}

Offscreen::~Offscreen() = default;

bool Offscreen::ok() const { return impl_->renderer != nullptr; }
int Offscreen::width() const { return impl_->surface ? impl_->surface->w : 0; }
int Offscreen::height() const { return impl_->surface ? impl_->surface->h : 0; }

void Offscreen::draw(Engine& engine) {
  if (ok()) impl_->renderer->draw(engine);
}

void Offscreen::setViewLimits(const UiView& limits) {
  if (ok()) impl_->renderer->setViewLimits(limits);
}

void Offscreen::clearAndPresent() {
  if (!impl_->sdl) return;
  SDL_SetRenderDrawColor(impl_->sdl, 0, 0, 0, 255);
  SDL_RenderClear(impl_->sdl);
  SDL_RenderPresent(impl_->sdl);
}

eng::FrameDrawer& Offscreen::drawer() {
  // The caller needs a valid reference even after a failed setup, so a shared drawer that does
  // nothing stands in.
  static struct Null : eng::FrameDrawer {
    void draw(Engine&) override {}
  } none;
  if (!ok()) return none;
  return *impl_->renderer;
}

Color Offscreen::pixel(int x, int y) const {
  SDL_Surface* s = impl_->surface;
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return kBlack;
  // Pitch is the row length in bytes and may include padding, so the row is found in bytes before
  // x counts 32-bit pixels.
  auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
  return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

bool Offscreen::savePng(const std::string& path, std::string* error) const {
  return render::savePng(impl_->surface, path, error);
}

float Offscreen::canvasScale() const {
  return ok() ? impl_->renderer->canvasFit().scale : 1;
}

std::size_t Offscreen::lastTriangleCount() const {
  return ok() ? impl_->renderer->lastTriangleCount() : 0;
}

}  // namespace wf::render

namespace wf::render {
FrameTimes Offscreen::lastTimes() const { return ok() ? impl_->renderer->lastTimes() : FrameTimes{}; }
bool Offscreen::lastWorldKept() const { return ok() && impl_->renderer->lastWorldKept(); }
}  // namespace wf::render
