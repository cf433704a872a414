// The tune criteria file on any bytes, read before every tune report; a spectrum listing checked
// against each section read.
#include "lab/tune_check.h"
#include "lab/tune_criteria.h"
#include "lab_fuzz.h"

using namespace chemrep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ExpectingLabFaults([&] {
    const TuneCriteria criteria = ParseTuneCriteria(fuzz::BytesAsText(data, size), "TUNE.CFG");
    for (const auto& [name, method] : criteria) {
      const std::vector<int> masses = method.Masses();
      if (masses.size() > static_cast<size_t>(kMaxTuneMasses) || method.CriterionOf(method.basePeak) == nullptr)
        __builtin_trap();
      // Every mass at an abundance of its own: the check runs on any criteria the file holds.
      Spectrum spectrum;
      for (const int mass : masses) spectrum.abundance[mass] = 1000.0 + mass;
      const TuneCheck check = CheckTune(method, spectrum);
      if (check.rows.size() != masses.size()) __builtin_trap();
      for (const TuneCriterion& c : method.criteria)
        if (CriterionText(c).empty()) __builtin_trap();
    }
  });
  return 0;
}
