// Camera projection to the reference canvas, and choosing the main camera.
#include "platform/render.h"

#include "engine/core/internal.h"
#include "platform/ui.h"

#include <cmath>

namespace wf {

Vec3 Camera::worldToCanvas(Vec3 world) const {
  Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  float z = local.z;
  // The world fills the whole window with the vertical field of view, so on a window taller
  // than the reference box the view's height in canvas pixels is the box's plus both margins.
  float halfHeight = kCanvasHeight * 0.5f + uiInput().view().margin().y;
  float focal = halfHeight / std::tan(glm::radians(fieldOfView) * 0.5f);
  // Points on the camera plane have no projection; keep them finite.
  float d = std::abs(z) < 1e-6f ? 1e-6f : z;
  return Vec3(kCanvasWidth * 0.5f + local.x / d * focal, kCanvasHeight * 0.5f - local.y / d * focal,
              z);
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
