// Sample entry: the analyst names the quan file and types the parameters of one sample.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

enum class EntryOutcome { Accepted, Ended, Batch };

// Asks for the quan file and the parameters of one sample on the entry screen and fills the sample
// record, SampleFactor and SurrogateDilution. Accepted: the sample is ready to compute; Ended: the
// quan file name was left blank; Batch: the analyst named the batch list and BatchMode is set.
EntryOutcome SampleEntry(Program& p);

// The list code of a quan file name: the two characters after its first ".", upper-cased and
// blank-padded; nullopt when the name has no ".".
std::optional<std::string> ListCodeOfName(std::string_view name);

}  // namespace chemrep
