#include "engine/render/pixel_rows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wf::render {

namespace {

std::uint32_t pack(SDL_Color c) {
  return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

// x / 255 for x up to 255 * 255, without a division.
inline std::uint32_t div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Opaque rows are most of what is drawn: four pixels a store rather than one.
inline void fillRow(std::uint32_t* row, int n, std::uint32_t v) {
#if defined(__SSE2__)
  // Below four pixels the closing store at row + n - 4 would begin before the row, so short rows
  // take the plain loop.
  if (n >= 4) {
    // Blocks of four, the last one overlapping its neighbour: no pixel-by-pixel tail.
    const __m128i v4 = _mm_set1_epi32(static_cast<int>(v));
    auto* p = reinterpret_cast<__m128i*>(row);
    int x = 0;
    // Strict comparisons leave one to four pixels for the closing store. With n = 13 the loop
    // writes 0 to 7, the single store 8 to 11, and the closing one 9 to 12.
    for (; x + 8 < n; x += 8) {
      _mm_storeu_si128(p, v4);
      _mm_storeu_si128(p + 1, v4);
      p += 2;
    }
    if (x + 4 < n) _mm_storeu_si128(p, v4);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + n - 4), v4);
    return;
  }
#endif
  for (int x = 0; x < n; ++x) row[x] = v;
}

// One premultiplied pixel p over n pixels: what is there times (255 - its alpha), plus p, as the
// layer's composite does pixel by pixel.
void blendPremultiplied(std::uint32_t* row, int n, std::uint32_t p) {
  // p must be premultiplied: a kept channel is at most inva and p's channel at most its alpha, so
  // their sum stays within 255 and never carries into the next channel.
  const std::uint32_t inva = 255 - (p >> 24);
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i inv = _mm_set1_epi16(static_cast<short>(inva));
  const __m128i one = _mm_set1_epi16(1);
  const __m128i plus = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(p)), zero);
  // Each channel is widened to 16 bits. The largest product, 255 * 255 = 65025, still fits after
  // div255 adds 1 and 254, giving 65280, so no lane overflows.
  for (; x + 4 <= n; x += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), inv);
    __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), inv);
    lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, one), _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, one), _mm_srli_epi16(hi, 8)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                     _mm_packus_epi16(_mm_add_epi16(lo, plus), _mm_add_epi16(hi, plus)));
  }
#endif
  // The last pixels, or the whole row without SSE2. The arithmetic matches the vector loop, so a
  // pixel's result does not depend on its place in the row.
  for (; x < n; ++x) {
    const std::uint32_t d = row[x];
    row[x] = ((div255((d >> 24) * inva) + (p >> 24)) << 24) |
             ((div255(((d >> 16) & 0xFF) * inva) + ((p >> 16) & 0xFF)) << 16) |
             ((div255(((d >> 8) & 0xFF) * inva) + ((p >> 8) & 0xFF)) << 8) |
             (div255((d & 0xFF) * inva) + (p & 0xFF));
  }
}

// Calls fill(x0, x1) for each stretch of [x0, x1) of row y that the cover leaves open.
template <class Fill>
inline void uncovered(const Cover& cover, int y, int x0, int x1, Fill fill) {
  // Stretches run left to right, and x0 moves past each one. For [5, 35) with stretches [10, 20)
  // and [30, 40), this fills [5, 10) and [20, 30), then returns because x0 has reached 40.
  const Cover::Span* s = cover.spans.data() + cover.start[y];
  const Cover::Span* const end = cover.spans.data() + cover.start[y + 1];
  for (; s < end && s->x0 < x1; ++s) {
    if (s->x1 <= x0) continue;
    if (s->x0 > x0) fill(x0, s->x0);
    x0 = s->x1;
    if (x0 >= x1) return;
  }
  fill(x0, x1);
}

// SDL's blended fill: the colour premultiplied by its alpha, plus what is there times the rest,
// each product divided by 255 on its own (alpha included, as SDL does).
void blendRow(std::uint32_t* row, int n, SDL_Color c) {
  // Red 200 at alpha 128 is premultiplied to 100. Over a red of 50, the kept part is 50 * 127 /
  // 255 = 24, so 124 is written.
  const std::uint32_t a = c.a;
  blendPremultiplied(row, n, (a << 24) | (div255(c.r * a) << 16) | (div255(c.g * a) << 8) |
                                 div255(c.b * a));
}

// A 4x4 ordered dither: the fraction below a level at which a pixel steps up to the next,
// in 65536ths, so the pixels of a smooth colour average to it.
constexpr std::uint32_t kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
inline std::int32_t dither16(int x, int y) {
  return static_cast<std::int32_t>(kBayer[y & 3][x & 3] * 4096 + 2048);
}

inline std::uint32_t level(std::int32_t v16) {
  return static_cast<std::uint32_t>(std::clamp(v16 >> 16, 0, 255));
}

