// The frame's own pixel buffer on the software renderer. SDL's rectangle fill streams its rows
// past the cache (non-temporal stores) and blends through a generic per-pixel path, which costs
// dearly when the painter's algorithm paints a pixel several times; plain stores and a blend of
// our own into a buffer handed to SDL once per frame do not. The world, the overlay, the flat
// stages and the UI all draw here (see Painter::beginOwnFrame). GPU renderers never use this.
// Blends follow SDL's own arithmetic, so a shape looks as it did when SDL drew it.
#pragma once

#include "engine/render/rows.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <vector>

namespace wf::render {

// One drawing call, as recorded for a layer that is drawn again only when its calls change.
struct PaintOp {
  enum Kind : std::uint8_t { Span, Rect, Triangle, Circle, Image, Clip, Blend };
  Kind kind = Span;
  bool on = false;  // Clip: a clip is set; Blend: blending on
  SDL_Color c{};
  int i[4] = {};
  float f[6] = {};
  const SDL_Surface* image = nullptr;
  std::uintptr_t imageId = 0;  // the image's userdata: a surface freed and made again differs
  bool operator==(const PaintOp& o) const {
    return kind == o.kind && on == o.on && c.r == o.c.r && c.g == o.c.g && c.b == o.c.b &&
           c.a == o.c.a && std::equal(i, i + 4, o.i) && std::equal(f, f + 6, o.f) &&
           image == o.image && imageId == o.imageId;
  }
};

// The opaque pixels of a layer that will be laid over the buffer (the kept UI): what is drawn
// under them is never seen, so the world's fills leave them out. Per row, the stretches of
// opaque pixels; and in tiles of 16x16 pixels, which are covered whole and which in part, with
// sums over them so a box is tested at once.
struct Cover {
  struct Span {
    int x0, x1;
  };
  static constexpr int kTile = 16;
  enum Hit { None, Some, All };

  // Rebuilt from a layer of premultiplied pixels (`pitch` pixels a row); rows' stretches only
  // within [lo[y], hi[y]). Counts up `version`.
  void build(const std::uint32_t* layer, int pitch, int width, int height, const std::vector<int>& lo,
             const std::vector<int>& hi);
  // How much of the pixels [x0, x1) x [y0, y1) is covered; a box outside the buffer is All.
  Hit test(int x0, int y0, int x1, int y1) const;
  bool rowCovered(int y) const { return start[y + 1] > start[y]; }

