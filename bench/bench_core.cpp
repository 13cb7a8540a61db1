// Engine core costs: one frame over a scene of 1000 objects with components, and a burst of
// 10 000 delayed calls scheduled and fired.
#include "platform/engine.h"
#include "platform/media.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// About what a duck or a HUD read-out does per frame: a little maths on its own transform.
class Spinner : public wf::Component {
 public:
  void update() override {
    angle += wf::gameClock().deltaTime();
    transform().setLocalPosition({angle, 0, 0});
  }
  void lateUpdate() override { ++late; }
  float angle = 0;
  int late = 0;
};

class Idle : public wf::Component {};

class Caller : public wf::Component {
 public:
  Caller() { expose("Fire", [this] { ++fired; }); }
  long fired = 0;
};

// `objects` objects in groups of 10, each with two components; a tenth are hidden, as closed
// screens are.
void buildScene(wf::Engine& e, int objects) {
  for (int g = 0; g < objects / 10; ++g) {
    auto& group = e.create("Group" + std::to_string(g));
    for (int i = 0; i < 9; ++i) {
      auto& o = e.create("Item", &group);
      o.add<Spinner>();
      o.add<Idle>();
    }
    if (g % 10 == 0) group.setActive(false);
    group.add<Spinner>();
    group.add<wf::AnimationPlayer>();
  }
}

void BM_FrameStep(benchmark::State& state) {
  wf::Engine e;
  buildScene(e, static_cast<int>(state.range(0)));
  e.step(0.016f);
  for (auto _ : state) e.step(0.016f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// 300 is about a hunt scene with its canvas; 1000 is the stress case.
BENCHMARK(BM_FrameStep)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Schedule10000DelayedCalls(benchmark::State& state) {
  wf::Engine e;
  std::vector<Caller*> callers;
  for (int i = 0; i < 100; ++i) callers.push_back(&e.create("Caller").add<Caller>());
  e.step(0.016f);
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) callers[i % 100]->invoke("Fire", 0.001 * (i % 50));
    e.step(0.1f);  // everything is due: all fire in this frame's call phase
  }
  long fired = 0;
  for (auto* c : callers) fired += c->fired;
  if (fired != state.iterations() * 10000) state.SkipWithError("not every call fired");
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Schedule10000DelayedCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
