// Computes the reported values, flags and surrogate recoveries of a sample.
#include "lab/results.h"

#include <algorithm>

#include "lab/lab_fault.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {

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

Results Quantify(const QuanTable& table, const NameList& list, const SurrogateFile& surrogates,
                 const SampleParameters& parameters, const ReportOptions& options, const std::string& listPath) {
  Results results;
  QuantifyInto(results, table, list, surrogates, parameters, options, listPath);
  return results;
}

void QuantifyInto(Results& results, const QuanTable& table, const NameList& list, const SurrogateFile& surrogates,
                  const SampleParameters& parameters, const ReportOptions& options, const std::string& listPath) {
  const long n = list.Count();
  RefuseUnfitList(n, surrogates, listPath);
  const int istd = surrogates.InternalStdCount;
  const int firstTarget = istd + surrogates.SurrogateCount + 1;
  const float cutoff = options.cutoff;
  const float sampleFactor = parameters.SampleFactor;

  results.InternalStdCount = istd;
  results.SurrogateCount = surrogates.SurrogateCount;
  results.FirstTarget = firstTarget;
  results.smallestTargetMdl = parameters.smallestTargetMdl;
  results.ResultFormat = MaskForSmallestLimit(parameters.smallestTargetMdl * sampleFactor, parameters.previousMask);

  // The list's base multiplier and units, from record 1.
  std::string room;  // a short record padded
  const NameListFields first = list.Fields(1, room);
  const float multiplier = Single(Val(first.BaseMultiplier));
  results.ListUnits = std::string(first.Units);

  // One result per surrogate and target record, matched with the quan table entry of the same
  // compound number. The entries are in the name list's order, so the search moves forward and
  // passes over compounds of lower numbers (internal standards, a number listed twice).
  results.compounds.resize(static_cast<size_t>(std::max(0L, n)));
  size_t position = 0;  // the quan table entry the search has come to
  const size_t entries = table.entries.size();
  // The compound number of the entry at `position`, read once per entry.
  double number = entries > 0 ? table.entries[0].Number.value() : 0.0;
  const auto advance = [&] {
    ++position;
    number = position < entries ? table.entries[position].Number.value() : 0.0;
  };
  for (long r = 1; r <= n; ++r) {
    const NameListFields record = list.Fields(r, room);
    ResultEntry& result = results.compounds[static_cast<size_t>(r - 1)];
    // Every field is set anew: the entry may hold the compound of an earlier sample.
    // The record's fields are of their full widths (a short record is padded).
    AssignPadded(result.ListCasNumber, record.CasNumber, record.CasNumber.size());
    AssignPadded(result.CompoundName, record.CompoundName, 30);
    AssignPadded(result.Mdl, record.Mdl, record.Mdl.size());
    result.found = false;
    result.AmountRead = 0.0;
    result.AmountScaled = 0.0;
    result.ChangedOnReview = false;
    result.NotDetected = false;
    const double wanted = static_cast<double>(r);
    while (position < entries && number < wanted) advance();
    const bool matched = position < entries && number == wanted;
    if (r <= istd) {
      // An internal standard is not reported; the amount the run found of it is kept with the results.
      result.kind = CompoundKind::InternalStandard;
      AssignBlanks(result.CasNumber, 11);
      result.Value = 0.0;
      result.FlagText.clear();
      if (matched) {
        result.found = true;
        result.AmountRead = table.entries[position].Amount.value();
        result.AmountScaled = result.AmountRead;
        result.ChangedOnReview = table.entries[position].ChangedOnReview;
        advance();
      }
      continue;
    }
    result.kind = r < firstTarget ? CompoundKind::Surrogate : CompoundKind::Target;

    const double mdl = Val(record.Mdl);
    const double limit = static_cast<double>(cutoff) * mdl;
    double value;
    std::string_view flag;
    std::string_view qualifier = "  ";
    if (matched) {
      const QuanEntry& entry = table.entries[position];
      advance();
      result.found = true;
      result.AmountRead = entry.Amount.value();
      // A target's amount is first scaled to the list's units and rounded to what 9 characters of
      // text hold.
      result.AmountScaled =
          r >= firstTarget ? SingleFitValue(Single(result.AmountRead) * multiplier, 9) : result.AmountRead;
      qualifier = entry.Qualifier;
      result.ChangedOnReview = entry.ChangedOnReview;
      const double a = result.AmountScaled;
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
      const size_t k = static_cast<size_t>(r - istd - 1);
      const double spike = k < surrogates.SurrogateSpike.size() ? surrogates.SurrogateSpike[k] : 0.0;
      if (spike == 0.0)
        throw LabFault{LabFault::Kind::DivisionByZero, "surrogate " + std::to_string(r - istd) + " spiked at 0", {}};
      value = static_cast<double>(parameters.SurrogateDilution) / spike * value * 100;
      flag = {};
      value = Int(value + 0.5);
    } else {
      value = RoundByMagnitude(value * static_cast<double>(sampleFactor));
    }

    double reported = value;
    result.NotDetected = flag == "U";
    if (!options.jValues && (flag == "U" || flag == "J")) {
      reported = static_cast<double>(sampleFactor) * mdl;
      flag = "ND";
      result.NotDetected = true;
    }
    // The flag and the qualifier, the blanks before them dropped, in 3 characters.
    char flagText[3];
    size_t flagLength = 0;
    for (const std::string_view part : {flag, qualifier})
      for (const char c : part)
        if (flagLength < 3 && (flagLength > 0 || c != ' ')) flagText[flagLength++] = c;
    AssignPadded(result.FlagText, std::string_view(flagText, flagLength), 3);

    if (options.casNumbers) {
      // Right-aligned in 11 characters, the blanks after it dropped.
      const std::string_view cas = record.CasNumber;
      if (cas.size() == 11 && cas.back() != ' ') {
        // Right-aligned as the list holds it.
        AssignPadded(result.CasNumber, cas, 11);
        result.Value = reported;
        continue;
      }
      const size_t end = cas.find_last_not_of(' ');
      const std::string_view number = end == std::string_view::npos ? std::string_view() : cas.substr(0, end + 1);
      if (number.size() >= 11) {
        result.CasNumber.assign(number.substr(number.size() - 11));
      } else {
        result.CasNumber.assign(11 - number.size(), ' ');
        result.CasNumber += number;
      }
    } else {
      AssignBlanks(result.CasNumber, 11);
    }
    result.Value = reported;
  }
}

std::string ReportUnits(const Results& results, const Sample& header) {
  if (Left(header.MatrixCode, 1) != "A") return results.ListUnits;
  return FirstBlank(header.AirUnits, 5) ? Pad("total nanograms", 32) : header.AirUnits;
}

std::string UnitsOf(const Results& results, const ResultEntry& entry, const Sample& header,
                    const ReportOptions& options) {
  switch (entry.kind) {
    case CompoundKind::InternalStandard: return "";
    case CompoundKind::Surrogate: return "percent recovery";
    case CompoundKind::Target:
    case CompoundKind::Tic: return options.formI ? results.ListUnits : ReportUnits(results, header);
  }
  return "";
}

std::string TargetMask(const Results& results) {
  return TrimRight(results.ResultFormat).empty() ? kWholeNumberMask : results.ResultFormat;
}

std::string_view ReportedValueMask(const Results& results, int k, std::string_view targetMask) {
  return k <= results.SurrogateCount ? std::string_view(kWholeNumberMask) : targetMask;
}

std::string ReportedValueText(const Results& results, int k) {
  const std::string targetMask = TargetMask(results);
  return FormatMask(results.Reported(k).Value, ReportedValueMask(results, k, targetMask));
}

}  // namespace chemrep
