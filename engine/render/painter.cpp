/*
 * Turns flat-colour shapes into one of three outputs: vertices queued for SDL_RenderGeometry,
 * one-pixel-high rectangles for SDL's fill, or direct writes into a locked texture. The software
 * flag is set once at construction, and the own-frame flag between beginOwnFrame and endOwnFrame;
 * together they pick the route in each shape. Curved shapes gather rows in a shared list that is
 * emptied as it is drawn, while the vertex list waits for a flush. Frame size is read at the start
 * of a frame and must be current, since the frame texture and the colour strips are sized from it.
 */
#include "engine/render/painter.h"

#include "engine/render/rows.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace wf::render {

namespace {
constexpr float kPi = 3.14159265f;
// Scales with the radius between fixed limits: radius 10 gives 8, raised to 12; 50 gives 40; 100
// gives 80, cut to 64.
int segmentsFor(float radius) { return std::clamp(static_cast<int>(radius * 0.8f), 12, 64); }
}  // namespace


// With gpuPath set, or when the renderer cannot be queried, the software flag stays false, which
// also rules out own frames and colour strips.
Painter::Painter(SDL_Renderer* r, bool gpuPath) : r_(r) {
  SDL_RendererInfo info{};
  if (!gpuPath && SDL_GetRendererInfo(r, &info) == 0 && info.name)
    software_ = SDL_strcmp(info.name, "software") == 0;
}

// Compares the bounding box, not the triangle's area, with 256 pixels: a 16x16 box stays a
// triangle, a 20x20 one becomes rows.
bool Painter::rowsPay(Vec2 a, Vec2 b, Vec2 c) const {
  if (!software_) return false;
  float w = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
  float h = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
  return w * h > 256.0f;
}

// The renderer is not destroyed here and has to outlive the painter, because SDL_DestroyRenderer
// frees its textures as well.
Painter::~Painter() {
  for (Strip& s : strips_)
    if (s.texture) SDL_DestroyTexture(s.texture);
  if (frameTexture_) SDL_DestroyTexture(frameTexture_);
}

bool Painter::beginOwnFrame() {
  beginFrame();
  // Cleared before any early return, so a failed start leaves drawing on the SDL route.
  own_ = false;
  if (!software_ || width_ <= 0 || height_ <= 0) return false;
  // The texture must match the output size exactly, as endOwnFrame copies it over the whole target
  // and would otherwise stretch it.
  if (!frameTexture_ || frameW_ != width_ || frameH_ != height_) {
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    frameTexture_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      width_, height_);
    frameW_ = width_;
    frameH_ = height_;
    if (!frameTexture_) return false;
    // The finished frame replaces the target; its alpha bytes must not blend it with what was
    // there.
    SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
  }
  void* pixels = nullptr;
  int pitch = 0;
  // A streaming lock does not promise the previous frame's pixels, so each frame has to be painted
  // in full.
  if (SDL_LockTexture(frameTexture_, nullptr, &pixels, &pitch) != 0) return false;
  frame_.begin(pixels, pitch, width_, height_);
  own_ = true;
  // Must follow the flag above; begin() has already reset the buffer's blending, and this brings
  // SDL's draw mode into line.
  setBlend(true);
  return true;
}

void Painter::endOwnFrame() {
  if (!own_) return;
  own_ = false;
  // Drops the pixel pointer before the unlock, after which that memory may no longer be written.
  frame_.begin(nullptr, 0, 0, 0);
  SDL_UnlockTexture(frameTexture_);
  // setClip also reaches SDL during an own frame, so a clip left behind would crop the final copy.
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_RenderCopy(r_, frameTexture_, nullptr, nullptr);
}

