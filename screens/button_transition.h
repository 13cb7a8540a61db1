// How one button presses: its looks, its click sound, its two waits, and the command id the
// dispatcher runs afterwards together with the objects that command works on.
#pragma once

#include "platform/engine.h"
#include "platform/media.h"
#include "platform/ui.h"

#include <string>
#include <vector>

namespace wf {

class ButtonTransition : public Component {
 public:
  std::string id;
  bool useTransition = false;
  Sprite unpressed;
  Sprite pressed;
  bool locked = false;
  Sprite lockedUnpressed;
  Sprite lockedPressed;
  float transitionDelay = 0.2f;
  float triggerDelay = 0.15f;
  bool useAudio = false;
  SoundClip clickAudio;
  SoundClip lockedClickedAudio;
  std::vector<ObjectRef> dependencies;
};

}  // namespace wf
