// The selection screens: location, weapons and their upgrades, the bag, and the wave and state
// choice, in the menu scene and inside the hunts. Each family of screens has its own file
// (selection_*.cpp); this one decides which a scene gets.
#include "progression/unlocking.h"
#include "scenes/scene_parts.h"
#include "scenes/selection_screens.h"
#include "screens/deactivator.h"
#include "screens/selection_commands.h"

namespace wf::scenes {

namespace {

// A timed message that opens a selection screen refreshes its unlock display.
void refreshUnlockDisplay(SceneObject& shown) {
  if (auto* modes = shown.get<ModeUnlocking>())
    modes->check = true;
  else if (auto* waves = shown.get<WaveUnlocking>())
    waves->Reload();
  else if (auto* states = shown.get<InfinityUnlocking>())
    states->reload = true;
}

}  // namespace

void addSelectionParts(const SceneParts& parts) {
  registerSelectionCommands();
  Deactivator::refreshUnlockDisplay = refreshUnlockDisplay;
  SceneObject& canvas = parts.canvas;
  if (parts.hunt()) {
    if (parts.waveMode())
      selection::buildWaveChoice(canvas, true);
    else
      selection::buildStateChoice(canvas, true);
    selection::buildBagScreens(canvas, true);
    selection::buildUpgradeScreens(canvas);
    return;
  }
  selection::buildLocationChoice(canvas);
  selection::buildWeaponScreens(canvas);
  selection::buildUpgradeScreens(canvas);
  selection::buildBagScreens(canvas, false);
  selection::buildWaveChoice(canvas, false);
  selection::buildStateChoice(canvas, false);
}

void addSelectionPopups(const SceneParts& parts) { selection::buildSelectionPopups(parts.canvas); }

}  // namespace wf::scenes
