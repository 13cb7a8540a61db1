// The frame's own pixel buffer on the software renderer. SDL's rectangle fill streams its rows
// past the cache (non-temporal stores) and blends through a generic per-pixel path, which costs
// dearly when the painter's algorithm paints a pixel several times; plain stores and a blend of
// our own into a buffer handed to SDL once per frame do not. The world, the overlay, the flat
// stages and the UI all draw here (see Painter::beginOwnFrame). GPU renderers never use this.
// Blends follow SDL's own arithmetic, so a shape looks as it did when SDL drew it.
#pragma once

#include "engine/render/rows.h"

#include <SDL2/SDL.h>

#include <cstdint>

namespace wf::render {

class PixelRows {
 public:
  // Writes go to `pixels` (ARGB8888, `pitch` bytes a row) until the next begin; no clip, blending.
  void begin(void* pixels, int pitch, int width, int height);
  bool active() const { return pixels_ != nullptr; }
  // Later writes keep inside `r` (and the buffer); nullptr: the whole buffer.
  void setClip(const SDL_Rect* r);
  // Off: colours replace what is there, alpha and all (SDL's blend mode none).
  void setBlend(bool on) { blend_ = on; }

  void span(int y, int x0, int x1, SDL_Color c);
  void rect(int x, int y, int w, int h, SDL_Color c);
  void triangle(Vec2 a, Vec2 b, Vec2 c, SDL_Color col);
  void circle(Vec2 centre, float radius, SDL_Color col);
  // An ARGB8888 image with its top-left at x, y, its colour and alpha scaled by `mod` and
  // blended (a text line: white with coverage in alpha).
  void image(const SDL_Surface& s, int x, int y, SDL_Color mod);

 private:
  std::uint8_t* pixels_ = nullptr;
  int pitch_ = 0, width_ = 0, height_ = 0;
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
  bool blend_ = true;
};

}  // namespace wf::render
