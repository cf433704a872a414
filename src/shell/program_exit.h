// The exit: the Done line, the 10cpi code to the printer, and the end of the program.
#pragma once
#include <string>

namespace chemrep {

struct Program;

// Ends the program from the main menu: the Done line, the printer back to 10 characters per inch.
[[noreturn]] void Quit(Program& p);
// Clears the screen and prints the "Done @ " line with the time and date at row 12; returns the line.
std::string PrintDoneLine(Program& p);

}  // namespace chemrep
