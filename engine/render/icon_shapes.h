// Icons that picture things of the game (the guns, the jungle, the target board, the lucky
// wheel), kept apart from the sign icons of icons.cpp.
#pragma once

#include "engine/render/painter.h"

#include <string>

namespace wf::render {

// Draws `icon` ("gun1", "gun2", "jungle", "board", "wheel") in the rectangle; false if it is
// not one of these.
bool drawIconShape(Painter& p, const std::string& icon, SDL_FRect r, Color tint);

}  // namespace wf::render
