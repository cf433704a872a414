// Sample entry: the analyst names the quan file and types the parameters of one sample.
#pragma once

#include "quan/entry_steps.h"

namespace chemrep {

struct Program;

// Asks for the quan file and the parameters of one sample on the entry screen (the EPA data sheet in
// EPA mode) and fills the sample record, SampleFactor and SurrogateDilution. Accepted: the sample is
// ready to compute; Ended: the quan file name was left blank; Batch: the analyst named the batch list
// and BatchMode is set.
EntryOutcome SampleEntry(Program& p);

}  // namespace chemrep
