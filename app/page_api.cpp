// The browser front end: the page (web/page/) holds the canvas and the stored folder. This file
// answers the page's calls (wf_web_*) and runs the frames from the browser's own loop, one pass
// per animation frame, after main() has returned. It is built for the browser only.
#ifdef __EMSCRIPTEN__
#include "app/sdl_window.h"
#include "app/window.h"
#include "commands/back_key.h"
#include "engine/store/sqlite_prefs.h"
#include "app/hunt_bot.h"
#include "app/script_runner.h"
#include "app/ui_survey.h"
#include "engine/core/ui_layout.h"
#include "engine/render/offscreen.h"
#include "hunt/gun.h"
#include "platform/look.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"

#include <emscripten.h>
#include <cstdlib>
#include <sstream>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <vector>

namespace wf::program {

namespace {

struct Page {
  Runtime* rt = nullptr;
  Window* window = nullptr;
  unsigned long copied = ~0ul;  // the store's written commits when the copy was last asked for
  bool back = false;
  bool firstFrame = true;
  bool drawingLost = false;     // the WebGL context is gone until the browser gives it back
  bool stopped = false;         // another tab took the profile over: this one runs no more
  UiView limits{};              // the page's insets and least sizes, in CSS pixels
  // The last frames' time in the pass (game work, drawing and presenting) and, of it, the
  // drawing's parts, ms, for the page's figures.
  std::vector<float> frameMs;
  std::vector<render::FrameTimes> drawMs;
  std::size_t nextFrame = 0;
  std::unique_ptr<HuntBotRun> bot;
  std::string answer;           // the last probe's answer, read by the page
  // The last "pictures" probe's frame: through the window's renderer and the software path.
  std::vector<std::uint8_t> gpuPicture, softwarePicture;
};
Page page;

eng::SqlitePrefs* pageStore() {
  return page.rt ? dynamic_cast<eng::SqlitePrefs*>(&page.rt->prefs()) : nullptr;
}

// Asks the page to write the stored folder back to IndexedDB once the profile has changed.
void copyIfCommitted() {
  eng::SqlitePrefs* store = pageStore();
  if (!store || store->writtenCommits() == page.copied) return;
  page.copied = store->writtenCommits();
  EM_ASM(if (Module.wfPersist) Module.wfPersist(););
}

// A hunt under way pauses as its pause button does, for a player who looks away (a hidden
// tab, a phone held upright, a lost picture): coming back finds the pause screen.
void pauseRunningHunt() {
  if (!page.rt || !ScreenManager::Started) return;
  const std::string shown = ScreenManager::currentScreenName();
  if (shown != ScreenList::GAMEPLAY && shown != ScreenList::HUD_PANEL) return;
  SceneObject* hud = page.rt->engine().find(ScreenList::HUD_PANEL);
  SceneObject* pause = hud ? hud->findChild("PauseButton") : nullptr;
  Button* button = pause ? pause->get<Button>() : nullptr;
  // What the pause button does, even under a hint lying over it (which a tap would close).
  if (button && button->interactable && pause->visible() && button->onClick) {
    auto press = button->onClick;
    press();
  }
}

// The smallest tap box among the buttons a finger can reach now and the smallest text shown,
// in CSS pixels: "tap=W NAME text=H NAME".
std::string leastSizes(Engine& engine) {
  const UiView& view = uiInput().view();
  const float cssPerCanvas = view.scale() / page.window->pixelRatio();
  const float cssPerPixel = 1 / page.window->pixelRatio();
  float tap = 1e9f, text = 1e9f;
  std::string tapName = "-", textName = "-";
  engine.forEachObject([&](SceneObject& o) {
    if (!o.visible() || o.destroying()) return;
    if (Button* b = o.get<Button>(); b && b->interactable && reachableByTap(o)) {
      Vec2 size = core::tapBox(uiPlacement(o), view).size * cssPerCanvas;
      if (std::min(size.x, size.y) < tap) {
        tap = std::min(size.x, size.y);
        tapName = o.name();
      }
    }
    if (const Text* t = o.get<Text>(); t && !t->text.empty()) {
      const float css = std::max(t->fontSize * view.scale(), view.minTextPixels) * cssPerPixel;
      if (css < text) {
        text = css;
        textName = o.name();
      }
    }
  });
  std::ostringstream out;
  out << "tap=" << tap << " " << tapName << " text=" << text << " " << textName;
  return out.str();
}

// The frame as it stands, drawn twice at the canvas's size with nothing stepped between: by the
// window's renderer (WebGL on the page, the GPU path) and by the software path into a surface,
// both as RGBA rows: "W H GPU SOFTWARE RENDERER", the two as addresses in the page's memory,
// then the name of the window's SDL renderer.
// The last frames' pass times: "MEDIAN P95 OVER_16.7 COUNT WORLD OVERLAY UI", ms but for the
// count of frames over 16.7 ms and of frames; the last three the drawing's parts, medians.
std::string passTimes() {
  std::vector<float> v = page.frameMs;
  if (v.empty()) return "";
  std::sort(v.begin(), v.end());
  const auto over = std::count_if(v.begin(), v.end(), [](float ms) { return ms > 1000.0f / 60; });
  auto medianOf = [](double render::FrameTimes::*part) {
    std::vector<double> d;
    for (const render::FrameTimes& t : page.drawMs) d.push_back(t.*part);
    std::nth_element(d.begin(), d.begin() + d.size() / 2, d.end());
    return d[d.size() / 2];
  };
  std::ostringstream out;
  out << v[v.size() / 2] << " " << v[std::min(v.size() - 1, v.size() * 95 / 100)] << " " << over << " "
      << v.size() << " " << medianOf(&render::FrameTimes::world) << " "
      << medianOf(&render::FrameTimes::overlay) << " " << medianOf(&render::FrameTimes::ui);
  return out.str();
}

// The frame as it stands drawn `n` times over (nothing steps) and handed to the GPU each time:
// the drawing's own cost, free of what the hunt does from one frame to the next. Means over the
// draws (the page's clock is coarse): "DRAW WORLD OVERLAY UI", ms, the last three its parts.
std::string drawTimes(int n) {
  render::FrameTimes sum;
  const double t0 = emscripten_get_now();
  for (int i = 0; i < n; ++i) {
    page.window->drawUnpresented();
    const render::FrameTimes& t = page.window->drawTimes();
    sum.world += t.world;
    sum.overlay += t.overlay;
    sum.ui += t.ui;
  }
  std::ostringstream out;
  out << (emscripten_get_now() - t0) / n << " " << sum.world / n << " " << sum.overlay / n << " "
      << sum.ui / n;
  return out.str();
}

std::string drawBothPictures(Engine& engine) {
  int w = 0, h = 0;
  if (!page.window->readFrame(page.gpuPicture, w, h)) return "";
  render::Offscreen software(w, h);
  if (!software.ok()) return "";
  software.setViewLimits(page.window->pixelLimits());
  // A fresh target learns from its first frame what the overlay covers: the second is the one
  // the window shows.
  software.draw(engine);
  software.draw(engine);
  page.softwarePicture.resize(static_cast<std::size_t>(w) * h * 4);
  std::uint8_t* to = page.softwarePicture.data();
  auto level = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Color c = software.pixel(x, y);
      *to++ = level(c.r);
      *to++ = level(c.g);
      *to++ = level(c.b);
      *to++ = 255;
    }
  std::ostringstream out;
  out << w << " " << h << " " << reinterpret_cast<std::uintptr_t>(page.gpuPicture.data()) << " "
      << reinterpret_cast<std::uintptr_t>(page.softwarePicture.data());
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(page.window->sdlRenderer(), &info) == 0 && info.name) out << " " << info.name;
  return out.str();
}

