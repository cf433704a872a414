// Makes the rows of the client's deliverable from the reports the laboratory printed and kept.
#include "lab/edd_deliverable.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

#include "lab/calendar_date.h"
#include "lab/edd_test_results.h"
#include "lab/holding_time.h"
#include "text/csv.h"
#include "text/fixed.h"
#include "text/typed_number.h"

namespace chemrep {
namespace {

// A measured amount as the deliverable writes it: six significant digits at most.
std::string AmountText(double v) {
  // Trailing zeros are dropped, so 12.50 becomes "12.5" and 0.123456789 becomes "0.123457".
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

// A percent (recovery, RPD) to one decimal.
std::string PercentText(double v) {
  // Unlike AmountText this keeps the decimal even when it is zero: 98.76 becomes "98.8" and 100
  // becomes "100.0".
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// A date in the deliverable's form at 00:00; a date that cannot be read is given as written, for the
// check to name; a blank date stays blank.
std::string DateText(const std::string& date) {
  const std::optional<CalendarDate> read = ReadCalendarDate(date);
  return read ? EddDateTime(*read, std::nullopt) : Trim(date);
}

// "20261216" of a date that can be read; empty otherwise.
std::string DayStamp(const std::string& date) {
  const std::optional<CalendarDate> read = ReadCalendarDate(date);
  if (!read) return "";
  // The positions below rely on this fixed form: of "12-16-2026" the year starts at 6, the month
  // at 0 and the day at 3, which gives "20261216".
  const std::string mdy = CalendarDateText(*read);  // MM-DD-YYYY
  return mdy.substr(6, 4) + mdy.substr(0, 2) + mdy.substr(3, 2);
}

// Case and blanks at the ends do not count, so " l26-1216-03" equals "L26-1216-03". Two blank
// texts are equal too, so a caller that needs a real value must test for blank itself.
bool SameText(std::string_view a, std::string_view b) { return Upper(Trim(a)) == Upper(Trim(b)); }

// The first field of that name, or null when the report keeps none, which callers take as nothing
// to say. The pointer points into the report and lasts only as long as its form fields stay
// unchanged.
const FormField* FieldNamed(const ReportRecord& r, std::string_view name) {
  for (const FormField& f : r.formFields)
    if (f.name == name) return &f;
  return nullptr;
}

// ParentOf and CompoundNamed pass over reports of other kinds, so an MS/MSD report among the
// others is never taken as a parent or searched for names.
bool IsQuanReport(const ReportRecord& r) {
  return r.report.kind == ReportKind::QuantitationReport || r.report.kind == ReportKind::FormI;
}

// A target reported at its limit: the report's U, or ND (with a qualifier after it).
bool NotDetected(const CompoundRecord& c) { return c.flag.rfind('U', 0) == 0 || c.flag.rfind("ND", 0) == 0; }

// Turns one compound of a report into the form TestResultQcRows takes. What counts as the value
// depends on the kind of compound; `detected` is set here for targets only, and the other kinds
// keep its default. A detection limit that cannot be read becomes 0.
EddResultEntry EntryOf(const CompoundRecord& c) {
  EddResultEntry e;
  e.casNumber = c.casNumber;
  e.chemicalName = c.name;
  e.flags = c.flag;
  e.mdl = ReadNumber(c.mdl, NumberKind::Decimal).value_or(0.0);
  e.unit = c.units;
  switch (c.kind) {
    case CompoundKind::Target:
      e.kind = EddResultEntry::Kind::Target;
      // The printed text is passed on as it stands, not made again from a number, so the
      // deliverable shows the same digits as the report.
      e.value = c.reportedText;
      e.detected = !NotDetected(c);
      break;
    case CompoundKind::Surrogate:
      e.kind = EddResultEntry::Kind::Surrogate;
      // The printed text comes first; without it the stored recovery is written to one decimal,
      // and with neither the value stays empty.
      e.value = !c.reportedText.empty() ? c.reportedText : c.recovery ? PercentText(*c.recovery) : "";
      break;
    case CompoundKind::InternalStandard:
      e.kind = EddResultEntry::Kind::InternalStandard;
      // EddRowsOf leaves out internal standards without an amount before it calls this, so the
      // empty text only guards other callers.
      e.value = c.amountRead ? AmountText(*c.amountRead) : "";
      break;
    case CompoundKind::Tic: {
      e.kind = EddResultEntry::Kind::Tic;
      e.value = c.reportedText;
      // Retention times are typed in minutes ("12.34") or minutes and seconds ("12:20").
      if (const std::optional<double> minutes = RetentionMinutes(c.ticRetentionTime)) {
        // Both ways of typing end as decimal minutes: "12:20" is 12 + 20/60 and is written
        // "12.333". A time that cannot be read leaves the entry's retention time as it was.
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", *minutes);
        e.ticRetentionTime = text;
      }
      break;
    }
  }
  return e;
}

// The test of a report's sample that every result row of it shares.
EddSampleTest TestOf(const ReportRecord& r, const MethodSettings& settings) {
  // The header's texts are copied as typed, dates included. The MS/MSD branch of EddRowsOf calls
  // this with the parent report and then replaces what belongs to the spiked run, so a field added
  // here may need replacing there too.
  const Sample& h = r.sample.header;
  EddSampleTest t;
  t.sysSampleCode = h.ClientSampleNumber;
  t.labSampleId = h.LabSampleNumber;
  t.listCode = h.ListCode;
  t.matrixCode = h.MatrixCode;
  t.dateExtracted = h.DateExtracted;
  t.dateAnalysed = h.DateAnalysed;
  t.analysisTime = h.AnalysisTime;
  t.dilutionFactor = h.DilutionText;
  t.percentMoisture = h.MoistureText;
  t.dryWeight = r.sample.MoistureCorrected;
  t.sampleFactor = r.sample.SampleFactor;
  t.sdg = SdgOf(r, settings);
  // An air sample's portion is the volume the analyst typed, in mL.
  if (SameText(h.MatrixCode, "A") && !Trim(r.sample.AirVolumeText).empty()) {
    t.subsampleAmount = r.sample.AirVolumeText;
    t.subsampleUnit = "mL";
  }
  if (const FormField* held = FieldNamed(r, kHoldingTimeField)) {
    // The comment is kept whatever it says; only the flag below depends on whether its words say
    // that a time was exceeded.
    t.holdingTimeComment = held->value;
    t.holdingTimeExceeded = ResultCommentSaysExceeded(held->value);
  }
  return t;
}

// The quantitation report of the same lab sample number and method as an MS/MSD report: its parent.
const ReportRecord* ParentOf(const ReportRecord& msMsd, const std::vector<ReportRecord>& others) {
  // The first match in the order of `others` wins. A report without a client sample number is
  // passed over, because the sample code of the MS row is built from that number.
  const Sample& h = msMsd.sample.header;
  for (const ReportRecord& o : others)
    if (IsQuanReport(o) && SameText(o.sample.header.LabSampleNumber, h.LabSampleNumber) &&
        SameText(o.sample.header.ListCode, h.ListCode) && !Trim(o.sample.header.ClientSampleNumber).empty())
      return &o;
  return nullptr;
}

// A spiked compound by its name in the name lists of the reports of its method.
const CompoundRecord* CompoundNamed(std::string_view name, std::string_view listCode,
                                    const std::vector<ReportRecord>& others) {
  // Any quantitation report of the method will do, not just the parent's, since only the CAS
  // number and the units are taken from it. An entry without a CAS number is skipped so that a
  // later report can still supply one.
  for (const ReportRecord& o : others) {
    if (!IsQuanReport(o) || !SameText(o.sample.header.ListCode, listCode)) continue;
    for (const CompoundRecord& c : o.compounds)
      if (SameText(c.name, name) && !Trim(c.casNumber).empty()) return &c;
  }
  return nullptr;
}

// "*" where a value is outside its limits, empty where it is inside or there is no limit.
std::string Status(double v, const std::optional<double>& low, const std::optional<double>& high) {
  // A value equal to a limit is inside: with limits 70 and 130, 130 gives an empty text and 130.5
  // gives "*". The stored value is compared, not its rounded text. A limit that is not set cannot
  // be broken.
  return (low && v < *low) || (high && v > *high) ? "*" : "";
}

// Fills the qc_ columns of one result row from its spike record. The record holds one sample
// amount and one amount added, so the MS and its duplicate share both; only the measured amounts
// and recoveries differ. The two detection limits are emptied, replacing what TestResultQcRows may
// have put there.
void SetSpikeColumns(EddRow& row, const SpikeRecord& s, const SpikeLimits* limits) {
  row.Set("method_detection_limit", "")
      .Set("reporting_detection_limit", "")
      .Set("qc_original_conc", AmountText(s.sampleAmount))
      .Set("qc_spike_added", AmountText(s.spikeAdded))
      .Set("qc_spike_measured", AmountText(s.msAmount))
      .Set("qc_spike_recovery", PercentText(s.msRecovery))
      .Set("qc_dup_original_conc", AmountText(s.sampleAmount))
      .Set("qc_dup_spike_added", AmountText(s.spikeAdded))
      .Set("qc_dup_spike_measured", AmountText(s.msdAmount))
      .Set("qc_dup_spike_recovery", PercentText(s.msdRecovery))
      .Set("qc_rpd", PercentText(s.rpd));
  // Without limits the status columns are not written at all. With limits, each one that is set
  // goes into its column, and a side without a limit is simply not judged.
  if (!limits) return;
  if (limits->recoveryLow) row.Set("qc_spike_lcl", AmountText(*limits->recoveryLow));
  if (limits->recoveryHigh) row.Set("qc_spike_ucl", AmountText(*limits->recoveryHigh));
  if (limits->rpdMax) row.Set("qc_rpd_cl", AmountText(*limits->rpdMax));
  row.Set("qc_spike_status", Status(s.msRecovery, limits->recoveryLow, limits->recoveryHigh))
      .Set("qc_dup_spike_status", Status(s.msdRecovery, limits->recoveryLow, limits->recoveryHigh))
      .Set("qc_rpd_status", Status(s.rpd, std::nullopt, limits->rpdMax));
}

// The frozen QC limits kept with a report under `limitsField` ("84.4-114.9", or an RPD's "<= 24.3") into
// its columns, and the status kept under `statusField` ("outside" or "within") as "*" or empty; nothing
// when the report keeps no judgement under statusField.
void SetKeptQc(EddRow& row, const ReportRecord& r, const std::string& limitsField, const char* lowColumn,
               const char* highColumn, const std::string& statusField, const char* statusColumn) {
  // The status field decides whether there is a kept judgement. Without it the row is left
  // untouched, so limits set earlier from the method settings stay in place.
  const FormField* status = FieldNamed(r, statusField);
  if (!status) return;
  if (const FormField* limits = FieldNamed(r, limitsField)) {
    const std::string text = Trim(limits->value);
    // An RPD has an upper limit only: "<= 24.3" puts "24.3" into the high column and leaves the
    // low one alone.
    if (text.rfind("<=", 0) == 0) {
      row.Set(highColumn, Trim(text.substr(2)));
    } else if (const size_t dash = text.find('-', 1); dash != std::string::npos) {
      // "84.4-114.9" splits at position 4 into "84.4" and "114.9". The low column may be null, as
      // in the RPD call, and is then not written.
      if (lowColumn) row.Set(lowColumn, Trim(text.substr(0, dash)));
      row.Set(highColumn, Trim(text.substr(dash + 1)));
    }
  }
  // Any word other than "outside" gives an empty status, which replaces a "*" set earlier.
  row.Set(statusColumn, Trim(status->value) == "outside" ? "*" : "");
}

// The outcome of the frozen QC limits kept with an MS/MSD report, in place of METHODS.CFG's limits.
void SetKeptSpikeQc(EddRow& row, const ReportRecord& r, size_t position) {
  // Positions count from 0 but the field names from 1, so the first spike reads
  // "QcRecoveryLimits.1" and "QcMsStatus.1".
  const std::string n = std::to_string(position + 1);
  SetKeptQc(row, r, "QcRecoveryLimits." + n, "qc_spike_lcl", "qc_spike_ucl", "QcMsStatus." + n, "qc_spike_status");
  // The duplicate is judged by the same recovery limits, so the same two limit columns are written
  // again with the same texts. They are thus filled even when only one of the two statuses was
  // kept.
  SetKeptQc(row, r, "QcRecoveryLimits." + n, "qc_spike_lcl", "qc_spike_ucl", "QcMsdStatus." + n,
            "qc_dup_spike_status");
  SetKeptQc(row, r, "QcRpdLimit." + n, nullptr, "qc_rpd_cl", "QcRpdStatus." + n, "qc_rpd_status");
}

// The batch rows of a test: the six columns of its first result, then the batch's type and id.
std::vector<EddRow> BatchRowsOf(const std::vector<EddRow>& results, const Sample& h, const AnalysisMethod* method) {
  // Without a result there is no test to copy the key from, hence no batch either.
  if (results.empty()) return {};
  EddRow key;
  // The key is copied from a finished result row and not built again, so batch and result rows
  // agree in all six columns and can be joined.
  for (const char* column :
       {"sys_sample_code", "lab_anl_method_name", "analysis_date", "fraction", "column_number", "test_type"})
    key.Set(column, std::string(results.front().Get(column)));
  const std::string code = Upper(Trim(h.ListCode));
  std::vector<EddRow> batches;
  const std::string analysed = DayStamp(h.DateAnalysed);
  // The analysis batch is given even when the date cannot be read. Its id is then empty, and as
  // test_batch_id is required, the check names it. A list code "voa" analysed on 12-16-2026 gives
  // "VOA-A-20261216".
  batches.push_back(EddRow(key).Set("test_batch_type", "Analysis")
                        .Set("test_batch_id", analysed.empty() ? "" : code + "-A-" + analysed));
  const std::string extracted = DayStamp(h.DateExtracted);
  // The preparation batch, by contrast, is left out altogether when the method has no preparation
  // for this matrix or the extraction date cannot be read.
  if (method && !method->PrepMethodFor(h.MatrixCode).empty() && !extracted.empty())
    batches.push_back(EddRow(key).Set("test_batch_type", "Prep").Set("test_batch_id", code + "-P-" + extracted));
  return batches;
}

// The sample code is passed apart from the header because an MS sample has its own code but takes
// its dates from the parent. Without a matrix of the method the matrix code is empty, which the
// check reports because that column is required.
EddRow SampleRowOf(const std::string& sysSampleCode, const Sample& h, const std::string& sdg,
                   const MatrixMethod* matrix, const MethodSettings& settings) {
  EddRow row;
  row.Set("#data_provider", settings.lab.dataProvider)
      .Set("sys_sample_code", Trim(sysSampleCode))
      .Set("sample_matrix_code", matrix ? matrix->matrixCode : "")
      .Set("sample_type_code", "N")
      .Set("sample_delivery_group", sdg)
      .Set("sample_date", DateText(h.DateSampled))
      .Set("sample_receipt_date", DateText(h.DateReceived));
  return row;
}

// Falls back step by step: number and file name, then whichever of the two there is, then a fixed
// phrase, so a message always has something to call the sample.
std::string WhoIs(const Sample& h) {
  const std::string lab = Trim(h.LabSampleNumber), quan = Trim(h.QuanFileName);
  if (lab.empty()) return quan.empty() ? "a sample with no number" : quan;
  return quan.empty() ? lab : lab + " (" + quan + ")";
}

// A row with only the columns of the file.
EddRow OnlyColumnsOf(const EddFileLayout& file, const EddRow& row) {
  // CheckEddRows objects to a column the file does not have. One result row serves both LabTest
  // and LabResult, so each file must take just its own part. Empty texts are dropped, which
  // changes nothing for Get.
  EddRow only;
  for (const EddColumn* column : file.columns)
    if (const std::string_view text = row.Get(column->name); !text.empty()) only.Set(column->name, std::string(text));
  return only;
}

bool HasColumn(const EddFileLayout& file, std::string_view name) {
  // EddFileRows tells the sort of a file by the columns it has, so these names must match the
  // layout's exactly.
  return std::any_of(file.columns.begin(), file.columns.end(), [&](const EddColumn* c) { return c->name == name; });
}

// The six columns that name a test, as one text.
std::string TestKey(const EddRow& row) {
  // The separator after each text keeps different keys apart: without it "AB" followed by "C"
  // would equal "A" followed by "BC".
  std::string key;
  for (const char* column :
       {"sys_sample_code", "lab_anl_method_name", "analysis_date", "fraction", "column_number", "test_type"})
    key += std::string(row.Get(column)) + '\x1f';
  return key;
}

}  // namespace

std::string SdgOf(const ReportRecord& report, const MethodSettings& settings) {
  if (const FormField* sdg = FieldNamed(report, "EpaSdgNo"); sdg && !Trim(sdg->value).empty()) return Trim(sdg->value);
  return settings.lab.defaultSdg;
}

// Two ways through: reports other than MS/MSD give a row per compound and return early; an MS/MSD
// report borrows its sample's data from the parent and gives a row per spike. Both let
// TestResultQcRows make the rows, then add the QC columns by position, and make the batches last
// because these copy their key from the first result.
EddReportRows EddRowsOf(const ReportRecord& report, const std::vector<ReportRecord>& others,
                        const MethodSettings& settings) {
  const Sample& h = report.sample.header;
  const AnalysisMethod* method = settings.ForList(h.ListCode);
  const MatrixMethod* matrix = method ? method->ForMatrix(h.MatrixCode) : nullptr;
  EddReportRows rows;
  rows.who = WhoIs(h);
  if (report.report.kind != ReportKind::MsMsdReport) {
    EddSampleTest test = TestOf(report, settings);
    std::vector<EddResultEntry> entries;
    std::vector<const CompoundRecord*> compounds;
    for (const CompoundRecord& c : report.compounds)
      if (c.kind != CompoundKind::InternalStandard || c.amountRead) {
        // Entries and compounds grow together, so the same index names the same compound in both.
        // The loop below relies on this, and on the result rows coming in the order of the
        // entries.
        entries.push_back(EntryOf(c));
        compounds.push_back(&c);
      }
    rows.results = TestResultQcRows(test, entries, settings);
    // A surrogate judged against the laboratory's frozen QC limits when it was printed.
    for (size_t k = 0; k < rows.results.size() && k < compounds.size(); ++k)
      if (compounds[k]->kind == CompoundKind::Surrogate) {
        // The kept fields are named by the compound's own entry number and not by k, which shifts
        // once an internal standard has been left out.
        const std::string n = std::to_string(compounds[k]->entry);
        SetKeptQc(rows.results[k], report, "QcLimits." + n, "qc_spike_lcl", "qc_spike_ucl", "QcStatus." + n,
                  "qc_spike_status");
      }
    rows.sample = SampleRowOf(h.ClientSampleNumber, h, test.sdg, matrix, settings);
    rows.batches = BatchRowsOf(rows.results, h, method);
    return rows;
  }

  const ReportRecord* parent = ParentOf(report, others);
  const std::string parentCode = Trim(parent ? parent->sample.header.ClientSampleNumber : h.LabSampleNumber);
  // The parent supplies matrix, moisture, extraction date and SDG. The lines that follow must come
  // after this call, as they replace what belongs to the parent's own run.
  EddSampleTest test = TestOf(parent ? *parent : report, settings);
  test.sysSampleCode = parentCode + "-MS";
  test.labSampleId = h.LabSampleNumber;
  test.dateAnalysed = h.DateAnalysed;
  // The time belongs to the parent's analysis and must not be joined to the date of this one.
  test.analysisTime.clear();
  test.dilutionFactor = AmountText(report.sample.SampleFactor);
  test.sampleFactor = report.sample.SampleFactor;
  // What the holding-time check said of the parent is not carried over to the spiked rows.
  test.holdingTimeComment.clear();
  test.holdingTimeExceeded = false;
  std::vector<EddResultEntry> entries;
  std::vector<const SpikeLimits*> limits;
  for (const SpikeRecord& s : report.spikes) {
    EddResultEntry e;
    const CompoundRecord* named = CompoundNamed(s.name, h.ListCode, others);
    e.casNumber = named ? named->casNumber : "";
    e.chemicalName = s.name;
    e.value = AmountText(s.msAmount);
    e.unit = named ? named->units : "";
    entries.push_back(e);
    // A null entry is pushed as well, so that limits stay in step with report.spikes.
    limits.push_back(matrix ? SpikeLimitsOf(*matrix, e.casNumber, s.name) : nullptr);
  }
  rows.results = TestResultQcRows(test, entries, settings);
  for (size_t k = 0; k < rows.results.size(); ++k) {
    // The order matters: the limits of the settings go in first, then any kept judgement of the
    // report replaces them.
    SetSpikeColumns(rows.results[k], report.spikes[k], limits[k]);
    SetKeptSpikeQc(rows.results[k], report, k);
  }
  rows.sample = SampleRowOf(test.sysSampleCode, parent ? parent->sample.header : h, test.sdg, matrix, settings);
  // Set replaces the type "N" that SampleRowOf has just written.
  rows.sample.Set("sample_type_code", "MS").Set("parent_sample_code", parentCode);
  // A copy, so the report stays unchanged. It has the MS/MSD report's own analysis date but the
  // parent's extraction date, which puts both in the same preparation batch.
  Sample batchSample = h;
  if (parent) batchSample.DateExtracted = parent->sample.header.DateExtracted;
  rows.batches = BatchRowsOf(rows.results, batchSample, method);
  return rows;
}

// Checks against the 3-file layout whichever layout is delivered later, since EddReportRows holds
// its rows by those files. Row numbers in the gaps count within each of the three files.
std::vector<EddGap> CheckEddReportRows(const EddReportRows& rows) {
  const EddLayout& layout = ThreeFileLayout();
  std::vector<EddGap> gaps;
  auto check = [&](std::string_view fileName, const std::vector<EddRow>& fileRows) {
    // File returns null for an unknown name, so the names passed below must be those of
    // ThreeFileLayout.
    const EddFileLayout& file = *layout.File(fileName);
    for (EddProblem& p : CheckEddRows(file, fileRows)) {
      // This reads the wording of ValueProblem, so the two must change together. "is empty, and a
      // deliverable must give it" counts as missing; a text joined by ";" to a broken condition
      // does not, nor does "must not be empty when ...".
      const bool missing = p.what.rfind("is empty", 0) == 0 && p.what.find(';') == std::string::npos;
      gaps.push_back({std::string(fileName), std::move(p), missing});
    }
  };
  check("Sample_v3", {rows.sample});
  check("TestResultQC_v3", rows.results);
  check("Batch_v3", rows.batches);
  return gaps;
}

std::vector<std::vector<EddRow>> EddFileRows(const EddLayout& layout, const std::vector<EddReportRows>& reports) {
  std::vector<std::vector<EddRow>> files;
  for (const EddFileLayout& file : layout.files) {
    std::vector<EddRow>& rows = files.emplace_back();
    // Keys already written to this file, across all reports. What a key is made of depends on the
    // sort of file.
    std::set<std::string> taken;
    for (const EddReportRows& report : reports) {
      if (HasColumn(file, "sample_type_code")) {
        if (taken.insert(std::string(report.sample.Get("sys_sample_code"))).second)
          rows.push_back(OnlyColumnsOf(file, report.sample));
      } else if (HasColumn(file, "test_batch_type")) {
        // A sample's TIC sheet shares the batches of its analysis: each batch row once.
        for (const EddRow& row : report.batches) {
          std::string key;
          // The whole row in the file's columns is the key, so two batches of one test both stay
          // and only exact repeats go.
          for (const std::string& field : EddFields(file, row)) key += field + '\x1f';
          if (taken.insert(key).second) rows.push_back(OnlyColumnsOf(file, row));
        }
      } else {
        // A file with test columns but no cas_rn, as LabTest, gets one row per test. Files with
        // cas_rn take every result, and the key is then not even looked up.
        const bool perTest = !HasColumn(file, "cas_rn");
        for (const EddRow& row : report.results)
          if (!perTest || taken.insert(TestKey(row)).second) rows.push_back(OnlyColumnsOf(file, row));
      }
    }
  }
  return files;
}

std::string EddFileText(const EddFileLayout& file, const std::vector<EddRow>& rows) {
  std::string text = CsvRecord(EddHeader(file));
  // EddFields gives an empty text for a column the row lacks, so each record has as many fields as
  // the header.
  for (const EddRow& row : rows) text += CsvRecord(EddFields(file, row));
  return text;
}

EddFileRead ReadEddFileText(std::string_view text) {
  EddFileRead read;
  std::vector<std::vector<std::string>> records = ReadCsvRecords(text);
  // An empty text gives neither header nor rows; the line below needs at least one record.
  if (records.empty()) return read;
  read.header = std::move(records.front());
  for (size_t r = 1; r < records.size(); ++r) {
    EddRow& row = read.rows.emplace_back();
    for (size_t i = 0; i < records[r].size(); ++i) {
      // Empty fields are not stored, as Get returns an empty text for them anyway.
      if (records[r][i].empty()) continue;
      // In a file with two header names, a third field is kept as "column 3". CheckEddRows then
      // reports it as no column of the file instead of it being lost.
      row.Set(i < read.header.size() ? read.header[i] : "column " + std::to_string(i + 1), std::move(records[r][i]));
    }
  }
  return read;
}

std::string_view EddFormatName(const EddLayout& layout) {
  // Layouts are told apart by address, so pass the reference FourFileLayout returns; a copy of it
  // would be named as the 3-file format.
  return &layout == &FourFileLayout() ? "EFWEDD" : "EQuIS_3file";
}

std::string EddArchiveName(std::string_view id, std::string_view facility, const EddLayout& layout) {
  return std::string(id) + "." + std::string(facility) + "." + std::string(EddFormatName(layout)) + ".zip";
}

std::string EddMemberName(std::string_view id, std::string_view facility, const EddFileLayout& file) {
  return std::string(id) + "." + std::string(facility) + "." + std::string(file.name) + ".txt";
}

}  // namespace chemrep
