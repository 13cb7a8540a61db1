// The balloon shoot: balloons of four colours rise for a fixed time; each one popped scores by
// its colour, a golden one adds two seconds instead, and the final score picks a prize.
#pragma once

#include "platform/engine.h"
#include "platform/media.h"
#include "platform/sprites2d.h"
#include "platform/ui.h"

#include <vector>

namespace wf {

class Balloon : public Component {
 public:
  Balloon();

  std::vector<Prefab> balloon;  // templates tagged "RedBalloon", "BlueBalloon", ...
  ObjectRef pointer;
  float speed = 5;
  float min = 0, max = 0, down = 0;
  float totaltime = 30;
  float temptime = 0;
  float timeleft = 2;
  int score = 0;
  int minut = 0, second = 0;
  CompRef<Text> timetext, scoretext;
  bool istimeover = false;
  CompRef<SoundSource> _audio;
  ObjectRef quitpopup;
  SoundClip firesound{"shot"};
  CompRef<Camera2D> camera;
  // The quit button: dimmed once the game has ended, as the result popup is the way on.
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
  void checktime();
  void spawnballoon();
  void prizedistribution();
  void popAt(SceneObject& hit);
};

}  // namespace wf
