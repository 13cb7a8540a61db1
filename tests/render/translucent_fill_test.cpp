// Large translucent rectangles on the software renderer go out as copies of a colour strip
// instead of SDL's per-pixel blended fill. A dim or a window body must look as it did: the
// same pixels covered (fractional, negative and oversized rectangles, a clip), each within two
// steps of rounding (of 255) of SDL's own blend, and the same result as before where blending is off.
#include "engine/render/painter.h"
#include "engine/render/sprites.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace wf::render {
namespace {

constexpr int kW = 300, kH = 200;

struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ~Target() {
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
  // A backdrop with a gradient, so a wrong blend shows somewhere.
  void backdrop() {
    auto* px = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        px[y * surface->pitch / 4 + x] =
            0xff000000u | (Uint32(x * 255 / kW) << 16) | (Uint32(y * 255 / kH) << 8) | 0x60u;
  }
  Uint32 at(int x, int y) const {
    return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
  }
};

// The largest difference of one channel over all pixels, and whether any pixel one left
// unchanged the other changed.
struct Difference {
  int channel = 0;
  bool coverage = false;
};

Difference compare(const Target& a, const Target& b, const Target& before) {
  Difference d;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Uint32 p = a.at(x, y), q = b.at(x, y), o = before.at(x, y);
      d.coverage |= (p == o) != (q == o) && (std::abs(int(p & 0xff) - int(q & 0xff)) > 1 ||
                                             std::abs(int(p >> 8 & 0xff) - int(q >> 8 & 0xff)) > 1 ||
                                             std::abs(int(p >> 16 & 0xff) - int(q >> 16 & 0xff)) > 1);
      for (int shift : {0, 8, 16})
        d.channel = std::max(d.channel, std::abs(int(p >> shift & 0xff) - int(q >> shift & 0xff)));
    }
  return d;
}

TEST(TranslucentFill, CopiesCoverWhatAFillCoversAndBlendLikeIt) {
  struct Case {
    const char* name;
    SDL_FRect r;
    Color c;
  };
  const Case cases[] = {
      {"full-window dim", {0, 0, kW, kH}, {0, 0, 0, 0.55f}},
      {"fractional window body", {20.6f, 13.4f, 201.7f, 150.2f}, {0.09f, 0.13f, 0.17f, 0.93f}},
      {"reaching past every edge", {-40.5f, -12, kW + 90.f, kH + 30.f}, {1, 0.8f, 0.5f, 0.3f}},
      {"wider than a strip is high", {5, 7, 290, 33}, {0.2f, 0.9f, 0.3f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Target before, painted, filled;
    ASSERT_NE(painted.sdl, nullptr);
    for (Target* t : {&before, &painted, &filled}) {
      t->backdrop();
      SDL_SetRenderDrawBlendMode(t->sdl, SDL_BLENDMODE_BLEND);
    }
    Painter p(painted.sdl);
    ASSERT_TRUE(p.software());
    p.beginFrame();
    p.rect(c.r.x, c.r.y, c.r.w, c.r.h, c.c);
    SDL_RenderFlush(painted.sdl);
    SDL_Color s = toSdl(c.c);
    SDL_SetRenderDrawColor(filled.sdl, s.r, s.g, s.b, s.a);
    SDL_RenderFillRectF(filled.sdl, &c.r);
    SDL_RenderFlush(filled.sdl);
    Difference d = compare(painted, filled, before);
    EXPECT_FALSE(d.coverage);
    EXPECT_LE(d.channel, 2);
  }
}

// A window at full strength is painted solid (what is under it need not be drawn), looking as
// its fill over its border plate did over any backdrop to two levels; a fading one still blends.
TEST(TranslucentFill, AWindowAtFullStrengthIsSolidAndLooksAsItsTwoLayersDid) {
  const SDL_FRect r{40, 30, 220, 140};
  auto inside = [&](Uint32 backdrop, float tintAlpha) {
    Target t;
    SDL_FillRect(t.surface, nullptr, backdrop);
    SDL_SetRenderDrawBlendMode(t.sdl, SDL_BLENDMODE_BLEND);
    Painter p(t.sdl);
    p.beginFrame();
    drawSprite(p, "panel", r, Color{1, 1, 1, tintAlpha}, SpriteLook{});
    SDL_RenderFlush(t.sdl);
    return t.at(150, 100);
  };
  // The two layers as they used to be blended: the border's plate, then the fill over it.
  auto twoLayers = [](float under, float tintAlpha, int fill, int border) {
    const float ba = 0.95f * tintAlpha, fa = 0.93f * tintAlpha;
    const float plate = border / 255.0f * ba + under * (1 - ba);
    return 255 * (fill / 255.0f * fa + plate * (1 - fa));
  };
  const int fill[3] = {44, 34, 24}, border[3] = {128, 204, 236};  // blue, green, red
  for (Uint32 backdrop : {0xff000000u, 0xffffffffu, 0xff3080c0u}) {
    SCOPED_TRACE(backdrop);
    const Uint32 solid = inside(backdrop, 0.96f);
    EXPECT_EQ(solid, inside(0xff000000u, 0.96f));
    for (int c = 0; c < 3; ++c) {
      const float under = float(backdrop >> (8 * c) & 0xff) / 255.0f;
      EXPECT_NEAR(float(solid >> (8 * c) & 0xff), twoLayers(under, 0.96f, fill[c], border[c]), 2.5f);
    }
  }
  EXPECT_NE(inside(0xff000000u, 0.5f), inside(0xffffffffu, 0.5f));
}

TEST(TranslucentFill, KeepsToTheClipAndLeavesUnblendedDrawingAsItWas) {
  Target before, painted, filled;
  for (Target* t : {&before, &painted, &filled}) t->backdrop();
  const SDL_Rect clip{50, 40, 120, 90};
  // A rounded rectangle's body and a plain rectangle, under a clip.
  Painter p(painted.sdl);
  p.beginFrame();
  SDL_SetRenderDrawBlendMode(painted.sdl, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(painted.sdl, &clip);
  p.roundedRect(10, 10, 280, 180, 20, Color{0, 0, 0, 0.55f});
  SDL_RenderSetClipRect(painted.sdl, nullptr);
  SDL_RenderFlush(painted.sdl);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
      ASSERT_EQ(painted.at(x, y) != before.at(x, y), inside) << x << "," << y;
    }

  // Blending off: a rectangle overwrites, as SDL's fill does.
  Target plain, plainFill;
  for (Target* t : {&plain, &plainFill}) {
    t->backdrop();
    SDL_SetRenderDrawBlendMode(t->sdl, SDL_BLENDMODE_NONE);
  }
  Painter q(plain.sdl);
  q.beginFrame();
  q.rect(0, 0, kW, kH, Color{0.5f, 0.25f, 0.75f, 0.4f});
  SDL_RenderFlush(plain.sdl);
  SDL_Color s = toSdl(Color{0.5f, 0.25f, 0.75f, 0.4f});
  SDL_SetRenderDrawColor(plainFill.sdl, s.r, s.g, s.b, s.a);
  SDL_RenderFillRect(plainFill.sdl, nullptr);
  SDL_RenderFlush(plainFill.sdl);
  EXPECT_EQ(compare(plain, plainFill, before).channel, 0);
}

}  // namespace
}  // namespace wf::render
