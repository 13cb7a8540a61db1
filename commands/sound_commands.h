// The sliders of the sound settings screen, bound to their value changes.
#pragma once

#include "platform/ui.h"

namespace wf {

// Plays the menu or hunt music at the slider's value at once, and keeps it as "Music".
void musicslider(Slider& slider);
// Keeps the slider's value as "Sound"; every effect reads it when it plays.
void soundslider(Slider& slider);

}  // namespace wf
