// Makes the deliverable rows of one analysed sample from its results and the method settings.
#include "lab/edd_test_results.h"

#include <cstdio>
#include <optional>

#include "lab/calendar_date.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

// A limit as a deliverable writes it: six significant digits at most, no exponent for lab values.
std::string LimitText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

// The date in the deliverable's form; a date that cannot be read is given as written, for the check to
// name, never guessed.
std::string DateText(const std::string& date, const std::string& time) {
  const std::optional<CalendarDate> read = ReadCalendarDate(date);
  if (!read) return Trim(date);
  return EddDateTime(*read, ReadTimeOfDay(time));
}

// The report's flags as the deliverable's qualifiers: ND is U, and H follows when a holding time was
// exceeded.
std::string Qualifiers(const EddResultEntry& e, bool late) {
  std::string flags = Trim(e.flags);
  if (flags.rfind("ND", 0) == 0) flags = "U" + flags.substr(2);
  if (!e.detected && flags.find('U') == std::string::npos) flags = "U" + flags;
  if (late) flags += "H";
  return flags;
}

}  // namespace

std::vector<EddRow> TestResultQcRows(const EddSampleTest& test, const std::vector<EddResultEntry>& results,
                                     const MethodSettings& settings) {
  static const AnalysisMethod kNone;
  static const MatrixMethod kNoMatrix;
  const AnalysisMethod* found = settings.ForList(test.listCode);
  const AnalysisMethod& method = found ? *found : kNone;
  const MatrixMethod* inMatrix = method.ForMatrix(test.matrixCode);
  const MatrixMethod& matrix = inMatrix ? *inMatrix : kNoMatrix;
  const LabDeliverableSettings& lab = settings.lab;
  const bool soil = Upper(Trim(test.matrixCode)) == "S";

  EddRow common;
  common.Set("sys_sample_code", Trim(test.sysSampleCode))
      .Set("lab_anl_method_name", method.analyticalMethod)
      .Set("analysis_date", DateText(test.dateAnalysed, test.analysisTime))
      .Set("fraction", "T")
      .Set("column_number", "NA")
      .Set("test_type", test.testType)
      .Set("lab_matrix_code", matrix.matrixCode)
      .Set("analysis_location", lab.analysisLocation)
      .Set("basis", soil ? (test.dryWeight ? "Dry" : "Wet") : "")
      .Set("dilution_factor", Trim(test.dilutionFactor))
      .Set("prep_method", method.PrepMethodFor(test.matrixCode))
      .Set("prep_date", method.PrepMethodFor(test.matrixCode).empty() ? "" : DateText(test.dateExtracted, ""))
      .Set("lab_name_code", lab.labNameCode)
      .Set("qc_level", lab.qcLevel)
      .Set("lab_sample_id", Trim(test.labSampleId))
      .Set("percent_moisture", soil ? Trim(test.percentMoisture) : "")
      .Set("subsample_amount", test.subsampleAmount.empty() ? matrix.subsampleAmount : Trim(test.subsampleAmount))
      .Set("subsample_amount_unit", test.subsampleUnit.empty() ? matrix.subsampleUnit : Trim(test.subsampleUnit))
      .Set("result_comment", test.holdingTimeComment)
      .Set("lab_sdg", Trim(test.sdg).empty() ? lab.defaultSdg : Trim(test.sdg));

  const bool late = test.holdingTimeExceeded;
  std::vector<EddRow> rows;
  for (const EddResultEntry& e : results) {
    EddRow row = common;
    const bool surrogate = e.kind == EddResultEntry::Kind::Surrogate;
    const bool standard = e.kind == EddResultEntry::Kind::InternalStandard;
    const bool tic = e.kind == EddResultEntry::Kind::Tic;
    const std::string unit = surrogate ? "%" : (matrix.resultUnit.empty() ? Trim(e.unit) : matrix.resultUnit);
    row.Set("cas_rn", Trim(e.casNumber))
        .Set("chemical_name", Trim(e.chemicalName))
        .Set("result_value", e.detected ? Trim(e.value) : "")
        .Set("result_type_code", surrogate ? "SUR" : standard ? "IS" : tic ? "TIC" : "TRG")
        .Set("tic_retention_time", tic ? e.ticRetentionTime : "")
        .Set("reportable_result", standard ? "No" : "Yes")
        .Set("detect_flag", e.detected ? "Y" : "N")
        .Set("lab_qualifiers", surrogate ? (late ? "H" : "") : Qualifiers(e, late))
        .Set("result_unit", unit)
        .Set("detection_limit_unit", unit);
    // A TIC is estimated, not measured against a detection limit: it has none.
    if (!surrogate && !tic && (!standard || !e.detected)) {
      row.Set("method_detection_limit", LimitText(e.mdl * test.sampleFactor))
          .Set("reporting_detection_limit",
               LimitText(ReportingLimitOf(matrix, e.casNumber, e.chemicalName, e.mdl) * test.sampleFactor));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace chemrep
