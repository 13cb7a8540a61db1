// A shot bird's burst: an impact flash where the shot struck and a puff of feathers that
// drift down and fade. A duck sheds pale and brown feathers, a crow black ones in a bigger,
// darker puff, so a crow hit reads at once as the wrong bird.
#pragma once

#include "platform/engine.h"

namespace wf {

enum class FeatherKind { Duck, Crow };

void burstFeathers(Vec3 at, FeatherKind kind);

// One feather: flies out, slows in the air, sways down and goes.
class Feather : public Component {
 public:
  Vec3 velocity{0};
  Vec3 spinAxis{0, 0, 1};
  float spin = 0;  // degrees a second
  float life = 1;  // seconds
  float size = 0.1f;
  void update() override;

 private:
  float age_ = 0;
};

}  // namespace wf
