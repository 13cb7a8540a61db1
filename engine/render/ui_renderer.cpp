/*
 * Walks the canvas trees once a frame and turns each widget into painter calls in window pixels.
 * `draw` stores the fit and the focused object, sorts the canvases and hands each root to
 * `drawTree`, which draws an object before its children, so children land on top. A widget goes on
 * to the image, slider or text routines; text is first measured and set by `layout`, then drawn
 * line by line from the text cache. `drawText` takes window pixels and reads neither the fit nor
 * the focus, so it also works outside `draw`.
 */
#include "engine/render/ui_renderer.h"

#include "engine/core/internal.h"
#include "engine/core/ui_input.h"
#include "engine/render/sprites.h"

#include <algorithm>
#include <cmath>

namespace wf::render {

namespace {

// The display face wins over `bold`: a bold title still gets Font::Display.
Font fontOf(const Text& t) {
  if (t.face == TextFace::Display) return Font::Display;
  return t.bold ? Font::Bold : Font::Regular;
}

}  // namespace

// The window's size must replace that of `limits` before scale() and margin() are asked. The
// margin is in canvas units, hence the multiplication: a margin of 10 at scale 1.5 gives an offset
// of 15, and canvas x 100 lands at 15 + 150 = 165.
CanvasFit CanvasFit::forWindow(float width, float height, const UiView& limits) {
  UiView view = limits;
  view.width = width;
  view.height = height;
  CanvasFit f;
  f.view = view;
  f.scale = view.scale();
  f.offsetX = view.margin().x * f.scale;
  f.offsetY = view.margin().y * f.scale;
  return f;
}

void UiRenderer::draw(Engine& engine, const CanvasFit& fit) {
  fit_ = fit;
  p_.setBlend(true);
  std::vector<std::pair<int, SceneObject*>> canvases;
  auto collect = [&](const std::vector<std::shared_ptr<SceneObject>>& roots) {
    for (auto& r : roots)
      if (r->visible() && !r->destroying())
        if (auto* c = r->get<Canvas>()) canvases.push_back({c->order, r.get()});
  };
  collect(engine.roots());
  collect(engine.persistentRoots());
  // Stable, so canvases of equal order keep the order collected: the scene's roots first, the
  // persistent ones over them.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  focused_ = engine.impl().ui->focus();
  const core::UiFrame frame = core::rootFrame(fit_.view);
  for (auto& [order, root] : canvases) drawTree(*root, frame, UiBox{});
}

SDL_FRect UiRenderer::toWindow(const UiBox& box) const {
  Vec2 tl = fit_.toWindow(box.min());
  return {tl.x, tl.y, box.size.x * fit_.scale, box.size.y * fit_.scale};
}

// `frame` is the one the children of `obj` are placed in, `box` where `obj` itself goes.
void UiRenderer::drawTree(SceneObject& obj, const core::UiFrame& frame, const UiBox& box) {
  // The focus ring is a halo drawn just before its button, which then covers the middle.
  if (&obj == focused_) drawFocus(obj, box);
  // A canvas at the root is only a frame for its children, which is why `draw` can pass it an
  // empty box; one nested under a parent is drawn like other widgets.
  if (!obj.get<Canvas>() || obj.parentPtr()) drawWidget(obj, toWindow(box));
  core::forEachShownChild(obj, frame, false, [&](const core::PlacedChild& c) {
    drawTree(c.object, c.frame, c.box);
    return false;
  });
}

void UiRenderer::drawWidget(SceneObject& obj, SDL_FRect r) {
  const Image* img = obj.get<Image>();
  // A slider takes over its object's image, which then only lends its colour, even when disabled.
  if (auto* slider = obj.get<Slider>()) {
    drawSlider(*slider, img, r);
  } else if (img && img->enabled()) {
    drawImage(obj, *img, r);
  }
  if (auto* t = obj.get<Text>(); t && t->enabled())
    drawText(t->text, r, std::max(t->fontSize * fit_.scale, fit_.view.minTextPixels), t->color,
             t->align, fontOf(*t));
}

void UiRenderer::drawFocus(SceneObject& button, const UiBox& box) {
  SDL_FRect r = toWindow(box);
  float k = fit_.scale;
  // The least widths keep the ring visible in small windows: at scale 0.4 the ring would be 2.4
  // pixels and its edge 0.8, so 3 and 1 are used.
  float ring = std::max(3.0f, 6 * k), edge = std::max(1.0f, 2 * k);
  Color glow = rgb(255, 236, 120), dark = rgb(20, 16, 8, 0.7f);
  const Image* img = button.get<Image>();
  if (img && img->sprite.name == "round") {
    Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    float radius = std::min(r.w, r.h) * 0.5f;
    p_.circle(c, radius + ring + edge, dark);
    p_.circle(c, radius + ring, glow);
    return;
  }
  // Capped at 30% of the shorter side: at scale 1 a button 30 high gets 9, not 14. Each outset is
  // added to the radius below, so the corners stay concentric.
  float radius = std::min(14 * k, std::min(r.w, r.h) * 0.3f);
  float out = ring + edge;
  p_.roundedRect(r.x - out, r.y - out, r.w + 2 * out, r.h + 2 * out, radius + out, dark);
  p_.roundedRect(r.x - ring, r.y - ring, r.w + 2 * ring, r.h + 2 * ring, radius + ring, glow);
}

void UiRenderer::drawImage(SceneObject& obj, const Image& img, SDL_FRect r) {
  SpriteLook look;
  look.scale = fit_.scale;
  if (auto* b = obj.get<Button>()) {
    look.pressed = b->held;
    look.dimmed = !b->interactable;
  }
  if (img.filled) {
    float amount = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    // The sprite is drawn at full size and cut on the right, not squeezed: a width of 200 at 0.25
    // shows its left 50 pixels. The 8 pixels of slack above and below leave room for what a sprite
    // draws outside its box.
    SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)) - 8,
                  static_cast<int>(std::ceil(r.w * amount)), static_cast<int>(std::ceil(r.h)) + 16};
    p_.setClip(&clip);
    drawSprite(p_, img.sprite.name, r, img.color, look);
    // Without this reset, everything drawn later would be cut to the filled part.
    p_.setClip(nullptr);
    return;
  }
  drawSprite(p_, img.sprite.name, r, img.color, look);
}

