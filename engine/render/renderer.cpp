#include "engine/render/renderer.h"

#include "engine/core/internal.h"
#include "engine/core/ui_input.h"
#include "engine/render/flat_sprites.h"
#include "engine/render/overlay_painter.h"
#include "engine/render/png.h"

namespace wf::render {

Renderer::Renderer(SDL_Renderer* r, const RenderSettings& settings)
    : r_(r), painter_(r, settings.gpuPath), world_(catalogue_), text_(r, settings), ui_(painter_, text_) {}

Renderer::~Renderer() = default;

void Renderer::draw(Engine& engine) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r_, &w, &h);
  if (w <= 0 || h <= 0) return;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  fit_ = CanvasFit::forWindow(fw, fh, limits_);
  // Taps are placed on the frame the player sees: the last one drawn.
  engine.impl().ui->setView(fit_.view);
  // On the software renderer the whole frame is drawn into the painter's own buffer.
  painter_.beginOwnFrame();
  const double toMs = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  const bool own = painter_.ownFrame();
  Uint64 t0 = SDL_GetPerformanceCounter();
  Uint64 uiRecord = 0;
  const Cover* cover = nullptr;
  if (own) {
    // The UI's calls are recorded first: a dim over the whole window among them is then drawn
    // into every colour under it as the world and the overlay are drawn (see PixelRows::setDim),
    // and the UI itself comes from the kept layer while its calls stay the same.
    painter_.pixels().record(&uiLayer_.ops());
    ui_.draw(engine, fit_);
    painter_.pixels().record(nullptr);
    painter_.pixels().setDim(uiLayer_.findDim(w, h));
    cover = uiLayer_.prepare(w, h);
    uiRecord = SDL_GetPerformanceCounter() - t0;
    t0 = SDL_GetPerformanceCounter();
  }
  // A mini-game's flat stage covers the whole view: the world behind it is not drawn.
  if (!flatStageShown(engine)) world_.draw(engine, painter_, fw, fh, cover);
  Uint64 t1 = SDL_GetPerformanceCounter();
  OverlayPainter overlay(painter_, fw, fh);
  drawOverlay(engine, overlay);
  // The overlay comes after the world, so a scope seen now hides the gun from the next frame.
  world_.setHideHeld(overlay.drewScope());
  drawFlatStages(engine, painter_, ui_, fit_, fw, fh);
  Uint64 t2 = SDL_GetPerformanceCounter();
  if (own) {
    painter_.pixels().setDim(nullptr);
    uiLayer_.draw(painter_.pixels(), w, h);
  } else {
    ui_.draw(engine, fit_);
  }
  // Handing the own buffer to SDL is the last step of drawing: counted with the UI.
  painter_.endOwnFrame();
  Uint64 t3 = SDL_GetPerformanceCounter() + uiRecord;
  times_ = {(t1 - t0) * toMs, (t2 - t1) * toMs, (t3 - t2) * toMs};
  text_.endFrame();
  if (!capturePath_.empty()) {
    std::string error;
    if (!saveTarget(capturePath_, &error))
      engine.log().error("screenshot not saved to " + capturePath_ + ": " + error);
    capturePath_.clear();
  }
  if (present_) SDL_RenderPresent(r_);
}

bool Renderer::saveTarget(const std::string& path, std::string* error) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r_, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  if (!ok && error) *error = SDL_GetError();
  ok = ok && savePng(s, path, error);
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace wf::render
