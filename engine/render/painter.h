// Flat-colour 2D primitives over one SDL_Renderer. Everything is batched into triangle lists and
// sent with SDL_RenderGeometry: the software rasteriser fills one-colour triangles far faster than
// gradients, and one call per shape keeps the driver overhead flat.
#pragma once

#include "engine/render/colour.h"
#include "platform/engine.h"

#include <SDL2/SDL.h>

#include <vector>

namespace wf::render {

SDL_Color toSdl(Color c);

class Painter {
 public:
  explicit Painter(SDL_Renderer* r) : r_(r) {}
  SDL_Renderer* sdl() const { return r_; }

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

 private:
  SDL_Renderer* r_;
  std::vector<SDL_Vertex> verts_;
};

}  // namespace wf::render
