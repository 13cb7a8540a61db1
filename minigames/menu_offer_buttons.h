// On a menu panel with the mini-game button and the video-ad button: the mini-game button shows
// only while plays exist, with their total, and the video button only while a rewarded video is
// ready.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"

namespace wf {

class MenuOfferButtons : public Component {
 public:
  ObjectRef minigamebtn;           // may be absent
  CompRef<Text> minigamesumtext;
  ObjectRef videoadbtn;            // may be absent

  void onEnable() override;
  // The total is polled each frame as every read-out is, so a spin granted while the panel is
  // up (the first-spin popup over the menu) shows the button at once.
  void lateUpdate() override;

 private:
  void showPlays();
};

}  // namespace wf
