/*
 * Turns the current animation clip into a body matrix and one wing angle, then that angle into a
 * matrix per wing. No state is kept between calls. The wing matrices leave the body matrix out, so
 * they do not contain the tumble or tilt.
 */
#include "engine/render/bird_pose.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace wf::render {

namespace {
constexpr float kTwoPi = 6.2831853f;
}

BirdPose birdPose(const AnimationPlayer* anim, const Model& model, double gameTime) {
  BirdPose pose;
  std::string clip = anim ? anim->current() : std::string();
  float t = anim && !clip.empty() ? anim->currentTime() : static_cast<float>(gameTime);
  float phase = anim && !clip.empty() ? anim->phase() : 0;
  if (clip == "glide") {
    pose.wingDegrees = 6;
    pose.body = glm::rotate(glm::mat4(1), glm::radians(12.0f), Vec3(1, 0, 0));
  } else if (clip == "death") {
    // Phase 1 means 1.5 turns about z and 0.6 about x.
    glm::mat4 m = glm::rotate(glm::mat4(1), phase * kTwoPi * 1.5f, Vec3(0, 0, 1));
    pose.body = glm::rotate(m, phase * kTwoPi * 0.6f, Vec3(1, 0, 0));
    pose.wingDegrees = 55 * std::sin(t * kTwoPi * 6);
  } else if (clip == "fallen") {
    // The collider keeps the body half a metre up; lying down brings it to the ground.
    glm::mat4 m = glm::translate(glm::mat4(1), Vec3(0, -0.35f, 0));
    pose.body = glm::rotate(m, glm::radians(165.0f), Vec3(0, 0, 1));
    pose.wingDegrees = -12;
  } else {
    // Swings between -30 and 46 degrees, higher than it dips.
    pose.wingDegrees = 8 + 38 * std::sin(t * kTwoPi * model.flapHz);
  }
  return pose;
}

void wingMatrices(const Model& model, const BirdPose& pose, glm::mat4 out[2]) {
  float a = glm::radians(pose.wingDegrees);
  Vec3 h = model.hinge;
  out[0] = glm::rotate(glm::translate(glm::mat4(1), h), a, Vec3(0, 0, 1));
  glm::mat4 left = glm::rotate(glm::translate(glm::mat4(1), Vec3(-h.x, h.y, h.z)), -a,
                               Vec3(0, 0, 1));
  // The mirror acts on vertices first; the negated angle then raises both tips together. It also
  // reverses triangle winding.
  out[1] = glm::scale(left, Vec3(-1, 1, 1));
}

}  // namespace wf::render
