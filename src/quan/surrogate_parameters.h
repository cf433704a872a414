// The surrogate parameters of a method: fraction type, internal standard and surrogate counts, spikes.
#pragma once
#include <optional>
#include <string>

namespace chemrep {

struct Program;

// The sample's surrogate file: FilesDir + "SURROGAT." + ListCode.
std::string SurrogateFilePath(const Program& p);

// The fraction type of the sample's surrogate file (its first character), which titles the analysis and
// chooses the data sheet's fields; nothing when the file is missing (reported, never created).
std::optional<std::string> ReadFractionType(Program& p);

// Reads the sample's surrogate file into the sample's surrogate parameters and its FractionType. A
// missing file is reported (53, a program file) and the parameters of the previous sample stay. A file
// whose counts are out of range is refused (failure 9) before anything is changed.
void LoadSurrogateParameters(Program& p);

}  // namespace chemrep
