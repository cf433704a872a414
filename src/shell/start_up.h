// Start-up of the program and the wait for any key.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

// Runs the start-up sequence and the main menu; returns only by ProgramEnd (thrown).
void RunProgram(Program& p);
// The start-up sequence: windows, blank sample, defaults, title screen, settings and printer codes.
void StartUp(Program& p);
// Waits until a key is pressed and consumes it.
void WaitKey(Program& p);

}  // namespace chemrep
