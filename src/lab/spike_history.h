// The MS/MSD results of a method's past spiked samples as the results database keeps them: one row
// per spiked sample, its spiked compounds with their recoveries and RPD, in the order analysed.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "lab/calendar_date.h"
#include "lab/report_record.h"

namespace chemrep {

struct SpikeHistoryRow {
  std::string sampleNumber;  // the spiked sample's ID as typed (a Form III's EPA sample number)
  std::string dateAnalysed;  // as kept
  std::optional<CalendarDate> date;
  CalendarDate sortDate;  // its own date, else that of the report kept before it
  std::string matrix;     // "water", "soil" or "air"
  std::string source;     // "CHEMREP.DB report 12"
  bool formIII = false;   // kept from a Form III rather than the laboratory's MS/MSD page
  std::vector<SpikeRecord> spikes;
};

// The rows with one per spiked sample: a Form III of the same sample, date analysed and matrix as an
// MS/MSD page is the same analysis printed twice and is left out (the page keeps the recoveries as
// computed). Ordered by date analysed; rows of one date keep their order.
std::vector<SpikeHistoryRow> OnePerSpikedSample(std::vector<SpikeHistoryRow> rows);

// One spiked sample of an MS/MSD history listing: a line "ID DATE MATRIX" and then, per compound of the
// matrix spike file in its order, its amounts in the sample, the MS and the MSD, separated by blanks.
struct SpikedRuns {
  std::string sampleId, dateAnalysed, matrixCode;
  std::vector<float> sample, ms, msd;
};

// The spiked samples of a listing for `spikes` compounds; blank lines and lines starting with "#" are
// passed over. A line of another shape is named in `problems` ("line 4: 12 amounts, not 15") and left
// out.
std::vector<SpikedRuns> ParseSpikeHistoryListing(const std::string& text, size_t spikes,
                                                 std::vector<std::string>& problems);

// A spiked compound's values count towards its limits unless it was not found or identical in all
// three runs.
bool SpikeJudged(const SpikeRecord& spike);

}  // namespace chemrep
