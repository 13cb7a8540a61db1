#include "engine/render/png.h"

#include <SDL2/SDL_image.h>

namespace wf::render {

bool savePng(SDL_Surface* surface, const std::string& path, std::string* error) {
  if (!surface) {
    if (error) *error = "nothing drawn";
    return false;
  }
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace wf::render
