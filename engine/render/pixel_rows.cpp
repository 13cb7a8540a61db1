#include "engine/render/pixel_rows.h"

#include <algorithm>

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

// SDL's blended fill: the colour premultiplied by its alpha, plus what is there times the rest,
// each product divided by 255 on its own (alpha included, as SDL does).
void blendRow(std::uint32_t* row, int n, SDL_Color c) {
  const std::uint32_t a = c.a, inva = 255 - a;
  const std::uint32_t add = (a << 24) | (div255(c.r * a) << 16) | (div255(c.g * a) << 8) |
                            div255(c.b * a);
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i inv = _mm_set1_epi16(static_cast<short>(inva));
  const __m128i one = _mm_set1_epi16(1);
  const __m128i plus = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(add)), zero);
  for (; x + 4 <= n; x += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), inv);
    __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), inv);
    lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, one), _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, one), _mm_srli_epi16(hi, 8)), 8);
    lo = _mm_add_epi16(lo, plus);
    hi = _mm_add_epi16(hi, plus);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; x < n; ++x) {
    const std::uint32_t d = row[x];
    row[x] = ((div255((d >> 24) * inva) + (add >> 24)) << 24) |
             ((div255(((d >> 16) & 0xFF) * inva) + ((add >> 16) & 0xFF)) << 16) |
             ((div255(((d >> 8) & 0xFF) * inva) + ((add >> 8) & 0xFF)) << 8) |
             (div255((d & 0xFF) * inva) + (add & 0xFF));
  }
}

}  // namespace

void PixelRows::begin(void* pixels, int pitch, int width, int height) {
  pixels_ = static_cast<std::uint8_t*>(pixels);
  pitch_ = pitch;
  width_ = width;
  height_ = height;
  blend_ = true;
  setClip(nullptr);
}

void PixelRows::setClip(const SDL_Rect* r) {
  clipX0_ = 0;
  clipY0_ = 0;
  clipX1_ = width_;
  clipY1_ = height_;
  if (!r) return;
  clipX0_ = std::clamp(r->x, 0, width_);
  clipY0_ = std::clamp(r->y, 0, height_);
  clipX1_ = std::clamp(r->x + std::max(r->w, 0), clipX0_, width_);
  clipY1_ = std::clamp(r->y + std::max(r->h, 0), clipY0_, height_);
}

void PixelRows::span(int y, int x0, int x1, SDL_Color c) {
  if (!pixels_ || y < clipY0_ || y >= clipY1_) return;
  x0 = std::max(x0, clipX0_);
  x1 = std::min(x1, clipX1_);
  if (x1 <= x0) return;
  auto* row = reinterpret_cast<std::uint32_t*>(pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_);
  if (!blend_ || c.a == 255) {
    std::fill(row + x0, row + x1, pack(c));
    return;
  }
  if (c.a == 0) return;
  blendRow(row + x0, x1 - x0, c);
}

void PixelRows::rect(int x, int y, int w, int h, SDL_Color c) {
  for (int row = std::max(y, clipY0_); row < std::min(y + h, clipY1_); ++row) span(row, x, x + w, c);
}

void PixelRows::triangle(Vec2 a, Vec2 b, Vec2 c, SDL_Color col) {
  triangleRowsOf(a, b, c, width_, height_, [&](int y, int x0, int x1) { span(y, x0, x1, col); });
}

void PixelRows::circle(Vec2 centre, float radius, SDL_Color col) {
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
  if (!pixels_ || s.format->format != SDL_PIXELFORMAT_ARGB8888 || mod.a == 0) return;
  const int x0 = std::max(x, clipX0_), x1 = std::min(x + s.w, clipX1_);
  const int y0 = std::max(y, clipY0_), y1 = std::min(y + s.h, clipY1_);
  if (x1 <= x0) return;
  // SDL's modulated blended copy: source times the modulation, premultiplied by its alpha.
  for (int row = y0; row < y1; ++row) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) +
                                                              static_cast<std::ptrdiff_t>(row - y) * s.pitch) +
                      (x0 - x);
    auto* dst = reinterpret_cast<std::uint32_t*>(pixels_ + static_cast<std::ptrdiff_t>(row) * pitch_);
    for (int px = x0; px < x1; ++px, ++src) {
      const std::uint32_t v = *src;
      std::uint32_t sa = (v >> 24) * mod.a / 255;
      if (sa == 0) continue;
      std::uint32_t sr = ((v >> 16) & 0xFF) * mod.r / 255;
      std::uint32_t sg = ((v >> 8) & 0xFF) * mod.g / 255;
      std::uint32_t sb = (v & 0xFF) * mod.b / 255;
      if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
      }
      const std::uint32_t d = dst[px], inv = 255 - sa;
      const std::uint32_t r = sr + inv * ((d >> 16) & 0xFF) / 255;
      const std::uint32_t g = sg + inv * ((d >> 8) & 0xFF) / 255;
      const std::uint32_t b = sb + inv * (d & 0xFF) / 255;
      const std::uint32_t a = sa + inv * (d >> 24) / 255;
      dst[px] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

}  // namespace wf::render
