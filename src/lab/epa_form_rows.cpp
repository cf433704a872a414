// Makes the CSV rows and record fields of the Form V tune report and the Form I sheet of TICs.
#include "lab/epa_form_rows.h"

#include "lab/tune_criteria.h"
#include "text/csv.h"
#include "text/fixed.h"

namespace chemrep {

// Turns a tune check with the runs it covers, and a sheet of TICs, into CSV text and record
// fields. FormVCsv puts two kinds of row under one header of sixteen columns: five names of the
// tune run, the row's kind, five columns for a mass and five for a run, so each kind leaves the
// other's five empty. FormVFields gives the same tune as name and value pairs and adds the verdict
// of the whole check. The functions share no state and can be called in any order.
std::string FormVCsv(const TuneRunNames& run, const TuneCheck& check, const std::vector<AnalysedRun>& runs) {
  std::string out = CsvRecord({"compound", "lab_file_id", "instrument_id", "injection_date", "injection_time",
                               "row", "mass", "of_mass", "percent", "criterion", "passes", "epa_sample_no",
                               "lab_sample_id", "run_lab_file_id", "date_analysed", "time_analysed"});
  const std::vector<std::string> head = {run.compound, Trim(run.labFileId), Trim(run.instrumentId),
                                         Trim(run.injectionDate), Trim(run.injectionTime)};
  for (const TuneRow& r : check.rows) {
    std::vector<std::string> fields = head;
    // Five names and these eleven texts fill the sixteen columns; the empty ones hold the run's
    // places, so a new header column needs a text here and in the run rows.
    fields.insert(fields.end(), {"mass", std::to_string(r.mass), std::to_string(r.reference), PercentText(r),
                                 r.criterion ? CriterionText(*r.criterion) : "", r.passes ? "yes" : "no", "", "", "",
                                 "", ""});
    out += CsvRecord(fields);
  }
  for (const AnalysedRun& a : runs) {
    std::vector<std::string> fields = head;
    // Without the five empty texts the EPA sample number would land under "mass".
    fields.insert(fields.end(), {"run", "", "", "", "", "", Trim(a.EpaSampleNo), Trim(a.LabSampleId),
                                 Trim(a.LabFileId), Trim(a.DateAnalysed), Trim(a.TimeAnalysed)});
    out += CsvRecord(fields);
  }
  return out;
}

std::vector<FormField> FormVFields(const TuneRunNames& run, const TuneCheck& check,
                                   const std::vector<AnalysedRun>& runs) {
  std::vector<FormField> fields = {{"Compound", run.compound},
                                   {"LabFileId", Trim(run.labFileId)},
                                   {"InstrumentId", Trim(run.instrumentId)},
                                   {"InjectionDate", Trim(run.injectionDate)},
                                   {"InjectionTime", Trim(run.injectionTime)},
                                   {"TunePasses", check.Passes() ? "yes" : "no"}};
  for (const TuneRow& r : check.rows)
    fields.push_back({"m/z " + std::to_string(r.mass), PercentText(r) + (r.passes ? " passes" : " fails")});
  for (size_t k = 0; k < runs.size(); ++k) {
    const AnalysedRun& a = runs[k];
    // The bars stay when a text is empty, so the parts keep their positions: a run with nothing
    // filled in gives "||| ".
    fields.push_back({"Run " + std::to_string(k + 1), Trim(a.EpaSampleNo) + "|" + Trim(a.LabSampleId) + "|" +
                                                          Trim(a.LabFileId) + "|" + Trim(a.DateAnalysed) + " " +
                                                          Trim(a.TimeAnalysed)});
  }
  return fields;
}

std::string FormITicCsv(const std::string& epaSampleNo, const std::string& labSampleId,
                        const std::vector<CompoundRecord>& tics) {
  std::string out = CsvRecord({"epa_sample_no", "lab_sample_id", "number", "cas_number", "compound",
                               "retention_time", "estimated_concentration", "q", "units"});
  for (const CompoundRecord& c : tics)
    out += CsvRecord({Trim(epaSampleNo), Trim(labSampleId), std::to_string(c.entry), c.casNumber, c.name,
                      c.ticRetentionTime, c.reportedText, c.flag, c.units});
  return out;
}

std::string FormCsvFileName(const std::string& form, const std::string& name) {
  std::string cleaned = Trim(name);
  for (char& c : cleaned) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '_' || c == '-';
    // Works byte by byte, so a two-byte UTF-8 letter becomes two underscores; "A/B 1" becomes
    // "A_B_1".
    if (!plain) c = '_';
  }
  while (!cleaned.empty() && cleaned.front() == '.') cleaned.erase(0, 1);
  // An empty name drops the dash too, giving "FORMV.csv". The form's own text is not cleaned, so
  // callers must pass plain characters.
  return form + (cleaned.empty() ? "" : "-" + cleaned) + ".csv";
}

}  // namespace chemrep
