// Batch runs: every sample of BATCH.CRP computed and printed without review.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

void RunBatch(Program& p);

}  // namespace chemrep
