// Flat-colour 2D primitives over one SDL_Renderer. On a GPU renderer shapes go out as triangle
// lists through SDL_RenderGeometry. SDL's software rasteriser tests every pixel of a triangle's
// bounding box, while its rectangle fill is a plain row fill; so on the software renderer large
// shapes are cut into one-pixel-high rows instead (several times faster for big or thin shapes).
#pragma once

#include "engine/render/colour.h"
#include "engine/render/pixel_rows.h"
#include "platform/engine.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

namespace wf::render {

// Inline: the world converts each corner of each face.
inline SDL_Color toSdl(Color c) {
  auto channel = [](float v) {
    return static_cast<Uint8>(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f);
  };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

class Painter {
 public:
  // `gpuPath`: draw as on a GPU renderer whatever `r` is (see RenderSettings).
  explicit Painter(SDL_Renderer* r, bool gpuPath = false);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;
  SDL_Renderer* sdl() const { return r_; }
  bool software() const { return software_; }
  // Once per frame, before drawing: the target size may have changed.
  void beginFrame() { SDL_GetRendererOutputSize(r_, &width_, &height_); }

  // On the software renderer, everything drawn until endOwnFrame goes into one buffer of our
  // own (see pixel_rows.h), handed to SDL as one copy at the end; false elsewhere, or when the
  // buffer cannot be had (drawing then goes through SDL as before). Also does beginFrame.
  bool beginOwnFrame();
  void endOwnFrame();
  bool ownFrame() const { return own_; }
  PixelRows& pixels() { return frame_; }
  // Blending on (translucent colours mix) or off (colours replace what is there).
  void setBlend(bool on);
  // Later drawing keeps inside `r`; nullptr lifts the clip.
  void setClip(const SDL_Rect* r);
  // A white texture (text) tinted by `mod` at `dst` (same size, whole pixels); `pixels` is the
  // same image in ARGB8888 memory, which the own frame blends itself.
  void image(SDL_Texture* texture, const SDL_Surface* pixels, SDL_FRect dst, SDL_Color mod);

  void rect(float x, float y, float w, float h, Color c);
  void triangle(Vec2 a, Vec2 b, Vec2 c, Color col);
  // Convex polygon (or one star-shaped from its first point), as a fan.
  void polygon(const std::vector<Vec2>& pts, Color c);
  void circle(Vec2 centre, float radius, Color c, int segments = 0);
  void ring(Vec2 centre, float inner, float outer, Color c, int segments = 0);
  void roundedRect(float x, float y, float w, float h, float radius, Color c);
  // A line segment of the given pixel width.
  void line(Vec2 a, Vec2 b, float width, Color c);

  // Triangles queued with add() go out together in flush().
  void add(Vec2 a, Vec2 b, Vec2 c, SDL_Color col);
  void flush();
  // One triangle as rows of pixels (pixel centres inside), drawn now.
  void triangleRows(Vec2 a, Vec2 b, Vec2 c, SDL_Color col);
  // Worth cutting into rows rather than rasterising as a triangle.
  bool rowsPay(Vec2 a, Vec2 b, Vec2 c) const;

 private:
  void rows(SDL_Color col);
  void fillOwn(const SDL_FRect& f, SDL_Color col);
  // Large translucent rectangles on the software renderer: SDL blends a filled rectangle pixel
  // by pixel through its generic path, about three times slower than its alpha blit of an
  // opaque surface. Such rectangles go out as copies of a strip of the colour with the alpha
  // applied by the blit (a full-window dim: 2 ms at 1280x720 as a fill, 0.65 ms as copies).
  // Returns false when it cannot (small, opaque, not blending), and the caller fills.
  bool blendAsCopies(const SDL_FRect& r, SDL_Color col);

  struct Strip {
    SDL_Texture* texture = nullptr;
    int width = 0;
    Uint32 rgb = 0;
  };

  SDL_Renderer* r_;
  bool software_ = false;
  bool own_ = false;
  PixelRows frame_;
  SDL_Texture* frameTexture_ = nullptr;
  int frameW_ = 0, frameH_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<SDL_Vertex> verts_;
  std::vector<SDL_FRect> rows_;
  Strip strips_[4];
  int nextStrip_ = 0;
};

}  // namespace wf::render
