// One frame, in the order the game relies on (see platform/engine.h). This is the only place
// that order is written down in code.
#include "engine/core/internal.h"
#include "engine/core/services.h"

#include <cmath>

namespace wf {

namespace {

constexpr int kMaxFixedSteps = 8;

void fixedSteps(Engine& e) {
  auto& im = e.impl();
  im.accumulator += e.clock().deltaTime();
  int steps = 0;
  while (im.accumulator >= GameClock::kFixedStep && steps < kMaxFixedSteps) {
    // By index: contact hooks run inside a step and may add or remove steppers.
    const auto& steppers = eng::steppers();
    for (std::size_t i = 0; i < steppers.size(); ++i)
      steppers[i]->fixedStep(e, GameClock::kFixedStep);
    im.accumulator -= GameClock::kFixedStep;
    ++steps;
    core::flushPending(e);
  }
  // A long stall drops the steps it could not run instead of catching up later.
  if (im.accumulator >= GameClock::kFixedStep)
    im.accumulator = std::fmod(im.accumulator, GameClock::kFixedStep);
}

bool runnable(const Component* c) {
  const auto* in = c->internal();
  return in->live && in->started && !in->doomed;
}

void updatePhase(Engine& e) {
  auto& im = e.impl();
  if (!im.toStart.empty()) {
    std::vector<Component*> batch;
    batch.swap(im.toStart);
    for (Component* c : batch) {
      auto* in = c->internal();
      // A component disabled before its first frame is queued again when it is re-enabled.
      if (!in->live || in->started || in->destroyed || c->object().destroying()) continue;
      in->started = true;
      c->start();
    }
  }
  if (im.flatDirty) core::rebuildFlat(e);
  auto& list = im.updates;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (!runnable(c)) continue;
    c->update();
    if (c->internal()->noUpdate) im.flatDirty = true;  // drops out at the next rebuild
  }
}

void latePhase(Engine& e) {
  auto& im = e.impl();
  if (im.flatDirty) core::rebuildFlat(e);
  auto& list = im.lateUpdates;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (!runnable(c)) continue;
    c->lateUpdate();
    if (c->internal()->noLateUpdate) im.flatDirty = true;
  }
}

}  // namespace

void Engine::step(float realSeconds) {
  Impl& im = *impl_;
  core::Busy busy(im);
  im.sceneFresh = false;
  im.input.beginFrame();
  clock_.advance(realSeconds);
  core::flushPending(*this);

  fixedSteps(*this);           // 1. physics, contacts and triggers
  updatePhase(*this);          // 2. start() where due, then update()
  core::flushPending(*this);
  core::runCallPhase(*this);   // 3. delayed calls and task resumptions
  core::flushPending(*this);
  latePhase(*this);            // 4. lateUpdate()
  core::flushPending(*this);

  core::processDestructions(*this);  // 5. end of frame
  core::endOfFrameLoads(*this);

  // 6. A scene that replaced the old one at the end of this frame has not started yet: drawn
  // now it would show its placeholders (a clock at 00:00, both guns, the camera at the origin).
  if (auto* d = eng::drawer(); d && !im.sceneFresh) d->draw(*this);
}

}  // namespace wf