void UiRenderer::drawSlider(const Slider& s, const Image* img, SDL_FRect r) {
  float range = s.maxValue - s.minValue;
  // An empty or reversed range puts the knob at the left end instead of dividing by zero.
  float t = range > 0 ? std::clamp((s.value - s.minValue) / range, 0.0f, 1.0f) : 0;
  float k = fit_.scale;
  float trackH = std::max(6 * k, r.h * 0.32f);
  float knob = std::max(10 * k, r.h * 0.5f);
  // The knob's centre travels between these, inset by its radius. For a box at x 0, 200 wide and
  // 40 high at scale 1, the knob is 20 and the centre runs from 20 to 180.
  float x0 = r.x + knob, x1 = r.x + r.w - knob;
  float cy = r.y + r.h * 0.5f;
  // White counts as no colour chosen and gives the default green.
  Color fill = img && !(img->color == kWhite) ? img->color : rgb(120, 200, 80);
  if (!s.interactable) fill = shade(fill, 0.6f);
  p_.roundedRect(r.x + knob * 0.5f, cy - trackH * 0.5f - 2 * k, r.w - knob, trackH + 4 * k,
                 trackH * 0.5f + 2 * k, rgb(236, 204, 128, 0.95f));
  p_.roundedRect(r.x + knob * 0.5f + 2 * k, cy - trackH * 0.5f, r.w - knob - 4 * k, trackH,
                 trackH * 0.5f, rgb(20, 26, 32, 0.9f));
  float kx = x0 + (x1 - x0) * t;
  // The fill ends 2 * k past the knob's centre, where the knob drawn next hides its end.
  p_.roundedRect(r.x + knob * 0.5f + 2 * k, cy - trackH * 0.5f, kx - r.x - knob * 0.5f, trackH,
                 trackH * 0.5f, fill);
  p_.circle({kx, cy + 3 * k}, knob, rgb(0, 0, 0, 0.35f));
  p_.circle({kx, cy}, knob, rgb(236, 204, 128));
  p_.circle({kx, cy}, knob - 3 * k, rgb(250, 246, 236));
}

