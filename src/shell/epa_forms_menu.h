// The EPA forms menu: the contract forms, of which the Form I data sheet, the sheet of TICs and the
// Form V tune reports are printed.
#pragma once

namespace chemrep {

struct Program;

// Puts the program in EPA mode (the quantitation loop then takes the data sheet entry and prints
// Form I), loads the EPA header and runs the menu until RETURN TO MAIN MENU, which leaves EPA mode.
// Line 2 prints the sheets of TICs, lines 6 and 7 the BFB and DFTPP tune reports; line 4 is to come.
// A failure goes up to the main menu with EPA mode still set; the main menu clears it.
void EpaFormsMenu(Program& p);

}  // namespace chemrep
