// PNG files from SDL surfaces, through SDL2_image.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace wf::render {

// Writes the surface as PNG; false (with the reason in `error`) when it cannot.
bool savePng(SDL_Surface* surface, const std::string& path, std::string* error = nullptr);

}  // namespace wf::render
