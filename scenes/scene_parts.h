// The pieces every scene's canvas is made of, one family per file, so the menu scene and the
// two hunt scenes share their screens instead of building copies:
//   selection_parts.cpp  location, weapons, upgrades, bag, wave and state choice
//   economy_parts.cpp    energy, cartridge and coin offers, sound settings
//   minigame_parts.cpp   the mini-game hub, its popups and the four games
//   service_parts.cpp    ads, sharing, leaderboard, rating
// A scene builder calls the selection parts where its own screens are built (later popups
// refer to the wave choice), then addLaterParts() after its own popups: the other screens, then
// the shared refusal and confirmation popups (a popup must draw above every screen it can be
// opened from), then the services (their overlays draw above everything). Later canvas
// children draw on top.
#pragma once

#include "platform/engine.h"

namespace wf::scenes {

enum class SceneKind { Menu, WaveMode, InfinityMode };

struct SceneParts {
  Engine& engine;
  SceneObject& canvas;  // the scene's "Canvas"
  SceneKind kind;
  bool hunt() const { return kind != SceneKind::Menu; }
  bool waveMode() const { return kind == SceneKind::WaveMode; }
};

// Each also registers its family's commands (safe to call once per scene build).
void addSelectionParts(const SceneParts& parts);
void addEconomyParts(const SceneParts& parts);
void addMiniGameParts(const SceneParts& parts);
void addServiceParts(const SceneParts& parts);
// The popups of the selection and purchase commands ("NotEnoughCoinsPopup", ...).
void addSelectionPopups(const SceneParts& parts);  // selection_parts.cpp
void addEconomyPopups(const SceneParts& parts);    // economy_parts.cpp

// What follows a scene's own popups, in drawing order.
inline void addLaterParts(const SceneParts& parts) {
  addEconomyParts(parts);
  addMiniGameParts(parts);
  addSelectionPopups(parts);
  addEconomyPopups(parts);
  addServiceParts(parts);
}

}  // namespace wf::scenes
