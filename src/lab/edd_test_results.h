// The TestResultQC rows of one analysed sample: each surrogate and target result with the method's
// names, matrix code, units, limits and the laboratory's deliverable values.
#pragma once
#include <string>
#include <vector>

#include "lab/edd_layout.h"
#include "lab/method_settings.h"

namespace chemrep {

// One analysis of a sample, as the laboratory keeps it.
struct EddSampleTest {
  std::string sysSampleCode;    // the client's code of the sample
  std::string labSampleId;      // the lab sample number
  std::string listCode;         // its method, the section of METHODS.CFG
  std::string matrixCode;       // "W", "S" or "A"
  std::string dateExtracted;    // as typed or read: 12-16-2026, 12/16/26
  std::string dateAnalysed;
  std::string analysisTime;     // "14:02:11"; empty when not known
  std::string dilutionFactor;   // as typed
  std::string percentMoisture;  // a soil's, as typed; empty for others
  bool dryWeight = false;       // soil results are reported on a dry weight basis
  double sampleFactor = 1.0;    // the dilution (times the dry weight factor) the limits are multiplied by
  std::string sdg;              // the sample delivery group; empty: the laboratory's default
  std::string testType = "INITIAL";
  std::string subsampleAmount;  // the portion analysed where the sample gives it (an air sample's volume);
  std::string subsampleUnit;    // empty: the method's of the matrix
  std::string holdingTimeComment;    // what the holding-time check said of the sample (ResultComment)
  bool holdingTimeExceeded = false;  // a holding time was exceeded: every result is qualified H
};

// One reported compound of the analysis.
struct EddResultEntry {
  enum class Kind { Target, Surrogate, InternalStandard, Tic } kind = Kind::Target;
  std::string casNumber;
  std::string chemicalName;
  std::string value;       // as reported: "7.0"; a surrogate's percent recovery; an internal standard's amount
  bool detected = true;    // false: reported at its limit (U, ND)
  std::string flags;       // the report's flag: "U", "J", "ND", "JB"
  double mdl = 0.0;        // the name list's detection limit, before the sample factor
  std::string unit;        // the report's units of the compound
  std::string ticRetentionTime{};  // a tentatively identified compound's retention time in minutes
};

// The rows of the analysis. A detected result gives its value; a result not detected gives none and
// its limits, with the qualifier U (the report's ND is U); a sample that broke a holding time gets H
// and the comment that says how. Internal standards are rows of type IS that are not reportable. Limits are the MDL and the method's reporting limit (else the MDL)
// times the sample factor; the method's result unit of the matrix replaces the report's where it is
// set. What the settings do not hold is left empty, for CheckEddRows to name.
std::vector<EddRow> TestResultQcRows(const EddSampleTest& test, const std::vector<EddResultEntry>& results,
                                     const MethodSettings& settings);

}  // namespace chemrep
