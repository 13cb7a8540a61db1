/*
 * Measures and draws texts made of figures so that each digit takes the same width. The widest
 * advance among the ten digits becomes the cell, and measuring and drawing both add up their width
 * with the same helper, so a box sized by one fits the surface made by the other. Drawing renders
 * one glyph at a time and merges it by alpha into a shared surface. Strings are walked byte by
 * byte, not as UTF-8, so they should pass figuresOnly first.
 */
#include "engine/render/tabular_figures.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace wf::render {

namespace {

struct Metrics {
  int minx = 0, advance = 0;
};

// A failed lookup gives zeros, so that character takes no width. The cast through unsigned char
// keeps a negative char from turning into a huge code point.
Metrics metricsOf(TTF_Font* f, char c) {
  Metrics m;
  int maxx = 0, miny = 0, maxy = 0;
  if (TTF_GlyphMetrics32(f, static_cast<Uint32>(static_cast<unsigned char>(c)), &m.minx, &maxx,
                         &miny, &maxy, &m.advance) != 0)
    return {};
  return m;
}

int digitCell(TTF_Font* f) {
  int cell = 0;
  for (char d = '0'; d <= '9'; ++d) cell = std::max(cell, metricsOf(f, d).advance);
  return cell;
}

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

int widthOf(TTF_Font* f, const std::string& s, int cell) {
  int w = 0;
  for (char c : s) w += isDigit(c) ? cell : metricsOf(f, c).advance;
  return w;
}

// Lays the glyph's white picture into `out` at `x`, keeping the stronger cover where two meet
// (the text is one colour, so only its cover adds up).
void lay(SDL_Surface* glyph, SDL_Surface* out, int x) {
  for (int row = 0; row < std::min(glyph->h, out->h); ++row) {
    const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyph->pixels) +
                                                      row * glyph->pitch);
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + row * out->pitch);
    for (int col = 0; col < glyph->w; ++col) {
      int to = x + col;
      if (to < 0 || to >= out->w) continue;
      Uint32 a = src[col] >> 24;
      // Takes the larger alpha, not the sum: 0x80 laid over 0x40 leaves 0x80FFFFFF.
      if (a > (dst[to] >> 24)) dst[to] = (a << 24) | 0xFFFFFFu;
    }
  }
}

}  // namespace

// At least one digit is required: "12:05" passes, while ":" and the empty string do not.
bool figuresOnly(const std::string& s) {
  bool digit = false;
  for (char c : s) {
    if (isDigit(c)) digit = true;
    else if (std::string_view(" :/+-.,%").find(c) == std::string_view::npos) return false;
  }
  return digit;
}

// False on zero width, the same case in which renderFigures returns nullptr; both sizes are
// written either way.
bool sizeFigures(TTF_Font* f, const std::string& s, int* w, int* h) {
  *w = widthOf(f, s, digitCell(f));
  *h = TTF_FontHeight(f);
  return *w > 0;
}

SDL_Surface* renderFigures(TTF_Font* f, const std::string& s) {
  const int cell = digitCell(f);
  const int width = widthOf(f, s, cell);
  if (width <= 0) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, TTF_FontHeight(f), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0x00FFFFFFu);
  int pen = 0;
  for (char c : s) {
    Metrics m = metricsOf(f, c);
    // A digit is centred by half of what its cell has to spare: in a cell of 60, a "1" with an
    // advance of 30 starts 15 pixels after the pen. A sign's step is its own advance, so it is not
    // shifted.
    int step = isDigit(c) ? cell : m.advance;
    if (c != ' ') {
      SDL_Surface* g = TTF_RenderGlyph32_Blended(f, static_cast<unsigned char>(c),
                                                 SDL_Color{255, 255, 255, 255});
      SDL_Surface* argb = g ? SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
      // A glyph reaching left of its origin is drawn that far into its picture.
      if (argb) lay(argb, out, pen + (step - m.advance) / 2 - std::max(0, -m.minx));
      SDL_FreeSurface(argb);
      SDL_FreeSurface(g);
    }
    pen += step;
  }
  return out;
}

}  // namespace wf::render
