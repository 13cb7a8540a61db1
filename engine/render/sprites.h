// The UI's procedural sprites: panels, buttons in their unpressed / pressed / locked looks,
// round buttons, bars and icons, all drawn from primitives in window pixels.
#pragma once

#include "engine/render/painter.h"

#include <string>

namespace wf::render {

struct SpriteLook {
  bool pressed = false;
  bool dimmed = false;  // a button that cannot be pressed now
  float scale = 1;      // window pixels per canvas pixel
};

// Draws sprite `name` into the window rectangle, tinted by `tint`. Unknown or empty names draw a
// flat rounded rectangle in the tint colour.
void drawSprite(Painter& p, const std::string& name, SDL_FRect r, Color tint,
                const SpriteLook& look);
// An icon by its short name ("fire", "coin", ...) centred in the rectangle; false if unknown.
bool drawIcon(Painter& p, const std::string& icon, SDL_FRect r, Color tint);
// The overlay textures, also usable as UI sprites.
void drawCrosshair(Painter& p, SDL_FRect r, Color tint);
void drawScope(Painter& p, SDL_FRect r, Color tint, float screenW, float screenH);

}  // namespace wf::render
