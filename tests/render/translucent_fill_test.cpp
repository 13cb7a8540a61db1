// Large translucent rectangles on the software renderer go out as copies of a colour strip
// instead of SDL's per-pixel blended fill. A dim or a window body must look as it did: the
// same pixels covered (fractional, negative and oversized rectangles, a clip), each within two
// steps of rounding (of 255) of SDL's own blend, and the same result as before where blending is off.
#include "engine/render/painter.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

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
