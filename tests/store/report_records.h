// Report records for the store's tests and benchmark: a quantitation report of any size, an MS/MSD
// report and a Form I, with numbers that only full precision keeps.
#pragma once
#include <string>

#include "lab/report_record.h"
#include "platform/digest.h"

namespace chemrep::testing {

inline PrintedReport PrintedBy(const std::string& when = "2026-12-22T14:30:05-05:00") {
  PrintedReport p;
  p.printedAt = when;
  p.login = "jdoe";
  p.destination = "|lp -d lab -o raw";
  p.programVersion = "3.10";
  p.printedSha256 = Sha256Hex("the printed bytes of " + when);
  return p;
}

// A quantitation report of a water sample: 2 internal standards, 2 surrogates and the rest targets.
inline ReportRecord QuanRecord(const std::string& sampleNumber, int compounds = 12, const std::string& listCode = "VO",
                               const std::string& dateAnalysed = "12/09/26") {
  ReportRecord r;
  r.report = PrintedBy();
  Sample& h = r.sample.header;
  h.QuanFileName = "SAMPLE1.VO";
  h.ListCode = listCode;
  h.NameListFile = "NAMES." + listCode + "W";
  h.FractionType = "V";
  h.ClientName = "Riverside Water Authority";
  h.LabSampleNumber = sampleNumber;
  h.ClientSampleNumber = "MW-5 " + sampleNumber;
  h.DateReceived = "12-01-2026";
  h.DateSampled = "11-30-2026";
  h.DateExtracted = "12/02/26";
  h.DateAnalysed = dateAnalysed;
  h.MatrixCode = "W";
  h.ListUnits = "ug/L";
  h.Protocol = "CLP";
  h.DilutionText = "2.5";
  h.RunFileName = ">VO1209A::D1";
  h.QuanSampleName = sampleNumber;
  h.AnalysisTime = "14:23:05";
  r.sample.SurrogateDilutionText = "1";
  r.sample.SampleFactor = 2.5f;
  r.sample.SurrogateDilution = 1.0f;
  for (int k = 1; k <= compounds; ++k) {
    CompoundRecord& c = r.compounds.emplace_back();
    c.entry = k;
    c.kind = k <= 2 ? CompoundKind::InternalStandard : k <= 4 ? CompoundKind::Surrogate : CompoundKind::Target;
    c.casNumber = std::to_string(70 + k) + "-43-2";
    c.name = (k <= 2 ? "*Standard " : k <= 4 ? "$Surrogate " : "Target ") + std::to_string(k);
    c.mdl = "1.0";
    c.amountRead = k % 5 == 0 ? std::nullopt : std::optional<double>(0.1 * k + 1.0 / 3.0);
    c.amountScaled = c.amountRead;
    if (c.kind != CompoundKind::InternalStandard) {
      c.reported = 0.1 * k + 0.2;
      c.reportedText = std::to_string(k);
      c.flag = k % 3 == 0 ? "J" : "";
      c.units = c.kind == CompoundKind::Surrogate ? "percent recovery" : "ug/L";
      if (c.kind == CompoundKind::Surrogate) c.recovery = 100.0 / 3.0 + k;
    }
    c.changedOnReview = k == 6;
  }
  return r;
}

}  // namespace chemrep::testing
