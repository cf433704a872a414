// The current sample: its header, factors, counters, mode flags and the quan, code and result tables.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace chemrep {

struct Program;

constexpr int kMaxCompounds = 120;   // entries of QuanTable, CodeTable and ResultTable
constexpr int kMaxSurrogates = 20;   // entries of SurrogateSpike

// The header of the current sample; text fields are blank-padded to their widths unless noted.
struct Sample {
  std::string QuanFileName;        // 14
  std::string ListCode;            // 2
  std::string NameListFile;        // 14 (the computation puts FilesDir in front of it)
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
  std::string ResultFormat;        // 8 (empty at start)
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

// One compound line of the quan file (69 characters of text in all).
struct QuanEntry {
  std::string Number = "   ";          // 3
  std::string Code = "    ";           // 4
  std::string Name = std::string(30, ' ');
  std::string Scan = "     ";          // 5
  std::string RetTime = "      ";      // 6
  std::string Response = std::string(10, ' ');
  std::string Amount = std::string(9, ' ');
  std::string Qualifier = "  ";        // 2
  bool ChangedOnReview = false;        // the analyst changed the amount or qualifier on the review screen
};

// One reported compound: what the reports print.
struct ResultEntry {
  std::string CasNumber = std::string(11, ' ');  // right-aligned
  double Value = 0.0;
  std::string FlagText = "   ";                   // 3, left-aligned
  std::string CompoundName = std::string(30, ' ');
  bool ChangedOnReview = false;  // computed from an amount or qualifier the analyst changed
};

// Factors, counters, mode flags and tables of the current sample. The tables are indexed from 0:
// compound r of the name list (counted from 1) is QuanTable[r - 1], and ResultTable[k - 1] is the k-th
// reported compound (the surrogates first, then the targets).
struct QuanState {
  float SampleFactor = 0.0f;
  float SurrogateDilution = 0.0f;
  bool MoistureCorrected = false;  // soil results are reported on a dry weight basis
  int16_t InternalStdCount = 0;
  int16_t SurrogateCount = 0;
  int16_t FirstTarget = 0;  // the name-list record (from 1) of the first target compound
  int16_t QuanCount = 0;
  int16_t CodeCount = 0;
  int16_t ResultCount = 0;
  bool EpaMode = false;      // the EPA forms menu is active: data-sheet entry and the Form I print
  bool GcEntryMode = false;  // the amounts are typed on the review screen, not read from a quan file
  bool BatchMode = false;    // the batch list is being run
  std::array<QuanEntry, kMaxCompounds> QuanTable{};
  std::array<QuanEntry, kMaxCompounds> CodeTable{};
  std::array<double, kMaxSurrogates> SurrogateSpike{};
  std::array<ResultEntry, kMaxCompounds> ResultTable{};
};

// What sample entry remembers between samples (for the whole run): what was last typed into each
// field of the entry screen, shown again for the next sample, and the soil and air window values.
// An empty text: nothing typed yet.
struct EntryMemory {
  std::string fileName;  // the quan file name of this entry, which a blank answer on a later pass keeps
  std::string blankFileId;
  std::string clientName;
  std::string labSampleNumber;
  std::string clientSampleNumber;
  std::string dateReceived;
  std::string dateSampled;
  std::string dateExtracted;
  std::string dateAnalysed;
  std::string matrix;
  std::string sampleDilution;
  std::string surrogateDilution;
  std::string moisture;
  std::string airUnits;
  std::string airSize;
  std::string airMatrix;
  std::string protocol;
  std::string listCode;
  // The EPA data sheet's own answers, by field number (index 0 unused); its first entry in a run
  // takes the contract header's values.
  std::array<std::string, 27> dataSheet{};
  bool dataSheetStarted = false;
};

// Sets the sample header to blanks of its widths and every counter, factor and flag to zero, as at
// program start.
void BlankSample(Program& p);

// The factor of a typed number times multiplier, or 0 when that is no finite single-precision value
// above 0.
float FactorOf(double value, float multiplier = 1.0f);

}  // namespace chemrep
