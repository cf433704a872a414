// Computes the reported values, flags and surrogate recoveries of a sample.
#include "quan/computation.h"

#include <algorithm>

#include "core/error_window.h"
#include "core/name_list.h"
#include "core/program.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "quan/name_list_fill.h"
#include "quan/quan_file_reader.h"
#include "quan/result_review.h"
#include "quan/surrogate_parameters.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {

namespace {

// In EPA mode the computation reports J values and CAS numbers with a 1 percent cutoff; the analyst's
// settings come back when the computation ends, however it ends.
class EpaSettingsGuard {
 public:
  explicit EpaSettingsGuard(Program& p) : settings_(p.settings), active_(p.quan.EpaMode) {
    if (!active_) return;
    jValues_ = settings_.PrintJValues;
    cas_ = settings_.PrintCas;
    cutoff_ = settings_.UJCutoff;
    settings_.PrintJValues = "Y";
    settings_.PrintCas = "Y";
    settings_.UJCutoff = "1";
  }
  ~EpaSettingsGuard() {
    if (!active_) return;
    settings_.PrintJValues = jValues_;
    settings_.PrintCas = cas_;
    settings_.UJCutoff = cutoff_;
  }
  EpaSettingsGuard(const EpaSettingsGuard&) = delete;
  EpaSettingsGuard& operator=(const EpaSettingsGuard&) = delete;

 private:
  Settings& settings_;
  bool active_;
  std::string jValues_, cas_, cutoff_;
};

bool IsOption(const std::string& setting, char option) {
  return !setting.empty() && (setting[0] == option || setting[0] == option + ('a' - 'A'));
}

// The smallest MDL of the target records (from firstTarget on) of the name list, from 9999999.
float SmallestTargetMdl(const RecordImage& list, long firstTarget) {
  float smallest = 9999999.0f;
  const long count = list.Count();
  std::string room;
  for (long r = std::max(1L, firstTarget); r <= count; ++r) {
    const float mdl = Single(Val(NameListEntryFields(list.Bytes(r), room).Mdl));
    if (mdl < smallest) smallest = mdl;
  }
  return smallest;
}

// A list must fit the tables, and hold every internal standard and surrogate the surrogate file
// declares (an empty list, a missing one already reported, simply gives no results).
void RefuseUnfitList(Program& p, const std::string& path, long count) {
  const QuanState& q = p.quan;
  if (count > kMaxCompounds)
    RefuseInput({"Name list has " + std::to_string(count) + " compounds - too many!", path,
                 "CHEMREP handles at most " + std::to_string(kMaxCompounds) + " compounds in a list.",
                 "The sample was not computed."});
  const long needed = static_cast<long>(q.InternalStdCount) + q.SurrogateCount;
  if (count > 0 && count < needed)
    RefuseInput({"Name list is shorter than its surrogate file says!", path,
                 "It has " + std::to_string(count) + " compounds; the surrogate file needs " +
                     std::to_string(q.InternalStdCount) + " + " + std::to_string(q.SurrogateCount) + ".",
                 "The sample was not computed."});
}

}  // namespace

double RoundByMagnitude(double v) {
  const double k0001 = static_cast<double>(0.001f);
  const double k0005 = static_cast<double>(0.005f);
  const double k001 = static_cast<double>(0.01f);
  const double k005 = static_cast<double>(0.05f);
  const double k01 = static_cast<double>(0.1f);
  if (v < k0001) v = Int(v * 1000 + k0005) / 1000;
  if (k001 < v && v < k01) v = Int(v * 100 + k005) / 100;
  if (k01 < v && v < 1) v = Int(v * 10 + 0.5) / 10;
  if (1 < v && v < 100) v = Int(v + 0.5);
  if (100 < v && v < 1000) v = Int(v / 10 + 0.5) * 10;
  if (1000 < v && v < 10000) v = Int(v / 100 + 0.5) * 100;
  if (v > 10000) v = Int(v / 1000 + 0.5) * 1000;
  if (v > 100000) v = Int(v / 10000 + 0.5) * 10000;
  return v;
}

std::string MaskForSmallestLimit(float h, const std::string& current) {
  if (h > 2.0f) return "########";
  if (h >= 0.1f) return "######.#";
  if (h >= 0.01f) return "#####.##";
  if (h >= 0.001f) return "####.###";
  if (h >= 0.0001f) return "###.####";
  if (h >= 0.00001f) return "##.#####";
  return current;
}

