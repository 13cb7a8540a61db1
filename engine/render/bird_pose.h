// How a bird model holds its body and wings for the clip its AnimationPlayer plays: "fly" flaps,
// "glide" holds the wings out, "death" tumbles, "fallen" lies on its back. Any other clip flies.
#pragma once

#include "engine/render/mesh_catalogue.h"
#include "platform/media.h"

namespace wf::render {

struct BirdPose {
  glm::mat4 body{1};
  float wingDegrees = 0;  // + raises the wing tips
};

// `anim` may be null (the bird then flaps on the game clock).
BirdPose birdPose(const AnimationPlayer* anim, const Model& model, double gameTime);
// Right and left wing transforms (model space) for a pose.
void wingMatrices(const Model& model, const BirdPose& pose, glm::mat4 out[2]);

}  // namespace wf::render
