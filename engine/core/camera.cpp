// Camera projection to the reference canvas, and choosing the main camera.
#include "platform/render.h"

#include "engine/core/internal.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>

namespace wf {

Vec3 Camera::worldToCanvas(Vec3 world) const {
  Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  float z = local.z;
  if (orthographic) {
    float perUnit = (kCanvasHeight * 0.5f) / std::max(orthographicSize, 1e-6f);
    return Vec3(kCanvasWidth * 0.5f + local.x * perUnit, kCanvasHeight * 0.5f - local.y * perUnit,
                z);
  }
  float halfH = std::tan(glm::radians(fieldOfView) * 0.5f);
  float halfW = halfH * (kCanvasWidth / kCanvasHeight);
  // Points on the camera plane have no projection; keep them finite.
  float d = std::abs(z) < 1e-6f ? 1e-6f : z;
  float nx = local.x / (d * halfW);
  float ny = local.y / (d * halfH);
  return Vec3((nx + 1.0f) * 0.5f * kCanvasWidth, (1.0f - ny) * 0.5f * kCanvasHeight, z);
}

Vec3 Camera::canvasToWorld(Vec3 canvas) const {
  float nx = canvas.x / (kCanvasWidth * 0.5f) - 1.0f;
  float ny = 1.0f - canvas.y / (kCanvasHeight * 0.5f);
  Vec3 local;
  if (orthographic) {
    float h = orthographicSize;
    local = Vec3(nx * h * (kCanvasWidth / kCanvasHeight), ny * h, canvas.z);
  } else {
    float halfH = std::tan(glm::radians(fieldOfView) * 0.5f);
    float halfW = halfH * (kCanvasWidth / kCanvasHeight);
    local = Vec3(nx * canvas.z * halfW, ny * canvas.z * halfH, canvas.z);
  }
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::viewportToWorld(Vec3 viewport) const {
  return canvasToWorld(Vec3(viewport.x * kCanvasWidth, (1.0f - viewport.y) * kCanvasHeight,
                            viewport.z));
}

Vec3 Camera::worldToViewport(Vec3 world) const {
  Vec3 c = worldToCanvas(world);
  return Vec3(c.x / kCanvasWidth, 1.0f - c.y / kCanvasHeight, c.z);
}

// The gun and the bot ask for it every frame; the camera list is kept between tree changes.
Camera* mainCamera() {
  Engine* e = Engine::current();
  if (!e) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : core::treeList(*e, e->impl().cameras, false))
    if (c->enabled() && c->object().visible() && (!best || c->depth > best->depth)) best = c;
  return best;
}

}  // namespace wf
