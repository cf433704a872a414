// The EPA forms menu: the contract forms, of which the Form I data sheet is printed.
#pragma once

namespace chemrep {

struct Program;

// Puts the program in EPA mode (the quantitation loop then takes the data sheet entry and prints
// Form I), loads the EPA header and runs the menu until RETURN TO MAIN MENU, which leaves EPA mode.
// A failure goes up to the main menu with EPA mode still set; the main menu clears it.
void EpaFormsMenu(Program& p);

}  // namespace chemrep