// Pixels [x0, x1) of row y from each channel's value at x0 (16.16, red, green, blue) and its
// step a pixel, dithered, opaque.
void gradientRow(std::uint32_t* row, int x0, int x1, int y, const std::int32_t at[3],
                 const std::int32_t step[3]) {
  std::int32_t r = at[0], g = at[1], b = at[2];
  int x = x0;
#if defined(__SSE2__)
  // Both ends of the run within the levels (a channel is linear along it, so all between are).
  auto within = [&](std::int32_t v, std::int32_t d) {
    const std::int64_t last = v + static_cast<std::int64_t>(d) * (x1 - x0 - 1);
    return v >= 0 && last >= 0 && v <= (255 << 16) && last <= (255 << 16);
  };
  if (x1 - x0 >= 8 && within(r, step[0]) && within(g, step[1]) && within(b, step[2])) {
    auto lanes = [](std::int32_t v, std::int32_t d) {
      return _mm_setr_epi32(v, v + d, v + 2 * d, v + 3 * d);
    };
    // Four pixels a step, so each lane keeps its place in the dither's row: the dither is
    // added once, into the running values.
    const __m128i dith = _mm_setr_epi32(dither16(x0, y), dither16(x0 + 1, y), dither16(x0 + 2, y),
                                        dither16(x0 + 3, y));
    // Inside its face a channel stays within 0..255 (a blend of the corners), so the dithered
    // value has no bits above its level's byte: masks and shifts place the three channels, and
    // the red one carries the opaque alpha above its level, where no carry reaches.
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    __m128i r4 = _mm_or_si128(_mm_add_epi32(lanes(r, step[0]), dith), alpha);
    __m128i g4 = _mm_add_epi32(lanes(g, step[1]), dith), b4 = _mm_add_epi32(lanes(b, step[2]), dith);
    const __m128i dr = _mm_set1_epi32(step[0] * 4), dg = _mm_set1_epi32(step[1] * 4),
                  db = _mm_set1_epi32(step[2] * 4);
    const __m128i alphaRedMask = _mm_set1_epi32(static_cast<int>(0xFFFF0000u));
    const __m128i greenMask = _mm_set1_epi32(0x0000FF00);
    for (; x + 4 <= x1; x += 4) {
      const __m128i ar = _mm_and_si128(r4, alphaRedMask);
      const __m128i g = _mm_and_si128(_mm_srli_epi32(g4, 8), greenMask);
      const __m128i b = _mm_srli_epi32(b4, 16);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_or_si128(_mm_or_si128(ar, g), b));
      r4 = _mm_add_epi32(r4, dr);
      g4 = _mm_add_epi32(g4, dg);
      b4 = _mm_add_epi32(b4, db);
    }
    const int done = x - x0;
    r += step[0] * done;
    g += step[1] * done;
    b += step[2] * done;
  }
#endif
  for (; x < x1; ++x, r += step[0], g += step[1], b += step[2]) {
    const std::int32_t d = dither16(x, y);
    row[x] = 0xFF000000u | (level(r + d) << 16) | (level(g + d) << 8) | level(b + d);
  }
}

// Blends an opaque colour over a pixel by `cover` in 256ths.
inline void blendOver(std::uint32_t& px, std::uint32_t colour, std::uint32_t cover) {
  auto ch = [&](int shift) {
    const std::int32_t d = static_cast<std::int32_t>((px >> shift) & 0xFF);
    const std::int32_t s = static_cast<std::int32_t>((colour >> shift) & 0xFF);
    return static_cast<std::uint32_t>(d + (((s - d) * static_cast<std::int32_t>(cover)) >> 8)) << shift;
  };
  px = (px & 0xFF000000u) | ch(16) | ch(8) | ch(0);
}

}  // namespace

// Finds the opaque stretches row by row, then derives the tile sums from them. lo and hi need an
// entry for each of the h rows; a row with hi <= lo gets no stretch.
void Cover::build(const std::uint32_t* layer, int pitch, int w, int h, const std::vector<int>& lo,
                  const std::vector<int>& hi) {
  // Stretches shorter than this are left to be drawn under: not worth a turn of the fill.
  constexpr int kShortest = 8;
  width = w;
  height = h;
  // One entry more than there are rows, so start[y + 1] also ends the last row. An empty row has
  // two equal neighbours here.
  start.assign(static_cast<std::size_t>(h) + 1, 0);
  spans.clear();
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = layer + static_cast<std::ptrdiff_t>(y) * pitch;
    const int end = std::min(hi[y], w);
    for (int x = std::max(lo[y], 0); x < end;) {
      if ((row[x] >> 24) != 255) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < end && (row[x] >> 24) == 255) ++x;
      // Dropping a short stretch cannot spoil the picture: the cover only says what may be
      // skipped, and those pixels are merely drawn and then overlaid.
      if (x - from >= kShortest) spans.push_back({from, x});
    }
    start[y + 1] = static_cast<int>(spans.size());
  }
  // Rounded up so that a partial tile at the edge counts: a width of 100 gives 7 tiles, the last 4
  // pixels wide.
  tilesX = (w + kTile - 1) / kTile;
  tilesY = (h + kTile - 1) / kTile;
  // The extra row and column stay zero, so the sums below and in test need no special case at the
  // top and left edges.
  const std::size_t stride = static_cast<std::size_t>(tilesX) + 1;
  fullSum.assign(stride * (tilesY + 1), 0);
  anySum.assign(stride * (tilesY + 1), 0);
  for (int ty = 0; ty < tilesY; ++ty)
    for (int tx = 0; tx < tilesX; ++tx) {
      const int x0 = tx * kTile, x1 = std::min(x0 + kTile, w);
      bool full = true, any = false;
      for (int y = ty * kTile; y < std::min((ty + 1) * kTile, h); ++y) {
        // One stretch must span the tile's whole width. Two stretches in a row have a gap between
        // them, so they could not fill it together.
        bool rowFull = false;
        for (int i = start[y]; i < start[y + 1]; ++i) {
          const Span& s = spans[i];
          if (s.x0 < x1 && s.x1 > x0) any = true;
          if (s.x0 <= x0 && s.x1 >= x1) rowFull = true;
        }
        full = full && rowFull;
      }
      const std::size_t at = (ty + 1) * stride + tx + 1;
      // Each entry counts the tiles above and to the left, its own included. The entry diagonally
      // before it lies in both neighbours' sums and is taken off once.
      fullSum[at] = (full ? 1 : 0) + fullSum[at - 1] + fullSum[at - stride] - fullSum[at - stride - 1];
      anySum[at] = (any ? 1 : 0) + anySum[at - 1] + anySum[at - stride] - anySum[at - stride - 1];
    }
  ++version;
}

