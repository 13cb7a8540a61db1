#include "app/window.h"
#include "app/sdl_window.h"

#include "app/desktop_services.h"
#include "app/mouse_controls.h"
#include "engine/audio/mixer_audio.h"
#include "engine/core/services.h"
#include "engine/render/offscreen.h"
#include "engine/render/renderer.h"
#include "platform/input.h"
#include "platform/media.h"
#include "platform/ui.h"
#include "commands/back_key.h"

#include "engine/store/sqlite_prefs.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <iostream>
#include <vector>
#include <map>

namespace wf::program {

namespace {

Key keyFor(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN: return Key::Return;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return Key::None;
  }
}

// A trigger counts as pulled past this much of its travel, and as let go below half of it.
constexpr Sint16 kTriggerPull = 16000;

}  // namespace


Window::~Window() {
  // However the run ended, the player sees the window go first.
  if (window_) SDL_HideWindow(window_);
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  eng::installDrawer(nullptr);
  setAudioSink(nullptr);
  DesktopServices& d = rt_.desktop();
  d.onFullScreen = nullptr;
  d.onKeepScreenAwake = nullptr;
  d.onScreenshot = nullptr;
  mouse_.onCapture = nullptr;
  audio_.reset();
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open() {
  // Touches arrive as touches; letting SDL turn them into mouse clicks too would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::cerr << "wildfowl: no display for a window (" << SDL_GetError() << ")\n";
    return false;
  }
  videoStarted_ = true;
  const Options& o = rt_.options();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
  // The page's software renderer draws at the page's own pixels, which the browser scales up
  // to the screen's: a phone's 2.625 times as many would cost it seven times the work, and
  // SDL's framebuffer would fill only a corner of the larger canvas.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (driver && std::string(driver) == "software") flags &= ~SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  window_ = SDL_CreateWindow("Wildfowl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                             o.height, flags);
  if (!window_) {
    std::cerr << "wildfowl: the window could not be opened (" << SDL_GetError() << ")\n";
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  if (!makeRenderer()) return false;
  audio_ = std::make_unique<audio::MixerAudio>();
  if (audio_->active()) setAudioSink(audio_.get());
  // A game without a pad plays on: the pads are a comfort, not a need. Pads already plugged in
  // arrive as "added" events too.
  padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

  DesktopServices& d = rt_.desktop();
  // The game asks for full screen at start, as a phone hides its status bar. On the desktop the
  // player chooses: the window stays a window until F11, so the request is only recorded.
  d.onFullScreen = nullptr;
  d.onKeepScreenAwake = [](bool on) { on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); };
  d.onScreenshot = [this](const std::string& path) {
    renderer_->requestCapture(path);
    return true;
  };
  mouse_.onCapture = [](bool on) { SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE); };
  // The wish the game made before the window existed.
  if (d.screenAwake) SDL_DisableScreenSaver();
  return true;
}

bool Window::makeRenderer() {
  sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl_) {
    std::cerr << "wildfowl: no renderer for the window (" << SDL_GetError() << ")\n";
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl_, &info);
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  renderer_ = std::make_unique<render::Renderer>(sdl_);
  setViewLimits(limits_);
  eng::installDrawer(renderer_.get());
  return true;
}

bool Window::resetRenderer() {
  eng::installDrawer(nullptr);
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  sdl_ = nullptr;
  return makeRenderer();
}

void Window::drawUnpresented() {
  renderer_->setPresent(false);
  renderer_->draw(rt_.engine());
  renderer_->setPresent(true);
  SDL_RenderFlush(sdl_);
}

bool Window::readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  width = height = 0;
  if (!sdl_ || SDL_GetRendererOutputSize(sdl_, &width, &height) != 0 || width <= 0 || height <= 0)
    return false;
  drawUnpresented();
  rgba.resize(static_cast<std::size_t>(width) * height * 4);
  return SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

float Window::pixelRatio() const {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (sdl_) SDL_GetRendererOutputSize(sdl_, &pw, &ph);
  return ww > 0 && pw > 0 ? static_cast<float>(pw) / ww : 1;
}

void Window::setViewLimits(const UiView& points) {
  limits_ = points;
  if (renderer_) renderer_->setViewLimits(pixelLimits());
}

UiView Window::pixelLimits() const {
  const float k = pixelRatio();
  UiView pixels = limits_;
  pixels.insetLeft *= k;
  pixels.insetTop *= k;
  pixels.insetRight *= k;
  pixels.insetBottom *= k;
  pixels.minTapPixels *= k;
  pixels.minTextPixels *= k;
  return pixels;
}

