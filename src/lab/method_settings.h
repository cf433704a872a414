// The laboratory's settings of each analytical method, kept in METHODS.CFG beside the reference files:
// the method names, matrix codes, units, limits and holding times that electronic deliverables and the
// holding-time checks need beyond the name lists, and the rules the file's lines must keep.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chemrep {

inline constexpr const char* kMethodSettingsFileName = "METHODS.CFG";

// The days a sample may wait between two of its dates; nothing where the method sets no limit.
struct HoldingTimes {
  std::optional<int> sampledToExtracted;
  std::optional<int> sampledToAnalysed;
  std::optional<int> extractedToAnalysed;
  bool operator==(const HoldingTimes&) const = default;
};

// The acceptance limits of a spike compound in a matrix spike and its duplicate, in percent.
struct SpikeLimits {
  std::optional<double> recoveryLow, recoveryHigh;
  std::optional<double> rpdMax;
  bool operator==(const SpikeLimits&) const = default;
};

// What a method reports for samples of one matrix. Compounds are keyed by their CAS number or their
// name, upper-cased.
struct MatrixMethod {
  std::string matrixCode;       // the deliverable's code of the matrix: "WG" groundwater, "SO" soil
  std::string prepMethod;       // where the matrix is prepared otherwise than the method says
  HoldingTimes holdingTimes;    // where the matrix has limits of its own
  std::string resultUnit;       // "ug/L"
  std::string subsampleAmount;  // the portion analysed, as written: "5" (mL purged), "30" (g extracted)
  std::string subsampleUnit;    // "mL", "g"
  std::map<std::string, double> reportingLimits;  // where a compound's differs from its MDL
  std::map<std::string, SpikeLimits> spikeLimits;
  bool operator==(const MatrixMethod&) const = default;
};

// One analytical method, the section of its list code.
struct AnalysisMethod {
  std::string analyticalMethod;  // "SW8260B"
  std::string prepMethod;        // "SW5030B"
  HoldingTimes holdingTimes;
  MatrixMethod water, soil, air;
  bool operator==(const AnalysisMethod&) const = default;

  // The settings of a sample's matrix code ("W", "S", "A"); nothing for another code.
  const MatrixMethod* ForMatrix(std::string_view matrixCode) const;
  // The holding times of a matrix: each of its own where it sets one, else the method's.
  HoldingTimes HoldingTimesFor(std::string_view matrixCode) const;
  // The preparation method of a matrix: its own where it sets one, else the method's.
  std::string PrepMethodFor(std::string_view matrixCode) const;
};

// The laboratory's own values of every deliverable, the [LAB] section.
struct LabDeliverableSettings {
  std::string labNameCode;       // the laboratory as the deliverable's receiver knows it
  std::string dataProvider;      // who delivers the data
  std::string defaultSdg;        // the sample delivery group when a sample names none
  std::string analysisLocation;  // "LB": analysed in the laboratory
  std::string qcLevel;           // the level of quality control reported
  bool operator==(const LabDeliverableSettings&) const = default;
};

// The whole of METHODS.CFG.
struct MethodSettings {
  LabDeliverableSettings lab;
  std::map<std::string, AnalysisMethod> methods;  // by list code, upper-cased
  bool operator==(const MethodSettings&) const = default;

  // The method of a list code (letter case and blanks around it aside); nothing when the file has none.
  const AnalysisMethod* ForList(std::string_view listCode) const;
};

// The reporting limit of a compound: the method's own for the compound's CAS number or name where it
// sets one, else the MDL.
double ReportingLimitOf(const MatrixMethod& matrix, std::string_view casNumber, std::string_view name, double mdl);

// The limits of a spike compound by its CAS number or name; nothing when the method sets none.
const SpikeLimits* SpikeLimitsOf(const MatrixMethod& matrix, std::string_view casNumber, std::string_view name);

// One "key = value" line as an INI reader hands it over: its line number (from 1), its section, key and
// value (blanks around them and a trailing "; comment" removed).
struct MethodSettingsEntry {
  int line = 0;
  std::string section, key, value;
};

// A line that breaks the file's rules.
struct MethodSettingsProblem {
  int line = 0;
  std::string what;
  bool operator==(const MethodSettingsProblem&) const = default;
  // "METHODS.CFG line 12: holding time is no number of days: \"two weeks\"".
  std::string Text() const;
};

// METHODS.CFG read: its settings, usable only when no line breaks a rule.
struct MethodSettingsRead {
  MethodSettings settings;
  std::vector<MethodSettingsProblem> problems;  // in line order
  bool Usable() const { return problems.empty(); }
};

// The settings of the file's bytes from the entries an INI reader found in them, in the file's order,
// with the line of the first line it could not read as a section, key = value or comment (0: none).
// Every line that breaks a rule is listed: a key before the first section, a section that is neither a
// list code nor [LAB] or that comes twice, an unknown or repeated key, a value that is no number of
// its kind, a line too long for the reader (the entries are then not read). An empty value sets nothing.
MethodSettingsRead MethodSettingsOf(std::string_view bytes, const std::vector<MethodSettingsEntry>& entries,
                                    int unreadableLine);

// The longest line the INI reader takes whole: its 200 bytes hold the characters, a CR, an LF and the
// end of the text. A longer line would be read as two and every line number after it would be wrong, so
// a file with one is read no further than its lines' lengths.
inline constexpr size_t kMethodSettingsLineLimit = 197;

}  // namespace chemrep