// The answer is by whole tiles and errs towards drawing: a box on opaque pixels inside a partly
// covered tile gives Some, not All.
Cover::Hit Cover::test(int x0, int y0, int x1, int y1) const {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width);
  y1 = std::min(y1, height);
  // An empty or outside box has nothing to show, so All lets the caller drop it as if it were
  // hidden.
  if (x1 <= x0 || y1 <= y0) return All;
  // Half-open tile ranges: pixels 20 to 39 give tx0 = 1 and tx1 = 39 / 16 + 1 = 3, which is tiles
  // 1 and 2.
  const int tx0 = x0 / kTile, ty0 = y0 / kTile, tx1 = (x1 - 1) / kTile + 1, ty1 = (y1 - 1) / kTile + 1;
  const std::size_t stride = static_cast<std::size_t>(tilesX) + 1;
  auto sum = [&](const std::vector<int>& s) {
    return s[ty1 * stride + tx1] - s[ty0 * stride + tx1] - s[ty1 * stride + tx0] + s[ty0 * stride + tx0];
  };
  if (sum(anySum) == 0) return None;
  return sum(fullSum) == (tx1 - tx0) * (ty1 - ty0) ? All : Some;
}

// The size is stored before setClip, which reads it to open the clip to the whole buffer.
// Recording, dim, cover and tracking carry over from before.
void PixelRows::begin(void* pixels, int pitch, int width, int height) {
  pixels_ = static_cast<std::uint8_t*>(pixels);
  pitch_ = pitch;
  width_ = width;
  height_ = height;
  blend_ = true;
  setClip(nullptr);
}

void PixelRows::setClip(const SDL_Rect* r) {
  if (rec_) {
    PaintOp op;
    op.kind = PaintOp::Clip;
    // A lifted clip is recorded with on false, which replay turns back into nullptr.
    op.on = r != nullptr;
    if (r) {
      op.i[0] = r->x;
      op.i[1] = r->y;
      op.i[2] = r->w;
      op.i[3] = r->h;
    }
    rec_->push_back(op);
    return;
  }
  clipX0_ = 0;
  clipY0_ = 0;
  clipX1_ = width_;
  clipY1_ = height_;
  if (!r) return;
  // The right and bottom edges are clamped no lower than the left and top, so a clip outside the
  // buffer becomes empty rather than inverted. With width 100, x = -10 and w = 30 give [0, 20).
  clipX0_ = std::clamp(r->x, 0, width_);
  clipY0_ = std::clamp(r->y, 0, height_);
  clipX1_ = std::clamp(r->x + std::max(r->w, 0), clipX0_, width_);
  clipY1_ = std::clamp(r->y + std::max(r->h, 0), clipY0_, height_);
}

void PixelRows::setBlend(bool on) {
  // blend_ itself stays as it was while recording; the change takes effect when the list is
  // replayed.
  if (rec_) {
    PaintOp op;
    op.kind = PaintOp::Blend;
    op.on = on;
    rec_->push_back(op);
    return;
  }
  blend_ = on;
}

// Works out the constant parts once, for dimmed to use on each colour. Black at alpha 128 keeps
// 127 and adds 0, so white 255 becomes 127.
void PixelRows::setDim(const SDL_Color* dim) {
  dim_ = dim != nullptr;
  if (!dim) return;
  dimColour_ = *dim;
  // As SDL blends it: what is there times (255 - a), plus the colour premultiplied.
  dimKeep_ = 255u - dim->a;
  dimAdd_[0] = div255(std::uint32_t{dim->r} * dim->a);
  dimAdd_[1] = div255(std::uint32_t{dim->g} * dim->a);
  dimAdd_[2] = div255(std::uint32_t{dim->b} * dim->a);
}

// Alpha is left alone, as it still decides how the shape mixes with what is under it. The kept
// part is at most 255 - a and the added part at most a, so the sum fits a byte.
SDL_Color PixelRows::dimmed(SDL_Color c) const {
  return {static_cast<Uint8>(div255(c.r * dimKeep_) + dimAdd_[0]),
          static_cast<Uint8>(div255(c.g * dimKeep_) + dimAdd_[1]),
          static_cast<Uint8>(div255(c.b * dimKeep_) + dimAdd_[2]), c.a};
}

void PixelRows::span(int y, int x0, int x1, SDL_Color c) {
  // Recorded before dimming, so the list holds the colour as given and replay can decide whether
  // to dim it.
  if (rec_) {
    PaintOp op;
    op.kind = PaintOp::Span;
    op.c = c;
    op.i[0] = y;
    op.i[1] = x0;
    op.i[2] = x1;
    rec_->push_back(op);
    return;
  }
  if (dim_) c = dimmed(c);
  spanAsIs(y, x0, x1, c);
}

