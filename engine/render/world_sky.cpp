// The sky: one colour a row, from the elevation of the row's view ray, so it follows the
// camera's pitch; on the own frame each row is dithered between its two nearest levels, so the
// gradient shows no steps. Then the sun when it is in view.
#include "engine/render/colour.h"
#include "engine/render/world_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>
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

std::pair<int, int> WorldRenderer::rowsUnderWater(const View& view, int w, int h) const {
  std::pair<int, int> widest{h, h};
  for (const Item& item : items_) {
    if (item.kind != Item::Water) continue;
    const auto& water = *static_cast<const WaterCollider*>(item.source);
    const Vec3 o = water.object().transform().position();
    const float hx = water.size.x * 0.5f, hz = water.size.y * 0.5f;
    const Vec3 corners[4] = {view.toCam(o + Vec3(-hx, 0, -hz)), view.toCam(o + Vec3(hx, 0, -hz)),
                             view.toCam(o + Vec3(hx, 0, hz)), view.toCam(o + Vec3(-hx, 0, hz))};
    // The surface in front of the near plane, on the window: a convex polygon.
    Vec2 poly[5];
    int n = 0;
    for (int i = 0; i < 4; ++i) {
      const Vec3& a = corners[i];
      const Vec3& b = corners[(i + 1) % 4];
      const bool ina = a.z >= view.nearClip, inb = b.z >= view.nearClip;
      if (ina) poly[n++] = view.project(a);
      if (ina != inb) poly[n++] = view.project(a + (b - a) * ((view.nearClip - a.z) / (b.z - a.z)));
    }
    if (n < 3) continue;
    float area = 0;
    for (int i = 0; i < n; ++i) area += poly[i].x * poly[(i + 1) % n].y - poly[(i + 1) % n].x * poly[i].y;
    if (std::abs(area) < 1) continue;
    // A row is hidden when its whole width lies inside, two pixels clear of every edge (the
    // edges' smoothed pixels blend over what is under them). Each edge bounds the rows from
    // above or below at both sides of the window.
    float top = 0, bottom = static_cast<float>(h);
    for (int i = 0; i < n; ++i) {
      const Vec2 a = poly[i], d = poly[(i + 1) % n] - a;
      const float len = std::sqrt(d.x * d.x + d.y * d.y);
      if (len < 1e-6f) continue;
      // Inside: nx * x + ny * y + c >= 2.
      const float sign = area > 0 ? 1.0f : -1.0f;
      const float nx = -d.y / len * sign, ny = d.x / len * sign, c = -(nx * a.x + ny * a.y);
      for (float x : {0.0f, static_cast<float>(w)}) {
        const float rest = 2 - c - nx * x;
        if (std::abs(ny) < 1e-6f) {
          if (rest > 0) bottom = top;  // this side of the window is outside
        } else if (ny > 0) {
          top = std::max(top, rest / ny);
        } else {
          bottom = std::min(bottom, rest / ny);
        }
      }
    }
    if (!(bottom > top)) continue;
    const int from = static_cast<int>(std::ceil(top)), y = static_cast<int>(std::floor(bottom));
    if (y <= from) continue;
    if (y - from > widest.second - widest.first) widest = {from, y};
  }
  return widest;
}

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
    const auto [hiddenFrom, hiddenTo] = view ? rowsUnderWater(*view, w, h) : std::pair{h, h};
    Color upper = at(0.5f), lower = upper;
    for (int y = 0; y < h; ++y) {
      if (y >= hiddenFrom && y < hiddenTo) {
        // No sky to fill; the blend between its samples picks up again below as it would have.
        const int block = hiddenTo - hiddenTo % kStep;
        upper = lower = at(static_cast<float>(block) + 0.5f);
        if (hiddenTo % kStep != 0 && block + kStep < h)
          lower = at(static_cast<float>(block + kStep) + 0.5f);
        y = hiddenTo - 1;
        continue;
      }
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
