// The SDL window the game runs in: its renderer, its mixer, and the mouse, touch, keyboard and
// gamepad input it turns into the platform's. The desktop's loop (app/window.cpp) and the
// browser page's (app/page_api.cpp) both drive it.
#pragma once

#include "app/mouse_controls.h"
#include "app/runtime.h"
#include "engine/audio/mixer_audio.h"
#include "engine/render/renderer.h"
#include "platform/ui.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace wf::program {

class Window {
 public:
  explicit Window(Runtime& rt) : rt_(rt), mouse_(rt.engine()) {}
  ~Window();
  bool open();
  int run();
  // One pass of the loop: the waiting events, then one frame. False once the run is over.
  bool pass();
  int finish();
  void startClock() { last_ = now(); }
  SDL_Renderer* sdlRenderer() const { return sdl_; }
  // Where the last drawn frame's time went.
  const render::FrameTimes& drawTimes() const { return renderer_->lastTimes(); }
  double soundMillis() const { return audio_ ? audio_->synthMillis() : 0; }
  void setFullScreen(bool on);
  // Drawable pixels per window point (a phone's pixel ratio on a high-DPI canvas, else 1).
  float pixelRatio() const;
  // The page's insets and least tap and text sizes, in window points, for the frames to come.
  void setViewLimits(const UiView& points);
  // Those limits in drawable pixels, as the frames are drawn with them.
  UiView pixelLimits() const;
  // Builds the renderer afresh: its GL objects died with a lost context.
  bool resetRenderer();
  // Draws the frame as it stands and hands it to the GPU, unpresented (nothing steps).
  void drawUnpresented();
  // Draws the frame as it stands, unpresented, and reads it back as RGBA rows: what this
  // window's renderer (WebGL on the page) puts on the screen. False when it cannot be read.
  bool readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);

 private:
  void handle(const SDL_Event& e);
  void handleWindowEvent(const SDL_WindowEvent& w);
  void handleKey(const SDL_KeyboardEvent& k);
  void handlePadButton(const SDL_ControllerButtonEvent& b);
  void handlePadAxis(const SDL_ControllerAxisEvent& a);
  void openPad(int deviceIndex);
  void closePad(SDL_JoystickID id);
  void fire();
  void quit();
  void goBackground();
  bool makeRenderer();
  Vec2 canvasAt(float windowX, float windowY) const;
  int pointerFor(SDL_FingerID finger);
  bool limitReached() const;
  double now() const;

  Runtime& rt_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<render::Renderer> renderer_;
  UiView limits_{};
  std::unique_ptr<audio::MixerAudio> audio_;
  bool videoStarted_ = false;
  bool padsStarted_ = false;
  bool vsync_ = false;
  bool background_ = false;
  MouseControls mouse_;
  long frames_ = 0;
  double seconds_ = 0;
  double last_ = 0;
  std::map<SDL_FingerID, int> fingers_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  Vec2 stick_{0};
  bool triggerPulled_ = false;
};

}  // namespace wf::program
