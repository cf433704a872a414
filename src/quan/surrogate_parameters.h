// The surrogate parameters of a method: fraction type, internal standard and surrogate counts, spikes.
#pragma once
#include <string>

namespace chemrep {

struct Program;

// The sample's surrogate file: FilesDir + "SURROGAT." + ListCode.
std::string SurrogateFilePath(const Program& p);

// Reads the sample's surrogate file into the sample's surrogate parameters and its FractionType. A
// missing file is reported (53, a program file) and the parameters of the previous sample stay. A file
// whose counts are out of range is refused (failure 9) before anything is changed.
void LoadSurrogateParameters(Program& p);

}  // namespace chemrep
