// The desktop front end: an SDL2 window with the renderer, the mixer and mouse, touch and
// keyboard input feeding the same platform/ interfaces a headless run uses.
#pragma once

#include "app/runtime.h"

#include <string>

namespace wf::program {

// Opens the window and runs frames until a quit (window closed, the game quits, the frame or
// time limit of the options is reached). 0 on an orderly end, 3 when no window can be opened.
int runWindow(Runtime& rt);
// Draws the engine as it is now into an offscreen software target of the options' size
// (--size, 1280x720 by default) and saves it as PNG. Needs no display. False (logged) when it cannot be drawn or written.
bool saveScreenshot(Runtime& rt, const std::string& path);

}  // namespace wf::program
