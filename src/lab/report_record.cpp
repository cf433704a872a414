// Makes the record of a printed report that the results database keeps, from the values it was printed from.
#include "lab/report_record.h"

#include <array>
#include <utility>

#include "text/csv.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {
namespace {

std::string Text(std::string_view bytes) { return Cp437ToUtf8(Trim(bytes)); }

// The words are what a stored kind is read back by, so changing one makes records kept under the
// old word unreadable to ReportKindNamed. The array size must match the rows: a size too large
// would leave a row with an empty name, which KindOf would then accept as a kind.
constexpr std::array<std::pair<ReportKind, std::string_view>, 7> kReportKinds{{
    {ReportKind::QuantitationReport, "quantitation-report"},
    {ReportKind::FormI, "form-i"},
    {ReportKind::MsMsdReport, "ms-msd-report"},
    {ReportKind::SurrogateReport, "surrogate-report"},
    {ReportKind::FormIII, "form-iii"},
    {ReportKind::FormITic, "form-i-tic"},
    {ReportKind::FormV, "form-v"},
}};

constexpr std::array<std::pair<CompoundKind, std::string_view>, 4> kCompoundKinds{{
    {CompoundKind::InternalStandard, "internal-standard"},
    {CompoundKind::Surrogate, "surrogate"},
    {CompoundKind::Target, "target"},
    {CompoundKind::Tic, "tic"},
}};

// Gives an empty name for a kind without a row, which KindOf does not take for any kind as long as
// each row has a name.
template <typename Kind, size_t N>
std::string_view NameOf(const std::array<std::pair<Kind, std::string_view>, N>& table, Kind kind) {
  for (const auto& [k, name] : table)
    if (k == kind) return name;
  return "";
}

// The match is exact, including the case of letters: "form-i" is found, while "Form-I" gives
// nothing.
template <typename Kind, size_t N>
std::optional<Kind> KindOf(const std::array<std::pair<Kind, std::string_view>, N>& table, std::string_view name) {
  for (const auto& [k, n] : table)
    if (n == name) return k;
  return std::nullopt;
}

// The range is tested against the length first, so a text that is too short gives false and is not
// read past its end.
bool Digits(std::string_view text, size_t from, size_t count) {
  if (from + count > text.size()) return false;
  for (size_t i = from; i < from + count; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// Copies field by field, so a field added to Sample stays at its default in the record until it is
// given a line here. The dilution is kept twice, as the text entered and as the factor the
// computation used, since the text alone may not read back as the same number.
SampleRecord SampleRecordOf(const SampleParameters& parameters, const QuanRecordExtras& extras) {
  const Sample& s = parameters.header;
  SampleRecord r;
  Sample& h = r.header;
  h.QuanFileName = Text(s.QuanFileName);
  h.ListCode = Text(s.ListCode);
  h.NameListFile = Text(s.NameListFile);
  h.FractionType = Text(s.FractionType);
  h.ClientName = Text(s.ClientName);
  h.LabSampleNumber = Text(s.LabSampleNumber);
  h.ClientSampleNumber = Text(s.ClientSampleNumber);
  h.DateReceived = Text(s.DateReceived);
  h.DateSampled = Text(s.DateSampled);
  h.DateExtracted = Text(s.DateExtracted);
  h.DateAnalysed = Text(s.DateAnalysed);
  h.MatrixCode = Text(s.MatrixCode);
  h.AirMatrix = Text(s.AirMatrix);
  h.AirUnits = Text(s.AirUnits);
  h.ListUnits = Text(s.ListUnits);
  h.Protocol = Text(s.Protocol);
  h.BlankFileId = Text(s.BlankFileId);
  h.DilutionText = Text(s.DilutionText);
  h.MoistureText = Text(s.MoistureText);
  h.RunFileName = Text(s.RunFileName);
  h.QuanSampleName = Text(s.QuanSampleName);
  h.AnalysisTime = Text(s.AnalysisTime);
  r.SurrogateDilutionText = Text(extras.surrogateDilutionText);
  r.AirVolumeText = Text(extras.airVolumeText);
  r.SampleFactor = parameters.SampleFactor;
  r.SurrogateDilution = parameters.SurrogateDilution;
  r.MoistureCorrected = parameters.MoistureCorrected;
  return r;
}

CompoundRecord CompoundRecordOf(const Results& results, size_t index, const Sample& header,
                                const ReportOptions& options) {
  const ResultEntry& e = results.compounds[index];
  CompoundRecord c;
  c.entry = static_cast<int>(index + 1);
  c.kind = e.kind;
  c.casNumber = Text(e.ListCasNumber);
  c.name = Text(e.CompoundName);
  // Amounts are set only for a compound that was found; otherwise the record keeps its defaults,
  // so that "not found" can be told from a measured amount.
  if (e.found) {
    c.amountRead = e.AmountRead;
    c.amountScaled = e.AmountScaled;
  }
  c.mdl = Text(e.Mdl);
  c.changedOnReview = e.ChangedOnReview;
  // An internal standard has no reported value, flag, units or recovery, and its place would give
  // a k below 1 in the numbering that follows.
  if (e.kind == CompoundKind::InternalStandard) return c;
  // Internal standards come first in the list; the reported compounds are numbered after them.
  const int k = static_cast<int>(index) + 1 - results.InternalStdCount;
  c.reportedText = Trim(ReportedValueText(results, k));
  c.reported = e.Value;
  c.flag = Text(e.FlagText);
  c.units = Text(UnitsOf(results, e, header, options));
  c.recovery = e.Recovery();
  return c;
}

// An empty text means the values stand as computed; JudgeSpikes relies on this and judges an RPD
// only when the comment is empty. The return after the switch covers a value outside the enum.
std::string CommentText(SpikeComment comment) {
  switch (comment) {
    case SpikeComment::None: return "";
    case SpikeComment::NotFound: return "not found";
    case SpikeComment::Identical: return "identical";
  }
  return "";
}

}  // namespace

std::string_view ReportKindName(ReportKind kind) { return NameOf(kReportKinds, kind); }
std::optional<ReportKind> ReportKindNamed(std::string_view name) { return KindOf(kReportKinds, name); }
std::string_view CompoundKindName(CompoundKind kind) { return NameOf(kCompoundKinds, kind); }
std::optional<CompoundKind> CompoundKindNamed(std::string_view name) { return KindOf(kCompoundKinds, name); }

// Checks the shape only, not whether the month or hour is in range. The length test comes first
// because the fixed positions after it are read without a check of their own.
bool IsIsoTimeWithOffset(std::string_view t) {
  // 2026-12-22T14:30:05 and then Z or +hh:mm / -hh:mm.
  const bool stamp = t.size() >= 20 && Digits(t, 0, 4) && t[4] == '-' && Digits(t, 5, 2) && t[7] == '-' &&
                     Digits(t, 8, 2) && t[10] == 'T' && Digits(t, 11, 2) && t[13] == ':' && Digits(t, 14, 2) &&
                     t[16] == ':' && Digits(t, 17, 2);
  if (!stamp) return false;
  // The stamp fills places 0 to 18, so the zone starts at 19: "Z" makes 20 characters in all and
  // "+01:00" makes 25. Fractions of a second are refused, as the zone would then begin with a
  // point.
  const std::string_view zone = t.substr(19);
  if (zone == "Z") return true;
  return zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && Digits(zone, 1, 2) && zone[3] == ':' &&
         Digits(zone, 4, 2);
}

// Writes a field for each name in the table, in this order, even when its value is blank, so a
// reader finds the same names on every data sheet. The table holds pointers into `e` and is used
// only within the call.
std::vector<FormField> DataSheetFields(const EpaFields& e) {
  const std::pair<const char*, const std::string*> fields[] = {
      {"EpaSampleNo", &e.EpaSampleNo},
      {"EpaLabName", &e.EpaLabName},
      {"EpaContract", &e.EpaContract},
      {"EpaLabCode", &e.EpaLabCode},
      {"EpaCaseNo", &e.EpaCaseNo},
      {"EpaSasNo", &e.EpaSasNo},
      {"EpaSdgNo", &e.EpaSdgNo},
      {"EpaMatrix", &e.EpaMatrix},
      {"EpaSampleWtVol", &e.EpaSampleWtVol},
      {"EpaWtVolUnit", &e.EpaWtVolUnit},
      {"EpaLevel", &e.EpaLevel},
      {"EpaMoistureNotDec", &e.EpaMoistureNotDec},
      {"EpaMoistureDec", &e.EpaMoistureDec},
      {"EpaExtraction", &e.EpaExtraction},
      {"EpaGpcCleanup", &e.EpaGpcCleanup},
      {"EpaPh", &e.EpaPh},
      {"EpaColumn", &e.EpaColumn},
      {"EpaLabSampleId", &e.EpaLabSampleId},
      {"EpaLabFileId", &e.EpaLabFileId},
      {"EpaDateReceived", &e.EpaDateReceived},
      {"EpaDateExtracted", &e.EpaDateExtracted},
      {"EpaDateAnalysed", &e.EpaDateAnalysed},
      {"EpaConcUnits", &e.EpaConcUnits},
      {"EpaDilutionSample", &e.EpaDilutionSample},
      {"EpaDilutionSurrogates", &e.EpaDilutionSurrogates},
  };
  std::vector<FormField> out;
  out.reserve(std::size(fields));
  for (const auto& [name, value] : fields) out.push_back({name, Text(*value)});
  return out;
}

ReportRecord ReportRecordOf(const PrintedReport& printed, const SampleParameters& parameters, const Results& results,
                            const ReportOptions& options, const QuanRecordExtras& extras) {
  ReportRecord r;
  r.report = printed;
  // Set after the copy above, which would otherwise overwrite it.
  r.report.kind = options.formI ? ReportKind::FormI : ReportKind::QuantitationReport;
  r.sample = SampleRecordOf(parameters, extras);
  r.compounds.reserve(results.compounds.size());
  for (size_t i = 0; i < results.compounds.size(); ++i)
    r.compounds.push_back(CompoundRecordOf(results, i, parameters.header, options));
  r.edits = extras.edits;
  if (options.formI) r.formFields = DataSheetFields(extras.epa);
  return r;
}

namespace {

// The sample of an MS/MSD report or Form III as entered, with the spiked runs' names as form fields.
ReportRecord MsMsdRecordOf(const PrintedReport& printed, ReportKind kind, const MsMsdSample& sample) {
  ReportRecord r;
  r.report = printed;
  r.report.kind = kind;
  // Only what an MS/MSD sample carries is filled in; the other header fields, such as the client's
  // name, keep their defaults.
  Sample& h = r.sample.header;
  h.LabSampleNumber = Text(sample.sampleId);
  h.MatrixCode = Text(sample.matrixCode);
  h.ListCode = Text(sample.listCode);
  h.FractionType = Text(sample.fractionType);
  h.DateAnalysed = Text(sample.dateAnalysed);
  h.QuanFileName = Text(sample.sampleQuanFile);
  r.sample.SampleFactor = sample.dilutionFactor;
  r.formFields = {{"SpikeQuanFile", Text(sample.spikeQuanFile)}, {"DuplicateQuanFile", Text(sample.duplicateQuanFile)}};
  return r;
}

SpikeRecord SpikeRecordOf(const SpikeLine& line) {
  SpikeRecord s;
    // This is the compound's quan entry number, not its place in the list of spikes, so the two
    // can differ.
    s.entry = line.entry.QuanEntryNumber;
    s.name = Text(line.entry.CompoundName);
    s.code = Text(line.entry.CompoundCode);
    s.spikeAdded = line.entry.SpikeConcentration;
    s.sampleAmount = line.sample;
    s.msAmount = line.ms;
    s.msdAmount = line.msd;
    s.msRecovery = line.recovery.msRecovery;
    s.msdRecovery = line.recovery.msdRecovery;
    s.rpd = line.recovery.rpd;
  s.comment = CommentText(line.recovery.comment);
  return s;
}

// For example, 2 outside of 14 judged gives "2 of 14".
std::string CountText(int outside, int judged) { return std::to_string(outside) + " of " + std::to_string(judged); }

}  // namespace

ReportRecord ReportRecordOf(const PrintedReport& printed, const SampleParameters& parameters, const EpaFields& epa,
                            const std::vector<TicResult>& tics, const std::string& mask) {
  ReportRecord r;
  r.report = printed;
  r.report.kind = ReportKind::FormITic;
  // TICs come with no extras of their own, so the surrogate dilution and air volume texts are
  // taken from a default QuanRecordExtras.
  r.sample = SampleRecordOf(parameters, {});
  r.formFields = DataSheetFields(epa);
  r.compounds.reserve(tics.size());
  for (size_t k = 0; k < tics.size(); ++k) {
    const TicResult& t = tics[k];
    CompoundRecord c;
    c.entry = static_cast<int>(k + 1);
    c.kind = CompoundKind::Tic;
    c.casNumber = Text(t.entry.CasNumber);
    c.name = Text(t.entry.CompoundName);
    // For a TIC the amount read is its peak area, while the reported value is the estimated
    // concentration; the two are not in the same units.
    c.amountRead = t.entry.Area;
    c.reported = t.EstConc;
    // The mask shapes the text only; c.reported keeps the number unrounded.
    c.reportedText = Trim(FormatMask(t.EstConc, mask));
    c.flag = Text(t.Q);
    c.units = Text(epa.EpaConcUnits);
    c.ticRetentionTime = Text(t.entry.RetTime);
    r.compounds.push_back(std::move(c));
  }
  return r;
}

ReportRecord ReportRecordOf(const PrintedReport& printed, const MsMsdSample& sample, const MsMsdResults& results) {
  ReportRecord r = MsMsdRecordOf(printed, ReportKind::MsMsdReport, sample);
  r.spikes.reserve(results.lines.size());
  for (const SpikeLine& line : results.lines) r.spikes.push_back(SpikeRecordOf(line));
  return r;
}

ReportRecord ReportRecordOf(const PrintedReport& printed, const MsMsdSample& sample, const FormIIIResults& results) {
  ReportRecord r = MsMsdRecordOf(printed, ReportKind::FormIII, sample);
  // Put in front of the quan file names that MsMsdRecordOf has already stored.
  r.formFields.insert(r.formFields.begin(), {"EpaSampleNo", Text(sample.sampleId)});
  r.spikes.reserve(results.rows.size());
  for (size_t k = 0; k < results.rows.size(); ++k) {
    const FormIIIRow& row = results.rows[k];
    SpikeRecord s = SpikeRecordOf(row.line);
    // The row's own RPD replaces the one SpikeRecordOf took from the line. A missing RPD is stored
    // as 0, and the comment, which replaces any earlier one, is what tells it from a true 0 and
    // keeps JudgeSpikes from judging it.
    s.rpd = row.rpd.value_or(0.0f);
    if (!row.rpd) s.comment = "rpd not computed";
    r.spikes.push_back(std::move(s));
    // Numbered by the row's place from 1, not by s.entry: a third row with quan entry 17 gives
    // RecoveryLimits.3 and RpdLimit.3. JudgeSpikes counts the same way, so its numbers fit these
    // when it is given this record's spikes.
    const std::string n = std::to_string(k + 1);
    r.formFields.push_back({"RecoveryLimits." + n, RecoveryLimitText(row.limits)});
    r.formFields.push_back({"RpdLimit." + n, RpdLimitText(row.limits)});
  }
  // The counts are those the form was computed with, not counted again from the rows.
  r.formFields.push_back({"RpdOutside", CountText(results.rpdsOutside, results.rpdsJudged)});
  r.formFields.push_back({"RecoveryOutside", CountText(results.recoveriesOutside, results.recoveriesJudged)});
  return r;
}

}  // namespace chemrep
