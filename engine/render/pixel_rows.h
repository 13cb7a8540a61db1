// The world's own pixel buffer on the software renderer. SDL's rectangle fill streams its rows
// past the cache (non-temporal stores), which costs dearly when the painter's algorithm paints a
// pixel several times; plain stores into a buffer of our own, handed to SDL once per frame, do
// not. GPU renderers never use this.
#pragma once

#include "engine/render/rows.h"

#include <SDL2/SDL.h>

#include <cstdint>

namespace wf::render {

class PixelRows {
 public:
  // Writes go to `pixels` (ARGB8888, `pitch` bytes a row) until the next begin.
  void begin(void* pixels, int pitch, int width, int height);
  void span(int y, int x0, int x1, SDL_Color c);
  void rect(int x, int y, int w, int h, SDL_Color c);
  void triangle(Vec2 a, Vec2 b, Vec2 c, SDL_Color col);
  void circle(Vec2 centre, float radius, SDL_Color col);

 private:
  std::uint8_t* pixels_ = nullptr;
  int pitch_ = 0, width_ = 0, height_ = 0;
};

}  // namespace wf::render
