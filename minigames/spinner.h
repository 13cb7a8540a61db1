// The prize wheel: `Spinner` on the drag area of the spinner game takes the swipe, turns the
// wheel and handles quitting; `SpinDetection` on the fixed marker reads the sector that rests
// under it and pays that sector's prize.
//
// Operations exposed by name: Spinner "settemppos", "quitgame", "proceedquit", "quitcancel",
// "infopressed"; SpinDetection "spinprize".
#pragma once

#include "platform/engine.h"
#include "platform/media.h"

namespace wf {

class SpinDetection;

class Spinner : public Component {
 public:
  Spinner();

  float startpos = 0, endpos = 0, tempos = 0;
  float speed = 0;  // degrees per second
  bool allowrotation = false;
  ObjectRef spinner;
  CompRef<SpinDetection> spindetection;
  ObjectRef quitpopup, swippopup;
  ObjectRef infopanel;  // the prize table, shown over a stopped clock
  CompRef<SoundSource> audio;
  SoundClip releasesound{"whistle"}, ticksound{"click"};

  static constexpr float kSpeedGain = 0.7f;
  static constexpr float kMaxSpeed = 200.0f;
  static constexpr float kSlowdownPerFrame = 0.5f;
  static constexpr float kSectorDegrees = 30.0f;

  // Opening: each time the game's root is shown.
  void onEnable() override;
  void update() override;
  // Drag begin is the first movement of a pointer that went down here: a plain tap is no swipe.
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

  void settemppos();
  void quitgame();
  void quitcancel();
  void proceedquit();
  void infopressed();

  // Whether the current opening has stopped and its prize is due.
  bool stopped() const { return stopped_; }

 private:
  void beginDrag(float x);
  void playSound(const SoundClip& clip);
  bool pointerDown_ = false, dragging_ = false, stopped_ = false;
  float downX_ = 0;
  float sinceTick_ = 0;
};

class SpinDetection : public Component {
 public:
  SpinDetection();

  CompRef<Spinner> spinner;
  int num = 1;
  // Stops waiting for their prize: each stop pays once, whatever else is pressed meanwhile.
  int owed = 0;
  CompRef<SoundSource> audio;
  SoundClip prizesound{"pass"};

  void onTriggerStay2D(const Contact& c) override;
  void spinprize();
  // The analytics name of sector n's prize ("SPIN_COIN_100"), "" for no sector.
  static const char* prizeCode(int n);
};

// The device's back key while the Lucky Wheel is up, through the wheel's own buttons: closes
// its prize table, takes back its quit question, or asks it. False when the wheel is not up.
bool spinnerBackKey();

}  // namespace wf
