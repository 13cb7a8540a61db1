// The hunt's own commands of the button table: fire, whistle, pause and resume.
#pragma once

namespace wf {

// Adds "FireButton", "WhistleButton", "PauseButton" and "ResumeButton" to the command table.
// Safe to call once per scene build.
void registerHuntCommands();
// The pause pair alone (pause_commands.cpp); registerHuntCommands() calls it.
void registerPauseCommands();

}  // namespace wf
