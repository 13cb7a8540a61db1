// Figures set on one width per digit. The display face's digits are proportional (a "1" is half
// a "0"), so a ticking clock or coins counting up would shift on every change; a text made of
// figures only is set here instead, each digit centred in a cell as wide as the widest one.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>

namespace wf::render {

// Digits with the signs a count or a clock holds ("12:05", "+120", "5 / 7", "80 %").
bool figuresOnly(const std::string& s);
// The size `s` is set at, as TTF_SizeUTF8 gives it.
bool sizeFigures(TTF_Font* f, const std::string& s, int* w, int* h);
// `s` in white on a transparent ARGB8888 surface (the caller frees it), as
// TTF_RenderUTF8_Blended gives it; nullptr when the font cannot draw it.
SDL_Surface* renderFigures(TTF_Font* f, const std::string& s);

}  // namespace wf::render
