// Reads, reviews and computes the current sample: the quan table becomes its results.
#include "quan/computation.h"

#include <algorithm>

#include "core/error_window.h"
#include "core/name_list.h"
#include "core/program.h"
#include "core/report_settings.h"
#include "quan/holding_time_warning.h"
#include "quan/name_list_fill.h"
#include "quan/quan_file_reader.h"
#include "quan/result_review.h"
#include "quan/surrogate_parameters.h"
#include "text/fixed.h"

namespace chemrep {

namespace {

NameList SampleNameList(Program& p, const std::string& path) {
  return NameList{p.files.Records(path, kNameListRecord)};
}

}  // namespace

void ComputeSample(Program& p) {
  Sample& s = p.sample;
  QuanState& q = p.quan;

  // The run file until the quan file names it.
  s.RunFileName = p.settings.QuanDir + TrimRight(s.QuanFileName);

  bool withoutCompoundTable = false;
  {
    // The quan table is read under the "READING QUAN FILES" window. A failure leaves it up under its
    // message; a missing file reported meanwhile has taken it down already.
    ScopedWindow reading(p.windows, kSmallWindow, {18, 7}, kWorkingStyle);
    p.windows.MoveTo(10, 7);
    p.windows.Print("READING QUAN FILES");
    p.windows.SetTextForeground(kTextColor);
    p.windows.SetTextBackground(kTextBack);
    if (q.GcEntryMode) {
      NameListFill(p);
    } else {
      withoutCompoundTable = ReadQuanFile(p) == 0;
    }

    // A new list code or matrix: its surrogate parameters and smallest target MDL. The pair is
    // held once its MDL is known, so a refused surrogate file is read again for the next sample.
    const std::string pair = s.ListCode + s.MatrixCode;
    if (pair != p.carried.listPair) {
      LoadSurrogateParameters(p);
      const std::string path = NameListPath(p);
      ReportIfMissing(p, path);
      const SurrogateFile& surrogates = q.surrogates;
      const NameList list = SampleNameList(p, path);
      const long firstTarget = static_cast<long>(surrogates.InternalStdCount) + surrogates.SurrogateCount + 1;
      std::vector<CarriedToNextSample::ListSmallest>& known = p.carried.smallestMdls;
      auto kept = std::find_if(known.begin(), known.end(),
                               [&](const auto& k) { return k.path == path && k.firstTarget == firstTarget; });
      if (kept == known.end() || &kept->bytes.AllBytes() != &list.records.AllBytes()) {
        if (kept == known.end()) kept = known.insert(known.end(), {path, firstTarget, list.records, 0.0f});
        kept->bytes = list.records;
        kept->smallest = SmallestTargetMdl(list, firstTarget);
      }
      p.carried.smallestTargetMdl = kept->smallest;
      p.carried.listPair = pair;
    }

    // The concentration mask, from the smallest target MDL times the sample factor.
    p.carried.mask = MaskForSmallestLimit(p.carried.smallestTargetMdl * q.SampleFactor, p.carried.mask);
  }

  // A file that is no quan report at all would give a clean-looking report of every compound not
  // found: the analyst is told before the review (in a batch run, where its other messages appear).
  if (withoutCompoundTable) WarnNoCompoundTable(p);
  // A file cut short would print detected compounds as not found.
  if (!q.GcEntryMode) CheckQuanFileWhole(p);

  // A list that does not fit is refused before the analyst reviews anything.
  {
    const std::string path = NameListPath(p);
    const long count = SampleNameList(p, path).Count();
    AsFailures([&] { RefuseUnfitList(count, q.surrogates, path); });
  }

  // The dates are all known now, the date of analysis from the quan file included.
  CheckSampleHoldingTimes(p);

  // The analyst reviews the amounts, except in a batch run, told first of a holding time broken.
  if (!q.BatchMode) ReviewResults(p, HoldingTimeWarning(p));

  ComputeResults(p);
}

void ComputeResults(Program& p) {
  const std::string path = NameListPath(p);
  ReportIfMissing(p, path);
  const NameList list = SampleNameList(p, path);
  const ReportOptions options = ReportOptionsOf(p.settings, p.quan.EpaMode);
  AsFailures([&] {
    QuantifyInto(p.quan.results, p.quan.table, list, p.quan.surrogates, ParametersOf(p), options, path);
  });
  p.carried.mask = p.quan.results.ResultFormat;
  p.sample.ListUnits = p.quan.results.ListUnits;
}

}  // namespace chemrep
