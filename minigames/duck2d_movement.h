// One cartoon duck of the 2D duck shoot: it crosses the screen on a bobbing path, or, once
// shot, fades, spins and sinks until it is removed.
#pragma once

#include "platform/engine.h"
#include "platform/sprites2d.h"

namespace wf {

class Duck2DMovement : public Component {
 public:
  Duck2DMovement();

  float speed = 10;
  float yposition = 0;
  bool isalive = true;
  int wavespeed = 2;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool isleft = false, isrigt = false;
  CompRef<SpriteRenderer2D> spriterenderer;
  CompRef<Camera2D> camera;

  void changetoright();
  void changetoleft();
  void die();

  void created() override;
  void update() override;

 private:
  void disbaleobject();
};

}  // namespace wf
