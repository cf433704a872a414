// Start-up of the program: the windows, a blank sample, the title screen, the settings and printer codes.
#pragma once

namespace chemrep {

struct Program;

// Runs the start-up and then the main menu; returns only by ProgramEnd (thrown).
void RunProgram(Program& p);
// The start-up: windows, blank sample, default settings, title screen, settings and printer codes.
void StartUp(Program& p);

}  // namespace chemrep
