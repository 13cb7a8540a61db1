/*
 * Renders strings to white textures and keeps them by text, pixel size and face, so a text shown
 * on many frames is rendered once. The constructor picks the font files, starts SDL_ttf and
 * settles the display face's scale, all before any size is opened for drawing; fonts are then
 * opened on first use and kept until the cache goes. Each fetch stamps its entry with the current
 * frame number. endFrame advances that number, so it is to be called once a frame, and it drops
 * the entries left unused for long.
 */
#include "engine/render/text_cache.h"

#include "engine/render/tabular_figures.h"
#include "platform/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace wf::render {

namespace {

// The error_code overload reports a failure as false where the other would throw. A regular file
// passes whether or not it is a font; that shows only when it is opened.
bool readable(const std::string& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

// The order of the list is the order of preference; the result is empty when no path fits.
std::string firstReadable(std::initializer_list<std::string> paths) {
  for (const auto& p : paths)
    if (readable(p)) return p;
  return {};
}

void logLine(const std::string& s) {
  if (Engine::current()) Engine::current()->log().error(s);
  else SDL_Log("%s", s.c_str());
}

const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr std::uint64_t kKeepFrames = 240;
constexpr int kReferencePixels = 100;

// How far a capital H rises above the baseline, in pixels.
int capitalHeight(TTF_Font* f) {
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  return TTF_GlyphMetrics32(f, 'H', &minx, &maxx, &miny, &maxy, &advance) == 0 ? maxy : 0;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* r, const RenderSettings& fonts) : r_(r) {
  SDL_RendererInfo info{};
  // Only the software renderer gets a copy of each text's pixels in main memory beside the
  // texture.
  software_ = r && SDL_GetRendererInfo(r, &info) == 0 && info.name && SDL_strcmp(info.name, "software") == 0;
  const char* env = std::getenv("WF_FONT");
  // getenv gives null for an unset variable, and a std::string must not be built from null.
  std::string fromEnv = env ? env : "";
  regularPath_ = firstReadable({fromEnv, fonts.font, kDejaVu});
  // Ending the list with the regular face means there is a bold path whenever there is a regular
  // one.
  boldPath_ = firstReadable({fonts.boldFont, kDejaVuBold, regularPath_});
  if (regularPath_.empty()) {
    logLine("no font found (set WF_FONT or install fonts-dejavu-core): text is not drawn");
    return;
  }
  const char* displayEnv = std::getenv("WF_DISPLAY_FONT");
  displayPath_ = firstReadable({displayEnv ? displayEnv : "", fonts.displayFont});
  if (displayPath_.empty()) {
    logLine("no display font at " + fonts.displayFont +
            " (set WF_DISPLAY_FONT or install fonts-league-spartan): titles use the bold face");
    displayPath_ = boldPath_;
  }
  // TTF_Init counts its callers, so every cache may start and stop it.
  if (TTF_Init() != 0) {
    logLine(std::string("SDL_ttf could not start: ") + TTF_GetError());
    regularPath_.clear();
    return;
  }
  // Set only once TTF_Init has succeeded, so the destructor calls TTF_Quit exactly when there is a
  // start to match. Settling the display face opens fonts and so has to come after it.
  ttfStarted_ = true;
  settleDisplayFace();
}

// The fonts must be closed before TTF_Quit, and the renderer must outlive the cache, since
// destroying it frees its textures too.
TextCache::~TextCache() {
  for (auto& [key, e] : entries_) {
    SDL_DestroyTexture(e.texture);
    SDL_FreeSurface(e.image);
  }
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfStarted_) TTF_Quit();
}

const std::string& TextCache::path(Font font) const {
  switch (font) {
    case Font::Regular:
      return regularPath_;
    case Font::Bold:
      return boldPath_;
    case Font::Display:
      return displayPath_;
  }
  return regularPath_;
}

// The key holds the size asked for, not the scaled one: at a scale of 1.1 a display size of 40
// opens the file at 44 but is found under 40. A failed open is stored as null, so it is tried and
// logged once for each size and face.
TTF_Font* TextCache::open(int pixels, Font font) {
  auto key = std::make_pair(pixels, font);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  int size = font == Font::Display ? static_cast<int>(std::lround(pixels * displayScale_)) : pixels;
  TTF_Font* f = TTF_OpenFont(path(font).c_str(), size);
  if (!f) logLine(std::string("font could not be opened: ") + TTF_GetError());
  fonts_[key] = f;
  return f;
}

// Compares both faces' capitals at one reference size: if a bold H is 73 pixels high and the
// display one 66, the scale is about 1.106. The clamp bounds the effect of a font with odd
// metrics. When both paths are the same there is nothing to match.
void TextCache::settleDisplayFace() {
  if (displayPath_ == boldPath_) return;
  TTF_Font* display = TTF_OpenFont(displayPath_.c_str(), kReferencePixels);
  TTF_Font* bold = TTF_OpenFont(boldPath_.c_str(), kReferencePixels);
  if (!display) {
    // A file that is there but is no font: the titles are set in bold rather than not at all.
    logLine("display font " + displayPath_ + " could not be opened (" + TTF_GetError() +
            "): titles use the bold face");
    displayPath_ = boldPath_;
  } else if (bold) {
    // Display faces run small for their size; at the same capitals a title set in it reads as
    // large as the bold text it replaces, and the boxes laid out for that text still hold it.
    int boldCap = capitalHeight(bold), displayCap = capitalHeight(display);
    if (boldCap > 0 && displayCap > 0)
      displayScale_ = std::clamp(static_cast<float>(boldCap) / displayCap, 0.8f, 1.3f);
  }
  if (display) TTF_CloseFont(display);
  if (bold) TTF_CloseFont(bold);
}

// The texture and the image stay the cache's own: the caller must not free them, nor hold them
// across frames without asking again, as endFrame may drop them.
SDL_Texture* TextCache::get(const std::string& text, int pixels, Font font, int* w, int* h,
                            const SDL_Surface** image) {
  if (!available() || text.empty() || pixels < 4) return nullptr;
  auto key = std::make_tuple(text, pixels, font);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    TTF_Font* f = open(pixels, font);
    if (!f) return nullptr;
    // Only the display face takes the fixed-width path; measure makes the same choice, so its
    // sizes agree with what is drawn here.
    SDL_Surface* s = font == Font::Display && figuresOnly(text)
                         ? renderFigures(f, text)
                         : TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    Entry e;
    if (s) {
      e.texture = SDL_CreateTextureFromSurface(r_, s);
      e.w = s->w;
      e.h = s->h;
      if (software_) e.image = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      // A serial number, so a recorded frame never mistakes a new text for a freed one.
      static std::uintptr_t serial = 0;
      if (e.image) e.image->userdata = reinterpret_cast<void*>(++serial);
      SDL_FreeSurface(s);
      if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    // Stored even when rendering failed, so a text that cannot be drawn is not rendered anew on
    // every frame.
    it = entries_.emplace(key, e).first;
  }
  it->second.lastUsed = frame_;
  *w = it->second.w;
  *h = it->second.h;
  if (image) *image = it->second.image;
  return it->second.texture;
}

// Takes the size from a cached entry if there is one and otherwise asks the font, without
// rendering. It neither adds an entry nor stamps one, so measuring alone does not keep a text in
// the cache.
bool TextCache::measure(const std::string& text, int pixels, Font font, int* w, int* h) {
  if (!available() || text.empty() || pixels < 4) return false;
  auto it = entries_.find(std::make_tuple(text, pixels, font));
  if (it != entries_.end()) {
    *w = it->second.w;
    *h = it->second.h;
    return true;
  }
  TTF_Font* f = open(pixels, font);
  if (f && font == Font::Display && figuresOnly(text)) return sizeFigures(f, text, w, h);
  return f && TTF_SizeUTF8(f, text.c_str(), w, h) == 0;
}

void TextCache::endFrame() {
  ++frame_;
  // Sweeping on every 60th frame spares the others the walk through all entries. An entry
  // therefore goes 241 to 300 frames after its last use: one stamped at frame 0 survives the sweep
  // at 240, where the difference is not yet above the limit, and leaves at 300.
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      SDL_FreeSurface(it->second.image);
      // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace wf::render