  int width = 0, height = 0, tilesX = 0, tilesY = 0;
  std::vector<int> start;  // row y's stretches: spans[start[y]] up to spans[start[y + 1]]
  std::vector<Span> spans;
  std::vector<int> fullSum, anySum;  // (tilesY + 1) x (tilesX + 1) sums of whole / touched tiles
  std::uint64_t version = 0;
};

class PixelRows {
 public:
  // Writes go to `pixels` (ARGB8888, `pitch` bytes a row) until the next begin; no clip, blending.
  void begin(void* pixels, int pitch, int width, int height);
  bool active() const { return pixels_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Later writes keep inside `r` (and the buffer); nullptr: the whole buffer.
  void setClip(const SDL_Rect* r);
  // Off: colours replace what is there, alpha and all (SDL's blend mode none).
  void setBlend(bool on);

  void span(int y, int x0, int x1, SDL_Color c);
  void rect(int x, int y, int w, int h, SDL_Color c);
  void triangle(Vec2 a, Vec2 b, Vec2 c, SDL_Color col);
  // Not recorded: drawn with what the cover hides of it known (coverHit of the same corners).
  void triangle(Vec2 a, Vec2 b, Vec2 c, SDL_Color col, Cover::Hit hit);
  Cover::Hit coverHit(Vec2 a, Vec2 b, Vec2 c) const;
  // The world's faces (not recorded): the corners' colours interpolated along the rows (three
  // alike: one flat colour) with an ordered dither, so a gentle gradient shows no steps; and,
  // when `smoothEdges`, the pixels just outside each row's ends blended by how much of them the
  // face covers, so edges are smooth without anything drawn twice. The edges in `outlines` (bit
  // k: the edge from corner k to the next) are where the face ends against what lies behind it
  // (the ground's crest, the water's border): there the pixels on both sides take the face by
  // its cover, so the outline is smooth whatever its slope. Opaque colours only.
  void worldTriangle(const Vec2 p[3], const SDL_Color col[3], Cover::Hit hit, bool smoothEdges,
                     std::uint8_t outlines = 0);
  // Row y in one colour given in 256ths of a level, dithered between its two nearest levels
  // (the sky's gradient).
  void ditheredRow(int y, const std::uint32_t rgb256[3]);

  void circle(Vec2 centre, float radius, SDL_Color col);
  // An ARGB8888 image with its top-left at x, y, its colour and alpha scaled by `mod` and
  // blended (a text line: white with coverage in alpha).
  void image(const SDL_Surface& s, int x, int y, SDL_Color mod);

  // While `ops` is set, the calls above are appended to it instead of drawn.
  void record(std::vector<PaintOp>* ops) { rec_ = ops; }
  // Draws recorded calls (clip and blending as they were set). When `dimAt` names one of
  // them (a full-window dim), the calls before it are drawn dimmed and it is left out.
  void replay(const std::vector<PaintOp>& ops, std::size_t dimAt = SIZE_MAX);
  // A translucent colour laid over the whole window later: blending a constant colour is an
  // affine map of colours, which commutes with every blend, so drawing each colour already
  // dimmed gives the dimmed picture without a pass over its pixels. nullptr: off.
  void setDim(const SDL_Color* dim);
  const SDL_Color* dim() const { return dim_ ? &dimColour_ : nullptr; }
  // Row y of the buffer, `width()` pixels.
  std::uint32_t* row(int y) {
    return reinterpret_cast<std::uint32_t*>(pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_);
  }
  // While set, opaque or not, nothing is written under the cover's pixels.
  void setCover(const Cover* cover) { cover_ = cover; }
  // While set, every written row widens [lo[y], hi[y]) (a layer's drawn extent).
  void track(std::vector<int>* lo, std::vector<int>* hi) { lo_ = lo; hi_ = hi; }
  // A stretch of one row of a layer: pixels [x0, x1) of row y, every one opaque or not; when
  // `uniform`, every one the same translucent pixel (a panel's inside), blended as one colour.
  struct LayerRun {
    int y, x0, x1;
    bool opaque;
    bool uniform = false;
  };
  // Alpha-composites the runs of a layer of premultiplied ARGB pixels the size of this buffer
  // (`layerPitch` pixels a row) onto it; opaque runs are copied.
  void composite(const std::uint32_t* layer, int layerPitch, const std::vector<LayerRun>& runs);

 private:
  // triangle without the dim.
  void triangleAsIs(Vec2 a, Vec2 b, Vec2 c, SDL_Color col, Cover::Hit hit);
  // span without the dim (the colour is already what goes on the pixels).
  void spanAsIs(int y, int x0, int x1, SDL_Color c);
  // spanAsIs after the clip: the pixels [x0, x1) of the row, all inside it.
  void spanIn(std::uint32_t* row, int y, int x0, int x1, SDL_Color c);
  void touched(int y, int x0, int x1) {
    if (!lo_) return;
    (*lo_)[y] = std::min((*lo_)[y], x0);
    (*hi_)[y] = std::max((*hi_)[y], x1);
  }

  std::uint8_t* pixels_ = nullptr;
  int pitch_ = 0, width_ = 0, height_ = 0;
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
  bool blend_ = true;
  bool dim_ = false;
  SDL_Color dimColour_{};
  std::uint32_t dimKeep_ = 255, dimAdd_[3] = {};
  SDL_Color dimmed(SDL_Color c) const;
  std::vector<PaintOp>* rec_ = nullptr;
  const Cover* cover_ = nullptr;
  std::vector<int>* lo_ = nullptr;
  std::vector<int>* hi_ = nullptr;
};

}  // namespace wf::render
