#include "engine/render/png.h"

#ifdef WF_HAVE_SDL_IMAGE
#include <SDL2/SDL_image.h>
#endif

namespace wf::render {

namespace {

using SavePngFn = int (*)(SDL_Surface*, const char*);

// The build links SDL2_image when it knows it; otherwise the library is opened at run time,
// so a missing libSDL2_image costs only the screenshots.
SavePngFn savePngFunction(std::string* why) {
#ifdef WF_HAVE_SDL_IMAGE
  (void)why;
  return &IMG_SavePNG;
#else
  static SavePngFn fn = nullptr;
  static bool tried = false;
  static std::string reason;
  if (!tried) {
    tried = true;
    for (const char* name : {"libSDL2_image-2.0.so.0", "libSDL2_image.so", "libSDL2_image-2.0.0.dylib",
                             "SDL2_image.dll"}) {
      if (void* lib = SDL_LoadObject(name)) {
        fn = reinterpret_cast<SavePngFn>(SDL_LoadFunction(lib, "IMG_SavePNG"));
        if (fn) break;
      }
    }
    if (!fn) reason = "SDL2_image (libsdl2-image) is not installed";
  }
  if (!fn && why) *why = reason;
  return fn;
#endif
}

}  // namespace

bool savePng(SDL_Surface* surface, const std::string& path, std::string* error) {
  if (!surface) {
    if (error) *error = "nothing drawn";
    return false;
  }
  SavePngFn fn = savePngFunction(error);
  if (!fn) return false;
  if (fn(surface, path.c_str()) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace wf::render
