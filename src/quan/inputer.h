// Sample parameter entry: the quan file name and the sample parameters.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

enum class EntryOutcome { Accepted, Ended, Batch };
EntryOutcome SampleEntry(Program& p);

}  // namespace chemrep
