// Pointer routing: hit testing over the canvases, button clicks, sliders, pointer handlers,
// and world drags for the look controller.
#include "engine/core/ui_input.h"

#include "engine/core/internal.h"
#include "engine/core/ui_layout.h"
#include "platform/input.h"

#include <algorithm>
#include <cmath>

namespace wf {

namespace {

bool isCanvasRoot(const SceneObject& o) { return !o.parentPtr() && o.get<Canvas>(); }

// Reverse drawing order: later siblings first, children before their parent. `frame` is the
// one the children of `o` are placed in, `box` where `o` itself is. With `view`, buttons are
// hit over their grown tap box (see tapBox).
SceneObject* hitIn(SceneObject& o, const core::UiFrame& frame, const UiBox& box, Vec2 p,
                   const UiView* view) {
  SceneObject* found = nullptr;
  core::forEachShownChild(o, frame, true, [&](const core::PlacedChild& c) {
    return (found = hitIn(c.object, c.frame, c.box, p, view)) != nullptr;
  });
  if (found || isCanvasRoot(o)) return found;
  auto* r = o.get<UiRect>();
  if (!r || !r->hitTarget) return nullptr;
  const UiBox& hitBox = view && o.get<Button>() ? core::tapBox(box, *view) : box;
  return hitBox.contains(p) ? &o : nullptr;
}

// A label or icon on a button passes its press to the button.
template <class W>
W* widgetFor(SceneObject* o) {
  for (; o && !isCanvasRoot(*o); o = o->parentPtr())
    if (auto* w = o->get<W>()) return w;
  return nullptr;
}

bool pressable(const Button* b) {
  return b && b->interactable && b->enabled() && b->object().visible();
}

template <class Fn>
void deliver(SceneObject* o, Fn fn) {
  if (!o) return;
  for (std::size_t i = 0; i < o->components().size(); ++i) fn(*o->components()[i]);
}

void slideTo(Slider* s, float x) {
  if (!s || !s->interactable || !s->enabled()) return;
  if (!s->object().get<UiRect>()) return;
  UiBox box = uiPlacement(s->object());
  if (box.size.x <= 0) return;
  float t = std::clamp((x - box.min().x) / box.size.x, 0.0f, 1.0f);
  s->setValue(s->minValue + t * (s->maxValue - s->minValue));
}

// Where a scripted tap lands: the middle of the widget as it is drawn.
Vec2 centreOf(const SceneObject& o) { return uiPlacement(o).centre; }

}  // namespace

bool CoreUiInput::dispatcherOn() const {
  bool any = false;
  for (InputDispatcher* d : core::treeList(engine_, engine_.impl().dispatchers, true)) {
    if (d->object().destroying()) continue;
    if (d->isActiveAndEnabled()) return true;
    any = true;
  }
  return !any;
}

std::vector<SceneObject*> CoreUiInput::canvases() const {
  std::vector<SceneObject*> out;
  auto collect = [&](const std::vector<std::shared_ptr<SceneObject>>& roots) {
    for (auto& r : roots)
      if (r->get<Canvas>() && r->activeSelf() && !r->destroying()) out.push_back(r.get());
  };
  collect(engine_.roots());
  collect(engine_.persistentRoots());
  std::stable_sort(out.begin(), out.end(), [](SceneObject* a, SceneObject* b) {
    return a->get<Canvas>()->order < b->get<Canvas>()->order;
  });
  return out;
}

SceneObject* CoreUiInput::hit(Vec2 p) const {
  std::vector<SceneObject*> roots = canvases();
  core::UiFrame frame = core::rootFrame(view_);
  auto topmost = [&](const UiView* grown) -> SceneObject* {
    for (std::size_t i = roots.size(); i-- > 0;)
      if (SceneObject* h = hitIn(*roots[i], frame, UiBox{}, p, grown)) return h;
    return nullptr;
  };
  SceneObject* drawn = topmost(nullptr);
  if (view_.minTapPixels <= 0 || widgetFor<Button>(drawn)) return drawn;
  // Off every drawn button, a finger near a small one still means it; what is drawn over
  // the place (a popup's panel) still takes the tap.
  SceneObject* near = topmost(&view_);
  return widgetFor<Button>(near) ? near : drawn;
}

CoreUiInput::Pointer* CoreUiInput::find(int id) {
  for (auto& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

void CoreUiInput::release(int id) {
  std::erase_if(pointers_, [&](const Pointer& p) { return p.id == id; });
}

void CoreUiInput::pointerDown(Vec2 pos, int id) {
  core::Busy busy(engine_.impl());
  // Whoever points does not need the gamepad's ring in the way.
  focusShown_ = false;
  release(id);
  Pointer ptr;
  ptr.id = id;
  ptr.last = pos;
  SceneObject* target = hit(pos);
  if (!target) {
    ptr.world = true;
  } else if (dispatcherOn()) {
    ptr.target = target->ref();
    PointerEvent ev{pos, Vec2(0), id};
    deliver(target, [&](Component& c) { c.onPointerDown(ev); });
    Button* b = widgetFor<Button>(target);
    if (pressable(b)) b->held = true;
    slideTo(widgetFor<Slider>(target), pos.x);
  }
  pointers_.push_back(ptr);
}

void CoreUiInput::pointerMove(Vec2 pos, int id) {
  core::Busy busy(engine_.impl());
  Pointer* p = find(id);
  if (!p) return;
  Vec2 delta = pos - p->last;
  p->last = pos;
  if (p->world) {
    input().addWorldDrag(delta);
    return;
  }
  SceneObject* target = p->target.get();
  if (!target || !dispatcherOn()) return;
  PointerEvent ev{pos, delta, id};
  deliver(target, [&](Component& c) { c.onDrag(ev); });
  slideTo(widgetFor<Slider>(target), pos.x);
}

void CoreUiInput::pointerUp(Vec2 pos, int id) {
  core::Busy busy(engine_.impl());
  Pointer* p = find(id);
  if (!p) return;
  if (p->world) {
    input().addWorldDrag(pos - p->last);
    release(id);
    return;
  }
  ObjectRef targetRef = p->target;
  release(id);
  SceneObject* target = targetRef.get();
  if (!target) return;
  Button* b = widgetFor<Button>(target);
  bool wasHeld = b && b->held;
  if (b) b->held = false;
  if (!dispatcherOn()) return;
  PointerEvent ev{pos, Vec2(0), id};
  deliver(target, [&](Component& c) { c.onPointerUp(ev); });
  // A click needs the release on the same button it went down on.
  if (wasHeld && pressable(b) && widgetFor<Button>(hit(pos)) == b && b->onClick) b->onClick();
}

PressResult CoreUiInput::check(SceneObject* obj) const {
  if (!obj) return PressResult::NotFound;
  if (!obj->visible() || obj->destroying()) return PressResult::Hidden;
  if (!dispatcherOn()) return PressResult::DispatcherOff;
  return PressResult::Clicked;
}

PressResult CoreUiInput::click(SceneObject* obj) {
  core::Busy busy(engine_.impl());
  PressResult r = check(obj);
  if (r != PressResult::Clicked) return r;
  Button* b = obj->get<Button>();
  if (!b) return PressResult::NoButton;
  if (!pressable(b)) return PressResult::NotInteractable;
  PointerEvent ev{centreOf(*obj), Vec2(0), 0};
  ObjectRef ref = obj->ref();
  deliver(obj, [&](Component& c) { c.onPointerDown(ev); });
  deliver(ref.get(), [&](Component& c) { c.onPointerUp(ev); });
  if (ref.exists() && pressable(b) && b->onClick) {
    auto fn = b->onClick;  // the handler may rebind the button
    fn();
  }
  return PressResult::Clicked;
}

PressResult CoreUiInput::down(SceneObject* obj) {
  core::Busy busy(engine_.impl());
  PressResult r = check(obj);
  if (r != PressResult::Clicked) return r;
  Button* b = obj->get<Button>();
  if (b && !pressable(b)) return PressResult::NotInteractable;
  PointerEvent ev{centreOf(*obj), Vec2(0), 0};
  deliver(obj, [&](Component& c) { c.onPointerDown(ev); });
  if (b) b->held = true;
  slideTo(obj->get<Slider>(), ev.position.x);
  return PressResult::Clicked;
}

PressResult CoreUiInput::up(SceneObject* obj) {
  core::Busy busy(engine_.impl());
  PressResult r = check(obj);
  if (r != PressResult::Clicked) return r;
  Button* b = obj->get<Button>();
  bool wasHeld = b && b->held;
  if (b) b->held = false;
  PointerEvent ev{centreOf(*obj), Vec2(0), 0};
  deliver(obj, [&](Component& c) { c.onPointerUp(ev); });
  if (wasHeld && pressable(b) && b->onClick) {
    auto fn = b->onClick;
    fn();
  }
  return PressResult::Clicked;
}

namespace {

bool within(const SceneObject* o, const SceneObject* root) {
  for (; o; o = o->parentPtr())
    if (o == root) return true;
  return false;
}

}  // namespace

std::string CoreUiInput::coverOf(SceneObject* obj) const {
  if (!obj) return "";
  SceneObject* top = hit(centreOf(*obj));
  if (!top) return "nothing";
  // The tap reaches the object itself, a piece of it, or the button it is a label of.
  if (within(top, obj)) return "";
  if (Button* b = widgetFor<Button>(top); b && &b->object() == obj) return "";
  SceneObject* screen = top;
  while (screen->parentPtr() && !isCanvasRoot(*screen->parentPtr())) screen = screen->parentPtr();
  return screen->name();
}

PressResult CoreUiInput::tap(SceneObject* obj) {
  PressResult r = check(obj);
  if (r != PressResult::Clicked) return r;
  if (!coverOf(obj).empty()) return PressResult::Covered;
  return click(obj);
}

PressResult CoreUiInput::tapDown(SceneObject* obj) {
  PressResult r = check(obj);
  if (r != PressResult::Clicked) return r;
  if (!coverOf(obj).empty()) return PressResult::Covered;
  return down(obj);
}

PressResult CoreUiInput::drag(SceneObject* obj, Vec2 delta) {
  core::Busy busy(engine_.impl());
  PressResult r = check(obj);
  if (r != PressResult::Clicked) return r;
  Vec2 at = centreOf(*obj);
  PointerEvent ev{at, delta, 0};
  deliver(obj, [&](Component& c) { c.onDrag(ev); });
  if (auto* s = obj->get<Slider>(); s && s->interactable && obj->get<UiRect>()) {
    float width = uiPlacement(*obj).size.x;
    if (width > 0) s->setValue(s->value + delta.x / width * (s->maxValue - s->minValue));
  }
  return PressResult::Clicked;
}

namespace {

// Pressable buttons under `o` (visible from here down), with where they are drawn.
void collectButtons(SceneObject& o, const core::UiFrame& frame, const UiBox& box,
                    std::vector<SceneObject*>& buttons, std::vector<Vec2>& centres) {
  if (Button* b = o.get<Button>(); b && b->interactable && b->enabled()) {
    buttons.push_back(&o);
    centres.push_back(box.centre);
  }
  core::forEachShownChild(o, frame, false, [&](const core::PlacedChild& c) {
    collectButtons(c.object, c.frame, c.box, buttons, centres);
    return false;
  });
}

// A layer over the whole canvas that takes the pointer: what lies below it cannot be pressed.
bool blocksBelow(const SceneObject& o) {
  const UiRect* r = o.get<UiRect>();
  return r && r->hitTarget && r->size.x >= kCanvasWidth - 0.5f && r->size.y >= kCanvasHeight - 0.5f;
}

// The button the focus goes to first: the top row, then the leftmost.
std::size_t firstOf(const std::vector<Vec2>& centres) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < centres.size(); ++i) {
    Vec2 a = centres[i], b = centres[best];
    if (a.y < b.y - 8 || (std::abs(a.y - b.y) <= 8 && a.x < b.x)) best = i;
  }
  return best;
}

}  // namespace

std::vector<CoreUiInput::Focusable> CoreUiInput::focusables() const {
  std::vector<SceneObject*> roots = canvases();
  core::UiFrame frame = core::rootFrame(view_);
  std::vector<SceneObject*> buttons;
  std::vector<Vec2> centres;
  // From the top down, what a finger could press: the pieces that let the pointer through (the
  // heads-up screen, a banner strip) and the first screen or popup that holds it, not below.
  for (std::size_t c = roots.size(); c-- > 0;) {
    bool covered = core::forEachShownChild(*roots[c], frame, true, [&](const core::PlacedChild& k) {
      collectButtons(k.object, k.frame, k.box, buttons, centres);
      return blocksBelow(k.object);
    });
    if (covered) break;
  }
  std::vector<Focusable> out;
  for (std::size_t b = 0; b < buttons.size(); ++b) out.push_back({buttons[b], centres[b]});
  return out;
}

void CoreUiInput::moveFocus(Direction d) {
  focusShown_ = true;
  std::vector<Focusable> all = focusables();
  if (all.empty()) {
    focus_ = ObjectRef();
    return;
  }
  auto current = std::find_if(all.begin(), all.end(),
                              [&](const Focusable& f) { return f.button == focus_.get(); });
  if (current == all.end()) {
    std::vector<Vec2> centres;
    for (const Focusable& f : all) centres.push_back(f.centre);
    focus_ = all[firstOf(centres)].button->ref();
    return;
  }
  Vec2 way = d == Direction::Up     ? Vec2(0, -1)
             : d == Direction::Down ? Vec2(0, 1)
             : d == Direction::Left ? Vec2(-1, 0)
                                    : Vec2(1, 0);
  // Nearest along the way, with a sideways step costing more: the d-pad goes to the button a
  // player sees next in that direction, not to a far corner that happens to be close.
  const Focusable* best = nullptr;
  float bestScore = 0;
  for (const Focusable& f : all) {
    Vec2 delta = f.centre - current->centre;
    float along = glm::dot(delta, way);
    if (f.button == current->button || along <= 1) continue;
    float aside = std::abs(delta.x * way.y - delta.y * way.x);
    float score = along + 2.5f * aside;
    if (!best || score < bestScore) {
      best = &f;
      bestScore = score;
    }
  }
  if (best) focus_ = best->button->ref();
}

SceneObject* CoreUiInput::focus() {
  if (!focusShown_) return nullptr;
  std::vector<Focusable> all = focusables();
  for (const Focusable& f : all)
    if (f.button == focus_.get()) return f.button;
  if (all.empty()) return nullptr;
  std::vector<Vec2> centres;
  for (const Focusable& f : all) centres.push_back(f.centre);
  SceneObject* first = all[firstOf(centres)].button;
  focus_ = first->ref();
  return first;
}

PressResult CoreUiInput::pressFocus() {
  SceneObject* target = focus();
  if (!target) return PressResult::NotFound;
  return click(target);
}

}  // namespace wf
