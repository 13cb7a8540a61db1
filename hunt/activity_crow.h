// A crow flying back and forth between two points, cawing now and then while it flies. Crows
// must not be shot: a hit kills it and raises the process-wide warning counter, which the hunt
// controller fails the hunt on.
//
// Operations scheduled by name: "Deactivate", "Activate", "Reset".
#pragma once

#include "hunt/bird_calls.h"
#include "platform/engine.h"
#include "platform/media.h"
#include "screens/process_state.h"

namespace wf {

class ActivityCrow : public Component {
 public:
  ActivityCrow();

  AnimClip deathClip{"death", 0.6f};
  // Played on the crow's own sound source, from where it flies.
  SoundClip callAudio{"crow"};
  ObjectRef flyingPointA, flyingPointB;
  ObjectRef target;
  float movingSpeed = 50.0f;
  float turningSpeed = 1.2f;  // turns are instant
  float turningDistance = 75.0f;
  bool IsAlive = true;
  // A bullet hit still counts; cleared by the first counted hit. (`update` is the frame hook.)
  bool updating = true;

  // Crows hit so far in this run.
  static inline int& WarningCounter = processState.run.crowWarnings;

  void Fly();
  void Turn();
  void Die();
  void Reset();
  void Activate();
  void Deactivate();
  // A new hunt in the same scene: a crow shot earlier flies again from A and counts again.
  void ReturnForNewHunt();

  void start() override;
  void update() override;
  void onContact(const Contact& c) override;

 private:
  void placeAtA();
  void holdBody();
  // Fewer calls than a duck's: a crow is heard now and then over the flock.
  BirdCalls calls_{{4.0f, 5.0f, 11.0f}};
};

}  // namespace wf