void pagePass(void*) {
  if (!page.window || page.stopped || page.drawingLost) return;
  page.window->setViewLimits(page.limits);
  if (page.back) {
    page.back = false;
    pressBackKey();
  }
  const double t0 = emscripten_get_now();
  if (!page.window->pass()) {
    emscripten_cancel_main_loop();
    page.rt->requestQuit();
    EM_ASM(if (Module.wfQuit) Module.wfQuit(););
  }
  const float ms = static_cast<float>(emscripten_get_now() - t0);
  const render::FrameTimes& drawn = page.window->drawTimes();
  if (page.frameMs.size() < 240) {
    page.frameMs.push_back(ms);
    page.drawMs.push_back(drawn);
  } else {
    page.drawMs[page.nextFrame % page.frameMs.size()] = drawn;
    page.frameMs[page.nextFrame++ % page.frameMs.size()] = ms;
  }
  if (page.firstFrame) {
    page.firstFrame = false;
    EM_ASM(if (Module.wfFirstFrame) Module.wfFirstFrame(););
  }
  copyIfCommitted();
}

}  // namespace

extern "C" {
// The browser's history went back (the phone's back gesture): the back key, at the next frame.
EMSCRIPTEN_KEEPALIVE void wf_web_back() { page.back = true; }
// The page is being hidden (0) or closed (1): save now and have the copy written. Closing, the
// profile file alone is made to hold everything, for the page's last small copy of it.
EMSCRIPTEN_KEEPALIVE int wf_web_save(int closing) {
  if (!page.rt) return 0;
  page.rt->enterBackground();
  eng::SqlitePrefs* store = pageStore();
  const bool whole = closing && store && store->commitIntoFile();
  copyIfCommitted();
  return whole ? 1 : 0;
}
// Pauses a running hunt (the page is hidden, held upright or lost its picture).
EMSCRIPTEN_KEEPALIVE void wf_web_pause() { pauseRunningHunt(); }
// The page's safe-area insets in CSS pixels (left, top, right, bottom).
EMSCRIPTEN_KEEPALIVE void wf_web_insets(float left, float top, float right, float bottom) {
  page.limits.insetLeft = left;
  page.limits.insetTop = top;
  page.limits.insetRight = right;
  page.limits.insetBottom = bottom;
}
// The WebGL context was lost (0) or given back (1): frames wait while it is away, and the
// renderer and every texture are built again when it returns. 1 when drawing goes on.
EMSCRIPTEN_KEEPALIVE int wf_web_context(int restored) {
  if (!page.window) return 0;
  if (!restored) {
    pauseRunningHunt();
    page.drawingLost = true;
    return 0;
  }
  page.drawingLost = !page.window->resetRenderer();
  page.window->startClock();
  return page.drawingLost ? 0 : 1;
}
// Another tab of the game took the profile over: a last save, then no more frames here (the
// page stops copying the stored folder itself).
EMSCRIPTEN_KEEPALIVE void wf_web_stop() {
  if (!page.rt || page.stopped) return;
  pauseRunningHunt();
  page.rt->enterBackground();
  page.stopped = true;
}
// How the page's last write of the stored folder went: 0 written, 1 storage full, 2 refused.
EMSCRIPTEN_KEEPALIVE void wf_web_storage(int result) {
  eng::SqlitePrefs* store = pageStore();
  if (!store) return;
  using R = eng::SqlitePrefs::CopyResult;
  store->copyResult(result == 0 ? R::Saved : result == 1 ? R::Full : R::Refused);
}
// The page's probes, for its tests and figures: "screen", "scene", "get KEY", "tap ID" (where a
// player taps the button `press ID` means, in drawable pixels: "x y", or "" when there is none),
// "look" (the view's yaw and pitch and the shots fired), "box NAME" (where it is drawn, CSS
// pixels), "sizes" (the least tap box and text), "set KEY N" (with --dev only), "bot" (the hunt bot plays the hunt on
// screen; its outcome line goes to the console), "pictures" (the frame through both paths, see
// drawBothPictures), "draws N" (the frame drawn N times over, see drawTimes), "frames" (the
// last frames' pass times, see passTimes).
EMSCRIPTEN_KEEPALIVE const char* wf_web_probe(const char* question) {
  page.answer.clear();
  if (!page.rt || !question) return page.answer.c_str();
  const ScriptLine q = splitStep(question);
  Engine& engine = page.rt->engine();
  if (q.verb == "screen") {
    page.answer = ScreenManager::currentScreenName();
  } else if (q.verb == "scene") {
    page.answer = engine.activeSceneName();
  } else if (q.verb == "get") {
    page.answer = formatPref(page.rt->prefs(), q.rest);
  } else if (q.verb == "set" && page.rt->options().dev) {
    // A developer's key, "set KEY N", committed as a save point would.
    const ScriptLine kv = splitStep(q.rest);
    page.rt->prefs().setInt(kv.verb, std::atoi(kv.rest.c_str()));
    page.rt->prefs().commit();
    page.answer = "set";
  } else if (q.verb == "tap") {
    std::string why;
    if (SceneObject* b = buttonForId(engine, q.rest, why); b && reachableByTap(*b)) {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(page.window->sdlRenderer(), &w, &h);
      UiView view{static_cast<float>(w), static_cast<float>(h)};
      Vec2 at = view.toWindow(tapPoint(*b));
      std::ostringstream out;
      out << at.x << " " << at.y;
      page.answer = out.str();
    }
  } else if (q.verb == "look") {
    // The view's turn and the shots fired so far: what a drag and the fire button change.
    LookController* look = nullptr;
    engine.forEachObject([&](SceneObject& o) {
      if (!look) look = o.get<LookController>();
    });
    std::ostringstream out;
    if (look) out << "yaw=" << look->yaw << " pitch=" << look->pitch << " ";
    out << "shots=" << Gun::bulletcount;
    page.answer = out.str();
  } else if (q.verb == "start") {
    // What the window's start spent making the sounds, for the page's start figure.
    std::ostringstream out;
    out << "sounds_ms=" << page.window->soundMillis();
    page.answer = out.str();
  } else if (q.verb == "box") {
    // Where the object is drawn, in CSS pixels: "left top right bottom".
    if (SceneObject* o = engine.find(q.rest); o && o->visible()) {
      const UiView& view = uiInput().view();
      const float k = page.window->pixelRatio();
      UiBox box = uiPlacement(*o);
      Vec2 lo = view.toWindow(box.min()) / k, hi = view.toWindow(box.max()) / k;
      std::ostringstream out;
      out << lo.x << " " << lo.y << " " << hi.x << " " << hi.y;
      page.answer = out.str();
    }
  } else if (q.verb == "sizes") {
    page.answer = leastSizes(engine);
  } else if (q.verb == "pictures") {
    page.answer = drawBothPictures(engine);
  } else if (q.verb == "draws") {
    page.answer = drawTimes(std::max(1, std::atoi(q.rest.c_str())));
  } else if (q.verb == "frames") {
    page.answer = passTimes();
  } else if (q.verb == "bot") {
    page.bot = startHuntBot(*page.rt, std::cout, false);
    page.answer = page.bot ? "started" : "no hunt";
  }
  return page.answer.c_str();
}
// The median of the last frames' time in the game's pass (game work, drawing, presenting), ms.
EMSCRIPTEN_KEEPALIVE double wf_web_frame_ms() {
  if (page.frameMs.empty()) return 0;
  std::vector<float> v = page.frameMs;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}
}

int runWindow(Runtime& rt) {
  // Lives as long as the page.
  auto* w = new Window(rt);
  if (!w->open()) {
    delete w;
    return 3;
  }
  page.rt = &rt;
  page.window = w;
  // A finger's width and the smallest text a phone's player reads, in CSS pixels.
  page.limits.minTapPixels = 44;
  page.limits.minTextPixels = 12;
  rt.addFrameHook([] {
    if (!page.bot) return;
    page.bot->frame();
    if (page.bot->done()) page.bot.reset();
  });
  w->startClock();
  emscripten_set_main_loop_arg(pagePass, nullptr, 0, 0);
  return 0;
}

}  // namespace wf::program
#endif
