// The batch list BATCH.CRP: one 153-byte record per sample of a batch run, as its editor writes it and
// the batch run reads it.
#pragma once
#include <string>
#include <string_view>

namespace chemrep {

constexpr size_t kBatchRecord = 153;
constexpr const char* kBatchFileName = "BATCH.CRP";  // in the current directory

// One sample of the batch list; fields are fixed-width text as stored.
struct BatchEntry {
  std::string QuanFileName;           // 14
  std::string BlankFileId;            // 14
  std::string ClientName;             // 30
  std::string LabSampleNumber;        // 14
  std::string ClientSampleNumber;     // 24
  std::string DateReceived;           // 10
  std::string DateSampled;            // 10
  std::string DateExtracted;          // 10
  std::string DateAnalysed;           // 10
  std::string MatrixCode;             // 1: S, W or A
  std::string SampleDilution;         // 8, right-aligned
  std::string SurrogateDilutionText;  // 8, right-aligned
};

BatchEntry ParseBatchEntry(std::string_view record);
std::string FormatBatchEntry(const BatchEntry& e);  // exactly 153 bytes

}  // namespace chemrep
