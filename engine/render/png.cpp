#include "engine/render/png.h"

#include "engine/core/data_file.h"

#include <SDL2/SDL_image.h>

namespace wf::render {

namespace {

bool writePng(const std::string& temp, void* surface, std::string& why) {
  if (IMG_SavePNG(static_cast<SDL_Surface*>(surface), temp.c_str()) == 0) return true;
  why = SDL_GetError();
  return false;
}

}  // namespace

bool savePng(SDL_Surface* surface, const std::string& path, std::string* error) {
  if (!surface) {
    if (error) *error = "nothing drawn";
    return false;
  }
  // Written beside and renamed into place: whatever held the name (a link to the profile, a
  // FIFO) is never opened, and a reader never sees half a picture.
  std::string why;
  if (!eng::replaceFile(path, writePng, surface, why)) {
    if (error) *error = why;
    return false;
  }
  return true;
}

}  // namespace wf::render
