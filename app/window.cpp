#include "app/window.h"

#include "app/desktop_services.h"
#include "engine/audio/mixer_audio.h"
#include "engine/core/services.h"
#include "engine/render/offscreen.h"
#include "engine/render/renderer.h"
#include "platform/input.h"
#include "platform/media.h"
#include "platform/ui.h"

#include <SDL2/SDL.h>

#include <iostream>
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

constexpr double kQuitConfirmSeconds = 3.0;

class Window {
 public:
  explicit Window(Runtime& rt) : rt_(rt) {}
  ~Window();
  bool open();
  int run();

 private:
  void handle(const SDL_Event& e);
  void handleWindowEvent(const SDL_WindowEvent& w);
  void handleKey(const SDL_KeyboardEvent& k);
  void goBackground();
  void setFullScreen(bool on);
  Vec2 canvasAt(float windowX, float windowY) const;
  int pointerFor(SDL_FingerID finger);
  bool limitReached() const;
  double now() const;

  Runtime& rt_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<render::Renderer> renderer_;
  std::unique_ptr<audio::MixerAudio> audio_;
  bool videoStarted_ = false;
  bool vsync_ = false;
  bool background_ = false;
  bool mouseDown_ = false;
  double quitAskedAt_ = -1;
  long frames_ = 0;
  double seconds_ = 0;
  std::map<SDL_FingerID, int> fingers_;
};

Window::~Window() {
  eng::installDrawer(nullptr);
  setAudioSink(nullptr);
  DesktopServices& d = rt_.desktop();
  d.onFullScreen = nullptr;
  d.onKeepScreenAwake = nullptr;
  d.onScreenshot = nullptr;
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
  window_ = SDL_CreateWindow("Wildfowl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    std::cerr << "wildfowl: the window could not be opened (" << SDL_GetError() << ")\n";
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 480, 270);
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
  eng::installDrawer(renderer_.get());
  audio_ = std::make_unique<audio::MixerAudio>();
  if (audio_->active()) setAudioSink(audio_.get());

  DesktopServices& d = rt_.desktop();
  // The game asks for full screen at start, as a phone hides its status bar. On the desktop the
  // player chooses: the window stays a window until F11, so the request is only recorded.
  d.onFullScreen = nullptr;
  d.onKeepScreenAwake = [](bool on) { on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); };
  d.onScreenshot = [this](const std::string& path) {
    renderer_->requestCapture(path);
    return true;
  };
  // The wish the game made before the window existed.
  if (d.screenAwake) SDL_DisableScreenSaver();
  return true;
}

double Window::now() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

bool Window::limitReached() const {
  const Options& o = rt_.options();
  return (o.frames >= 0 && frames_ >= o.frames) || (o.seconds >= 0 && seconds_ >= o.seconds);
}

int Window::run() {
  double last = now();
  while (!rt_.quitRequested() && !limitReached()) {
    SDL_Event e;
    if (background_) {
      // Nothing steps while the window is away, as on a phone in the background.
      if (SDL_WaitEventTimeout(&e, 250)) handle(e);
      last = now();
      continue;
    }
    while (SDL_PollEvent(&e)) handle(e);
    if (rt_.quitRequested() || background_) continue;
    double t = now();
    float dt = static_cast<float>(t - last);
    last = t;
    if (quitAskedAt_ >= 0 && t - quitAskedAt_ > kQuitConfirmSeconds) {
      quitAskedAt_ = -1;
      renderer_->setNotice("");
    }
    rt_.frame(dt);
    ++frames_;
    seconds_ += dt;
    // Without vsync the loop would spin a core flat out; about 60 frames a second is plenty.
    if (!vsync_) {
      double spent = now() - t;
      if (spent < 1.0 / 62) SDL_Delay(static_cast<Uint32>((1.0 / 62 - spent) * 1000));
    }
  }
  const std::string& shot = rt_.options().screenshot;
  if (!shot.empty() && !renderer_->saveTarget(shot)) {
    std::cerr << "wildfowl: --screenshot could not save " << shot << "\n";
    return 1;
  }
  return 0;
}

void Window::handle(const SDL_Event& e) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  switch (e.type) {
    case SDL_QUIT: rt_.requestQuit(); break;
    case SDL_APP_WILLENTERBACKGROUND: goBackground(); break;
    case SDL_APP_DIDENTERFOREGROUND: background_ = false; break;
    case SDL_WINDOWEVENT: handleWindowEvent(e.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handleKey(e.key); break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
      mouseDown_ = true;
      uiInput().pointerDown(canvasAt(e.button.x, e.button.y), 0);
      break;
    case SDL_MOUSEMOTION:
      if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID)
        uiInput().pointerMove(canvasAt(e.motion.x, e.motion.y), 0);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      uiInput().pointerUp(canvasAt(e.button.x, e.button.y), 0);
      break;
    case SDL_FINGERDOWN:
      uiInput().pointerDown(canvasAt(e.tfinger.x * w, e.tfinger.y * h), pointerFor(e.tfinger.fingerId));
      break;
    case SDL_FINGERMOTION:
      uiInput().pointerMove(canvasAt(e.tfinger.x * w, e.tfinger.y * h), pointerFor(e.tfinger.fingerId));
      break;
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
  if (mouseDown_) {
    mouseDown_ = false;
    uiInput().pointerUp(Vec2(-1, -1), 0);
  }
}

void Window::handleKey(const SDL_KeyboardEvent& k) {
  if (k.repeat) return;
  SDL_Keycode code = k.keysym.sym;
  bool down = k.type == SDL_KEYDOWN;
  if (code == SDLK_F11) {
    if (down) setFullScreen(!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP));
    return;
  }
  if (down && code == SDLK_ESCAPE) {
    if (quitAskedAt_ >= 0) {
      rt_.requestQuit();
    } else {
      quitAskedAt_ = now();
      renderer_->setNotice("Quit Wildfowl? Press Esc again to quit");
    }
  } else if (down && quitAskedAt_ >= 0) {
    quitAskedAt_ = -1;
    renderer_->setNotice("");
  }
  Key key = keyFor(code);
  if (key == Key::None) return;
  if (down) input().press(key);
  else input().release(key);
}

void Window::setFullScreen(bool on) {
  if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

Vec2 Window::canvasAt(float windowX, float windowY) const {
  // Window points -> drawable pixels (high-DPI screens have more of them) -> canvas.
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(sdl_, &pw, &ph);
  float sx = ww > 0 ? static_cast<float>(pw) / ww : 1, sy = wh > 0 ? static_cast<float>(ph) / wh : 1;
  return render::CanvasFit::forWindow(static_cast<float>(pw), static_cast<float>(ph))
      .toCanvas(Vec2(windowX * sx, windowY * sy));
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

}  // namespace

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

bool saveScreenshot(Runtime& rt, const std::string& path) {
  render::Offscreen target(1280, 720);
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
