// The surrogate parameters of a method: fraction type, internal standard and surrogate counts, spikes.
#pragma once

namespace chemrep {

struct Program;

// Reads FilesDir + "SURROGAT." + ListCode: FractionType (record 1), InternalStdCount (record 2),
// SurrogateCount (record 3) and the spike of surrogate k (from 1) into SurrogateSpike[k - 1] (records
// 4 on). A missing file is reported (53, a program file) and the parameters of the previous sample
// stay. A file whose counts are negative, declare more than 20 surrogates or more than 120 internal
// standards is refused (RefuseInput) before anything is changed.
void LoadSurrogateParameters(Program& p);

}  // namespace chemrep
