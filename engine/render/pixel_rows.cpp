#include "engine/render/pixel_rows.h"

namespace wf::render {

namespace {
std::uint32_t pack(SDL_Color c) {
  return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}
}  // namespace

void PixelRows::begin(void* pixels, int pitch, int width, int height) {
  pixels_ = static_cast<std::uint8_t*>(pixels);
  pitch_ = pitch;
  width_ = width;
  height_ = height;
}

void PixelRows::span(int y, int x0, int x1, SDL_Color c) {
  if (!pixels_ || y < 0 || y >= height_) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_);
  if (x1 <= x0) return;
  auto* row = reinterpret_cast<std::uint32_t*>(pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_);
  if (c.a == 255) {
    std::fill(row + x0, row + x1, pack(c));
    return;
  }
  const std::uint32_t a = c.a, na = 255 - a;
  for (int x = x0; x < x1; ++x) {
    std::uint32_t d = row[x];
    std::uint32_t r = (c.r * a + ((d >> 16) & 0xFF) * na) / 255;
    std::uint32_t g = (c.g * a + ((d >> 8) & 0xFF) * na) / 255;
    std::uint32_t b = (c.b * a + (d & 0xFF) * na) / 255;
    row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
  }
}

void PixelRows::rect(int x, int y, int w, int h, SDL_Color c) {
  for (int row = std::max(y, 0); row < std::min(y + h, height_); ++row) span(row, x, x + w, c);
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

}  // namespace wf::render
