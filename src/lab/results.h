// A sample's results as one value: per compound of its name list the amount as read and as scaled, the
// reported value and flag, surrogate recoveries, and the print mask. Quantify makes it from the quan
// table, the reference files, the sample's parameters and the report options, and nothing else.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/name_list.h"
#include "lab/quan_table.h"
#include "lab/report_options.h"
#include "lab/sample_parameters.h"
#include "lab/surrogate_file.h"

namespace chemrep {

// Tic is a tentatively identified compound of a TIC sheet, named by the analyst; no name list holds one.
enum class CompoundKind { InternalStandard, Surrogate, Target, Tic };

// One compound of the name list. Internal standards are listed but not reported (no value, no flag).
struct ResultEntry {
  CompoundKind kind = CompoundKind::Target;
  std::string CasNumber = std::string(11, ' ');  // as reported: right-aligned, blank without CAS numbers
  std::string ListCasNumber;                     // 11, as the name list holds it
  std::string CompoundName = std::string(30, ' ');
  std::string Mdl;                                // 7, the detection limit as the name list holds it
  bool found = false;                             // the quan table has an entry of this compound
  double AmountRead = 0.0;    // as read or typed on the review screen (0 when not found)
  double AmountScaled = 0.0;  // a target's amount in the list's units, as its 9 characters of text read
  double Value = 0.0;                             // reported: a surrogate's percent recovery, a target's value
  std::string FlagText = "   ";                   // 3, left-aligned
  bool ChangedOnReview = false;  // computed from an amount or qualifier the analyst changed
  bool NotDetected = false;      // a target reported at its detection limit: U, or ND

  // A surrogate's percent recovery; nothing for other compounds.
  std::optional<double> Recovery() const {
    return kind == CompoundKind::Surrogate ? std::optional<double>(Value) : std::nullopt;
  }
  bool operator==(const ResultEntry&) const = default;
};

struct Results {
  std::vector<ResultEntry> compounds;  // one per name-list record, in its order
  int InternalStdCount = 0;
  int SurrogateCount = 0;
  int FirstTarget = 0;                 // the name-list record (from 1) of the first target compound
  std::string ListUnits;               // 32, the name list's units (record 1)
  std::string ResultFormat;            // the mask of the target values
  float smallestTargetMdl = 9999999.0f;

  // The reported compounds: the surrogates, then the targets.
  int ResultCount() const {
    const int listed = static_cast<int>(compounds.size());
    return listed > InternalStdCount ? listed - InternalStdCount : 0;
  }
  // Reported compound k (from 1).
  const ResultEntry& Reported(int k) const { return compounds[static_cast<size_t>(InternalStdCount + k - 1)]; }
  bool operator==(const Results&) const = default;
};

// The magnitude rounding of a reported target value (double precision; the small bounds and addends
// are the single-precision values of 0.001, 0.005, 0.01, 0.05 and 0.1).
double RoundByMagnitude(double v);

// The concentration mask for the smallest MDL times the sample factor; current when h is smaller
// than every threshold.
std::string MaskForSmallestLimit(float h, const std::string& current);

// The results of a sample. Each surrogate and target record of the list is matched with the quan
// table entry of its compound number; a target's amount is scaled to the list's units by its base
// multiplier in single precision and rounded as 9 characters of text would hold it. An amount below cutoff x MDL is U
// (reported at the MDL), one between that and the MDL is J; surrogates become whole percent
// recoveries of their spikes, targets are multiplied by the sample factor and rounded by magnitude;
// without J values U and J are ND at the sample factor x MDL. A list that does not fit is refused
// (LabFault), a surrogate spiked at 0 is a division by zero.
Results Quantify(const QuanTable& table, const NameList& list, const SurrogateFile& surrogates,
                 const SampleParameters& parameters, const ReportOptions& options, const std::string& listPath);
// The same into `results`, whatever it held: the room of its texts is used again (a batch computes
// thousands of samples). Equal to Quantify's value.
void QuantifyInto(Results& results, const QuanTable& table, const NameList& list, const SurrogateFile& surrogates,
                  const SampleParameters& parameters, const ReportOptions& options, const std::string& listPath);

// The units the report prints its results in: those of the name list, or for an air sample the
// units typed in its air window (total nanograms unless typed).
std::string ReportUnits(const Results& results, const Sample& header);

// The units a compound is reported in: a surrogate's "percent recovery", a target's ReportUnits (the name
// list's on a data sheet, which has no air window), none for an internal standard.
std::string UnitsOf(const Results& results, const ResultEntry& entry, const Sample& header,
                    const ReportOptions& options);

// The value of reported compound k as the report prints it: a surrogate's recovery with the
// whole-number mask, a target's value with the sample's mask (blanks in front included).
std::string ReportedValueText(const Results& results, int k);
// The mask reported compound k's value is printed through, given the sample's TargetMask: the
// whole-number mask for a surrogate, targetMask for a target.
std::string_view ReportedValueMask(const Results& results, int k, std::string_view targetMask);

// The mask of the target values: the sample's, or whole numbers when the computation chose none.
std::string TargetMask(const Results& results);
constexpr const char* kWholeNumberMask = "########";

}  // namespace chemrep
