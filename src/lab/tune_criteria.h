// The ion abundance criteria of a GC/MS tune (BFB for volatiles, DFTPP for semivolatiles), as the
// laboratory keeps them in TUNE.CFG: one section per tune compound, one criterion a line.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace chemrep {

// The tune file's name in the directory of the reference files.
inline constexpr const char* kTuneFileName = "TUNE.CFG";

// At most this many masses (those with a criterion and those only referred to) in one section: the
// tune screen has a row for each.
constexpr int kMaxTuneMasses = 14;

enum class CriterionKind {
  BasePeak,        // "base peak": the most abundant ion, 100 percent
  Range,           // "15.0-40.0 of 95": low <= percent <= high
  LessThan,        // "less than 2.0 of 174": percent < high
  GreaterThan,     // "greater than 50.0 of 95": percent > low
  Between,         // "greater than 95.0 and less than 101.0 of 174": low < percent < high
  PresentButLess,  // "present but less than 443": some abundance, and less than that of the reference
};

// A limit as the file writes it, so the form prints "1.00" where the laboratory wrote it so.
struct PercentLimit {
  double value = 0.0;
  std::string text;
  bool operator==(const PercentLimit&) const = default;
};

struct TuneCriterion {
  int mass = 0;
  CriterionKind kind = CriterionKind::BasePeak;
  PercentLimit low, high;  // those the kind uses
  int reference = 0;       // the mass the percent is of (the mass itself for the base peak)
  int line = 0;            // its line in the file
  bool operator==(const TuneCriterion&) const = default;
};

// One section of the file: the criteria of one tune compound in the file's order.
struct TuneMethod {
  std::string name;  // the section's name: "BFB", "DFTPP"
  int basePeak = 0;
  std::vector<TuneCriterion> criteria;

  // Every mass the check needs an abundance of, ascending: those with a criterion and the references.
  std::vector<int> Masses() const;
  // The criterion of a mass, or null for a mass that is only a reference.
  const TuneCriterion* CriterionOf(int mass) const;
};

// The sections of the file by name (upper case).
using TuneCriteria = std::map<std::string, TuneMethod, std::less<>>;

// Reads the tune file's bytes (`path` names it in a refusal). Blank lines and lines starting with "#"
// are passed over; "[NAME]" starts a section; every other line is a mass and its criterion in one of
// the forms named above. A line that is none of them, a section without exactly one base peak, a mass
// given twice, a reference to the mass itself, a range whose low end is above its high end, or more
// than 14 masses in a section is refused (LabFault) naming the file and the line.
TuneCriteria ParseTuneCriteria(std::string_view bytes, const std::string& path);

// The section of a tune compound; refused (LabFault) naming the file when the file has none.
const TuneMethod& TuneMethodOf(const TuneCriteria& criteria, std::string_view name, const std::string& path);

// The criterion in the words of the form: "15.0 - 40.0% of mass 95", "Base peak, 100% relative
// abundance", "Present, but less than mass 443".
std::string CriterionText(const TuneCriterion& c);

// The decimals a percent is judged and printed with: those of the criterion's limits, at least one.
int CriterionDecimals(const TuneCriterion& c);

}  // namespace chemrep