void ComputeSample(Program& p) {
  Sample& s = p.sample;
  QuanState& q = p.quan;
  Settings& settings = p.settings;

  // In EPA mode the analyst's settings come back when this function is left.
  const EpaSettingsGuard epaSettings(p);

  // The run file until the quan file names it (the U/J cutoff is taken with the results).
  s.RunFileName = settings.QuanDir + TrimRight(s.QuanFileName);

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
    if (pair != p.heldListPair) {
      LoadSurrogateParameters(p);
      const std::string path = NameListPath(p);
      ReportIfMissing(p, path);
      const RecordImage list = p.referenceFiles.Records(path, kNameListRecord);
      p.heldSmallestMdl =
          SmallestTargetMdl(list, static_cast<long>(q.InternalStdCount) + q.SurrogateCount + 1);
      p.heldListPair = pair;
    }

    // The concentration mask, from the smallest target MDL times the sample factor.
    s.ResultFormat = MaskForSmallestLimit(p.heldSmallestMdl * q.SampleFactor, s.ResultFormat);
  }

  // A file that is no quan report at all would give a clean-looking report of every compound not
  // found: the analyst is told before the review (in a batch run, where its other messages appear).
  if (withoutCompoundTable) WarnNoCompoundTable(p);

  // A list that does not fit is refused before the analyst reviews anything.
  {
    const std::string path = NameListPath(p);
    RefuseUnfitList(p, path, p.referenceFiles.Records(path, kNameListRecord).Count());
  }

  // The analyst reviews the amounts, except in a batch run.
  if (!q.BatchMode) ReviewResults(p);

  ComputeResults(p);
}

void ComputeResults(Program& p) {
  Sample& s = p.sample;
  QuanState& q = p.quan;
  const Settings& settings = p.settings;
  // The U/J cutoff as a fraction (single precision).
  const float cutoff = Single(Val(settings.UJCutoff)) / 100.0f;

  // The name list keeps its directory from now on.
  s.NameListFile = NameListPath(p);
  ReportIfMissing(p, s.NameListFile);
  const RecordImage list = p.referenceFiles.Records(s.NameListFile, kNameListRecord);
  const long n = list.Count();
  RefuseUnfitList(p, s.NameListFile, n);
  const int istd = q.InternalStdCount;
  const int firstTarget = istd + q.SurrogateCount + 1;
  q.ResultCount = static_cast<int16_t>(std::max<long>(0, n - istd));

  // The list's base multiplier and units, from record 1.
  std::string firstRoom;  // record 1 padded when it is short
  const NameListFields first = NameListEntryFields(list.Bytes(1), firstRoom);
  const float multiplier = Single(Val(first.BaseMultiplier));
  s.ListUnits = std::string(first.Units);

  q.FirstTarget = static_cast<int16_t>(firstTarget);

  // One result per surrogate and target record, matched with the quan table entry of the same
  // compound number. The entries are in the name list's order, so the search moves forward and
  // passes over compounds of lower numbers (internal standards, a number listed twice). A target's
  // amount is first scaled to the list's units by the base multiplier, in single precision, and kept
  // as 9 characters of text. The analyst's qualifier comes from the same entry.
  for (ResultEntry& e : q.ResultTable) ResetEntry(e);
  const bool printCas = IsOption(settings.PrintCas, 'Y');
  const bool noJValues = IsOption(settings.PrintJValues, 'N');
  size_t k = 0;         // the result of record r
  size_t position = 0;  // the quan table entry the search has come to
  std::string room;     // a short record padded
  for (long r = istd + 1; r <= n; ++r, ++k) {
    const NameListFields record = NameListEntryFields(list.Bytes(r), room);
    const double mdl = Val(record.Mdl);
    const double limit = static_cast<double>(cutoff) * mdl;
    while (position < q.QuanTable.size() && Val(q.QuanTable[position].Number) < static_cast<double>(r)) ++position;
    double value;
    std::string flag;
    std::string qualifier = Blanks(2);
    bool changed = false;
    if (position < q.QuanTable.size() && Val(q.QuanTable[position].Number) == static_cast<double>(r)) {
      QuanEntry& entry = q.QuanTable[position];
      ++position;
      if (r >= firstTarget) {
        const float scaled = Single(Val(entry.Amount)) * multiplier;
        entry.Amount = Pad(StrSingleFit(scaled, 9), 9);
      }
      qualifier = entry.Qualifier;
      changed = entry.ChangedOnReview;
      const double a = Val(entry.Amount);
      if (a < limit) {
        value = mdl;
        flag = "U";
      } else if (a > limit && a < mdl) {
        value = a;
        flag = "J";
      } else {
        value = a;
      }
    } else {
      value = mdl;
      flag = "U";
    }

    if (r < firstTarget) {
      // Surrogate r - istd (from 1) of the surrogate file.
      const double spike = q.SurrogateSpike[static_cast<size_t>(r - istd - 1)];
      if (spike == 0.0) throw Failure(kDivisionByZero, "surrogate " + std::to_string(r - istd) + " spiked at 0");
      value = static_cast<double>(q.SurrogateDilution) / spike * value * 100;
      flag.clear();
      value = Int(value + 0.5);
    } else {
      value = RoundByMagnitude(value * static_cast<double>(q.SampleFactor));
    }

    double reported = value;
    std::string text = flag;
    if (noJValues && (flag == "U" || flag == "J")) {
      reported = static_cast<double>(q.SampleFactor) * mdl;
      text = "ND";
    }
    text = TrimLeft(text + qualifier + "   ");

    ResultEntry& result = q.ResultTable[k];
    result.CasNumber = printCas ? RightAlign(TrimRight(record.CasNumber), 11) : Blanks(11);
    result.Value = reported;
    result.FlagText = Pad(text, 3);
    AssignPadded(result.CompoundName, record.CompoundName, 30);
    result.ChangedOnReview = changed;
  }
}

}  // namespace chemrep
