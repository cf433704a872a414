// The menu box used by every menu: a double-line box with a highlight bar moved by the cursor keys.
#pragma once
#include <string>
#include <vector>

#include "platform/console.h"

namespace chemrep {

// The lines of the menu on display and what the analyst chose on it. Line numbers count from 1, as
// the menus are read; an empty line is drawn as a separator.
struct Menu {
  std::vector<std::string> lines;
  int choice = 0;  // the line chosen last
  int line = 0;    // the line highlighted
  std::string status;  // what became of the last choice, shown under the box until a line is chosen
};

// Draws the menu's lines in a box with its top-left corner at column, row (1-based) and returns when
// a line is chosen with Enter; the choice is kept in menu.choice and returned. The bar starts on the
// line chosen last (line 1 the first time); Home and End move it to the first and the last line. With an escapeLine (a sub-menu's line back to the menu
// above), Esc chooses that line; the bottom row of the screen says what the keys do.
int RunMenuBox(Console& con, Menu& menu, int column, int row, int escapeLine = 0);

}  // namespace chemrep
