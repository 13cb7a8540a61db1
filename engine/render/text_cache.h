// Text through SDL_ttf: fonts opened per pixel size, rendered strings kept as white textures and
// tinted at draw time, dropped after they go unused for a while. The body font is a setting: the
// WF_FONT environment variable, then the settings, then DejaVu Sans where Debian puts it. The
// display font: WF_DISPLAY_FONT, then the settings (League Spartan); missing, the bold one. It
// is set so its capitals stand as tall as the bold face's at the same size.
#pragma once

#include "engine/render/settings.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace wf::render {

// The body text, its bold, and the display face of titles and big figures.
enum class Font { Regular, Bold, Display };

class TextCache {
 public:
  TextCache(SDL_Renderer* r, const RenderSettings& fonts);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool available() const { return !regularPath_.empty(); }
  // The white texture of `text` at `pixels` size, or nullptr (no font, empty text). On the
  // software renderer `image` is also given the same picture in memory (ARGB8888).
  SDL_Texture* get(const std::string& text, int pixels, Font font, int* w, int* h,
                   const SDL_Surface** image = nullptr);
  // The size `text` would have, without making a texture (line breaking tries many pieces).
  bool measure(const std::string& text, int pixels, Font font, int* w, int* h);
  // Once per frame: frees textures not used for a few seconds.
  void endFrame();

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    SDL_Surface* image = nullptr;  // kept on the software renderer only
    int w = 0, h = 0;
    std::uint64_t lastUsed = 0;
  };
  TTF_Font* open(int pixels, Font font);
  const std::string& path(Font font) const;
  // Checks the display font opens (else it is the bold one) and sizes it to the bold capitals.
  void settleDisplayFace();

  SDL_Renderer* r_;
  bool software_ = false;
  std::string regularPath_, boldPath_, displayPath_;
  float displayScale_ = 1;
  std::map<std::pair<int, Font>, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, Font>, Entry> entries_;
  std::uint64_t frame_ = 0;
  bool ttfStarted_ = false;
};

}  // namespace wf::render
