// The key readers of the menus, the review screen and the yes/no questions.
#pragma once
#include <string_view>

#include "platform/console.h"

namespace chemrep {

// Waits for a key the menus and the review screen answer to and returns it: F1 to F10, Enter, the
// cursor keys, PgUp, PgDn, Home, End or Esc. An ordinary character gives 0; other extended keys are
// passed over.
Key ReadKeyCode(Console& con);

// What ReadNumericKey takes besides digits and the point.
enum class OtherCharacters { Refused, Taken };
enum class CursorKeys { Ignored, Answered };

// Reads one key of a number typed at the cursor, position being the 1-based place of the next
// character. A digit or point (and, when taken, any other printable character) is echoed in the
// console colour and returned. Backspace at a position past the first moves back and blanks the cell
// and returns kBackspace; at the first position it is ignored. Tab and Enter are returned as kTab and
// kEnter, and the cursor keys as kUp, kDown, kLeft and kRight when answered. Everything else is ignored.
Key ReadNumericKey(Console& con, int position, OtherCharacters others, CursorKeys cursorKeys);

// Waits for one of letters (given in upper case), typed in either case, and returns it in upper case;
// every other key is ignored.
char WaitForLetter(Console& con, std::string_view letters);

}  // namespace chemrep
