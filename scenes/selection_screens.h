// The selection screens, one builder per screen family (scenes/selection_*.cpp), called from
// addSelectionParts and addSelectionPopups in selection_parts.cpp.
#pragma once

#include "platform/engine.h"

namespace wf::scenes::selection {

void buildLocationChoice(SceneObject& canvas);                 // selection_location.cpp
void buildWeaponScreens(SceneObject& canvas);                  // selection_weapons.cpp
void buildUpgradeScreens(SceneObject& canvas);                 // selection_weapons.cpp
void buildBagScreens(SceneObject& canvas, bool hunt);          // selection_bag.cpp
void buildWaveChoice(SceneObject& canvas, bool hunt);          // selection_waves.cpp
void buildStateChoice(SceneObject& canvas, bool hunt);         // selection_waves.cpp
void buildSelectionPopups(SceneObject& canvas);                // selection_popups.cpp

}  // namespace wf::scenes::selection