double Window::now() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

bool Window::limitReached() const {
  const Options& o = rt_.options();
  return (o.frames >= 0 && frames_ >= o.frames) || (o.seconds >= 0 && seconds_ >= o.seconds);
}

bool Window::pass() {
  if (rt_.quitRequested() || limitReached()) return false;
  SDL_Event e;
  if (background_) {
    // Nothing steps while the window is away, as on a phone in the background.
#ifdef __EMSCRIPTEN__
    while (SDL_PollEvent(&e)) handle(e);
#else
    if (SDL_WaitEventTimeout(&e, 250)) handle(e);
#endif
    last_ = now();
    return true;
  }
  while (SDL_PollEvent(&e)) handle(e);
  if (rt_.quitRequested() || background_) return true;
  double t = now();
  // A browser tab may sleep between two animation frames; the game takes it as one long frame.
  float dt = static_cast<float>(t - last_);
  last_ = t;
  input().addStickLook(stick_, dt);
  // A browser ends its pointer lock on Esc itself, and may keep the key: the same release.
  if (mouse_.captured() && !SDL_GetRelativeMouseMode()) {
    mouse_.escape();
    pressBackKey();
  }
  mouse_.frame();
  rt_.frame(dt);
  ++frames_;
  seconds_ += dt;
#ifndef __EMSCRIPTEN__
  // Without vsync the loop would spin a core flat out; about 60 frames a second is plenty.
  // (The browser calls one pass per animation frame itself.)
  if (!vsync_) {
    double spent = now() - t;
    if (spent < 1.0 / 62) SDL_Delay(static_cast<Uint32>((1.0 / 62 - spent) * 1000));
  }
#endif
  return true;
}

int Window::finish() {
  const std::string& shot = rt_.options().screenshot;
  if (!shot.empty() && !renderer_->saveTarget(shot)) {
    std::cerr << "wildfowl: --screenshot could not save " << shot << "\n";
    return 1;
  }
  return 0;
}

int Window::run() {
  last_ = now();
  while (pass()) {
  }
  return finish();
}

void Window::handle(const SDL_Event& e) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  switch (e.type) {
    case SDL_QUIT: quit(); break;
    case SDL_APP_WILLENTERBACKGROUND: goBackground(); break;
    case SDL_APP_DIDENTERFOREGROUND: background_ = false; break;
    case SDL_WINDOWEVENT: handleWindowEvent(e.window); break;
    // The graphics device was lost (a driver reset): every texture went with it.
    case SDL_RENDER_DEVICE_RESET: resetRenderer(); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handleKey(e.key); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      using B = MouseControls::Button;
      if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) break;
      const B b = e.button.button == SDL_BUTTON_LEFT ? B::Left : B::Right;
      const Vec2 at = canvasAt(e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN) mouse_.buttonDown(b, at);
      else mouse_.buttonUp(b, at);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // Relative movement keeps counting while the pointer is captured and stands still.
      mouse_.motion(canvasAt(e.motion.x, e.motion.y),
                    canvasAt(e.motion.xrel, e.motion.yrel) - canvasAt(0, 0));
      break;
    case SDL_FINGERDOWN:
      input().setPointing(Pointing::Touch);
      uiInput().pointerDown(canvasAt(e.tfinger.x * w, e.tfinger.y * h), pointerFor(e.tfinger.fingerId));
      break;
    case SDL_FINGERMOTION:
      uiInput().pointerMove(canvasAt(e.tfinger.x * w, e.tfinger.y * h), pointerFor(e.tfinger.fingerId));
      break;
    case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: closePad(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN: handlePadButton(e.cbutton); break;
    case SDL_CONTROLLERAXISMOTION: handlePadAxis(e.caxis); break;
    case SDL_FINGERUP:
      uiInput().pointerUp(canvasAt(e.tfinger.x * w, e.tfinger.y * h), pointerFor(e.tfinger.fingerId));
      fingers_.erase(e.tfinger.fingerId);
      break;
    default: break;
  }
}

void Window::handleWindowEvent(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: goBackground(); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_EXPOSED: background_ = false; break;
    default: break;
  }
}

void Window::goBackground() {
  if (background_) return;
  background_ = true;
  // A phone may end a backgrounded game without warning; keep the profile safe first.
  rt_.enterBackground();
  mouse_.cancel();
  mouse_.escape();
}