void PixelRows::spanAsIs(int y, int x0, int x1, SDL_Color c) {
  // Checked before the row address is formed. The clip lies within the buffer, so a y that passes
  // is a real row.
  if (!pixels_ || y < clipY0_ || y >= clipY1_) return;
  x0 = std::max(x0, clipX0_);
  x1 = std::min(x1, clipX1_);
  if (x1 <= x0) return;
  auto* row = reinterpret_cast<std::uint32_t*>(pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_);
  // With blending on, a clear colour changes nothing and must not widen the tracked extent. With
  // blending off it goes on and writes clear pixels.
  if (blend_ && c.a == 0) return;
  if (cover_ && cover_->rowCovered(y))
    return uncovered(*cover_, y, x0, x1, [&](int a, int b) { spanIn(row, y, a, b, c); });
  spanIn(row, y, x0, x1, c);
}

void PixelRows::spanIn(std::uint32_t* row, int y, int x0, int x1, SDL_Color c) {
  // Reached after clip and cover, so the tracked extent holds only pixels really written.
  touched(y, x0, x1);
  if (!blend_ || c.a == 255) return fillRow(row + x0, x1 - x0, pack(c));
  blendRow(row + x0, x1 - x0, c);
}

void PixelRows::rect(int x, int y, int w, int h, SDL_Color c) {
  if (rec_) {
    PaintOp op;
    op.kind = PaintOp::Rect;
    op.c = c;
    op.i[0] = x;
    op.i[1] = y;
    op.i[2] = w;
    op.i[3] = h;
    rec_->push_back(op);
    return;
  }
  // Rows are clipped before the loop, so a tall rectangle mostly outside costs nothing for its
  // hidden rows. The sides are clipped in spanAsIs.
  for (int row = std::max(y, clipY0_); row < std::min(y + h, clipY1_); ++row) span(row, x, x + w, c);
}

void PixelRows::triangle(Vec2 a, Vec2 b, Vec2 c, SDL_Color col) {
  if (rec_) {
    PaintOp op;
    op.kind = PaintOp::Triangle;
    op.c = col;
    const float f[6] = {a.x, a.y, b.x, b.y, c.x, c.y};
    std::copy(f, f + 6, op.f);
    rec_->push_back(op);
    return;
  }
  triangle(a, b, c, col, coverHit(a, b, c));
}

Cover::Hit PixelRows::coverHit(Vec2 a, Vec2 b, Vec2 c) const {
  if (!cover_) return Cover::None;
  // Corners far outside are clamped: only whether the box meets the cover matters here.
  auto in = [](float v, int limit) {
    // Clamping also keeps huge coordinates within what an int can hold. The cast drops fractions,
    // so the box is widened by 1 and 2 pixels: x from 10.7 to 20.2 tests [9, 22). A shape far
    // outside ends up as an empty box, hence All.
    return static_cast<int>(std::clamp(v, -2.0f, static_cast<float>(limit) + 2.0f));
  };
  return cover_->test(in(std::min({a.x, b.x, c.x}), width_) - 1,
                      in(std::min({a.y, b.y, c.y}), height_) - 1,
                      in(std::max({a.x, b.x, c.x}), width_) + 2,
                      in(std::max({a.y, b.y, c.y}), height_) + 2);
}

void PixelRows::triangle(Vec2 a, Vec2 b, Vec2 c, SDL_Color col, Cover::Hit hit) {
  if (!pixels_ || hit == Cover::All) return;
  if (dim_) col = dimmed(col);
  triangleAsIs(a, b, c, col, hit);
}

void PixelRows::triangleAsIs(Vec2 a, Vec2 b, Vec2 c, SDL_Color col, Cover::Hit hit) {
  const bool covered = hit == Cover::Some && cover_;
  if ((blend_ && col.a != 255) || lo_) {
    triangleRowsIn(a, b, c, width_, clipY0_, clipY1_,
                   [&](int y, int x0, int x1) { spanAsIs(y, x0, x1, col); });
    return;
  }
  // Opaque and untracked, the world's case: the rows are filled here, without a call each.
  // Copies of the members: the rows are written through pointers that may alias them.
  const std::uint32_t v = pack(col);
  std::uint8_t* const pixels = pixels_;
  const std::ptrdiff_t pitch = pitch_;
  const int clipX0 = clipX0_, clipX1 = clipX1_;
  auto rowAt = [=](int y) {
    return reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
  };
  if (covered) {
    const Cover& cover = *cover_;
    triangleRowsIn(a, b, c, width_, clipY0_, clipY1_, [=, &cover](int y, int x0, int x1) {
      x0 = std::max(x0, clipX0);
      x1 = std::min(x1, clipX1);
      if (x1 <= x0) return;
      std::uint32_t* row = rowAt(y);
      if (!cover.rowCovered(y)) return fillRow(row + x0, x1 - x0, v);
      uncovered(cover, y, x0, x1, [=](int from, int to) { fillRow(row + from, to - from, v); });
    });
    return;
  }
  if (clipX0 == 0 && clipX1 == width_) {
    // The rows come within [0, width) already.
    triangleRowsIn(a, b, c, width_, clipY0_, clipY1_,
                   [=](int y, int x0, int x1) { fillRow(rowAt(y) + x0, x1 - x0, v); });
    return;
  }
  triangleRowsIn(a, b, c, width_, clipY0_, clipY1_, [=](int y, int x0, int x1) {
    x0 = std::max(x0, clipX0);
    x1 = std::min(x1, clipX1);
    if (x1 > x0) fillRow(rowAt(y) + x0, x1 - x0, v);
  });
}

