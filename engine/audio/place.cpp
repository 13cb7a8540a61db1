#include "engine/audio/place.h"

#include "platform/render.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace wf::audio {

namespace {
// Within this distance a sound is the hunter's own and stays in the middle; panning comes in
// fully by kFullPanDistance.
constexpr float kNearDistance = 2.0f, kFullPanDistance = 8.0f;
// How far to one side a sound straight to the side goes: the far ear still hears some.
constexpr float kMaxPan = 0.7f;
}  // namespace

Pan panFor(Vec3 ear, Vec3 right, Vec3 at) {
  const Vec3 to = at - ear;
  const float d = glm::length(to);
  if (d < kNearDistance) return {};
  const float side = glm::dot(to / d, glm::normalize(right));
  const float reach = std::clamp((d - kNearDistance) / (kFullPanDistance - kNearDistance), 0.0f, 1.0f);
  const float p = std::clamp(side * reach * kMaxPan, -1.0f, 1.0f);
  // Equal power: a sound moving across keeps its loudness; the near ear stays at full gain.
  const float angle = (p + 1) * 0.25f * 3.14159265f;
  const float l = std::cos(angle), r = std::sin(angle);
  const float top = std::max(l, r);
  return {l / top, r / top};
}

Pan panOf(const SoundSource& src) {
  const Camera* cam = mainCamera();
  if (!cam) return {};
  return panFor(cam->transform().position(), cam->transform().right(), src.transform().position());
}

}  // namespace wf::audio
