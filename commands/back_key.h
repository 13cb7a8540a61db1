// The device's back key (Esc on the desktop, B on a gamepad): what a player expects from it on
// the screen they see. The window and the script runner call it; it acts through the same
// paths the buttons take.
#pragma once

namespace wf {

enum class BackKeyResult {
  WentBack,    // the topmost screen's back target was shown
  Paused,      // the running hunt was paused, as its pause button does
  ExitPrompt,  // the main menu asked whether to quit ("ExitPanel")
  Nothing,     // no back target here, input is blocked, or a press is still under way
};
const char* backKeyResultText(BackKeyResult r);

// Looks at the canvas children from the top down, past the notices that hold no pointer
// (timed messages), and acts on the first screen or popup:
//   - one with a back target (`BackTarget.goBackPanel`): goes back to it, except back into the
//     heads-up screen of a hunt that is not running (a result screen would thaw a hunt that
//     is over);
//   - "MainMenuPanel": shows "ExitPanel" with the back target "MainMenuPanel";
//   - "HudPanel" while the hunt runs: presses its visible "PauseButton";
//   - any other screen: nothing.
BackKeyResult pressBackKey();

}  // namespace wf
