#include "engine/render/ui_renderer.h"

#include "engine/render/sprites.h"

#include <algorithm>
#include <cmath>

namespace wf::render {

CanvasFit CanvasFit::forWindow(float width, float height) {
  CanvasFit f;
  f.scale = std::min(width / kCanvasWidth, height / kCanvasHeight);
  if (f.scale <= 0) f.scale = 1;
  f.offsetX = (width - kCanvasWidth * f.scale) * 0.5f;
  f.offsetY = (height - kCanvasHeight * f.scale) * 0.5f;
  return f;
}

void UiRenderer::draw(Engine& engine, const CanvasFit& fit) {
  fit_ = fit;
  SDL_SetRenderDrawBlendMode(p_.sdl(), SDL_BLENDMODE_BLEND);
  std::vector<std::pair<int, SceneObject*>> canvases;
  auto collect = [&](const std::vector<std::shared_ptr<SceneObject>>& roots) {
    for (auto& r : roots)
      if (r->visible() && !r->destroying())
        if (auto* c = r->get<Canvas>()) canvases.push_back({c->order, r.get()});
  };
  collect(engine.roots());
  collect(engine.persistentRoots());
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [order, root] : canvases)
    for (auto& child : root->children()) drawTree(*child);
}

SDL_FRect UiRenderer::rectOf(SceneObject& obj) const {
  Vec3 pos = obj.transform().position();
  Vec2 size(0);
  if (auto* r = obj.get<UiRect>()) size = r->size;
  Vec2 tl = fit_.toWindow(Vec2(pos.x, pos.y) - size * 0.5f);
  return {tl.x, tl.y, size.x * fit_.scale, size.y * fit_.scale};
}

void UiRenderer::drawTree(SceneObject& obj) {
  if (!obj.activeSelf() || obj.destroying()) return;
  SDL_FRect r = rectOf(obj);
  const Image* img = obj.get<Image>();
  if (auto* slider = obj.get<Slider>()) {
    drawSlider(*slider, img, r);
  } else if (img && img->enabled()) {
    drawImage(obj, *img, r);
  }
  if (auto* t = obj.get<Text>(); t && t->enabled())
    drawText(t->text, r, t->fontSize * fit_.scale, t->color, t->align, t->bold);
  for (auto& child : obj.children()) drawTree(*child);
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
    SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)) - 8,
                  static_cast<int>(std::ceil(r.w * amount)), static_cast<int>(std::ceil(r.h)) + 16};
    SDL_RenderSetClipRect(p_.sdl(), &clip);
    drawSprite(p_, img.sprite.name, r, img.color, look);
    SDL_RenderSetClipRect(p_.sdl(), nullptr);
    return;
  }
  drawSprite(p_, img.sprite.name, r, img.color, look);
}

void UiRenderer::drawSlider(const Slider& s, const Image* img, SDL_FRect r) {
  float range = s.maxValue - s.minValue;
  float t = range > 0 ? std::clamp((s.value - s.minValue) / range, 0.0f, 1.0f) : 0;
  float k = fit_.scale;
  float trackH = std::max(6 * k, r.h * 0.32f);
  float knob = std::max(10 * k, r.h * 0.5f);
  float x0 = r.x + knob, x1 = r.x + r.w - knob;
  float cy = r.y + r.h * 0.5f;
  Color fill = img && !(img->color == kWhite) ? img->color : rgb(120, 200, 80);
  if (!s.interactable) fill = shade(fill, 0.6f);
  p_.roundedRect(r.x + knob * 0.5f, cy - trackH * 0.5f - 2 * k, r.w - knob, trackH + 4 * k,
                 trackH * 0.5f + 2 * k, rgb(236, 204, 128, 0.95f));
  p_.roundedRect(r.x + knob * 0.5f + 2 * k, cy - trackH * 0.5f, r.w - knob - 4 * k, trackH,
                 trackH * 0.5f, rgb(20, 26, 32, 0.9f));
  float kx = x0 + (x1 - x0) * t;
  p_.roundedRect(r.x + knob * 0.5f + 2 * k, cy - trackH * 0.5f, kx - r.x - knob * 0.5f, trackH,
                 trackH * 0.5f, fill);
  p_.circle({kx, cy + 3 * k}, knob, rgb(0, 0, 0, 0.35f));
  p_.circle({kx, cy}, knob, rgb(236, 204, 128));
  p_.circle({kx, cy}, knob - 3 * k, rgb(250, 246, 236));
}

void UiRenderer::drawText(const std::string& s, SDL_FRect r, float pixels, Color c,
                          TextAlign align, bool bold) {
  if (s.empty() || c.a <= 0) return;
  int px = std::max(6, static_cast<int>(std::lround(pixels)));
  int w = 0, h = 0;
  SDL_Texture* tex = text_.get(s, px, bold, &w, &h);
  if (!tex) return;
  // Text that would spill out of its box is set smaller instead, so labels never run into
  // their neighbours.
  if (r.w > 0 && w > r.w) {
    px = std::max(6, static_cast<int>(px * r.w / w));
    tex = text_.get(s, px, bold, &w, &h);
    if (!tex) return;
  }
  float x = r.x + (r.w - w) * 0.5f;
  if (align == TextAlign::Left) x = r.x;
  if (align == TextAlign::Right) x = r.x + r.w - w;
  float y = r.y + (r.h - h) * 0.5f;
  float luma = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
  if (luma > 0.45f) {
    float off = std::max(1.0f, px / 16.0f);
    SDL_SetTextureColorMod(tex, 0, 0, 0);
    SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(std::clamp(c.a * 0.55f, 0.0f, 1.0f) * 255));
    SDL_FRect shadow{std::round(x + off), std::round(y + off), static_cast<float>(w),
                     static_cast<float>(h)};
    SDL_RenderCopyF(p_.sdl(), tex, nullptr, &shadow);
  }
  SDL_Color sc = toSdl(c);
  SDL_SetTextureColorMod(tex, sc.r, sc.g, sc.b);
  SDL_SetTextureAlphaMod(tex, sc.a);
  SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(w), static_cast<float>(h)};
  SDL_RenderCopyF(p_.sdl(), tex, nullptr, &dst);
}

}  // namespace wf::render
