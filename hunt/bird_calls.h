// A live bird's voice: it calls now and then, each bird at its own pace and never right on top
// of another bird's same call, and is heard from where it flies, at the player's effect volume
// and fainter the farther it is. The ducks quack with it
// and the crows caw with it; the mixer places each call left or right.
#pragma once

#include "platform/engine.h"
#include "platform/media.h"

namespace wf {

// `clip` on `voice`, at the effect volume, faded by the distance of the voice's object from the
// main camera.
void playFromWhereItIs(SoundSource& voice, const SoundClip& clip);

class BirdCalls {
 public:
  struct Pace {
    float firstMax;        // seconds: the first call comes soon after the bird takes off
    float minGap, maxGap;  // seconds between calls
  };
  explicit BirdCalls(Pace pace) : pace_(pace) {}

  // Counts down while `calling` (the bird alive and the hunt running) and plays `clip` on
  // `voice` when a call is due.
  void step(const Component& bird, SoundSource* voice, const SoundClip& clip, bool calling);

 private:
  Pace pace_;
  // Its own generator: the calls must not shift the game's seeded random sequence.
  Random rng_;
  float next_ = -1;
};

}  // namespace wf