void PixelRows::worldTriangle(const Vec2 p[3], const SDL_Color in[3], Cover::Hit hit,
                              bool smoothEdges, std::uint8_t outlines) {
  if (!pixels_ || hit == Cover::All) return;
  SDL_Color col[3] = {in[0], in[1], in[2]};
  if (dim_)
    for (SDL_Color& c : col) c = dimmed(c);
  // Each channel as a plane over the window: its value at the first corner and its change a
  // pixel across and down.
  const float ex1 = p[1].x - p[0].x, ey1 = p[1].y - p[0].y;
  const float ex2 = p[2].x - p[0].x, ey2 = p[2].y - p[0].y;
  const float det = ex1 * ey2 - ex2 * ey1;
  // Corners within five levels of each other, or a face of a few hundred pixels (the far
  // ground), are filled in their mean colour: the blend would not show, and a plain row costs a
  // fraction.
  auto spread = [&](Uint8 SDL_Color::*c) {
    return std::max({col[0].*c, col[1].*c, col[2].*c}) - std::min({col[0].*c, col[1].*c, col[2].*c});
  };
  const int apart = std::max({spread(&SDL_Color::r), spread(&SDL_Color::g), spread(&SDL_Color::b)});
  const bool smooth = apart > 5 && std::abs(det) > 1000.0f;
  if (!smooth && apart > 0) {
    auto mean = [&](Uint8 SDL_Color::*c) {
      return static_cast<Uint8>((col[0].*c + col[1].*c + col[2].*c + 1) / 3);
    };
    col[0] = {mean(&SDL_Color::r), mean(&SDL_Color::g), mean(&SDL_Color::b), 255};
  }
  // One colour and hard edges: the plain fill, most of the far ground.
  if (!smooth && !smoothEdges && outlines == 0) return triangleAsIs(p[0], p[1], p[2], col[0], hit);
  float base[3] = {static_cast<float>(col[0].r), static_cast<float>(col[0].g),
                   static_cast<float>(col[0].b)};
  float ddx[3] = {}, ddy[3] = {};
  if (smooth) {
    const Uint8 SDL_Color::*channel[3] = {&SDL_Color::r, &SDL_Color::g, &SDL_Color::b};
    for (int k = 0; k < 3; ++k) {
      const float d1 = static_cast<float>(col[1].*channel[k]) - base[k];
      const float d2 = static_cast<float>(col[2].*channel[k]) - base[k];
      ddx[k] = (d1 * ey2 - d2 * ey1) / det;
      ddy[k] = (d2 * ex1 - d1 * ex2) / det;
    }
  }
  auto valueAt = [&](int k, float x, float y) {
    return base[k] + ddx[k] * (x - p[0].x) + ddy[k] * (y - p[0].y);
  };
  auto colourAt = [&](float x, float y) {
    auto c = [&](int k) {
      return static_cast<std::uint32_t>(std::clamp(valueAt(k, x, y) + 0.5f, 0.0f, 255.0f));
    };
    return 0xFF000000u | (c(0) << 16) | (c(1) << 8) | c(2);
  };
  const std::uint32_t flat = 0xFF000000u | pack(col[0]);
  const std::int32_t step[3] = {static_cast<std::int32_t>(ddx[0] * 65536),
                                static_cast<std::int32_t>(ddx[1] * 65536),
                                static_cast<std::int32_t>(ddx[2] * 65536)};
  const Cover* cover = hit == Cover::Some ? cover_ : nullptr;
  const int clipX0 = clipX0_, clipX1 = clipX1_;
  // Beyond a row's end the face covers a pixel by half less its distance to the edge across
  // the edge; a long shallow edge reaches over several pixels of its row, up to a limit.
  constexpr int kLongestFringe = 32;
  // Nor past the face's box by more than half a pixel: beside a sharp corner a row's edge line
  // runs on where the face does not.
  const float boxL = std::min({p[0].x, p[1].x, p[2].x}) - 0.5f;
  const float boxR = std::max({p[0].x, p[1].x, p[2].x}) + 0.5f;
  // How far across each edge (as in RowEdges) one pixel along a row is, from its slope as the
  // rows step along it.
  float acrossOf[3] = {1, 1, 1};
  if (smoothEdges || outlines != 0)
    for (int k = 0; k < 3; ++k) {
      const Vec2 from = p[k], to = p[(k + 1) % 3];
      const float dy = to.y - from.y;
      const float slope = std::abs(dy) > 1e-6f ? (to.x - from.x) / dy : 0;
      acrossOf[k] = 1 / std::sqrt(1 + slope * slope);
    }
  // By value: the rows are written through pointers that may alias what a reference reaches.
  std::uint8_t* const pixels = pixels_;
  const std::ptrdiff_t pitch = pitch_;
  // A gradient with hard edges (most of the ground and the water): its rows alone.
  auto gradient = [=](std::uint32_t* row, int y, int from, int to) {
    const float xc = static_cast<float>(from) + 0.5f, yc = static_cast<float>(y) + 0.5f;
    const std::int32_t at[3] = {static_cast<std::int32_t>(valueAt(0, xc, yc) * 65536),
                                static_cast<std::int32_t>(valueAt(1, xc, yc) * 65536),
                                static_cast<std::int32_t>(valueAt(2, xc, yc) * 65536)};
    gradientRow(row, from, to, y, at, step);
  };
  if (!smoothEdges && outlines == 0) {
    return triangleRowsIn(p[0], p[1], p[2], width_, clipY0_, clipY1_, [=](int y, int x0, int x1) {
      std::uint32_t* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
      const int a = std::max(x0, clipX0), b = std::min(x1, clipX1);
      if (b <= a) return;
      if (cover && cover->rowCovered(y))
        uncovered(*cover, y, a, b, [&](int from, int to) { gradient(row, y, from, to); });
      else
        gradient(row, y, a, b);
    });
  }
  triangleRowEdgesIn(p[0], p[1], p[2], width_, clipY0_, clipY1_,
                     [=, &gradient](int y, int x0, int x1, const RowEdges& e) {
    std::uint32_t* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
    const float yc = static_cast<float>(y) + 0.5f;
    const bool outlineL = (outlines >> e.leftEdge) & 1, outlineR = (outlines >> e.rightEdge) & 1;
    const float acrossL = acrossOf[e.leftEdge], acrossR = acrossOf[e.rightEdge];
    const int a = std::max(x0, clipX0), b = std::min(x1, clipX1);
    // On an outline, the pixels inside whose centre is within half a pixel of it take their
    // share of the face over what is behind (the outside ones below take the rest): the row is
    // filled between them.
    int from = a, to = b;
    if (outlineL && b > a)
      from = std::clamp(static_cast<int>(std::ceil(std::min(
                            e.left + 0.5f / acrossL - 0.5f, static_cast<float>(a + kLongestFringe)))),
                        a, std::min(b, a + kLongestFringe));
    if (outlineR && b > a)
      to = std::clamp(static_cast<int>(std::floor(std::max(
                          e.right - 0.5f / acrossR - 0.5f, static_cast<float>(b - kLongestFringe - 1)))) + 1,
                      std::max(from, b - kLongestFringe), b);
    if (to > from) {
      auto fill = [&](int f, int t) {
        if (!smooth) return fillRow(row + f, t - f, flat);
        gradient(row, y, f, t);
      };
      if (cover && cover->rowCovered(y)) uncovered(*cover, y, from, to, fill);
      else fill(from, to);
    }
    if (!smoothEdges && !outlineL && !outlineR) return;
    auto blendInside = [&](int i) {
      float cov = 1;
      const float xc = static_cast<float>(i) + 0.5f;
      if (outlineL) cov = std::min(cov, 0.5f + (xc - e.left) * acrossL);
      if (outlineR) cov = std::min(cov, 0.5f + (e.right - xc) * acrossR);
      if (cov > 0)
        blendOver(row[i], smooth ? colourAt(xc, yc) : flat,
                  static_cast<std::uint32_t>(std::min(cov, 1.0f) * 256));
    };
    for (int i = a; i < std::min(from, b); ++i) blendInside(i);
    for (int i = std::max(to, from); i < b; ++i) blendInside(i);
    // A sliver narrower than a pixel covers no more than its width of one.
    const float widest = std::min(0.5f, e.right - e.left);
    if (widest <= 0.02f) return;
    // Steep edges step a pixel every row or more: their stairs are short and left hard; the
    // diagonal and shallow ones, whose stairs show, are smoothed. An outline is smoothed whatever
    // its slope, and only an outline where the face has hard edges.
    constexpr float kSteepest = 0.6f;
    const bool outerL = outlineL || (smoothEdges && std::abs(e.leftSlope) >= kSteepest);
    const bool outerR = outlineR || (smoothEdges && std::abs(e.rightSlope) >= kSteepest);
    // The colour at a row's end is the end pixel's own; a sliver has none, nor an outline's
    // end, which is blended.
    const bool ends = x1 > x0 && x0 >= clipX0 && x1 <= clipX1;
    if (outerL) {
      const std::uint32_t left = !smooth ? flat : ends && !outlineL ? row[x0] : colourAt(e.left, yc);
      for (int i = x0 - 1; i >= std::max(clipX0, x0 - kLongestFringe); --i) {
        const float cov = std::min(widest, 0.5f - (e.left - (static_cast<float>(i) + 0.5f)) * acrossL);
        if (cov <= 0 || static_cast<float>(i) + 0.5f < boxL) break;
        if (i < clipX1) blendOver(row[i], left, static_cast<std::uint32_t>(cov * 256));
      }
    }
    if (outerR) {
      const std::uint32_t right = !smooth ? flat : ends && !outlineR ? row[x1 - 1] : colourAt(e.right, yc);
      for (int i = std::max(x1, clipX0); i < std::min(clipX1, x1 + kLongestFringe); ++i) {
        const float cov = std::min(widest, 0.5f - ((static_cast<float>(i) + 0.5f) - e.right) * acrossR);
        if (cov <= 0 || static_cast<float>(i) + 0.5f > boxR) break;
        blendOver(row[i], right, static_cast<std::uint32_t>(cov * 256));
      }
    }
  });
}

