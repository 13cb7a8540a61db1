// What the two timed shooting games (balloons, 2D ducks) share: the clock that runs from the
// opening to the end, the score, the shot sound, the quit question, and the prize on the
// balloon ladder. Both spend a "BalloonGame" play and report under the balloon's names.
#pragma once

#include "platform/engine.h"
#include "platform/media.h"
#include "platform/sprites2d.h"
#include "platform/ui.h"

namespace wf {

class CrosshairTimedGame : public Component {
 public:
  // Exposes "shoot", "quitgame", "proceedquit" and "quitcancel" for the buttons.
  CrosshairTimedGame();

  ObjectRef pointer;
  CompRef<Camera2D> camera;
  // Set in the scene to a game's length; while a game runs, its end as a time since the scene
  // was loaded.
  float totaltime = 30;
  float temptime = 0;  // the configured length
  float timeleft = 2;
  int minut = 0, second = 0;
  int score = 0;
  CompRef<Text> timetext, scoretext;
  bool istimeover = false;
  CompRef<SoundSource> _audio;
  SoundClip firesound{"shot"};
  ObjectRef quitpopup;
  // Dimmed once the game has ended: the result popup is the way on.
  ObjectRef quitbutton, firebutton;

  virtual void shoot() = 0;
  void quitgame();
  void proceedquit();
  void quitcancel();

  void created() override;
  // A game hidden without its quit confirmation (a scene change, the hub closing everything)
  // must not go on spawning into a hidden stage.
  void onDisable() override;
  void update() override;

 protected:
  // The common part of opening: the volume, score 0, the deadline, the buttons, the play.
  void startGame();
  // Plays the shot sound; false (nothing to test) once the game is over.
  bool fire();
  void showScore();
  void checktime();
  void prizedistribution();
};

}  // namespace wf
