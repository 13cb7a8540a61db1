// The script reader: any text runs as steps (or one line saying why not) over a small scene,
// never a crash or a hang. Screenshots are left out: a script may name any file.
#include "app/runtime.h"
#include "app/script_runner.h"
#include "platform/ui.h"
#include "screens/button_transition.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// At 1/60 second a frame, 120 ticks cap one input at two simulated seconds, so a script that would
// wait forever still returns.
constexpr int kMaxTicks = 120;

void buildScene(wf::Engine& e) {
  wf::SceneObject& canvas = e.create("Canvas");
  canvas.add<wf::Canvas>();
  wf::SceneObject& panel = e.create("RewardPanel 2", &canvas);
  panel.add<wf::UiRect>(wf::Vec2(400, 300));
  // Each name doubles as the button's operation and its transition's id.
  for (const char* name : {"Wave 1", "Go"}) {
    wf::SceneObject& b = e.create(name, &panel);
    b.add<wf::UiRect>(wf::Vec2(100, 40));
    b.add<wf::Button>().operation = name;
    b.add<wf::ButtonTransition>().id = name;
  }
  wf::SceneObject& ads = e.create("AdCanvas");
  ads.add<wf::Canvas>().order = 5;
  e.create("banner", &ads).add<wf::UiRect>(wf::Vec2(600, 60));
}

// Built on the first call and kept until the process ends, so all inputs share one runtime, one
// scene and one temporary data folder.
wf::program::Runtime& runtime() {
  static wf::program::Runtime* rt = [] {
    std::string dir = (std::filesystem::temp_directory_path() / "wf-fuzz-script-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    wf::program::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.scene = "FuzzScene";
    o.extraScenes = {{"FuzzScene", buildScene}};
    return new wf::program::Runtime(o);
  }();
  return *rt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wf::program::Runtime& rt = runtime();
  // The shared runtime outlives each input, so values saved by the last script are wiped here;
  // nothing in this function rebuilds the scene.
  rt.prefs().deleteAll();
  std::vector<std::string> lines;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string line; std::getline(in, line);)
    if (wf::program::splitStep(line).verb != "shot") lines.push_back(line);
  std::ostringstream out;
  wf::program::ScriptRunner script(rt, out);
  script.setLines(std::move(lines));
  // Each pass lets the script act first and then runs one frame, so a step's effect is processed
  // before the next tick.
  for (int i = 0; i < kMaxTicks && !script.done(); ++i) {
    script.tick();
    rt.frame(1.0f / 60.0f);
  }
  return 0;
}
