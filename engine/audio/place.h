// Where a sound comes from, as the hunter hears it: the stereo gains of a sound source at a
// world position, heard from the main camera. Sounds at the listener (the gun, the music,
// the ambience) stay centred; a duck off to the left is heard more on the left.
#pragma once

#include "platform/engine.h"
#include "platform/media.h"

namespace wf::audio {

struct Pan {
  float left = 1, right = 1;  // 0..1 gains of the two channels
};

// The gains for a sound at `at` heard by a listener at `ear` whose right-hand side is `right`.
Pan panFor(Vec3 ear, Vec3 right, Vec3 at);
// The gains for what `src` plays now, heard from the main camera (centred without one).
Pan panOf(const SoundSource& src);

}  // namespace wf::audio
