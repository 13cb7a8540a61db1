// The sky: one colour a row, from the elevation of the row's view ray, so it follows the
// camera's pitch; on the own frame each row is dithered between its two nearest levels, so the
// gradient shows no steps. Then the sun when it is in view.
#include "engine/render/colour.h"
#include "engine/render/world_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace wf::render {

namespace {

// The sky at an elevation (radians): the zenith's blue paling towards the horizon, warmed by the
// glow just above it; below the horizon the haze.
Color skyAt(const Palette& p, float elev) {
  if (elev < 0) return mix(p.horizon, p.fog, std::min(1.0f, -elev / 0.08f));
  // The warmth keeps low: a dawn sky is blue over most of its height.
  const Color high = mix(p.horizon, p.zenith, std::pow(std::min(1.0f, elev / 0.6f), 0.3f));
  const float low = std::exp(-elev / 0.07f);
  return mix(high, mix(p.horizon, p.glow, 0.45f), low * 0.85f);
}

}  // namespace

void WorldRenderer::drawSky(Painter& painter, const View* view) {
  SDL_Renderer* r = painter.sdl();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  painter.setBlend(false);
  auto at = [&](float yc) {
    const float elev = view ? view->rowElevation(yc) : 0.6f * (1 - yc / static_cast<float>(h));
    return skyAt(palette_, elev);
  };
  // Worked out every few rows and blended between: the curve is smooth at that scale.
  constexpr int kStep = 8;
  if (own_) {
    Color upper = at(0.5f), lower = upper;
    for (int y = 0; y < h; ++y) {
      if (y % kStep == 0) {
        upper = lower;
        if (y + kStep < h) lower = at(static_cast<float>(y + kStep) + 0.5f);
      }
      const Color c = mix(upper, lower, static_cast<float>(y % kStep) / kStep);
      auto in256 = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f * 256.0f);
      };
      const std::uint32_t rgb256[3] = {in256(c.r), in256(c.g), in256(c.b)};
      own_->ditheredRow(y, rgb256);
    }
  } else {
    // The GPU blends between the worked-out rows itself: one strip of quads in one call, where
    // a fill a row cost the browser's page a call and a command each (1170 on a phone). The
    // corners stand on the rows' centres, so each row gets the colour the own frame's does.
    std::vector<SDL_Vertex> strip;
    auto corner = [&](float y, const Color& c) {
      const SDL_Color s = toSdl(c);
      strip.push_back({{0, y}, s, {0, 0}});
      strip.push_back({{static_cast<float>(w), y}, s, {0, 0}});
    };
    Color upper = at(0.5f);
    corner(0, upper);
    corner(0.5f, upper);
    for (int y = 0; y < h; y += kStep) {
      if (y + kStep < h) upper = at(static_cast<float>(y + kStep) + 0.5f);
      corner(static_cast<float>(y + kStep) + 0.5f, upper);
    }
    std::vector<int> quads;
    for (int i = 0; i + 3 < static_cast<int>(strip.size()); i += 2)
      quads.insert(quads.end(), {i, i + 1, i + 2, i + 1, i + 3, i + 2});
    SDL_RenderGeometry(r, nullptr, strip.data(), static_cast<int>(strip.size()), quads.data(),
                       static_cast<int>(quads.size()));
  }
  painter.setBlend(true);
  if (!view) return;
  Vec3 sunCam = view->toCamera * glm::normalize(sun_);
  if (sunCam.z <= 0.2f) return;
  Vec2 p = view->project(sunCam);
  float radius = h * 0.04f;
  // A halo in the sun's own light round a pale disc.
  const Color& s = palette_.sunLight;
  const Color rings[3] = {{s.r, s.g, s.b, 0.16f}, {s.r, s.g, s.b, 0.3f},
                          mix(s, rgb(255, 252, 236), 0.7f)};
  const float radii[3] = {radius * 2.6f, radius * 1.45f, radius};
  for (int i = 0; i < 3; ++i) {
    if (own_) own_->circle(p, radii[i], toSdl(rings[i]));
    else painter.circle(p, radii[i], rings[i]);
  }
}

}  // namespace wf::render
