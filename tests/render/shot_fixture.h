// Shared by the picture tests (pictures for looking at, not checks): a hunt on a window of a
// given width, and the file a picture of it goes to.
#pragma once

#include "app/window.h"
#include "tests/hunt/scenario_fixture.h"

#include <memory>
#include <string>

namespace wf::test {

// Hunt `level` of `scene` (1-based wave of the lake, or state of the jungle) on a window `w`
// pixels wide.
inline std::unique_ptr<Harness> shotHunt(const std::string& scene, int level, int w,
                                         Sets sets = {}) {
  resetProcessState();
  HarnessOptions o;
  o.scene = scene;
  o.sets = std::move(sets);
  o.sets.push_back({scene == "WaveMode" ? "WaveIndex" : "StateIndex",
                    std::to_string(scene == "WaveMode" ? level - 1 : level)});
  o.sets.push_back({"SceneName", scene});
  o.width = w;
  return std::make_unique<Harness>(o);
}

// Saves `h` as DIR/NAME_WIDTHx720.png.
inline void saveShot(Harness& h, const std::string& dir, const std::string& name, int w) {
  program::saveScreenshot(h.runtime(), dir + "/" + name + "_" + std::to_string(w) + "x720.png");
}

}  // namespace wf::test