void PixelRows::ditheredRow(int y, const std::uint32_t rgb256[3]) {
  if (!pixels_ || y < clipY0_ || y >= clipY1_) return;
  std::uint32_t v[3] = {rgb256[0], rgb256[1], rgb256[2]};
  if (dim_)
    for (int k = 0; k < 3; ++k) v[k] = v[k] * dimKeep_ / 255 + dimAdd_[k] * 256;
  // The row's four pixels of the dither, twice over, so any four in a row start somewhere in it.
  std::uint32_t pattern[8];
  for (int x = 0; x < 8; ++x) {
    const std::uint32_t d = static_cast<std::uint32_t>(dither16(x, y)) >> 8;
    auto c = [&](int k) { return std::min<std::uint32_t>(255, (v[k] + d) >> 8); };
    pattern[x] = 0xFF000000u | (c(0) << 16) | (c(1) << 8) | c(2);
  }
  std::uint32_t* row = this->row(y);
  auto fill = [&](int from, int to) {
    touched(y, from, to);
    int x = from;
#if defined(__SSE2__)
    if (to - from >= 4) {
      const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pattern + (from & 3)));
      for (; x + 4 <= to; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
    }
#endif
    for (; x < to; ++x) row[x] = pattern[x & 3];
  };
  const int x0 = clipX0_, x1 = clipX1_;
  if (x1 <= x0) return;
  if (cover_ && cover_->rowCovered(y)) return uncovered(*cover_, y, x0, x1, fill);
  fill(x0, x1);
}

