// The value types every part of the engine's interface shares: vectors, rotations, colours.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wf {

// Positions, directions and rotations (see transform.h for the axes).
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

// A colour, each channel in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kYellow{1, 1, 0, 1};
inline constexpr Color kBlack{0, 0, 0, 1};

class SceneObject;
class Component;
class Engine;

}  // namespace wf
