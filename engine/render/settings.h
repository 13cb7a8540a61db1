// Settings of the renderer that a user or a test may change.
#pragma once

#include <string>

namespace wf::render {

struct RenderSettings {
  // TrueType fonts; empty: WF_FONT, then DejaVu Sans from fonts-dejavu-core.
  std::string font;
  std::string boldFont;
};

// Where the last frame's drawing time went, in milliseconds.
struct FrameTimes {
  double world = 0, overlay = 0, ui = 0;
};

}  // namespace wf::render
