// The command families of the offer screens: energy, cartridges and coins, and the sound
// settings. Each registers its ids with the dispatcher (safe to call once per scene build).
#pragma once

namespace wf {

void registerPurchaseCommands();  // purchase_commands.cpp
void registerSoundCommands();     // sound_commands.cpp

}  // namespace wf