void Window::handleKey(const SDL_KeyboardEvent& k) {
  if (k.repeat) return;
  SDL_Keycode code = k.keysym.sym;
  bool down = k.type == SDL_KEYDOWN;
  if (code == SDLK_F11) {
    if (down) setFullScreen(!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP));
    return;
  }
  // Esc is the phone's back key; on the main menu it asks whether to quit. It frees a captured
  // pointer first, so the pause it brings can be clicked.
  if (down && code == SDLK_ESCAPE) {
    mouse_.escape();
    pressBackKey();
  }
  if (down && code == SDLK_SPACE) mouse_.space();
  if (down && code == SDLK_m) mouse_.toggleCapture();
  Key key = keyFor(code);
  if (key == Key::None) return;
  if (down) input().press(key);
  else input().release(key);
}

void Window::openPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (pads_.count(id)) {
    SDL_GameControllerClose(pad);
    return;
  }
  pads_[id] = pad;
}

void Window::closePad(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
  // A pad pulled out while tilted must not keep turning the view.
  stick_ = Vec2(0);
  triggerPulled_ = false;
}

void Window::handlePadButton(const SDL_ControllerButtonEvent& b) {
  using D = UiInput::Direction;
  switch (b.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: uiInput().moveFocus(D::Up); break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: uiInput().moveFocus(D::Down); break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: uiInput().moveFocus(D::Left); break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: uiInput().moveFocus(D::Right); break;
    case SDL_CONTROLLER_BUTTON_A: uiInput().pressFocus(); break;
    case SDL_CONTROLLER_BUTTON_B: pressBackKey(); break;
    default: break;
  }
}

void Window::handlePadAxis(const SDL_ControllerAxisEvent& a) {
  const float v = a.value / 32767.0f;
  switch (a.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: stick_.x = v; break;
    case SDL_CONTROLLER_AXIS_LEFTY: stick_.y = v; break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      // One shot per pull: the trigger has to come back before it fires again.
      if (!triggerPulled_ && a.value >= kTriggerPull) {
        triggerPulled_ = true;
        fire();
      } else if (triggerPulled_ && a.value < kTriggerPull / 2) {
        triggerPulled_ = false;
      }
      break;
    default: break;
  }
}

void Window::fire() {
  // The trigger is the fire button under the thumb: it presses the one on screen, so it fires
  // exactly when and as a tap would (not while paused, reloading or out of cartridges).
  if (SceneObject* button = rt_.engine().find("FireButton")) uiInput().click(button);
}

void Window::quit() {
  rt_.requestQuit();
  // The window goes at once; closing the sound device and saving follow out of sight.
  if (window_) SDL_HideWindow(window_);
}

void Window::setFullScreen(bool on) {
  if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

Vec2 Window::canvasAt(float windowX, float windowY) const {
  // Window points -> drawable pixels (high-DPI screens have more of them) -> canvas, on the
  // same view the last frame was drawn and placed on.
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(sdl_, &pw, &ph);
  float sx = ww > 0 ? static_cast<float>(pw) / ww : 1, sy = wh > 0 ? static_cast<float>(ph) / wh : 1;
  UiView view = renderer_->canvasFit().view;
  view.width = static_cast<float>(pw);
  view.height = static_cast<float>(ph);
  uiInput().setView(view);
  return view.toCanvas(Vec2(windowX * sx, windowY * sy));
}

int Window::pointerFor(SDL_FingerID finger) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  // Small ids, the mouse keeping 0: the lowest id no finger on the screen holds now.
  int id = 1;
  auto taken = [&](int candidate) {
    for (auto& [f, p] : fingers_)
      if (p == candidate) return true;
    return false;
  };
  while (taken(id)) ++id;
  fingers_[finger] = id;
  return id;
}


#ifndef __EMSCRIPTEN__
int runWindow(Runtime& rt) {
  int code = 3;
  {
    Window w(rt);
    if (w.open()) code = w.run();
  }
  // The window is the last user of SDL's video and session-bus connections; let them go.
  SDL_Quit();
  return code;
}
#endif

bool saveScreenshot(Runtime& rt, const std::string& path) {
  render::Offscreen target(rt.options().width, rt.options().height);
  if (!target.ok()) return false;
  // A fresh target learns from its first drawing what the overlay covers (a scope hides the gun
  // in hand from the next frame on), so the picture is the second one, as a window shows it.
  target.draw(rt.engine());
  target.draw(rt.engine());
  std::string error;
  if (!target.savePng(path, &error)) {
    rt.engine().log().error("screenshot not saved to " + path + ": " + error);
    return false;
  }
  return true;
}

}  // namespace wf::program
