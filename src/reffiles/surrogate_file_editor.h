// The surrogate standards file of a method (SURROGAT.xx) and its maintenance screen.
#pragma once

namespace chemrep {

struct Program;

// Asks for the fraction, the list code, the internal standard and surrogate counts and each
// surrogate's spike amount, and writes them into FilesDir + SURROGAT. + code.
void EditSurrogateFile(Program& p);

}  // namespace chemrep
