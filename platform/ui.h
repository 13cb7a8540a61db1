// User-interface widgets and the input dispatcher.
//
// Layout: every UI object lives under a canvas object (a root with a `Canvas` component). UI
// coordinates are reference-canvas pixels, 1280x720, origin at the top left, y down. A widget's
// rectangle is centred on its object's world position (x, y; z is ignored) with the size of its
// `UiRect`; the canvas root sits at (0,0,0), so a child's local position is its offset from its
// parent's centre. The front end scales the reference canvas to the window.
//
// Drawing order is tree order (later siblings on top); hit testing is the reverse. Only visible
// objects are drawn or hit.
#pragma once

#include "platform/engine.h"

#include <functional>
#include <string>

namespace wf {

inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;

// Marks a canvas root. `order` sorts several canvases (higher on top).
class Canvas : public Component {
 public:
  int order = 0;
};

// Size of a UI object's rectangle (pixels of the reference canvas).
class UiRect : public Component {
 public:
  explicit UiRect(Vec2 s = {100, 40}) : size(s) {}
  Vec2 size;
  // False for layout-only rectangles (a full-screen container): pointers pass through them to
  // what lies below, the world drag included.
  bool hitTarget = true;
  // Top-left and bottom-right corners in canvas pixels.
  Vec2 min() const;
  Vec2 max() const;
  bool contains(Vec2 p) const;
};

// A sprite is a name the front end draws procedurally: "panel", "button", "button_pressed",
// "button_locked", "button_locked_pressed", "round", "bar", "icon_<name>" (fire, pause, coin,
// energy, bullet, duck, whistle, back, sound, music, lock, star, gun1, gun2), "crosshair", "scope".
// An empty or unknown name is drawn as a flat rounded rectangle in the image's colour.
struct Sprite {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const Sprite&) const = default;
};

// A picture filling the object's rectangle, tinted by `color`. With `filled`, only the part
// given by `fillAmount` (0..1, left to right) is drawn: progress bars and gauges.
class Image : public Component {
 public:
  Sprite sprite;
  Color color = kWhite;
  bool filled = false;
  float fillAmount = 1.0f;
};

enum class TextAlign { Left, Center, Right };

// A text label drawn in the object's rectangle.
class Text : public Component {
 public:
  std::string text;
  float fontSize = 28;  // pixels of the reference canvas
  Color color = kWhite;
  TextAlign align = TextAlign::Center;
  bool bold = false;
};

// A pressable button. A click is a pointer down and up on it (or a tap), delivered only while
// the input dispatcher is enabled, the button visible and `interactable`.
class Button : public Component {
 public:
  bool interactable = true;
  std::function<void()> onClick;
  // For a button bound straight to an operation (no command id): that operation's name, so
  // scripts and tests can press it by what it does ("continuepressed").
  std::string operation;
  // True between pointer down and up on this button (for the pressed look).
  bool held = false;
};

// A horizontal slider; dragging or clicking sets the value and calls the handler.
class Slider : public Component {
 public:
  float value = 1.0f, minValue = 0.0f, maxValue = 1.0f;
  bool interactable = true;
  std::function<void(float)> onValueChanged;
  // Sets the value (clamped) and calls the handler when it changed.
  void setValue(float v);
};

// The input dispatcher, on the object "EventSystem" of each scene. While it is disabled (the
// component's enabled flag) no button or slider reacts and no pointer handler is called; the
// look controller still turns the view. With no dispatcher in the scene, input reaches the UI.
class InputDispatcher : public Component {};

// What happened to a scripted or real press (for the script runner and tests).
enum class PressResult { Clicked, NotFound, Hidden, NotInteractable, DispatcherOff, NoButton };
const char* pressResultText(PressResult r);

// Routes pointer input to the UI. Implemented by the engine; one per engine.
class UiInput {
 public:
  virtual ~UiInput() = default;
  // Pointer events at canvas positions (mouse or touch). A down on no widget starts a world
  // drag, whose movement reaches the look controller.
  virtual void pointerDown(Vec2 canvasPos, int pointerId = 0) = 0;
  virtual void pointerMove(Vec2 canvasPos, int pointerId = 0) = 0;
  virtual void pointerUp(Vec2 canvasPos, int pointerId = 0) = 0;
  // A tap on the centre of the object's rectangle, through the same checks as a real tap.
  virtual PressResult click(SceneObject* button) = 0;
  // Pointer down / up / drag delivered to the object's handlers as if the pointer were on it.
  virtual PressResult down(SceneObject* obj) = 0;
  virtual PressResult up(SceneObject* obj) = 0;
  virtual PressResult drag(SceneObject* obj, Vec2 delta) = 0;
  // The topmost visible widget under a canvas position, or nullptr.
  virtual SceneObject* hit(Vec2 canvasPos) const = 0;
};
UiInput& uiInput();

}  // namespace wf