void PixelRows::circle(Vec2 centre, float radius, SDL_Color col) {
  if (rec_) {
    PaintOp op;
    op.kind = PaintOp::Circle;
    op.c = col;
    op.f[0] = centre.x;
    op.f[1] = centre.y;
    op.f[2] = radius;
    rec_->push_back(op);
    return;
  }
  // A row is drawn when its pixel centre, y + 0.5, lies within the circle, and columns follow the
  // same rule. Centre (10, 10) with radius 2 gives rows 8 to 11; in row 8 half is about 1.32,
  // which fills pixels 9 and 10.
  int y0 = static_cast<int>(std::ceil(centre.y - radius - 0.5f));
  int y1 = static_cast<int>(std::ceil(centre.y + radius - 0.5f));
  for (int y = y0; y < y1; ++y) {
    float dy = y + 0.5f - centre.y;
    float half = std::sqrt(std::max(0.0f, radius * radius - dy * dy));
    span(y, static_cast<int>(std::ceil(centre.x - half - 0.5f)),
         static_cast<int>(std::ceil(centre.x + half - 0.5f)), col);
  }
}

void PixelRows::image(const SDL_Surface& s, int x, int y, SDL_Color mod) {
  if (rec_) {
    PaintOp op;
    op.kind = PaintOp::Image;
    op.c = mod;
    op.i[0] = x;
    op.i[1] = y;
    // Only the pointer is kept, so the surface must live until the list has been replayed.
    op.image = &s;
    op.imageId = reinterpret_cast<std::uintptr_t>(s.userdata);
    rec_->push_back(op);
    return;
  }
  if (!pixels_ || s.format->format != SDL_PIXELFORMAT_ARGB8888 || mod.a == 0) return;
  // For a white pixel the tint is the colour drawn, so dimming the tint dims the text.
  if (dim_) mod = dimmed(mod);
  const int x0 = std::max(x, clipX0_), x1 = std::min(x + s.w, clipX1_);
  const int y0 = std::max(y, clipY0_), y1 = std::min(y + s.h, clipY1_);
  if (x1 <= x0) return;
  // SDL's modulated blended copy: source times the modulation, premultiplied by its alpha.
  // Text is white, so the result depends on the source alpha alone: one table per call.
  std::uint32_t table[256];
  // With mod alpha 128 and red 200, source alpha 255 gives sa = 128 and a premultiplied red of 200
  // * 128 / 255 = 100.
  for (std::uint32_t a = 0; a < 256; ++a) {
    const std::uint32_t sa = a * mod.a / 255;
    std::uint32_t r = mod.r, g = mod.g, b = mod.b;
    if (sa < 255) {
      r = r * sa / 255;
      g = g * sa / 255;
      b = b * sa / 255;
    }
    table[a] = (sa << 24) | (r << 16) | (g << 8) | b;
  }
  for (int row = y0; row < y1; ++row) {
    // Starts at the first visible source pixel: an image at x = -5 clipped at 0 begins five pixels
    // into its row.
    const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) +
                                                              static_cast<std::ptrdiff_t>(row - y) * s.pitch) +
                      (x0 - x);
    auto* dst = reinterpret_cast<std::uint32_t*>(pixels_ + static_cast<std::ptrdiff_t>(row) * pitch_);
    // Starts inverted, so a row with no visible pixel leaves last below first and is not reported
    // to touched.
    int first = x1, last = x0;
    for (int px = x0; px < x1; ++px, ++src) {
      const std::uint32_t v = *src;
      std::uint32_t p = 0;
      if ((v & 0xFFFFFF) == 0xFFFFFF) {
        p = table[v >> 24];
      } else {
        // A pixel that is not white cannot use the table; its own channels are scaled by the tint
        // first, then by the combined alpha.
        const std::uint32_t sa = (v >> 24) * mod.a / 255;
        std::uint32_t sr = ((v >> 16) & 0xFF) * mod.r / 255;
        std::uint32_t sg = ((v >> 8) & 0xFF) * mod.g / 255;
        std::uint32_t sb = (v & 0xFF) * mod.b / 255;
        if (sa < 255) {
          sr = sr * sa / 255;
          sg = sg * sa / 255;
          sb = sb * sa / 255;
        }
        p = (sa << 24) | (sr << 16) | (sg << 8) | sb;
      }
      const std::uint32_t sa = p >> 24;
      if (sa == 0) continue;
      first = std::min(first, px);
      last = px + 1;
      if (sa == 255) {
        dst[px] = p;
        continue;
      }
      // The channels of p are at most sa and the kept parts at most inv, so no sum exceeds 255 and
      // the packed channels stay apart.
      const std::uint32_t d = dst[px], inv = 255 - sa;
      const std::uint32_t r = ((p >> 16) & 0xFF) + inv * ((d >> 16) & 0xFF) / 255;
      const std::uint32_t g = ((p >> 8) & 0xFF) + inv * ((d >> 8) & 0xFF) / 255;
      const std::uint32_t b = (p & 0xFF) + inv * (d & 0xFF) / 255;
      const std::uint32_t a = sa + inv * (d >> 24) / 255;
      dst[px] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    if (last > first) touched(row, first, last);
  }
}

