// The loading slide: after a hunt command a panel slides across the screen while input is
// blocked, then leads to the loading screen (menu scene) or back into the running hunt.
//
// Every scene that starts hunts has one, the canvas child "LoadingSlide" (drawn above the
// selection screens, so it covers whichever screen started it). Hunt buttons reach it through
// their dependency 0; `findLoadingSlide()` gives it to the scene builders. In the menu the
// third child of "MainMenuPanel" is where callers look for it: a relay stands there, a LoadingSlide
// that only passes Activate on (a child of a hidden screen could not slide over the others).
#pragma once

#include "platform/engine.h"

namespace wf {

class LoadingSlide : public Component {
 public:
  LoadingSlide();

  ObjectRef startPosition, lastPosition;
  float speed = 3.0f;
  // The slide is moving. (Named so because `update` is the per-frame step.)
  bool moving = true;
  // Set on a relay: the slide that Activate starts instead of this one.
  CompRef<LoadingSlide> relay;

  // Starts the slide: shows it and switches the input dispatcher off.
  void Activate();
  void update() override;
  // After the slide has rested, run as the delayed call "Deactivate": the hand-over is due.
  void Deactivate();
  // Hides the slide and shows what follows it in the same frame; the delayed call "Loading".
  void Loading();
  // Menu scene: the loading screen for the hunt scene the player chose.
  void ProcessInterstitial();
};

// The slide object of the running scene ("Canvas/LoadingSlide"), or nullptr.
SceneObject* findLoadingSlide();
// The input dispatcher on "EventSystem" switched on or off; logged when there is none.
void setInputEnabled(bool on);

}  // namespace wf
