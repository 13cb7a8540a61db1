// The selection family of dispatcher commands: location, weapons and their upgrades, the bag,
// and the hunt start with the wave and state choice. Also the operations of that family that
// the dispatcher offers to scenes: the limited-time badges and the flock reset.
#pragma once

#include "platform/engine.h"
#include "profile/wallet.h"

#include <functional>
#include <string>

namespace wf {

// All four files' commands; safe to call once per scene build.
void registerSelectionCommands();
void registerLocationCommands();   // location_commands.cpp
void registerWeaponCommands();     // weapon_commands.cpp
void registerBagCommands();        // bag_commands.cpp
void registerHuntStartCommands();  // hunt_start_commands.cpp

// A purchase with coins (Wallet::buy); refused, "NotEnoughCoinsPopup" opens (and is returned
// through `refusal` when asked).
bool purchase(int price, Save save, const std::function<void()>& goods,
              SceneObject** refusal = nullptr);
// Makes the canvas child visible on top, or logs that the scene lacks it.
SceneObject* openPopup(const std::string& name);

// Inside a hunt: the bag is empty and so is the gun in hand.
bool nothingToShoot();

// The limited-time full upgrade badges on the weapon and bag screens (selection_badges.cpp):
// each shows the badges whose upgrade is in force and hides the others.
void showgun1limitedupdates();
void showgun2limitedupdates();
void showbaglimitedupdates();

// Clears the flocks before a state is started again inside the infinity-mode scene.
void ResetInfinity();

// Offers the operations above by name on the dispatcher's object ("showgun1limitedupdates",
// "showgun2limitedupdates", "showbaglimitedupdates", "ResetInfinity"), where scene bindings
// and other families reach the dispatcher's operations.
class SelectionOperations : public Component {
 public:
  SelectionOperations();
};

}  // namespace wf