namespace {

// Words of `s` packed greedily into lines no wider than `maxW`; empty when a single word is
// already too wide.
std::vector<std::string> wrapWords(TextCache& text, const std::string& s, int px, Font font,
                                   float maxW) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < s.size()) {
    size_t end = s.find(' ', at);
    if (end == std::string::npos) end = s.size();
    std::string word = s.substr(at, end - at);
    at = end + 1;
    // Skips the empty pieces between repeated spaces, so a run of spaces becomes one.
    if (word.empty()) continue;
    std::string candidate = line.empty() ? word : line + " " + word;
    int w = 0, h = 0;
    if (!text.measure(candidate, px, font, &w, &h)) return {};
    if (w <= maxW) {
      line = std::move(candidate);
    } else if (line.empty()) {
      return {};
    } else {
      lines.push_back(std::move(line));
      line = word;
      // The word was measured only together with the line before it, so it needs its own check now
      // that it starts a line.
      if (!text.measure(line, px, font, &w, &h) || w > maxW) return {};
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

const UiRenderer::TextLayout& UiRenderer::layout(const std::string& s, int px, Font font,
                                                 SDL_FRect r) {
  auto key = std::make_tuple(s, px, font, static_cast<int>(r.w), static_cast<int>(r.h));
  if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
  // Bounds the memory used by texts that keep changing. Clearing invalidates references returned
  // earlier, so a caller must be done with one layout before asking for another.
  if (layouts_.size() > 512) layouts_.clear();
  TextLayout out{{s}, px, 0};
  int w = 0, h = 0;
  if (!text_.measure(s, px, font, &w, &h)) return layouts_[key] = out;
  out.lineHeight = h;
  if (r.w > 0 && w > r.w) {
    // A box tall enough for several lines breaks the text at spaces, a little smaller if need
    // be; otherwise the one line is set smaller, so labels never run into their neighbours.
    bool wrapped = false;
    // Sizes go down to 70% of the wanted one: 32 tries 32, 30 and so on to 22, and 20 tries each
    // size to 14.
    for (int p = px; p >= std::max(6, px * 7 / 10) && !wrapped; p -= std::max(1, px / 16)) {
      if (!text_.measure(s, p, font, &w, &h)) break;
      if (h * 2 > r.h) break;
      std::vector<std::string> lines = wrapWords(text_, s, p, font, r.w);
      // A single line is refused here, as the fallback below works out its size from the width.
      if (lines.size() > 1 && static_cast<float>(lines.size() * h) <= r.h) {
        out = TextLayout{std::move(lines), p, h};
        wrapped = true;
      }
    }
    if (!wrapped) {
      // The loop left `w` at a smaller size, so the full size is measured again for the ratio: 20
      // pixels, 250 wide in a box of 200, becomes 16. Below 6 it does not go, so a very long text
      // can still overrun its box.
      text_.measure(s, px, font, &w, &h);
      out.pixels = std::max(6, static_cast<int>(px * r.w / w));
      if (text_.measure(s, out.pixels, font, &w, &h)) out.lineHeight = h;
    }
  }
  return layouts_[key] = out;
}

void UiRenderer::drawText(const std::string& s, SDL_FRect r, float pixels, Color c, TextAlign align,
                          Font font) {
  if (s.empty() || c.a <= 0) return;
  int px = std::max(6, static_cast<int>(std::lround(pixels)));
  const TextLayout& lay = layout(s, px, font, r);
  // Centres the block of lines: two lines of 20 in a box 60 high start 10 below its top.
  float y = r.y + (r.h - lay.lineHeight * static_cast<float>(lay.lines.size())) * 0.5f;
  for (const std::string& line : lay.lines) {
    drawLine(line, r, y, lay.pixels, c, align, font);
    y += lay.lineHeight;
  }
}

void UiRenderer::drawLine(const std::string& s, SDL_FRect r, float y, int px, Color c,
                          TextAlign align, Font font) {
  int w = 0, h = 0;
  const SDL_Surface* pixels = nullptr;
  SDL_Texture* tex = text_.get(s, px, font, &w, &h, &pixels);
  if (!tex && !pixels) return;
  float x = r.x + (r.w - w) * 0.5f;
  if (align == TextAlign::Left) x = r.x;
  if (align == TextAlign::Right) x = r.x + r.w - w;
  float luma = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
  // Only light text gets a shadow; dark text is drawn alone.
  if (luma > 0.45f) {
    float off = std::max(1.0f, px / 16.0f);
    Uint8 a = static_cast<Uint8>(std::clamp(c.a * 0.55f, 0.0f, 1.0f) * 255);
    SDL_FRect shadow{std::round(x + off), std::round(y + off), static_cast<float>(w),
                     static_cast<float>(h)};
    p_.image(tex, pixels, shadow, SDL_Color{0, 0, 0, a});
  }
  // Whole-pixel positions keep the glyphs from being smeared across neighbouring pixels when
  // centring gives a half.
  SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(w), static_cast<float>(h)};
  p_.image(tex, pixels, dst, toSdl(c));
}

}  // namespace wf::render