void Painter::setBlend(bool on) {
  if (own_) frame_.setBlend(on);
  SDL_SetRenderDrawBlendMode(r_, on ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

void Painter::setClip(const SDL_Rect* r) {
  if (own_) frame_.setClip(r);
  SDL_RenderSetClipRect(r_, r);
}

// The own frame reads only the surface and ignores the size in dst; the SDL route reads only the
// texture. Whichever is null on its route draws nothing.
void Painter::image(SDL_Texture* texture, const SDL_Surface* pixels, SDL_FRect dst, SDL_Color mod) {
  if (own_) {
    if (pixels) frame_.image(*pixels, static_cast<int>(dst.x), static_cast<int>(dst.y), mod);
    return;
  }
  if (!texture) return;
  // Colour and alpha modulation stay with the texture between calls, so both are set before each
  // copy.
  SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
  SDL_SetTextureAlphaMod(texture, mod.a);
  SDL_RenderCopyF(r_, texture, nullptr, &dst);
}

void Painter::rows(SDL_Color col) {
  if (rows_.empty()) return;
  if (own_) {
    for (const SDL_FRect& r : rows_) fillOwn(r, col);
    rows_.clear();
    return;
  }
  // The big pieces (the body of a rounded rectangle, a dim) as copies, the thin rows filled.
  std::size_t kept = 0;
  // Compacts in place: if the second of three rows goes out as copies, the third moves into slot 1
  // and two remain to fill.
  for (const SDL_FRect& r : rows_)
    if (!blendAsCopies(r, col)) rows_[kept++] = r;
  rows_.resize(kept);
  if (!rows_.empty()) {
    SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
    SDL_RenderFillRectsF(r_, rows_.data(), static_cast<int>(rows_.size()));
  }
  rows_.clear();
}

bool Painter::blendAsCopies(const SDL_FRect& f, SDL_Color col) {
  constexpr int kStripHeight = 32;
  constexpr float kWorthIt = 64.0f * 64.0f;
  // The area must reach 4096 pixels, so a 1280x1 row is filled while a full-window dim is copied.
  if (!software_ || col.a == 0 || col.a == 255 || f.w * f.h < kWorthIt) return false;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  if (SDL_GetRenderDrawBlendMode(r_, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return false;
  if (width_ <= 0) beginFrame();
  // The pixels a fill of `f` covers: SDL's software renderer truncates the rectangle the same way.
  const SDL_Rect r{static_cast<int>(f.x), static_cast<int>(f.y), std::max(static_cast<int>(f.w), 1),
                   std::max(static_cast<int>(f.h), 1)};
  const int width = std::max(width_, 1);
  const Uint32 rgb = (Uint32{col.r} << 16) | (Uint32{col.g} << 8) | col.b;
  Strip* strip = nullptr;
  // Alpha is not part of the match, so a fade in one colour keeps reusing the same strip.
  for (Strip& s : strips_)
    if (s.texture && s.rgb == rgb && s.width == width) strip = &s;
  if (!strip) {
    // Slots are replaced in turn. One of the right width keeps its texture and only has its pixels
    // rewritten.
    strip = &strips_[nextStrip_];
    nextStrip_ = (nextStrip_ + 1) % static_cast<int>(std::size(strips_));
    if (strip->texture && strip->width != width) {
      SDL_DestroyTexture(strip->texture);
      strip->texture = nullptr;
    }
    if (!strip->texture)
      strip->texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                         width, kStripHeight);
    if (!strip->texture) return false;
    strip->width = width;
    strip->rgb = rgb;
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * kStripHeight, rgb);
    SDL_UpdateTexture(strip->texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(strip->texture, SDL_BLENDMODE_BLEND);
  }
  SDL_SetTextureAlphaMod(strip->texture, col.a);
  // Same-size copies only: a stretched copy would take SDL's slow scaling path.
  bool drawn = false;
  // Tiles the strip from the top left, trimming the last pieces: 1280x720 takes 23 copies, the
  // last 16 pixels high.
  for (int y = r.y; y < r.y + r.h; y += kStripHeight)
    for (int x = r.x; x < r.x + r.w; x += width) {
      SDL_Rect src{0, 0, std::min(width, r.x + r.w - x), std::min(kStripHeight, r.y + r.h - y)};
      SDL_Rect dst{x, y, src.w, src.h};
      // A failure after the first piece leaves the rest out rather than blending part twice.
      if (SDL_RenderCopy(r_, strip->texture, &src, &dst) != 0) return drawn;
      drawn = true;
    }
  return true;
}

// Anything thinner than a pixel still paints one: x 10.7 with width 0.4 becomes pixel 10, width 1.
void Painter::fillOwn(const SDL_FRect& f, SDL_Color col) {
  // The pixels SDL's software fill of `f` covers: it truncates the rectangle.
  frame_.rect(static_cast<int>(f.x), static_cast<int>(f.y), std::max(static_cast<int>(f.w), 1),
              std::max(static_cast<int>(f.h), 1), col);
}

// Bypasses the vertex queue, so a caller with triangles waiting must flush first to keep the
// drawing order.
void Painter::triangleRows(Vec2 a, Vec2 b, Vec2 c, SDL_Color col) {
  if (own_) return frame_.triangle(a, b, c, col);
  if (width_ <= 0) beginFrame();
  triangleRowsOf(a, b, c, width_, height_, [&](int y, int x0, int x1) {
    rows_.push_back({static_cast<float>(x0), static_cast<float>(y), static_cast<float>(x1 - x0), 1});
  });
  rows(col);
}

// Queues on the SDL route, but draws at once in an own frame, where a later flush finds nothing to
// send.
void Painter::add(Vec2 a, Vec2 b, Vec2 c, SDL_Color col) {
  // SDL's software triangle fill first cuts its corners to whole pixels: small shapes drawn
  // here (thin lines, the crosshair, little fans) keep the look they had through SDL.
  if (own_) {
    auto whole = [](Vec2 v) { return Vec2(std::trunc(v.x), std::trunc(v.y)); };
    return frame_.triangle(whole(a), whole(b), whole(c), col);
  }
  verts_.push_back({{a.x, a.y}, col, {0, 0}});
  verts_.push_back({{b.x, b.y}, col, {0, 0}});
  verts_.push_back({{c.x, c.y}, col, {0, 0}});
}

void Painter::flush() {
  if (verts_.empty()) return;
  // No index list is passed, so each three vertices in a row form one triangle.
  SDL_RenderGeometry(r_, nullptr, verts_.data(), static_cast<int>(verts_.size()), nullptr, 0);
  verts_.clear();
}

void Painter::rect(float x, float y, float w, float h, Color c) {
  if (w <= 0 || h <= 0 || c.a <= 0) return;
  SDL_Color s = toSdl(c);
  SDL_FRect fr{x, y, w, h};
  if (own_) return fillOwn(fr, s);
  if (blendAsCopies(fr, s)) return;
  SDL_SetRenderDrawColor(r_, s.r, s.g, s.b, s.a);
  SDL_RenderFillRectF(r_, &fr);
}

void Painter::triangle(Vec2 a, Vec2 b, Vec2 c, Color col) {
  add(a, b, c, toSdl(col));
  flush();
}

void Painter::polygon(const std::vector<Vec2>& pts, Color c) {
  if (pts.size() < 3) return;
  SDL_Color s = toSdl(c);
  if (software_) {
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
      if (rowsPay(pts[0], pts[i], pts[i + 1])) {
        // Sends the smaller fan pieces queued so far, so that they are not drawn after this larger
        // one.
        flush();
        triangleRows(pts[0], pts[i], pts[i + 1], s);
      } else {
        add(pts[0], pts[i], pts[i + 1], s);
      }
    }
    return flush();
  }
  for (std::size_t i = 1; i + 1 < pts.size(); ++i) add(pts[0], pts[i], pts[i + 1], s);
  flush();
}

void Painter::circle(Vec2 centre, float radius, Color c, int segments) {
  if (radius <= 0) return;
  if (own_ || (software_ && radius > 6)) {
    // A pixel belongs to the circle when its centre does. With centre (10, 10) and radius 7, rows
    // 3 to 16 are visited; row 3 has dy -6.5 and half 2.6, giving pixels 7 to 12.
    int y0 = static_cast<int>(std::ceil(centre.y - radius - 0.5f));
    int y1 = static_cast<int>(std::ceil(centre.y + radius - 0.5f));
    for (int y = y0; y < y1; ++y) {
      float dy = y + 0.5f - centre.y;
      // Rounding can push the difference just below zero at the rim, where the root would be NaN.
      float half = std::sqrt(std::max(0.0f, radius * radius - dy * dy));
      float x0 = std::ceil(centre.x - half - 0.5f), x1 = std::ceil(centre.x + half - 0.5f);
      if (x1 > x0) rows_.push_back({x0, static_cast<float>(y), x1 - x0, 1});
    }
    return rows(toSdl(c));
  }
  int n = segments > 0 ? segments : segmentsFor(radius);
  SDL_Color s = toSdl(c);
  Vec2 prev = centre + Vec2(radius, 0);
  for (int i = 1; i <= n; ++i) {
    float a = 2 * kPi * i / n;
    Vec2 p = centre + Vec2(std::cos(a), std::sin(a)) * radius;
    add(centre, prev, p, s);
    prev = p;
  }
  flush();
}

void Painter::ring(Vec2 centre, float inner, float outer, Color c, int segments) {
  if (outer <= inner) return;
  if (own_ || (software_ && outer > 6)) {
    int y0 = static_cast<int>(std::ceil(centre.y - outer - 0.5f));
    int y1 = static_cast<int>(std::ceil(centre.y + outer - 0.5f));
    for (int y = y0; y < y1; ++y) {
      float dy = y + 0.5f - centre.y;
      float ho = std::sqrt(std::max(0.0f, outer * outer - dy * dy));
      // Zero marks a row that misses the hole, which is then drawn as one stretch; two touching
      // ones would be needless.
      float hi = std::abs(dy) < inner ? std::sqrt(inner * inner - dy * dy) : 0.0f;
      // For centre (10, 10), inner 4 and outer 8, row 10 gives pixels 2 to 5 and 14 to 17. The
      // same rounding on all four ends keeps the stretches from overlapping.
      float a0 = std::ceil(centre.x - ho - 0.5f), a1 = std::ceil(centre.x - hi - 0.5f);
      float b0 = std::ceil(centre.x + hi - 0.5f), b1 = std::ceil(centre.x + ho - 0.5f);
      if (hi <= 0) {
        if (b1 > a0) rows_.push_back({a0, static_cast<float>(y), b1 - a0, 1});
        continue;
      }
      if (a1 > a0) rows_.push_back({a0, static_cast<float>(y), a1 - a0, 1});
      if (b1 > b0) rows_.push_back({b0, static_cast<float>(y), b1 - b0, 1});
    }
    return rows(toSdl(c));
  }
  int n = segments > 0 ? segments : segmentsFor(outer);
  SDL_Color s = toSdl(c);
  for (int i = 0; i < n; ++i) {
    float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
    Vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
    // Each step is a four-cornered piece split along the diagonal from inner d0 to outer d1.
    add(centre + d0 * inner, centre + d0 * outer, centre + d1 * outer, s);
    add(centre + d0 * inner, centre + d1 * outer, centre + d1 * inner, s);
  }
  flush();
}

void Painter::roundedRect(float x, float y, float w, float h, float radius, Color c) {
  if (w <= 0 || h <= 0 || c.a <= 0) return;
  // Half the shorter side is the limit, so opposite corners cannot overlap: a 40x10 box asked for
  // radius 20 gets 5.
  radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  if (radius < 1.0f) return rect(x, y, w, h, c);
  if (software_) {
    // Rows: the corner rows narrow along quarter circles, the middle is one rectangle.
    int top = static_cast<int>(std::round(y)), bottom = static_cast<int>(std::round(y + h));
    int band = static_cast<int>(std::ceil(radius));
    for (int row = top; row < bottom; ++row) {
      float yc = row + 0.5f;
      float dy = yc < y + radius ? y + radius - yc : (yc > y + h - radius ? yc - (y + h - radius) : 0);
      if (dy == 0 && row >= top + band && row < bottom - band) {
        int last = bottom - band;
        rows_.push_back({std::round(x), static_cast<float>(row), std::round(x + w) - std::round(x),
                         static_cast<float>(last - row)});
        // The loop's increment then lands on the first bottom corner row. For top 10, bottom 110
        // and band 8, row 18 emits 84 rows and the loop resumes at 102.
        row = last - 1;
        continue;
      }
      // At radius 8, a row with dy 7.5 is drawn in by about 5.2 pixels on each side.
      float inset = radius - std::sqrt(std::max(0.0f, radius * radius - dy * dy));
      float x0 = std::round(x + inset), x1 = std::round(x + w - inset);
      if (x1 > x0) rows_.push_back({x0, static_cast<float>(row), x1 - x0, 1});
    }
    return rows(toSdl(c));
  }
  // One fan over the outline: the corners are quarter circles, so the shape stays convex and
  // translucent fills do not double up where pieces would overlap.
  std::vector<Vec2> pts;
  pts.push_back({x + w * 0.5f, y + h * 0.5f});
  const int seg = std::clamp(static_cast<int>(radius * 0.5f), 3, 10);
  const Vec2 centres[4] = {{x + w - radius, y + radius}, {x + w - radius, y + h - radius},
                           {x + radius, y + h - radius}, {x + radius, y + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    // With y pointing down, the angles run clockwise from the top, so the centres must stay in
    // this order: top right, bottom right, bottom left, top left.
    float start = -kPi * 0.5f + corner * kPi * 0.5f;
    for (int i = 0; i <= seg; ++i) {
      float a = start + (kPi * 0.5f) * i / seg;
      pts.push_back(centres[corner] + Vec2(std::cos(a), std::sin(a)) * radius);
    }
  }
  // Repeats the first outline point, after the centre at index 0, to close the fan.
  pts.push_back(pts[1]);
  SDL_Color s = toSdl(c);
  for (std::size_t i = 1; i + 1 < pts.size(); ++i) add(pts[0], pts[i], pts[i + 1], s);
  flush();
}

void Painter::line(Vec2 a, Vec2 b, float width, Color c) {
  Vec2 d = b - a;
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Avoids dividing by a zero length; a segment without extent draws nothing, not even a dot.
  if (len < 1e-4f) return;
  // Half the width, at right angles to the segment: (0, 0) to (10, 0) at width 4 gives n = (0, 2),
  // so the corners lie at y 2 and -2 and the ends are flat.
  Vec2 n = Vec2(-d.y, d.x) / len * (width * 0.5f);
  polygon({a + n, b + n, b - n, a - n}, c);
}

}  // namespace wf::render
