// What the analyst typed for a sample, or its batch record gave: the report's header fields, the
// data-sheet fields of an EPA sample, and the factors its results are computed with.
#pragma once
#include <string>
#include <string_view>

namespace chemrep {

// The header of a sample; text fields are blank-padded to their widths unless noted.
struct Sample {
  std::string QuanFileName;        // 14
  std::string ListCode;            // 2
  std::string NameListFile;        // 14: the name list's file name, without a directory
  std::string FractionType;        // 1
  std::string ClientName;          // 30
  std::string LabSampleNumber;     // 14
  std::string ClientSampleNumber;  // 24
  std::string DateReceived;        // 10
  std::string DateSampled;         // 10
  std::string DateExtracted;       // 10
  std::string DateAnalysed;        // 10
  std::string MatrixCode;          // 1: "W", "S" or "A"
  std::string AirMatrix;           // 14
  std::string AirUnits;            // 32
  std::string ListUnits;           // 32
  std::string Protocol;            // 30 (empty at start)
  std::string BlankFileId;         // 14 (empty at start)
  std::string DilutionText;        // 8 (empty at start)
  std::string MoistureText;        // 8 (empty at start)
  std::string RunFileName;         // 12 (empty at start)
  std::string QuanSampleName;      // 14 (empty at start)
  std::string AnalysisTime;        // 8 (empty at start)
  bool operator==(const Sample&) const = default;
};

// The EPA data-sheet fields, fixed widths (right-aligned ones padded on the left).
struct EpaFields {
  std::string EpaSampleNo;            // 13
  std::string EpaLabName;             // 25
  std::string EpaContract;            // 11
  std::string EpaLabCode;             // 7
  std::string EpaCaseNo;              // 6
  std::string EpaSasNo;               // 7
  std::string EpaSdgNo;               // 6
  std::string EpaMatrix;              // 6
  std::string EpaSampleWtVol;         // 5
  std::string EpaWtVolUnit;           // 4
  std::string EpaLevel;               // 6
  std::string EpaMoistureNotDec;      // 4
  std::string EpaMoistureDec;         // 4
  std::string EpaExtraction;          // 4
  std::string EpaGpcCleanup;          // 3
  std::string EpaPh;                  // 5
  std::string EpaColumn;              // 6
  std::string EpaLabSampleId;         // 13
  std::string EpaLabFileId;           // 11
  std::string EpaDateReceived;        // 8
  std::string EpaDateExtracted;       // 8
  std::string EpaDateAnalysed;        // 8
  std::string EpaConcUnits;           // 5
  std::string EpaDilutionSample;      // 8
  std::string EpaDilutionSurrogates;  // 8
};

// The factors of a sample and what its report carries over from the sample computed before it.
struct SampleParameters {
  Sample header;
  // The sample factor (dilution, times the dry weight correction of a soil or the air factor) and the
  // surrogate dilution, single precision as the results depend on it.
  float SampleFactor = 0.0f;
  float SurrogateDilution = 0.0f;
  bool MoistureCorrected = false;  // soil results are reported on a dry weight basis
  // The smallest target MDL of the sample's name list, as remembered for its list code and matrix.
  float smallestTargetMdl = 9999999.0f;
  // The concentration mask of the sample before, kept when the smallest MDL chooses none.
  std::string previousMask;
};

// The factor of a typed number times multiplier, or 0 when that is no finite single-precision value
// above 0.
float FactorOf(double value, float multiplier = 1.0f);

// The factor that reports a soil of this percent moisture (above 0, below 100) on a dry weight basis:
// 1 / (1 - moisture / 100).
float DryWeightFactor(double percentMoisture);

// Whether a moisture answer says the sample has none to report: "N/A" or "NA" in any letter case,
// blanks around it allowed, as analysts answer for a water sample.
bool MeansNotApplicable(std::string_view answer);

// A sample's name for its matrix code ("water", "soil", "air"; "" for another code).
std::string MatrixWord(std::string_view matrixCode);

}  // namespace chemrep
