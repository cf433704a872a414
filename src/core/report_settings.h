// The analyst's settings as the report options a sample is computed and printed with, and the
// laboratory's faults as the program's numbered failures.
#pragma once
#include <utility>

#include "core/settings.h"
#include "lab/lab_fault.h"
#include "lab/report_options.h"
#include "platform/failure.h"

namespace chemrep {

// The options of the settings. An EPA sample reports J values and CAS numbers with a 1 percent cutoff
// and prints its Form I in one column without the surrogates; the settings themselves are not changed.
ReportOptions ReportOptionsOf(const Settings& settings, bool epaMode);

// The numbered failure of a fault: a refusal is failure 9 with its lines, a division by zero 11, an
// overflow 6.
Failure FailureOf(const LabFault& fault);

// Runs work of the laboratory's layer, its faults thrown as the program's failures.
template <typename F>
decltype(auto) AsFailures(F&& work) {
  try {
    return std::forward<F>(work)();
  } catch (const LabFault& fault) {
    throw FailureOf(fault);
  }
}

}  // namespace chemrep
