// A tune run's spectrum checked against the ion abundance criteria of its tune compound: the relative
// abundance of each mass and whether it meets its criterion.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lab/tune_criteria.h"

namespace chemrep {

// The abundances of a spectrum by nominal mass.
struct Spectrum {
  std::map<int, double> abundance;
  bool operator==(const Spectrum&) const = default;
};

// One mass of the checked spectrum.
struct TuneRow {
  int mass = 0;
  std::optional<TuneCriterion> criterion;  // none for a mass that is only a reference of others
  int reference = 0;    // the mass the percent is of: the criterion's, else the base peak
  double percent = 0;   // rounded to its decimals, the value the form prints and the criterion judges
  int decimals = 1;
  bool passes = true;
  bool operator==(const TuneRow&) const = default;
};

struct TuneCheck {
  std::vector<TuneRow> rows;  // one per mass of the method, ascending
  bool Passes() const;
  // The rows whose criterion fails, ascending.
  std::vector<TuneRow> Failures() const;
};

// What keeps a spectrum from being checked against the method (empty when nothing does): a mass of the
// method that the spectrum lacks, a reference mass whose abundance is 0.
std::vector<std::string> SpectrumProblems(const TuneMethod& method, const Spectrum& spectrum);

// The spectrum against every criterion. A percent is judged as printed, rounded to its criterion's
// decimals; limits of a range are inside it, "less than" and "greater than" are strict. The base peak
// fails when any mass of the spectrum is more abundant. A spectrum with problems is refused (LabFault).
TuneCheck CheckTune(const TuneMethod& method, const Spectrum& spectrum);

// The percent of a row as printed, at its decimals: "23.4", "1.23", "100.0".
std::string PercentText(const TuneRow& row);

// Whether a percent at its decimals meets a criterion; for "present but less than", whether the mass
// has some abundance (present) and its percent of the reference is below 100.
bool MeetsCriterion(const TuneCriterion& c, double percent, double abundance);

}  // namespace chemrep
