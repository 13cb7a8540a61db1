// A fired cartridge: flies straight on along its forward direction and leaves a hit effect where
// it touches the terrain or the water. The gun that fired it destroys it when its range is flown.
#pragma once

#include "platform/engine.h"

namespace wf {

class Bullet : public Component {
 public:
  Prefab GroundHitEffect, WaterHitEffect;
  float speed = 200.0f;  // units per second

  void update() override;
  void onContact(const Contact& c) override;
};

}  // namespace wf
