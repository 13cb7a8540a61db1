// Pointer routing: hit testing over the canvases, button clicks, sliders, pointer handlers,
// and world drags for the look controller.
#include "engine/core/ui_input.h"

#include "engine/core/internal.h"
#include "platform/input.h"

#include <algorithm>

namespace wf {

namespace {

bool isCanvasRoot(const SceneObject& o) { return !o.parentPtr() && o.get<Canvas>(); }

// Reverse drawing order: later siblings first, children before their parent.
SceneObject* hitIn(SceneObject& o, Vec2 p) {
  if (!o.activeSelf() || o.destroying()) return nullptr;
  const auto& kids = o.children();
  for (std::size_t i = kids.size(); i-- > 0;)
    if (SceneObject* h = hitIn(*kids[i], p)) return h;
  if (isCanvasRoot(o)) return nullptr;
  auto* r = o.get<UiRect>();
  return r && r->hitTarget && r->contains(p) ? &o : nullptr;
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
  auto* r = s->object().get<UiRect>();
  if (!r || r->size.x <= 0) return;
  float t = std::clamp((x - r->min().x) / r->size.x, 0.0f, 1.0f);
  s->setValue(s->minValue + t * (s->maxValue - s->minValue));
}

Vec2 centreOf(const SceneObject& o) {
  Vec3 p = o.transform().position();
  return Vec2(p.x, p.y);
}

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

SceneObject* CoreUiInput::hit(Vec2 p) const {
  std::vector<SceneObject*> canvases;
  auto collect = [&](const std::vector<std::shared_ptr<SceneObject>>& roots) {
    for (auto& r : roots)
      if (r->get<Canvas>() && r->activeSelf() && !r->destroying()) canvases.push_back(r.get());
  };
  collect(engine_.roots());
  collect(engine_.persistentRoots());
  std::stable_sort(canvases.begin(), canvases.end(), [](SceneObject* a, SceneObject* b) {
    return a->get<Canvas>()->order < b->get<Canvas>()->order;
  });
  for (std::size_t i = canvases.size(); i-- > 0;)
    if (SceneObject* h = hitIn(*canvases[i], p)) return h;
  return nullptr;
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

PressResult CoreUiInput::drag(SceneObject* obj, Vec2 delta) {
  core::Busy busy(engine_.impl());
  PressResult r = check(obj);
  if (r != PressResult::Clicked) return r;
  Vec2 at = centreOf(*obj);
  PointerEvent ev{at, delta, 0};
  deliver(obj, [&](Component& c) { c.onDrag(ev); });
  if (auto* s = obj->get<Slider>(); s && s->interactable) {
    auto* rect = obj->get<UiRect>();
    if (rect && rect->size.x > 0)
      s->setValue(s->value + delta.x / rect->size.x * (s->maxValue - s->minValue));
  }
  return PressResult::Clicked;
}

}  // namespace wf
