// The selection screens: location, weapons and their upgrades, the bag, and the wave and state
// choice, in the menu scene and inside the hunts.
#include "scenes/hunt_scene.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_build.h"
#include "screens/escape.h"

#include <string>

namespace wf::scenes {

namespace {

constexpr Vec2 kCentre{kCanvasWidth / 2, kCanvasHeight / 2};

// Inside a hunt: the wave or state to play next, started at once.
void buildHuntChoice(SceneObject& canvas, bool waveMode) {
  if (waveMode) {
    SceneObject& s = screen(canvas, "SelectWavePanel", true);
    const Vec2 size(900, 620);
    window(s, size, "Choose a wave");
    for (int n = 1; n <= 12; ++n) {
      int col = (n - 1) % 4, row = (n - 1) / 4;
      Vec2 at(kCentre.x - 270 + col * 180, kCentre.y - 150 + row * 120);
      std::string id = std::to_string(n);
      commandButton(s, "Wave" + id, id, at, Vec2(150, 95), id);
    }
    windowBackButton(s, size);
    // Inside the window's lower band, under the grid.
    timedMessage(s, "LockedWaveMessage", "This wave is still locked", 1.5f,
                 Color{1, 0.5f, 0.4f, 1}, kCentre.y + 230, Vec2(700, 70));
    s.add<Escape>().goBackPanel = "HudPanel";
    return;
  }
  SceneObject& s = screen(canvas, "SelectInfinityPanel", true);
  const Vec2 size(1040, 560);
  window(s, size, "Choose a state");
  for (int n = 1; n <= 26; ++n) {
    int col = (n - 1) % 7, row = (n - 1) / 7;
    // The short last row is centred under the full ones.
    int inRow = row < 3 ? 7 : 26 - 21;
    float x0 = kCentre.x - (inRow - 1) * 135 / 2.0f;
    Vec2 at(x0 + col * 135, kCentre.y - 110 + row * 100);
    std::string num = std::to_string(n);
    commandButton(s, "State" + num, "GState " + num, at, Vec2(115, 80), num);
  }
  windowBackButton(s, size);
  s.add<Escape>().goBackPanel = "HudPanel";
}

}  // namespace

void addSelectionParts(const SceneParts& parts) {
  if (parts.hunt()) buildHuntChoice(parts.canvas, parts.waveMode());
}

void addSelectionPopups(const SceneParts&) {}

}  // namespace wf::scenes
