// The method settings screen: METHODS.CFG of the reference files edited as text, line by line.
#pragma once
#include <string>
#include <vector>

namespace chemrep {

struct Program;

// The lines a new METHODS.CFG starts with: what the file holds, and the keys of [LAB] to fill in.
std::vector<std::string> NewMethodSettingsLines();

// Shows METHODS.CFG of FilesDir (a new file starts with NewMethodSettingsLines) for editing: the cursor
// keys, Home, End, PgUp and PgDn move, typed characters go in at the cursor, Backspace and Del take one
// out (joining lines at a line's ends), Enter breaks the line. The line under the cursor's first fault
// shows below the text, or the file's first. Esc ends: "Save METHODS.CFG (y/n)"; Y saves the file whole
// when no line breaks a rule, and otherwise shows the fault and goes back to its line; N leaves the
// file as it was.
void EditMethodSettings(Program& p);

}  // namespace chemrep
