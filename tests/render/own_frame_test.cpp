// The software renderer's own frame: a UI drawn from the layer kept from earlier frames, and a
// full-window dim drawn into the colours under it, must look as the frame drawn afresh does;
// a UI that changes is drawn changed at once; the blends of our own follow SDL's.
#include "engine/render/pixel_rows.h"
#include "tests/harness/harness.h"
#include "tests/render/frame_probe.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace wf::test {
namespace {

TEST(OwnFrame, KeptLayersAndFoldedDimsLookAsAFreshFrameAndChangesShowAtOnce) {
  struct Case {
    const char* name;
    std::function<void(Harness&)> set;
  };
  const Case cases[] = {
      {"the hunt's heads-up display", [](Harness&) {}},
      {"the pause menu over its full-window dim",
       [](Harness& h) { h.canvasChild("PausedPanel")->setActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h(lakeHunt());
    h.step(5);
    c.set(h);
    for (auto [w, hh] : {std::pair{1280, 720}, std::pair{960, 720}}) {
      render::Offscreen kept(w, hh);
      for (int i = 0; i < 3; ++i) kept.draw(h.engine());  // the later frames from the kept layer
      EXPECT_LE(largestDifference(Snapshot::of(kept), fresh(h, w, hh)), 4);
      // A piece of the UI goes away: the kept frame must lose it on the very next frame.
      SceneObject* coins = h.canvasChild("HudPanel/PauseButton");
      ASSERT_NE(coins, nullptr);
      const bool was = coins->activeSelf();
      coins->setActive(!was);
      kept.draw(h.engine());
      EXPECT_LE(largestDifference(Snapshot::of(kept), fresh(h, w, hh)), 4);
      kept.draw(h.engine());
      EXPECT_LE(largestDifference(Snapshot::of(kept), fresh(h, w, hh)), 4);
      coins->setActive(was);
    }
  }
}

constexpr int kW = 96, kH = 64;

struct Buffer {
  std::vector<Uint32> px = std::vector<Uint32>(kW * kH);
  Buffer() {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        px[y * kW + x] = 0xff000000u | (Uint32(x * 255 / kW) << 16) | (Uint32(y * 255 / kH) << 8) | 0x60u;
  }
  render::PixelRows rows() {
    render::PixelRows r;
    r.begin(px.data(), kW * 4, kW, kH);
    return r;
  }
};

int channelDifference(const Buffer& a, const Buffer& b) {
  int worst = 0;
  for (std::size_t i = 0; i < a.px.size(); ++i)
    for (int shift : {0, 8, 16})
      worst = std::max(worst, std::abs(int(a.px[i] >> shift & 0xff) - int(b.px[i] >> shift & 0xff)));
  return worst;
}

// A text-like image: white, its coverage in alpha.
SDL_Surface* coverage() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* p = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) p[y * s->pitch / 4 + x] = (Uint32((x * 7 + y * 13) % 256) << 24) | 0xffffffu;
  return s;
}

TEST(OwnFrame, ADimDrawnIntoTheColoursUnderItIsTheDimBlendedOver) {
  const SDL_Color dim{0, 0, 0, 140};
  SDL_Surface* text = coverage();
  // As a frame is: something covers every pixel first (the sky, a stage's backdrop), since a
  // folded dim reaches only what is drawn.
  auto scene = [&](render::PixelRows& r) {
    r.setBlend(false);
    for (int y = 0; y < kH; y += 8)
      r.rect(0, y, kW, 8, {static_cast<Uint8>(120 + y), 180, static_cast<Uint8>(250 - y), 255});
    r.setBlend(true);
    r.rect(10, 10, 50, 30, {250, 120, 30, 255});
    r.triangle({5, 60}, {90, 5}, {70, 62}, {30, 200, 90, 120});
    r.circle({48, 32}, 14, {255, 255, 255, 90});
    r.image(*text, 30, 30, {255, 230, 120, 255});
  };
  Buffer folded, blended;
  render::PixelRows f = folded.rows();
  f.setDim(&dim);
  scene(f);
  render::PixelRows b = blended.rows();
  scene(b);
  b.rect(0, 0, kW, kH, dim);
  // Each translucent layer rounds once more on one side than on the other.
  EXPECT_LE(channelDifference(folded, blended), 3);
  SDL_FreeSurface(text);
}

TEST(OwnFrame, TextBlendsAsSdlsModulatedCopyDoes) {
  SDL_Surface* text = coverage();
  for (SDL_Color mod : {SDL_Color{255, 255, 255, 255}, SDL_Color{0, 0, 0, 140}, SDL_Color{250, 200, 60, 230}}) {
    Buffer ours, sdls;
    render::PixelRows r = ours.rows();
    r.image(*text, 21, 17, mod);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(sdls.px.data(), kW, kH, 32, kW * 4,
                                                             SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(text, mod.r, mod.g, mod.b);
    SDL_SetSurfaceAlphaMod(text, mod.a);
    SDL_Rect at{21, 17, 0, 0};
    SDL_BlitSurface(text, nullptr, target, &at);
    SDL_FreeSurface(target);
    EXPECT_LE(channelDifference(ours, sdls), 2) << int(mod.r) << "," << int(mod.a);
  }
  SDL_FreeSurface(text);
}

}  // namespace
}  // namespace wf::test
