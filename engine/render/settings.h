// Settings of the renderer that a user or a test may change.
#pragma once

#include <string>

namespace wf::render {

struct RenderSettings {
  // TrueType fonts; empty: WF_FONT, then DejaVu Sans from fonts-dejavu-core.
  std::string font;
  std::string boldFont;
  // The titles' and figures' face; WF_DISPLAY_FONT comes first. Missing, it is the bold face.
  std::string displayFont = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-ExtraBold.otf";
  // Draw as on a GPU renderer (SDL's geometry and fills, no frame of our own) even on the
  // software one: what the browser's WebGL canvas is fed, to set beside the software picture.
  bool gpuPath = false;
};

// Where the last frame's drawing time went, in milliseconds.
struct FrameTimes {
  double world = 0, overlay = 0, ui = 0;
};

}  // namespace wf::render
