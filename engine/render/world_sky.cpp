// The sky: horizontal bands coloured by the elevation of their view ray, so it follows the
// camera's pitch, plus the sun when it is in view. Filled rectangles are the cheapest thing the
// software renderer draws.
#include "engine/render/colour.h"
#include "engine/render/world_renderer.h"

#include <algorithm>
#include <cmath>

namespace wf::render {

void WorldRenderer::drawSky(Painter& painter, const View* view) {
  SDL_Renderer* r = painter.sdl();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  painter.setBlend(false);
  const int bands = 28;
  float bandH = static_cast<float>(h) / bands;
  for (int i = 0; i < bands; ++i) {
    float y = (i + 0.5f) * bandH;
    float elev = view ? view->rowElevation(y) : 0.6f * (1 - y / h);
    float t = std::clamp(elev / 0.9f, 0.0f, 1.0f);
    Color c = mix(palette_.horizon, palette_.zenith, std::sqrt(t));
    if (elev < 0) c = shade(palette_.fog, 0.97f);
    if (own_)
      own_->rect(0, static_cast<int>(std::floor(i * bandH)), w, static_cast<int>(std::ceil(bandH)) + 1,
                   toSdl(c));
    else
      painter.rect(0, std::floor(i * bandH), static_cast<float>(w), std::ceil(bandH) + 1, c);
  }
  painter.setBlend(true);
  if (!view) return;
  Vec3 sunCam = view->toCamera * glm::normalize(sun_);
  if (sunCam.z <= 0.2f) return;
  Vec2 p = view->project(sunCam);
  float radius = h * 0.045f;
  const Color rings[3] = {rgb(255, 250, 220, 0.18f), rgb(255, 250, 220, 0.3f), rgb(255, 252, 232)};
  const float radii[3] = {radius * 2.2f, radius * 1.4f, radius};
  for (int i = 0; i < 3; ++i) {
    if (own_) own_->circle(p, radii[i], toSdl(rings[i]));
    else painter.circle(p, radii[i], rings[i]);
  }
}

}  // namespace wf::render
