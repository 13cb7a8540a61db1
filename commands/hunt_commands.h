// The hunt's and the menu's own families of the button table, each registered from its file:
//   hunt_commands.cpp   fire, whistle
//   pause_commands.cpp  pause, resume, the special-duck offer and the way back from the hub
//   leave_commands.cpp  restart, back to the menu, the follow-up popups' ways to the menu
//   menu_commands.cpp   the first-time reward claim, the hub and exit buttons of the menu
// Each is safe to call once per scene build.
#pragma once

namespace wf {

// Adds every family above; the hunt scenes call this.
void registerHuntCommands();
void registerPauseCommands();
void registerLeaveCommands();
void registerMenuCommands();

}  // namespace wf
