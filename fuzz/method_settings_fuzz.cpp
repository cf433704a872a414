// METHODS.CFG on any bytes, read through the INI reader as a sample and the method settings screen read
// it; a file that reads without a fault checks the holding times of a sample and makes its deliverable
// rows, which must keep the rules of their file but for what the settings leave empty.
#include "core/method_settings_file.h"
#include "lab/edd_test_results.h"
#include "lab/holding_time.h"
#include "lab_fuzz.h"

using namespace chemrep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const MethodSettingsRead read = ReadMethodSettings(fuzz::BytesAsText(data, size));
  for (size_t k = 1; k < read.problems.size(); ++k)
    if (read.problems[k].line < read.problems[k - 1].line || read.problems[k].line < 1) __builtin_trap();
  if (!read.Usable()) return 0;
  Sample sample;
  sample.DateSampled = "12-01-2026";
  sample.DateExtracted = "12-02-2026";
  sample.DateAnalysed = "12/16/26";
  for (const auto& [code, method] : read.settings.methods) {
    for (const char* matrix : {"W", "S", "A"}) {
      EddSampleTest test;
      test.sysSampleCode = "MW-3";
      test.labSampleId = "L26-1216-03";
      test.listCode = code;
      test.matrixCode = matrix;
      test.dateExtracted = sample.DateExtracted;
      test.dateAnalysed = sample.DateAnalysed;
      test.dilutionFactor = "1";
      const HoldingTimeOutcome outcome = CheckHoldingTimes(sample, method.HoldingTimesFor(matrix));
      test.holdingTimeComment = outcome.ResultComment();
      test.holdingTimeExceeded = outcome.Exceeded();
      const std::vector<EddRow> rows = TestResultQcRows(
          test, {{EddResultEntry::Kind::Target, "71-43-2", "Benzene", "", false, "U", 5, "ug/L"}}, read.settings);
      for (const EddProblem& problem : CheckEddRows(*ThreeFileLayout().File("TestResultQC_v3"), rows))
        if (problem.what.find("is empty") == std::string::npos) __builtin_trap();
    }
  }
  return 0;
}