// Recording must be off, or the calls would be appended to the list instead of drawn. With dimAt =
// 3 of 10 calls, 0 to 2 are drawn dimmed, 3 is skipped and 4 to 9 are plain; the default index
// matches no call. Clip and blending stay as the last calls left them.
void PixelRows::replay(const std::vector<PaintOp>& ops, std::size_t dimAt) {
  if (dimAt < ops.size()) setDim(&ops[dimAt].c);
  for (std::size_t n = 0; n < ops.size(); ++n) {
    const PaintOp& op = ops[n];
    if (n == dimAt) {
      dim_ = false;
      continue;
    }
    switch (op.kind) {
      case PaintOp::Span: span(op.i[0], op.i[1], op.i[2], op.c); break;
      case PaintOp::Rect: rect(op.i[0], op.i[1], op.i[2], op.i[3], op.c); break;
      case PaintOp::Triangle:
        triangle({op.f[0], op.f[1]}, {op.f[2], op.f[3]}, {op.f[4], op.f[5]}, op.c);
        break;
      case PaintOp::Circle: circle({op.f[0], op.f[1]}, op.f[2], op.c); break;
      case PaintOp::Image: image(*op.image, op.i[0], op.i[1], op.c); break;
      case PaintOp::Clip: {
        const SDL_Rect r{op.i[0], op.i[1], op.i[2], op.i[3]};
        setClip(op.on ? &r : nullptr);
        break;
      }
      case PaintOp::Blend: setBlend(op.on); break;
    }
  }
}

// Runs are cut to the buffer alone; clip, dim and cover play no part. layerPitch counts pixels
// while pitch_ counts bytes, so the two row addresses are formed differently.
void PixelRows::composite(const std::uint32_t* layer, int layerPitch,
                          const std::vector<LayerRun>& runs) {
  if (!pixels_) return;
  for (const LayerRun& run : runs) {
    const int y = run.y;
    if (y < 0 || y >= height_) continue;
    const int x0 = std::max(run.x0, 0), x1 = std::min(run.x1, width_);
    if (x1 <= x0) continue;
    const std::uint32_t* src = layer + static_cast<std::ptrdiff_t>(y) * layerPitch;
    auto* dst = reinterpret_cast<std::uint32_t*>(pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_);
    if (run.opaque) {
      std::memcpy(dst + x0, src + x0, static_cast<std::size_t>(x1 - x0) * 4);
      continue;
    }
    if (run.uniform) {
      // After cutting the left edge, src[x0] is still inside the run, so it can stand for all of
      // it.
      blendPremultiplied(dst + x0, x1 - x0, src[x0]);
      continue;
    }
    int x = x0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i all = _mm_set1_epi16(255);
    for (; x + 4 <= x1; x += 4) {
      const __m128i s4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
      // Clear runs are most of a layer: nothing to do there.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(s4, zero)) == 0xFFFF) continue;
      __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
      __m128i slo = _mm_unpacklo_epi8(s4, zero), shi = _mm_unpackhi_epi8(s4, zero);
      // Each pixel's alpha in all four of its channels, then 255 minus it.
      __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF);
      __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF);
      __m128i ilo = _mm_sub_epi16(all, alo), ihi = _mm_sub_epi16(all, ahi);
      __m128i lo16 = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ilo);
      __m128i hi16 = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ihi);
      lo16 = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo16, one), _mm_srli_epi16(lo16, 8)), 8);
      hi16 = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi16, one), _mm_srli_epi16(hi16, 8)), 8);
      // The layer's pixels are premultiplied, so they are added unscaled once the pixels below
      // have been reduced.
      lo16 = _mm_add_epi16(lo16, slo);
      hi16 = _mm_add_epi16(hi16, shi);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(lo16, hi16));
    }
#endif
    for (; x < x1; ++x) {
      const std::uint32_t p = src[x];
      // A shortcut only: a zero pixel has inv = 255, and the sum below would give d back
      // unchanged.
      if (p == 0) continue;
      const std::uint32_t inv = 255 - (p >> 24), d = dst[x];
      dst[x] = ((div255((d >> 24) * inv) + (p >> 24)) << 24) |
               ((div255(((d >> 16) & 0xFF) * inv) + ((p >> 16) & 0xFF)) << 16) |
               ((div255(((d >> 8) & 0xFF) * inv) + ((p >> 8) & 0xFF)) << 8) |
               (div255((d & 0xFF) * inv) + (p & 0xFF));
    }
  }
}

}  // namespace wf::render
