// A printed report as the results database keeps it: who printed what, when and where, the sample's
// header and factors, every compound's amounts and reported values, the changes made on review, an
// MS/MSD report's spiked compounds and a Form I's data-sheet fields. Texts are trimmed and in UTF-8;
// numbers are kept at the precision they were computed in.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/form_three_flags.h"
#include "lab/ms_msd.h"
#include "lab/report_options.h"
#include "lab/results.h"
#include "lab/sample_parameters.h"
#include "lab/tic_estimate.h"

namespace chemrep {

enum class ReportKind { QuantitationReport, FormI, MsMsdReport, SurrogateReport, FormIII, FormITic, FormV };

// The name a kind is stored under, never changed once stored: "quantitation-report", "form-i",
// "ms-msd-report", "surrogate-report", "form-iii", "form-i-tic".
std::string_view ReportKindName(ReportKind kind);
// The kind of a stored name; nothing for another text.
std::optional<ReportKind> ReportKindNamed(std::string_view name);

// The name a compound kind is stored under: "internal-standard", "surrogate", "target", "tic".
std::string_view CompoundKindName(CompoundKind kind);
// The compound kind of a stored name; nothing for another text.
std::optional<CompoundKind> CompoundKindNamed(std::string_view name);

// What was printed, when, by whom and where.
struct PrintedReport {
  ReportKind kind = ReportKind::QuantitationReport;
  std::string printedAt;       // ISO 8601 local time with its UTC offset: 2026-12-22T14:30:05-05:00
  std::string login;           // the analyst's login name
  std::string destination;     // the printer destination as given ("LPT1.PRN", "|lp -d lab", "pdf:/srv/reports")
  std::string programVersion;  // "3.10"
  std::string printedSha256;   // the SHA-256 of the bytes sent to the printer, 64 hex digits
  std::optional<std::string> pageFile;  // the file a pdf: or text: destination kept the report in
  bool operator==(const PrintedReport&) const = default;
};

// True when text is an ISO 8601 time of seconds with a UTC offset: "2026-12-22T14:30:05-05:00",
// "2026-12-22T19:30:05Z".
bool IsIsoTimeWithOffset(std::string_view text);

// The sample of a report: every header field trimmed and in UTF-8, what was typed that the header does
// not hold, and the factors the results were computed with.
struct SampleRecord {
  Sample header;
  std::string SurrogateDilutionText;  // as typed
  std::string AirVolumeText;          // as typed for an air sample, else empty
  float SampleFactor = 0.0f;
  float SurrogateDilution = 0.0f;
  bool MoistureCorrected = false;  // soil results are reported on a dry weight basis
  bool operator==(const SampleRecord&) const = default;
};

// One compound of the report's name list and what was reported for it.
struct CompoundRecord {
  int entry = 0;  // the name-list record, from 1
  CompoundKind kind = CompoundKind::Target;
  std::string casNumber;  // as the name list holds it, trimmed
  std::string name;
  std::optional<double> amountRead;    // the quan table's amount (as reviewed), a TIC's peak area; nothing when not found
  std::optional<double> amountScaled;  // a target's amount in the list's units
  std::string reportedText;            // the value as printed, trimmed; empty for an internal standard
  std::optional<double> reported;      // the reported number; nothing for an internal standard
  std::string flag;                    // "U", "J", "ND" with a qualifier, as printed, trimmed
  std::string mdl;                     // the name list's detection limit, as it holds it
  std::string units;                   // "percent recovery" for a surrogate, none for an internal standard
  std::optional<double> recovery;      // a surrogate's percent recovery
  bool changedOnReview = false;
  std::string ticRetentionTime;        // a TIC's retention time as typed ("12.34", "12:20"); empty for the others
  bool operator==(const CompoundRecord&) const = default;
};

// One change the analyst made on the review screen, as the audit trail has it.
struct ReviewEdit {
  std::string who;     // login name
  std::string when;    // as the audit trail writes it
  std::string entry;   // the compound number
  std::string compound;
  std::string field;   // "amount" or "qualifier"
  std::string oldValue, newValue;
  std::string reason;  // why the analyst changed it
  bool operator==(const ReviewEdit&) const = default;
};

// One spiked compound of an MS/MSD report.
struct SpikeRecord {
  int entry = 0;  // its entry in the quan table
  std::string name;
  std::string code;
  double spikeAdded = 0;
  double sampleAmount = 0, msAmount = 0, msdAmount = 0;
  double msRecovery = 0, msdRecovery = 0, rpd = 0;
  std::string comment;  // "", "not found" or "identical"
  bool operator==(const SpikeRecord&) const = default;
};

// A field of the report's entry form that the sample header does not hold, by its name.
struct FormField {
  std::string name;
  std::string value;
  bool operator==(const FormField&) const = default;
};

struct ReportRecord {
  PrintedReport report;
  SampleRecord sample;
  std::vector<CompoundRecord> compounds;  // in name-list order
  std::vector<ReviewEdit> edits;
  std::vector<SpikeRecord> spikes;        // an MS/MSD report's, in the matrix spike file's order
  std::vector<FormField> formFields;      // a Form I's data sheet; an MS/MSD report's spiked runs
  bool operator==(const ReportRecord&) const = default;
};

// The texts of a quantitation report that neither the header nor the results hold.
struct QuanRecordExtras {
  std::string surrogateDilutionText;  // as typed
  std::string airVolumeText;          // as typed for an air sample
  EpaFields epa;                      // the data sheet, kept when the report is a Form I
  std::vector<ReviewEdit> edits;      // the changes made on the review screen
};

// The record of a printed quantitation report, or of a Form I when options.formI: the sample's header
// and factors, and per compound of the name list the amounts, the value and flag as printed, the
// units and detection limit the CSV rows give, and a surrogate's recovery. The kind of `printed` is
// set from the options.
ReportRecord ReportRecordOf(const PrintedReport& printed, const SampleParameters& parameters, const Results& results,
                            const ReportOptions& options, const QuanRecordExtras& extras = {});

// What the MS/MSD entry screen was given.
struct MsMsdSample {
  std::string sampleId;      // as typed; kept as the record's lab sample number
  std::string matrixCode;    // "W", "S" or "A"
  std::string listCode;
  std::string fractionType;  // of the method's surrogate file
  std::string dateAnalysed;  // as typed
  std::string sampleQuanFile, spikeQuanFile, duplicateQuanFile;  // the spiked runs' are empty when typed in
  float dilutionFactor = 0.0f;
};

// The record of a printed MS/MSD report: the sample as entered, the spiked runs' names as form fields
// (SpikeQuanFile, DuplicateQuanFile) and per spiked compound its amounts, recoveries and RPD.
ReportRecord ReportRecordOf(const PrintedReport& printed, const MsMsdSample& sample, const MsMsdResults& results);

// The record of a printed Form III: the sample as entered (its lab sample number the EPA sample
// number typed), per spiked compound its amounts, recoveries and the form's RPD (an RPD not computed
// is kept as 0 with the comment "rpd not computed"), and as form fields EpaSampleNo, the spiked runs'
// names, each compound's limits (RecoveryLimits.<n> "61-145" and RpdLimit.<n> "14", n its place in
// the matrix spike file from 1, empty without limits) and the footer's counts (RpdOutside "1 of 5",
// RecoveryOutside "2 of 10").
ReportRecord ReportRecordOf(const PrintedReport& printed, const MsMsdSample& sample, const FormIIIResults& results);

// The record of a printed TIC sheet: the sample as entered on the data sheet, its data-sheet fields,
// and per TIC (kind Tic, numbered from 1 in the sheet's order) its CAS number, name, retention time,
// peak area as the amount read, estimated concentration (the number and the text printed with mask),
// Q as the flag and the data sheet's concentration units.
ReportRecord ReportRecordOf(const PrintedReport& printed, const SampleParameters& parameters, const EpaFields& epa,
                            const std::vector<TicResult>& tics, const std::string& mask);

// The data-sheet fields by their names (EpaSampleNo ... EpaDilutionSurrogates), trimmed, in UTF-8.
std::vector<FormField> DataSheetFields(const EpaFields& epa);

}  // namespace chemrep
