// Delayed calls and stepwise tasks: one due-ordered queue, drained in the call phase.
//
// A call or task that becomes due during the call phase itself waits for the next frame; that
// keeps a zero-delay call that reschedules itself from spinning forever inside one frame.
#include "engine/core/internal.h"

#include <algorithm>
#include <limits>

namespace wf {

namespace {

// Accumulated float frame times drift below the exact sum; a call due at 1.0 s after sixty
// frames of 1/60 must still fire in the sixtieth.
constexpr double kDueSlack = 1e-7;

// A function object rather than a function so the heap operations inline the comparison.
struct Later {
  bool operator()(const core::HeapEntry& a, const core::HeapEntry& b) const {
    return a.due > b.due || (a.due == b.due && a.seq > b.seq);
  }
};
constexpr Later later{};

Engine* engineOf(const Component& c) {
  return c.internal()->destroyed ? nullptr : &c.object().engine();
}

int opIndex(const Component& c, const std::string& op) {
  const auto& ops = c.ops();
  for (std::size_t i = 0; i < ops.size(); ++i)
    if (ops[i].first == op) return static_cast<int>(i);
  return -1;
}

void freeSlot(Engine::Impl& im, std::uint32_t idx) {
  auto& s = im.slots[idx];
  s.used = false;
  s.owner = nullptr;
  ++s.generation;
  im.freeSlots.push_back(idx);
}

void push(Engine::Impl& im, double due, std::uint32_t slot, std::uint64_t seq) {
  im.heap.push_back({due, seq, slot, im.slots[slot].generation});
  std::push_heap(im.heap.begin(), im.heap.end(), later);
}

void push(Engine::Impl& im, double due, std::uint32_t slot) { push(im, due, slot, im.seq++); }

// Cancelled calls leave their queue entries behind; drop them when they dominate the queue.
void compact(Engine::Impl& im) {
  std::size_t liveCalls = im.slots.size() - im.freeSlots.size();
  if (im.heap.size() < 64 || im.heap.size() < 4 * liveCalls) return;
  std::erase_if(im.heap, [&](const core::HeapEntry& h) {
    const auto& s = im.slots[h.slot];
    return !s.used || s.generation != h.generation;
  });
  std::make_heap(im.heap.begin(), im.heap.end(), later);
}

void schedule(Component& c, const std::string& op, double delay, double period) {
  if (c.internal()->destroyed || c.internal()->self.expired()) return;
  Engine& e = c.object().engine();
  int idx = opIndex(c, op);
  if (idx < 0) {
    e.log().error("invoke: " + c.object().name() + " has no operation " + op + ".");
    return;
  }
  auto& im = e.impl();
  std::uint32_t slot;
  if (!im.freeSlots.empty()) {
    slot = im.freeSlots.back();
    im.freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(im.slots.size());
    im.slots.emplace_back();
  }
  auto& s = im.slots[slot];
  s.owner = &c;
  s.op = static_cast<std::uint32_t>(idx);
  s.period = period;
  s.used = true;
  s.index = static_cast<std::uint32_t>(c.internal()->calls.size());
  c.internal()->calls.push_back(slot);
  push(im, e.clock().time() + std::max(0.0, delay), slot);
}

bool stale(const Engine::Impl& im, const core::HeapEntry& h) {
  const auto& s = im.slots[h.slot];
  return !s.used || s.generation != h.generation;
}

void fireCall(Engine& e, core::HeapEntry top) {
  auto& im = e.impl();
  auto& s = im.slots[top.slot];
  Component* owner = s.owner;
  std::function<void()> fn = owner->ops()[s.op].second;
  if (s.period >= 0) {
    // A repeat keeps its place in the scheduling order, so a long frame catches up on every
    // period it covered (the same count at any frame rate). A zero period fires once a frame.
    if (s.period > 0)
      push(im, top.due + s.period, top.slot, top.seq);
    else
      push(im, top.due, top.slot);
  } else {
    auto& calls = owner->internal()->calls;
    std::uint32_t last = calls.back();
    calls[s.index] = last;
    im.slots[last].index = s.index;
    calls.pop_back();
    freeSlot(im, top.slot);
  }
  if (fn) fn();
}

// The task ready to resume with the earliest (due, seq), or -1.
int nextTask(Engine& e, double now, std::uint64_t limit) {
  auto& im = e.impl();
  std::uint64_t frame = e.clock().frameCount();
  int best = -1;
  using Kind = Task::promise_type::Kind;
  for (std::size_t i = 0; i < im.tasks.size(); ++i) {
    auto& t = im.tasks[i];
    if (t.dead || t.running) continue;
    Kind k = t.handle.promise().kind;
    bool ready = false;
    if (k == Kind::Seconds) ready = t.due <= now && t.seq < limit;
    else if (k == Kind::Frame) ready = t.frame < frame;
    else if (k == Kind::Until) ready = t.seq < limit && t.checkedFrame != frame;
    if (!ready) continue;
    if (best < 0 || t.due < im.tasks[best].due ||
        (t.due == im.tasks[best].due && t.seq < im.tasks[best].seq))
      best = static_cast<int>(i);
  }
  return best;
}

}  // namespace

void Component::invoke(const std::string& op, double delay) { schedule(*this, op, delay, -1); }

void Component::invokeRepeating(const std::string& op, double delay, double period) {
  schedule(*this, op, delay, std::max(0.0, period));
}

void Component::cancelInvoke(const std::string& op) {
  Engine* e = object_ ? engineOf(*this) : nullptr;
  if (!e) return;
  int idx = opIndex(*this, op);
  if (idx < 0) return;
  auto& im = e->impl();
  std::erase_if(internal_->calls, [&](std::uint32_t slot) {
    if (im.slots[slot].op != static_cast<std::uint32_t>(idx)) return false;
    freeSlot(im, slot);
    return true;
  });
  for (std::size_t i = 0; i < internal_->calls.size(); ++i)
    im.slots[internal_->calls[i]].index = static_cast<std::uint32_t>(i);
  compact(im);
}

void Component::cancelInvoke() {
  Engine* e = object_ ? engineOf(*this) : nullptr;
  if (!e) return;
  for (auto slot : internal_->calls) freeSlot(e->impl(), slot);
  internal_->calls.clear();
  compact(e->impl());
}

bool Component::isInvoking(const std::string& op) const {
  Engine* e = object_ ? engineOf(*this) : nullptr;
  if (!e) return false;
  int idx = opIndex(*this, op);
  for (auto slot : internal_->calls)
    if (static_cast<int>(e->impl().slots[slot].op) == idx) return true;
  return false;
}

void Component::startTask(Task t) {
  Task::Handle h = t.release();
  if (!h) return;
  Engine* e = object_ ? engineOf(*this) : nullptr;
  if (!e) {
    h.destroy();
    return;
  }
  auto& im = e->impl();
  core::TaskEntry entry;
  entry.handle = h;
  entry.owner = this;
  im.tasks.push_back(entry);
  core::resumeTask(*e, im.tasks.size() - 1);
}

namespace core {

void resumeTask(Engine& e, std::size_t index) {
  auto& im = e.impl();
  Task::Handle h = im.tasks[index].handle;
  im.tasks[index].running = true;
  h.promise().until = nullptr;
  h.resume();
  // The vector may have grown while the task ran; the index still names the same entry.
  auto& t = im.tasks[index];
  t.running = false;
  if (t.dead || h.done()) {
    h.destroy();
    t.dead = true;
    t.handle = {};
    return;
  }
  auto& p = h.promise();
  t.due = e.clock().time() + (p.kind == Task::promise_type::Kind::Seconds ? p.seconds : 0.0);
  t.seq = im.seq++;
  t.frame = e.clock().frameCount();
  t.checkedFrame = ~0ull;
}

void sweepTasks(Engine& e) {
  std::erase_if(e.impl().tasks, [](const TaskEntry& t) { return t.dead && !t.running; });
}

void dropComponentSchedule(Engine& e, Component& c) {
  auto& im = e.impl();
  for (auto slot : c.internal()->calls) freeSlot(im, slot);
  c.internal()->calls.clear();
  for (auto& t : im.tasks) {
    if (t.owner != &c || t.dead) continue;
    t.dead = true;
    t.owner = nullptr;
    if (!t.running) {
      t.handle.destroy();
      t.handle = {};
    }
  }
}

void runCallPhase(Engine& e) {
  auto& im = e.impl();
  const std::uint64_t limit = im.seq;
  const double now = e.clock().time() + kDueSlack;
  for (;;) {
    while (!im.heap.empty() && stale(im, im.heap.front())) {
      std::pop_heap(im.heap.begin(), im.heap.end(), later);
      im.heap.pop_back();
    }
    bool callReady = !im.heap.empty() && im.heap.front().due <= now && im.heap.front().seq < limit;
    int task = im.tasks.empty() ? -1 : nextTask(e, now, limit);
    if (!callReady && task < 0) break;
    bool takeTask = task >= 0 && (!callReady || im.tasks[task].due < im.heap.front().due ||
                                  (im.tasks[task].due == im.heap.front().due &&
                                   im.tasks[task].seq < im.heap.front().seq));
    if (!takeTask) {
      HeapEntry top = im.heap.front();
      std::pop_heap(im.heap.begin(), im.heap.end(), later);
      im.heap.pop_back();
      fireCall(e, top);
      continue;
    }
    auto& t = im.tasks[task];
    if (t.handle.promise().kind == Task::promise_type::Kind::Until) {
      auto& pred = t.handle.promise().until;
      if (pred && !pred()) {
        im.tasks[task].checkedFrame = e.clock().frameCount();
        continue;
      }
    }
    resumeTask(e, static_cast<std::size_t>(task));
  }
  sweepTasks(e);
}

}  // namespace core
}  // namespace wf
