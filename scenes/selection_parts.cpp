// The selection screens: location, weapons and their upgrades, the bag, and the wave and state
// choice, in the menu scene and inside the hunts. Each family of screens has its own file
// (selection_*.cpp); this one decides which a scene gets.
#include "scenes/scene_parts.h"
#include "scenes/selection_screens.h"
#include "commands/selection_commands.h"

namespace wf::scenes {

void addSelectionParts(const SceneParts& parts) {
  registerSelectionCommands();
  if (SceneObject* dispatcher = parts.engine.find("TransitionManager"))
    if (!dispatcher->get<SelectionOperations>()) dispatcher->add<SelectionOperations>();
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
  // The upgrade screens belong to the hunts' upgrade offer; the menu upgrades on the gun screens.
  selection::buildLocationChoice(canvas);
  selection::buildWeaponScreens(canvas);
  selection::buildBagScreens(canvas, false);
  selection::buildWaveChoice(canvas, false);
  selection::buildStateChoice(canvas, false);
}

void addSelectionPopups(const SceneParts& parts) { selection::buildSelectionPopups(parts.canvas); }

}  // namespace wf::scenes
