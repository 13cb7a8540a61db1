// User-interface widgets and the input dispatcher.
//
// Layout: every UI object lives under a canvas object (a root with a `Canvas` component). UI
// coordinates are reference-canvas pixels, 1280x720, origin at the top left, y down. A widget's
// rectangle is centred on its object's world position (x, y; z is ignored) with the size of its
// `UiRect`; the canvas root sits at (0,0,0), so a child's local position is its offset from its
// parent's centre.
//
// Fitting the window: the reference box is scaled uniformly (one scale for both axes) to fit
// inside the window and centred. A window of another shape reaches past the box on two sides;
// canvas coordinates simply go on there (below 0 or past 1280 / 720). Placement (`uiPlacement`)
// then moves each widget to the edge or centre it belongs to:
//   - a rectangle that spans the reference box on an axis (the screens, dims, backgrounds, the
//     loading slide) stretches over the whole window on that axis;
//   - the children of a stretched object (a screen's pieces, the canvas's own small children)
//     keep their distance to the nearer edge of it: a piece wholly in the left third to the left
//     edge, wholly in the right third to the right edge, anything else to the centre; the same
//     vertically. A piece lying on a larger sibling (a button on a window, an icon on a read-out
//     box) moves with that sibling;
//   - deeper descendants move with their parent;
//   - `UiRect::anchor` overrides the automatic choice per axis.
// Drawing and hit testing both use this placement, so a tap lands on what is drawn.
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

// Where a UI object goes on one axis of a window of another shape than the reference box.
enum class Anchor : unsigned char {
  Auto,     // chosen by placement (see the top of this file)
  Start,    // keeps its distance to the left / top edge
  Center,   // keeps its offset from the centre
  End,      // keeps its distance to the right / bottom edge
  Stretch,  // grows with the window
};
struct UiAnchor {
  Anchor x = Anchor::Auto, y = Anchor::Auto;
  bool operator==(const UiAnchor&) const = default;
};
inline constexpr UiAnchor kAnchorTopLeft{Anchor::Start, Anchor::Start};
inline constexpr UiAnchor kAnchorTop{Anchor::Center, Anchor::Start};
inline constexpr UiAnchor kAnchorTopRight{Anchor::End, Anchor::Start};
inline constexpr UiAnchor kAnchorLeft{Anchor::Start, Anchor::Center};
inline constexpr UiAnchor kAnchorCenter{Anchor::Center, Anchor::Center};
inline constexpr UiAnchor kAnchorRight{Anchor::End, Anchor::Center};
inline constexpr UiAnchor kAnchorBottomLeft{Anchor::Start, Anchor::End};
inline constexpr UiAnchor kAnchorBottom{Anchor::Center, Anchor::End};
inline constexpr UiAnchor kAnchorBottomRight{Anchor::End, Anchor::End};
inline constexpr UiAnchor kAnchorStretch{Anchor::Stretch, Anchor::Stretch};

// Size of a UI object's rectangle (pixels of the reference canvas).
class UiRect : public Component {
 public:
  explicit UiRect(Vec2 s = {100, 40}) : size(s) {}
  Vec2 size;
  // False for layout-only rectangles (a full-screen container): pointers pass through them to
  // what lies below, the world drag included.
  bool hitTarget = true;
  // Overrides the automatic placement on a window of another shape, per axis.
  UiAnchor anchor;
  // Top-left and bottom-right corners in the reference canvas (before placement).
  Vec2 min() const;
  Vec2 max() const;
  bool contains(Vec2 p) const;
};

// The window the canvas is shown in, in window pixels. The front end sets it (the window, or
// the last offscreen frame drawn); 1280x720 until then, where placement changes nothing.
struct UiView {
  float width = kCanvasWidth, height = kCanvasHeight;
  // Window pixels on each edge the device keeps for itself (a notch, rounded corners): pieces
  // anchored to an edge stay inside them, stretched backgrounds still fill the window.
  float insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;
  // The least a tap target's hit box and a text may measure, in window pixels (a phone's
  // finger and eye); 0 keeps both as drawn.
  float minTapPixels = 0, minTextPixels = 0;
  // Window pixels per canvas pixel: the reference box fits inside the window.
  float scale() const;
  // Canvas pixels the window reaches past the reference box on each side (x: left and right,
  // y: top and bottom); 0 on one axis at least.
  Vec2 margin() const;
  Vec2 toWindow(Vec2 canvas) const;
  Vec2 toCanvas(Vec2 window) const;
};

// A placed rectangle, in canvas pixels.
struct UiBox {
  Vec2 centre{0}, size{0};
  Vec2 min() const { return centre - size * 0.5f; }
  Vec2 max() const { return centre + size * 0.5f; }
  bool contains(Vec2 p) const;
};
// Where the object is drawn and hit on the current view (its reference rectangle placed as
// described at the top of this file). An object without a UiRect gets a zero size at its
// placed position. Cost: a walk up to the canvas; the renderer places whole trees at once.
UiBox uiPlacement(const SceneObject& o);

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
// Body: the reading face (regular, or bold with `bold`). Display: the face of titles and big
// figures, heavy already, so `bold` does not change it.
enum class TextFace { Body, Display };

// A text label drawn in the object's rectangle.
class Text : public Component {
 public:
  std::string text;
  float fontSize = 28;  // pixels of the reference canvas
  Color color = kWhite;
  TextAlign align = TextAlign::Center;
  bool bold = false;
  TextFace face = TextFace::Body;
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
enum class PressResult { Clicked, NotFound, Hidden, NotInteractable, DispatcherOff, NoButton, Covered };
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
  // As click and down, but only when a finger at the middle of the object would reach it:
  // Covered when something else there takes the tap (a popup over the screen). Scripted and
  // tested presses go this way; click and down stay for presses that are not taps (the back
  // key pressing a screen's own button).
  virtual PressResult tap(SceneObject* button) = 0;
  virtual PressResult tapDown(SceneObject* obj) = 0;
  // What takes a tap at the middle of `obj` instead of it: the name of the screen or popup
  // (the canvas's child) it belongs to, "nothing" when no widget is there; "" when `obj` does.
  virtual std::string coverOf(SceneObject* obj) const = 0;
  // The topmost visible widget under a canvas position, or nullptr.
  virtual SceneObject* hit(Vec2 canvasPos) const = 0;
  // True when no dispatcher exists in the scene or at least one is visible and enabled.
  virtual bool dispatcherOn() const = 0;

  // The window placement works for (see UiView); set by the front end.
  virtual void setView(const UiView& view) = 0;
  virtual const UiView& view() const = 0;

  // Focus, for a gamepad's d-pad: it moves between the visible, interactable buttons a finger
  // could press now: those of the topmost screen or popup that holds the pointer over the whole
  // canvas, and of the pieces above it that let the pointer through (a heads-up screen, a
  // banner strip). It is drawn as a ring while it is shown. A pointer press hides it; the next
  // move shows it again where it was.
  enum class Direction { Up, Down, Left, Right };
  // Shows the focus; moves it to the nearest button that way (it stays when there is none).
  // With no focused button yet, focuses the first one (top row, leftmost).
  virtual void moveFocus(Direction d) = 0;
  // Presses the focused button as a tap would; NotFound when nothing is focused.
  virtual PressResult pressFocus() = 0;
  // The focused button while the focus is shown and still on a button that can take it;
  // otherwise nullptr (a shown focus that lost its button moves to the first one).
  virtual SceneObject* focus() = 0;
  virtual void hideFocus() = 0;
};
UiInput& uiInput();

}  // namespace wf
