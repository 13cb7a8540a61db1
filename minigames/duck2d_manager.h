// The 2D duck shoot: ducks cross the screen from either side for a fixed time, each one shot
// scores 5, and the score is paid on the balloon shoot's ladder.
#pragma once

#include "platform/engine.h"
#include "platform/media.h"
#include "platform/sprites2d.h"
#include "platform/ui.h"

namespace wf {

class Duck2DManager : public Component {
 public:
  Duck2DManager();

  Prefab duck;  // builds an inactive duck with Duck2DMovement and a collider tagged "Duck2D"
  int count = 0;
  int spawnlimit = 3;
  inline static int ducksalive = 0;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  CompRef<Camera2D> camera;
  float totaltime = 30, temptime = 0, timeleft = 2;
  int minut = 0, second = 0;
  CompRef<Text> timetext;
  bool istimeover = false;
  ObjectRef pointer;
  SoundClip firesound{"shot"};
  CompRef<SoundSource> _audio;
  int score = 0;
  CompRef<Text> scoretext;
  ObjectRef quitpopup;
  ObjectRef quitbutton;

  void shoot();
  void quitgame();
  void proceedquit();
  void quitcancel();

  void created() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void createduck();
  void checktime();
  void prizedistribution();
  void clearLeftovers();
};

}  // namespace wf
