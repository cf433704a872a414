// Reads and writes the records of the batch list.
#include "core/batch_list.h"

#include "text/fixed.h"

namespace chemrep {

// Converts a batch list record to its text fields and back by position alone, so the order and
// widths here and in FormatBatchEntry must change together.
BatchEntry ParseBatchEntry(std::string_view record) {
  const std::string r = Pad(record, kBatchRecord);
  BatchEntry e;
  size_t at = 0;
  // Each call starts where the last one ended, so the order of the calls sets the offsets:
  // LabSampleNumber starts at 14 + 14 + 30 = 58.
  auto next = [&](size_t width) {
    std::string s = r.substr(at, width);
    at += width;
    return s;
  };
  e.QuanFileName = next(14);
  e.BlankFileId = next(14);
  e.ClientName = next(30);
  e.LabSampleNumber = next(14);
  e.ClientSampleNumber = next(24);
  e.DateReceived = next(10);
  e.DateSampled = next(10);
  e.DateExtracted = next(10);
  e.DateAnalysed = next(10);
  e.MatrixCode = next(1);
  e.SampleDilution = next(8);
  e.SurrogateDilutionText = next(8);
  return e;
}

std::string FormatBatchEntry(const BatchEntry& e) {
  // The widths add up to kBatchRecord, 153.
  return Pad(e.QuanFileName, 14) + Pad(e.BlankFileId, 14) + Pad(e.ClientName, 30) + Pad(e.LabSampleNumber, 14) +
         Pad(e.ClientSampleNumber, 24) + Pad(e.DateReceived, 10) + Pad(e.DateSampled, 10) + Pad(e.DateExtracted, 10) +
         Pad(e.DateAnalysed, 10) + Pad(e.MatrixCode, 1) + Pad(e.SampleDilution, 8) + Pad(e.SurrogateDilutionText, 8);
}

}  // namespace chemrep
