// Flat 2D stages for the mini-games: an orthographic camera and the sprites it shows. A
// `Camera2D` draws every visible `SpriteRenderer2D` under its parent object (its stage), after
// the 3D world and the overlay and before the UI, so a game's own canvas widgets (timer, score,
// buttons) sit on top of its sprites. Cameras draw in `depth` order; sprites by `order`, then
// tree order. Nothing is drawn headless unless a screenshot is asked for.
//
// World units: +x right, +y up; the camera looks down -z, so z only matters for the
// "depth 10" of viewport conversions, which an orthographic view ignores.
#pragma once

#include "platform/engine.h"

#include <string>

namespace wf {

class Camera2D : public Component {
 public:
  float orthographicSize = 5;  // half the view's height, world units
  int depth = 0;
  // The view is cleared with a vertical gradient before the sprites are drawn.
  Color backgroundTop{0.45f, 0.7f, 0.95f, 1}, backgroundBottom{0.8f, 0.9f, 1.0f, 1};

  // Viewport (0,0 lower left, 1,1 upper right; z is the depth, ignored) to a world point (z 0).
  Vec3 viewportToWorld(Vec3 viewport) const;
  // Reference-canvas pixels (1280x720, y down) to a world point (z 0), and back.
  Vec3 canvasToWorld(Vec2 canvas) const;
  Vec2 worldToCanvas(Vec3 world) const;
  // World units per canvas pixel.
  float unitsPerPixel() const;
};

// A flat picture drawn by the renderer from primitives, centred on the object's world position,
// turned by the object's rotation about z. Known pictures:
//   "balloon", "duck", "disc", "ring", "spot", "cloud", "hill", "reeds", "sun", "label" (only the
//   text), "burst", "rect", "wedge" (a pie slice pointing down to the object, its arc through
//   the box's top corners), "triangle" (pointing up), "star", and the UI's "icon_..." pictures
//   (drawn upright); an unknown name draws a flat rectangle.
// A duck flaps by the phase of its object's AnimationPlayer when it has one.
class SpriteRenderer2D : public Component {
 public:
  std::string sprite;
  Vec2 size{1, 1};       // world units
  Color color = kWhite;  // tint; a "duck" keeps its own colours when white
  bool flipX = false;    // mirrored left to right
  int order = 0;         // higher draws later (on top)
  std::string text;      // drawn centred on the picture, if any
  float textSize = 0.5f; // world units
  Color textColor = kWhite;
};

}  // namespace wf
