// Camera projection to the reference canvas, and choosing the main camera.
#include "platform/render.h"

#include "engine/core/internal.h"
#include "platform/ui.h"

#include <cmath>

namespace wf {

Vec3 Camera::worldToCanvas(Vec3 world) const {
  Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  float z = local.z;
  float halfH = std::tan(glm::radians(fieldOfView) * 0.5f);
  float halfW = halfH * (kCanvasWidth / kCanvasHeight);
  // Points on the camera plane have no projection; keep them finite.
  float d = std::abs(z) < 1e-6f ? 1e-6f : z;
  float nx = local.x / (d * halfW);
  float ny = local.y / (d * halfH);
  return Vec3((nx + 1.0f) * 0.5f * kCanvasWidth, (1.0f - ny) * 0.5f * kCanvasHeight, z);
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
