// The board shoot: a target board wanders between waypoints and the player has one shot; the
// area hit ("1" to "10") names the prize, a miss ("0") pays nothing.
#pragma once

#include "platform/engine.h"
#include "platform/media.h"
#include "platform/sprites2d.h"
#include "platform/ui.h"

#include <string>
#include <vector>

namespace wf {

class Board : public Component {
 public:
  Board();

  std::vector<ObjectRef> points;
  ObjectRef pointer;
  ObjectRef _transform;
  ObjectRef destination;
  float speed = 3;
  Prefab spot;
  Quat spotRotation{1, 0, 0, 0};
  int bullets = 1;
  CompRef<Text> bullettext;
  CompRef<SoundSource> _audio;
  ObjectRef quitpopup;
  SoundClip firesound{"shot"};
  CompRef<Camera2D> camera;
  ObjectRef quitbutton, firebutton;  // dimmed after the shot
  // The area the shot was counted on, "0" for a miss; empty until the shot (for reports).
  std::string shotname;

  void shoot();
  void quitgame();
  void proceedquit();
  void quitcancel();

  void start() override;
  void onEnable() override;
  void update() override;

 private:
  void prizedistribution(const std::string& name);
  void pickDestination();
  void showBullets();
};

}  // namespace wf
