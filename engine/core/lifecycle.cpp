// Component lifecycle: created / onEnable / start / onDisable / onDestroy, and destruction.
#include "engine/core/internal.h"

#include <algorithm>

namespace wf {
namespace core {

namespace {

// Visible, not-doomed objects of a subtree (hidden branches are skipped whole).
void collectVisible(SceneObject& o, std::vector<SceneObject*>& out) {
  // Only flags from this object downwards are tested, so the caller must know that everything
  // above the root is visible.
  if (!o.activeSelf() || o.destroying()) return;
  out.push_back(&o);
  for (std::size_t i = 0; i < o.childCount(); ++i) collectVisible(o.child(i), out);
}

// Hidden objects are included, unlike in collectVisible, because they must be torn down too. The
// shared pointers keep the whole subtree alive while its hooks run.
void collectAll(SceneObject& o, std::vector<std::shared_ptr<SceneObject>>& out) {
  out.push_back(o.shared_from_this());
  for (std::size_t i = 0; i < o.childCount(); ++i) collectAll(o.child(i), out);
}

// created() for every component first, then onEnable(): a component's created() may rely on
// every other new object already existing.
void runLifecycle(Engine& e, const std::vector<SceneObject*>& objs) {
  // Hooks run game code that may free objects later in the list. A handle then gives null and its
  // object is skipped, where a raw pointer would dangle.
  std::vector<ObjectRef> refs;
  refs.reserve(objs.size());
  for (auto* o : objs) refs.push_back(o->ref());
  for (auto& r : refs) {
    SceneObject* o = r.get();
    // The size is read again on each pass because created() may attach components, which grows
    // this vector and can move its storage.
    for (std::size_t i = 0; o && i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      // Visibility is tested per component, since an earlier created() may have hidden the object.
      // The rest keep created unset and get their turn when the object is next shown.
      if (c->internal()->created || c->internal()->destroyed || !o->visible()) continue;
      c->internal()->created = true;
      c->created();
    }
  }
  for (auto& r : refs) {
    SceneObject* o = r.get();
    for (std::size_t i = 0; o && i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      auto* in = c->internal();
      // A disabled component has had created() by now but gets no onEnable() here.
      if (!in->created || in->live || in->destroyed || !c->enabled() || o->destroying() ||
          !o->visible())
        continue;
      enableComponent(e, *c);
    }
  }
}

}  // namespace

void walk(SceneObject& o, const std::function<void(SceneObject&)>& fn) {
  fn(o);
  for (std::size_t i = 0; i < o.childCount(); ++i) walk(o.child(i), fn);
}

void queueLifecycle(Engine& e, SceneObject& o) { e.impl().pending.push_back(o.weak_from_this()); }

void flushPending(Engine& e) {
  auto& im = e.impl();
  // While a scene is being built the queue only grows; replaceScene() flushes it after the builder
  // returns.
  if (im.building > 0) return;
  // Hooks may attach components and so queue more objects. Swapping the queue out keeps the batch
  // stable, and the loop runs until no hook adds anything.
  while (!im.pending.empty()) {
    std::vector<std::weak_ptr<SceneObject>> batch;
    batch.swap(im.pending);
    std::vector<SceneObject*> objs;
    objs.reserve(batch.size());
    for (auto& w : batch) {
      auto p = w.lock();
      // Hidden objects are dropped, not requeued: activateTree() collects them once they are
      // shown.
      if (!p || p->destroying() || !p->visible()) continue;
      // attach() queues the object each time, so three components on one object leave three
      // entries; the object is run once, at its first position.
      if (std::find(objs.begin(), objs.end(), p.get()) == objs.end()) objs.push_back(p.get());
    }
    runLifecycle(e, objs);
  }
}

void activateTree(Engine& e, SceneObject& root) {
  if (e.impl().building > 0) {
    // Mid-build: the build's own flush runs the lifecycle once every object exists.
    walk(root, [&](SceneObject& o) { queueLifecycle(e, o); });
    return;
  }
  std::vector<SceneObject*> objs;
  collectVisible(root, objs);
  runLifecycle(e, objs);
}

void deactivateTree(Engine& e, SceneObject& root) {
  std::vector<ObjectRef> refs;
  // Only objects that were visible a moment ago: their own flags are still on.
  walk(root, [&](SceneObject& o) {
    // The root's own flag is left out because setActive() has already cleared it. With root R just
    // switched off, child A on and grandchild B off, R and A are collected, while B and everything
    // under B are not.
    bool ownOn = true;
    for (SceneObject* p = &o; ownOn && p != &root; p = p->parentPtr()) ownOn = p->activeSelf();
    if (ownOn) refs.push_back(o.ref());
  });
  for (auto& r : refs) {
    SceneObject* o = r.get();
    for (std::size_t i = 0; o && i < o->components().size(); ++i)
      disableComponent(e, *o->components()[i]);
  }
}

void enableComponent(Engine& e, Component& c) {
  auto* in = c.internal();
  // Repeated calls do nothing, so onEnable() and onDisable() stay paired. The flag changes before
  // the hook, so a nested call from inside it sees the new state.
  if (in->live || in->destroyed) return;
  in->live = true;
  e.impl().flatDirty = true;
  // A component that has already started is not queued again when it is re-enabled.
  if (!in->started) e.impl().toStart.push_back(&c);
  c.onEnable();
}

void disableComponent(Engine& e, Component& c) {
  auto* in = c.internal();
  if (!in->live) return;
  in->live = false;
  e.impl().flatDirty = true;
  c.onDisable();
}

namespace {
// Hidden branches hold no live component, so the walk skips them whole.
void addLive(SceneObject& o, Engine::Impl& im) {
  if (!o.activeSelf()) return;
  for (auto& c : o.components()) {
    const auto* in = c->internal();
    if (!in->live) continue;
    // The two flags are independent, so a live component can be in both lists, one or neither.
    if (!in->noUpdate) im.updates.push_back(c.get());
    if (!in->noLateUpdate) im.lateUpdates.push_back(c.get());
  }
  for (auto& ch : o.children()) addLive(*ch, im);
}
}  // namespace

void rebuildFlat(Engine& e) {
  auto& im = e.impl();
  im.updates.clear();
  im.lateUpdates.clear();
  // Scene objects come before persistent ones, and within a tree a parent's components come before
  // its children's.
  for (auto& r : im.roots) addLive(*r, im);
  for (auto& r : im.persistent) addLive(*r, im);
  im.flatDirty = false;
}

// Tears down a set of objects: onDisable, then onDestroy, then the scheduler forgets them.
void teardown(Engine& e, const std::vector<std::shared_ptr<SceneObject>>& objs) {
  // The whole set is disabled before the first onDestroy(), so that hook finds no component of the
  // set still live from before.
  for (auto& o : objs)
    for (std::size_t i = 0; i < o->components().size(); ++i)
      disableComponent(e, *o->components()[i]);
  for (auto& o : objs)
    for (std::size_t i = 0; i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      if (!c->internal()->created || c->internal()->destroyed) continue;
      // Set before the hook because schedule(), startTask() and enableComponent() turn a destroyed
      // component away, so onDestroy() cannot queue new work for it.
      c->internal()->destroyed = true;
      c->onDestroy();
    }
  auto& im = e.impl();
  for (auto& o : objs)
    for (auto& c : o->components()) {
      // This also marks components that were never created, which the loop above passed over
      // without onDestroy().
      c->internal()->destroyed = true;
      c->internal()->live = false;
      dropComponentSchedule(e, *c);
    }
  // These lists hold raw pointers, so they must be purged while objs still keeps the components
  // alive; the predicate itself reads them.
  std::erase_if(im.toStart, [](Component* c) { return c->internal()->destroyed; });
  im.updates.clear();
  im.lateUpdates.clear();
  im.flatDirty = true;
  ++im.structure;
}

void destroyNow(Engine& e, SceneObject& root) {
  // Holds the subtree until after detach(), so root stays valid even when the tree lets go of it.
  std::vector<std::shared_ptr<SceneObject>> objs;
  collectAll(root, objs);
  teardown(e, objs);
  Engine::Impl::detach(e, root);
}

void processDestructions(Engine& e) {
  auto& im = e.impl();
  if (!im.delayedDoomed.empty()) {
    // The slack absorbs rounding in the summed clock: an object due at 1.0 still goes when the
    // time reads 0.99999995.
    double now = e.clock().time() + 1e-7;
    std::vector<std::shared_ptr<SceneObject>> due;
    std::erase_if(im.delayedDoomed, [&](const DelayedDestroy& d) {
      // Entries not yet due stay, unless their object is already gone.
      if (d.due > now) return d.obj.expired();
      if (auto p = d.obj.lock()) due.push_back(p);
      return true;
    });
    // Destroying waits until erase_if() has finished, so the list is not changed while it is being
    // filtered.
    for (auto& p : due) e.destroy(p.get());
  }
  // onDestroy() may doom further objects; they are handled in another round of this same call.
  // Entries whose object has already gone lock to null and are skipped.
  while (!im.doomed.empty()) {
    std::vector<std::weak_ptr<SceneObject>> batch;
    batch.swap(im.doomed);
    for (auto& w : batch)
      if (auto p = w.lock()) destroyNow(e, *p);
  }
}

}  // namespace core
}  // namespace wf
