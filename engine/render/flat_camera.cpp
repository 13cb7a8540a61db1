// The orthographic mini-game camera's conversions. The view spans the 1280x720 reference canvas,
// so canvas pixels, viewport points and world points map onto each other linearly.
#include "platform/sprites2d.h"
#include "platform/ui.h"

namespace wf {

namespace {
float viewHeight(const Camera2D& c) { return 2 * c.orthographicSize; }
float viewWidth(const Camera2D& c) { return viewHeight(c) * (kCanvasWidth / kCanvasHeight); }
}  // namespace

Vec3 Camera2D::viewportToWorld(Vec3 v) const {
  Vec3 c = transform().position();
  return Vec3(c.x + (v.x - 0.5f) * viewWidth(*this), c.y + (v.y - 0.5f) * viewHeight(*this), 0);
}

Vec3 Camera2D::canvasToWorld(Vec2 p) const {
  return viewportToWorld(Vec3(p.x / kCanvasWidth, 1 - p.y / kCanvasHeight, 0));
}

Vec2 Camera2D::worldToCanvas(Vec3 w) const {
  Vec3 c = transform().position();
  float vx = (w.x - c.x) / viewWidth(*this) + 0.5f;
  float vy = (w.y - c.y) / viewHeight(*this) + 0.5f;
  return Vec2(vx * kCanvasWidth, (1 - vy) * kCanvasHeight);
}

float Camera2D::unitsPerPixel() const { return viewHeight(*this) / kCanvasHeight; }

}  // namespace wf
