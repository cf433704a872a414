// Turns the analyst's settings into report options, and the laboratory's faults into failures.
#include "core/report_settings.h"

#include "text/number.h"

namespace chemrep {

namespace {

bool IsOption(const std::string& setting, char option) {
  return !setting.empty() && (setting[0] == option || setting[0] == option + ('a' - 'A'));
}
bool IsYes(const std::string& option) { return !option.empty() && option[0] == 'Y'; }
bool IsNo(const std::string& option) { return !option.empty() && option[0] == 'N'; }

}  // namespace

ReportOptions ReportOptionsOf(const Settings& set, bool epaMode) {
  ReportOptions o;
  // The computation reads its options in either letter case.
  o.casNumbers = epaMode || IsOption(set.PrintCas, 'Y');
  o.jValues = epaMode || !IsOption(set.PrintJValues, 'N');
  o.cutoff = Single(Val(epaMode ? std::string("1") : set.UJCutoff)) / 100.0f;
  // The printed report reads them as the settings screen writes them.
  o.formI = epaMode;
  o.twoColumns = !epaMode && IsYes(set.TwoColumns);
  o.printSurrogates = !epaMode && IsYes(set.PrintSurrogates);
  o.surrogatesOff = epaMode || IsNo(set.PrintSurrogates);
  o.casColumn = IsYes(set.PrintCas) ? CasColumn::Wide : IsNo(set.PrintCas) ? CasColumn::Omitted : CasColumn::Plain;
  o.footerNd = IsNo(set.PrintJValues);
  o.printDilution = IsYes(set.PrintDilution);
  o.printMoisture = IsYes(set.PrintMoisture);
  o.linesPerPage = static_cast<int>(Int(Val(set.LinesPerPage) + 0.5));
  // A lines-per-page value below 1 stands for the default, as on the settings screen.
  if (o.linesPerPage < 1) o.linesPerPage = 40;
  return o;
}

Failure FailureOf(const LabFault& fault) {
  switch (fault.kind) {
    case LabFault::Kind::Refused: {
      Failure refusal(kSubscriptOutOfRange, fault.detail);
      refusal.lines = fault.lines;
      return refusal;
    }
    case LabFault::Kind::DivisionByZero: return Failure(kDivisionByZero, fault.detail);
    case LabFault::Kind::Overflow: return Failure(kOverflow, fault.detail);
  }
  return Failure(kInternalError, fault.detail);
}

}  // namespace chemrep
